// Help tables of titsel, the selection of title records: one table serves the short and the long help.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kTitselTabelle[] = {
    kRegel,
    " | Programm: Titsel selektiert Titelaufnahmen (TA, mit Leerzeile beendet)     |",
    " | ZEBO TITSEL                        diese Hilfe                             |",
    " | ZEBO TITSEL ein aus steuerstring   TA, auf die die Suchfrage zutrifft      |",
    " | Suchfrage aus Texten (a, \"a b\", 'a b') und den Operatoren:                 |",
    " |   a+b   UND    a und b              a-b   OHNE   a und nicht b             |",
    " |   a/b   ODER   a oder b             -a           TA ohne a                 |",
    " |   ( )   Klammern;  + und - binden loser als /, / loser als =               |",
    " |   m=t   Kategoriensuche: eine Zeile der TA beginnt mit m und enthaelt t    |",
    " |         (m aus Texten und Klammerelementen wie bei RECSEL)                 |",
    " | Leere Suchfrage: alle TA.  Kommentare: // und /* */.                       |",
    " | Beispiel wie bei RECSEL  ein aus -s(a+b-c)/3000=autor                      |",
    " | TITSEL  ein aus -s(a+b-c)/3000=autor                                       |",
    kRegel,
};

}  // namespace

const HilfeTabelle help_titsel{{kTitselTabelle}};
// clang-format on

}  // namespace zebo
