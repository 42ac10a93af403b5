// Help tables of recsort, the line sort.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// Rows shared by both help levels: the opening rule and the title, but no closing rule. This array
// therefore forms a closed box only when an array that ends in kRegel follows it.
constexpr const char* kRecsortBeide1[] = {
    kRegel,
    " | Modul : Recsort sortiert Datei zeilenweise                                 |",
    " | ZEBO RECSORT                        diese Hilfe                            |",
};

// Short ending: the call line carries the hint (-H: mehr) that points to the long help, then the
// closing rule.
constexpr const char* kRecsortNurKurz1[] = {
    " | ZEBO RECSORT ein aus steuerstring   sortiert ein nach aus (-H: mehr)       |",
    kRegel,
};

// Long ending. It repeats the call line without the hint and puts the -H line above it. Each \\;
// or \\t in the source prints as one backslash and a letter, so those rows look one column wider
// per escape here than on screen; judge the frame width by the printed text. The line Meldung:
// RECSORT hat n Zeilen sortiert is also quoted in the ZEBO_COUNTS text of hilfe_umgebung.cpp, so a
// change to that wording belongs in both places.
constexpr const char* kRecsortNurLang1[] = {
    " | ZEBO RECSORT -H                     ausfuehrliche Hilfe                    |",
    " | ZEBO RECSORT ein aus steuerstring   sortiert ein nach aus                  |",
    " | steuerstring = sortfeld;sortfeld;...   (Schluesselteile der Reihe nach)    |",
    " | sortfeld     = subfeld,subfeld,...     (getrennt durch Komma oder Blank)   |",
    " | Subfelder (Langform  Kurzform):                                            |",
    " |   spalte=n   s=n    Anfangsspalte (ab 1) bzw. Tabellenspalte, Standard 1   |",
    " |   len=n      l=n    Laenge des Schluesselteils, Standard 20                |",
    " |   tab=c      t=c    Spaltentrenner, z.B. t=\\; oder t=\\t (Tabulator)        |",
    " |   zahl       z      Dezimalzahl am Feldanfang, numerisch (len mind. 8)     |",
    " |   datum      d      Datum tt.mm.jjjj oder jjjj-mm-tt, nach Tagen           |",
    " |   roem       r      roemische Zahl aus I, V und X                          |",
    " |   signatur   sig    Signatur: Zahlen darin numerisch, Buchstaben gross     |",
    " |   ignore     i      Gross- und Kleinschreibung nicht unterscheiden         |",
    " | Fuer die ganze Sortierung, an beliebiger Stelle (auf/ab: das letzte gilt): |",
    " |   auf               aufsteigend sortieren (Standard); auf=0 wie ab         |",
    " |   ab                absteigend sortieren; ab=0 wie auf                     |",
    " |   sk=fn      sk     Schluessel zur Kontrolle in die Datei fn schreiben     |",
    " |                     (sk ohne Wert: in die Datei stdout)                    |",
    " | Kommentar: // bis Zeilenende.  In Werten gelten die Backslash-Escapes      |",
    " | wie bei charcon; \\; ist das Semikolon, \\t der Tabulator.                   |",
    " | Ohne Sortfeld wird nach s=1,l=80 sortiert.                                 |",
    " | Mit t=c zaehlt s die durch c getrennten Tabellenspalten; fehlt die         |",
    " | Spalte, ist der Schluesselteil leer und sortiert aufsteigend zuerst.       |",
    " | Die Schluesselteile werden aneinandergehaengt und byteweise verglichen;    |",
    " | Zeilen mit gleichem Schluessel behalten ihre Reihenfolge.                  |",
    " | Nur die Schluessel liegen im Speicher; die Zeilen werden zur Ausgabe       |",
    " | neu gelesen (eine Pipe als Eingabe wird vorher zwischengespeichert).       |",
    " | Beispiele:                                                                 |",
    " | ZEBO RECSORT ein aus s=1,l=76,t=\\;;s=2,z,ab                                |",
    " |   nach der 1. Tabellenspalte (Trenner ;), dann numerisch nach der 2.,      |",
    " |   alles absteigend                                                         |",
    " | ZEBO RECSORT ein aus \"s=10,l=10,d;s=1,l=9,i\"                               |",
    " |   nach dem Datum ab Spalte 10, dann nach Spalte 1 bis 9 ohne               |",
    " |   Unterschied von Gross- und Kleinbuchstaben                               |",
    " | Die Eingabe: ein=fn oder ein=stdin; die Ausgabe: aus=fn oder aus=stdout.   |",
    " | Meldung: RECSORT hat n Zeilen sortiert                                     |",
    kRegel,
};

}  // namespace

// Lowercase name: the shared rows followed by the short ending.
const HilfeTabelle help_recsort{{kRecsortBeide1, kRecsortNurKurz1}};
// Capital name: the same shared rows followed by the long ending. Both tables use kRecsortBeide1,
// so a change there shows in both levels.
const HilfeTabelle Help_recsort{{kRecsortBeide1, kRecsortNurLang1}};
// clang-format on

}  // namespace zebo
