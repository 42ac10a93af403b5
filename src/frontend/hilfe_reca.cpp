// Help tables of The reca interpreter: one table serves the short and the long help.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kRecaTabelle[] = {
    kRegel,
    " | Prog RECAPIS                                                               |",
    " | C-aehnliche Progammiersprache: das Programm laeuft fuer jede Eingabezeile  |",
    " | Aufruf:  recapis eingabe ausgabe Steuerung       (Steuerung = Programm)    |",
    " | & ist die Zeile, $ die Ausgabe, ZNR die Zeilennummer (ab 0); prolog und    |",
    " | epilog laufen vor und nach den Zeilen; reca -d fuer den Dialog. Beispiel:  |",
    " | reca ein aus \"$=ZNR,&;\" // Zeilen nummerieren                              |",
    kRegel,
};

}  // namespace

const HilfeTabelle help_reca{{kRecaTabelle}};
// clang-format on

}  // namespace zebo
