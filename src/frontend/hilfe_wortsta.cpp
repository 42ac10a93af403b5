// Help tables of wortsta, the word count: one table serves the short and the long help.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kWortstaTabelle[] = {
    " ÉÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍ»",
    " º Programm WORTSTA  zaehlt die Worte einer Datei                             º",
    " º zebo wortsta ein aus                                                       º",
    " º Worte: A-Z, a-z und die Buchstaben der Codepage 1252 ab Byte 80 (Umlaute); º",
    " º        Ziffern und alle anderen Zeichen trennen die Worte                  º",
    " º aus: je Wort Anzahl und Wort; sortiert von zebo recsort (eigener Prozess)  º",
    " ÈÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍÍ¼",
};

}  // namespace

const HilfeTabelle help_wortsta{{kWortstaTabelle}};
// clang-format on

}  // namespace zebo
