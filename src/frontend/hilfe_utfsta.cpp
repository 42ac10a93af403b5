// Help tables of utfsta, the count of UTF-8 characters: one table serves the short and the long help.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kUtfstaTabelle[] = {
    kRegelEingerueckt,
    "  | Programm UTFSTA  zaehlt die Zeichen einer UTF-8-Datei                    |",
    "  | zebo utfsta ein aus                                                      |",
    "  | aus: je Zeichen Anzahl, Bytes hexadezimal, Zeichen, bis 4 Beispielzeilen |",
    "  | Meldungen: Zeilen, ASCII, Latin, UTF-8 mit 1 bis 4 Bytes, Steuerzeichen  |",
    kRegelEingerueckt,
};

}  // namespace

const HilfeTabelle help_utfsta{{kUtfstaTabelle}};
// clang-format on

}  // namespace zebo
