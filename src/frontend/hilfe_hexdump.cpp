// Help tables of hexdump, the hex dump of a section of a file: one table serves the short and the long help.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kHexdumpTabelle[] = {
    kRegelEingerueckt,
    "  | Programm HEXDUMP  zeigt einen Ausschnitt einer Datei hexadezimal         |",
    "  | zebo hexdump ein aus beg=dez;len=dez                                     |",
    "  |   beg=dez   Anfang in Bytes, Standard 0; negativ: vom Dateiende aus      |",
    "  |   len=dez   Anzahl der Bytes, Standard 256                               |",
    "  | aus: je 16 Bytes   Offset   4 Gruppen hexadezimal   die Zeichen          |",
    "  | Beispiel: zebo hexdump ein aus \"beg=16;len=32\"                           |",
    kRegelEingerueckt,
};

}  // namespace

const HilfeTabelle help_hexdump{{kHexdumpTabelle}};
// clang-format on

}  // namespace zebo
