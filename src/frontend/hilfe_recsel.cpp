// Help tables of recsel, the selection of lines: one table serves the short and the long help.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kRecselTabelle[] = {
    kRegel,
    " | Programm: Recsel selektiert Zeilen                                         |",
    " | ZEBO RECSEL                        diese Hilfe                             |",
    " | ZEBO RECSEL ein aus steuerstring   Zeilen, auf die die Suchfrage zutrifft  |",
    " | Suchfrage aus Texten (a, \"a b\", 'a b') und den Operatoren:                 |",
    " |   a+b   UND    a und b              a-b   OHNE   a und nicht b             |",
    " |   a/b   ODER   a oder b             -a           Zeilen ohne a             |",
    " |   ( )   Klammern;  + und - binden loser als /, / loser als =               |",
    " |   m=t   Kategoriensuche: die Zeile beginnt mit m und enthaelt t            |",
    " |         m aus Texten und [n] (n Bytes), ['a-z'] (1 und mehr Bytes der      |",
    " |         Klasse), [n,'0-9'] (genau n), [0,'x'] (0 und mehr), [] (bis)       |",
    " | Leere Suchfrage: alle Zeilen.  Kommentare: // und /* */.                   |",
    " | Gross- und Kleinschreibung werden unterschieden.                           |",
    " | Beispiel:                                                                  |",
    " | RECSEL  ein aus -s(a+b-c)/3000=autor                                       |",
    " |   (a und b, ohne c) oder die Zeile beginnt mit 3000 und enthaelt autor     |",
    kRegel,
};

}  // namespace

// Only the lowercase name is made from this table. Trace of the example call RECSEL ein aus
// -s(a+b-c)/3000=autor: lies_aufruf takes the -s form and puts (a+b-c)/3000=autor into the control
// slot, and ein and aus, as two positionals, fill input and output.
const HilfeTabelle help_recsel{{kRecselTabelle}};
// clang-format on

}  // namespace zebo
