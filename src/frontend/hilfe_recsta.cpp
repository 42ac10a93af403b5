// Help tables of recsta, the count of equal lines or fields, and the category count katsta.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// Rows shared by both help levels of recsta. It opens with kRegel and leaves the box open for the
// ending. The call line ein aus steuerstring has three positionals, which lies_aufruf assigns to
// input, output and control in that order, so s=40,l=4 lands in the control slot. The recsort step
// in the example sorts on the same field, s=40,l=4, because recsta counts equal fields only where
// they follow each other.
constexpr const char* kRecstaBeide1[] = {
    kRegel,
    " | Programm RECSTA  zaehlt gleiche aufeinanderfolgende Zeilen oder Felder     |",
    " | zebo recsta ein aus steuerstring                                           |",
    " | steuerstring: Subfelder, durch Blank oder Komma getrennt                   |",
    " |   s=n      Anfangsspalte (ab 1); mit t= die n. Tabellenspalte              |",
    " |   l=n      Laenge des Feldes (Standard: bis zum Zeilenende)                |",
    " |   t=c      Spaltentrenner: c, \\xx hexadezimal, \\t Tab, \\s Blank            |",
    " |   anz=0    nur die Felder ausgeben, ohne Anzahl                            |",
    " | Ohne Subfeld ist das Feld die ganze Zeile.                                 |",
    " | aus: je Folge gleicher Felder eine Zeile     Anzahl: Feld                  |",
    " | Fuer eine Haeufigkeitstabelle die Eingabe vorher sortieren:                |",
    " |   zebo recsort ein tmp s=40,l=4                                            |",
    " |   zebo recsta  tmp aus s=40,l=4                                            |",
    " | Beispiele:                                                                 |",
    " |   zebo recsta ein aus s=40,l=4       Feld ab Spalte 40, 4 Bytes lang       |",
    " |   zebo recsta ein aus s=2,t=#        zweite durch # getrennte Spalte       |",
    " |   zebo recsta ein aus anz=0          gleiche Zeilen nur einmal             |",
};

// Short ending: the message line in short form, then the closing rule.
constexpr const char* kRecstaNurKurz1[] = {
    " | Meldungen: recin eingelesen, recout ausgegeben                             |",
    kRegel,
};

// Long ending. It restates the message line with the counts (n recin, n recout). It then carries
// the help of katsta inside the same box, so in this file katsta is described only at this level.
// The blank framed row separates the two programs.
constexpr const char* kRecstaNurLang1[] = {
    " | Die Felder werden nicht sortiert: gleiche Felder werden nur zusammen       |",
    " | gezaehlt, wo sie aufeinander folgen.                                       |",
    " | Die Subfelder i und z werden angenommen, wirken aber nicht.                |",
    " | Ein unbekanntes Subfeld wird gemeldet; dann wird nichts ausgegeben.        |",
    " | Die Eingabe wird zweimal gelesen.                                          |",
    " | Meldungen: n recin  eingelesen,  n recout ausgegeben                       |",
    " |                                                                            |",
    " | Modul KATSTA  zaehlt die Kategorien von Titelaufnahmen                     |",
    " | zebo katsta ein aus                                                        |",
    " |   Kategorie: die ersten 4 Bytes einer Zeile, z.B. 3000 oder 4000           |",
    " |   aus: je Kategorie, aufsteigend sortiert     Anzahl: erste Zeile          |",
    " |        (die erste Zeile der Kategorie, hoechstens 70 Bytes)                |",
    " |   Meldungen: recin_anz (Zeilen) und kat_anz (Kategorien)                   |",
    " |   Eine Steuerung braucht KATSTA nicht.                                     |",
    " | Beispiel:                                                                  |",
    " |   zebo katsta titel.txt kat.txt                                            |",
    kRegel,
};

}  // namespace

// Lowercase name: the shared rows plus the short ending.
const HilfeTabelle help_recsta{{kRecstaBeide1, kRecstaNurKurz1}};
// Capital name: the shared rows plus the long ending. Both endings close with kRegel, so either
// joined table closes its frame.
const HilfeTabelle Help_recsta{{kRecstaBeide1, kRecstaNurLang1}};
// clang-format on

}  // namespace zebo
