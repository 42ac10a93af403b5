// Help tables of charsta, the count of byte values: one table serves the short and the long help.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kCharstaTabelle[] = {
    kRegelEingerueckt,
    "  | Programm CHARSTA  zaehlt die Bytes einer Datei je Bytewert               |",
    "  | zebo charsta ein aus                                                     |",
    "  | aus: je vorkommendem Byte eine Zeile    x41=065='A' kommt  n mal vor     |",
    "  | Meldungen: Bytes und Zeilen eingelesen, die laengste Zeile               |",
    "  | zebo charsta ein aus ss=typ=utfsta      wie zebo utfsta ein aus          |",
    kRegelEingerueckt,
};

}  // namespace

const HilfeTabelle help_charsta{{kCharstaTabelle}};
// clang-format on

}  // namespace zebo
