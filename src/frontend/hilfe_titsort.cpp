// Help tables of titsort, the sort of title records.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// First shared part. It opens the frame and starts a sentence that the next array finishes, so the
// rows must be joined in the order given at the bottom of the file. Neither shared part has a
// closing rule.
constexpr const char* kTitsortBeide1[] = {
    kRegel,
    " | Programm: Titsort sortiert Titelaufnahmen (TA)                             |",
    " | Eine TA ist eine Sequenz von Zeilen, die durch eine Leerzeile              |",
};

// Short completion of the sentence begun in kTitsortBeide1.
constexpr const char* kTitsortNurKurz1[] = {
    " | abgeschlossen ist.                                                         |",
};

// Long completion of the same sentence. It adds that each line starts with its category, which is
// what the kat= subfield below searches for.
constexpr const char* kTitsortNurLang1[] = {
    " | abgeschlossen ist. Jede Zeile beginnt mit ihrer Kategorie (z.B. 3000).     |",
};

// Second shared part, the help call. It stands between the two level-specific pairs in both
// tables.
constexpr const char* kTitsortBeide2[] = {
    " | ZEBO TITSORT                        diese Hilfe                            |",
};

// Short ending with the hint (-H: mehr) and the closing rule.
constexpr const char* kTitsortNurKurz2[] = {
    " | ZEBO TITSORT ein aus steuerstring   sortiert die TA (-H: mehr)             |",
    kRegel,
};

// Long ending. Unlike the recsort help, it has kat=text and says that without a sort field titsort
// reports a message instead of using a default key. In the example
// k=4000,s=6,l=40,i;k=3000,s=6,l=40,i the key is the part from the 4000 line followed by the part
// from the 3000 line, compared byte by byte. The quotes keep the ; together with the rest as one
// argument. Escapes such as \\; and \" make rows look wider in the source than they print.
constexpr const char* kTitsortNurLang2[] = {
    " | ZEBO TITSORT -H                     ausfuehrliche Hilfe                    |",
    " | ZEBO TITSORT ein aus steuerstring   sortiert die TA von ein nach aus       |",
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
    " |   kat=text   k=text Schluesselteil aus der ersten Zeile, die mit text      |",
    " |                     beginnt (die ganze Zeile samt Kategorie); ohne kat     |",
    " |                     aus der ersten Zeile der TA; fehlt die Zeile, bleibt   |",
    " |                     der Schluesselteil leer (Blanks)                       |",
    " | Fuer die ganze Sortierung, an beliebiger Stelle (auf/ab: das letzte gilt): |",
    " |   auf               aufsteigend sortieren (Standard); auf=0 wie ab         |",
    " |   ab                absteigend sortieren; ab=0 wie auf                     |",
    " |   sk=fn      sk     Schluessel zur Kontrolle in die Datei fn schreiben     |",
    " |                     (sk ohne Wert: in die Datei stdout)                    |",
    " | Kommentar: // bis Zeilenende.  In Werten gelten die Backslash-Escapes      |",
    " | wie bei charcon; \\; ist das Semikolon, \\t der Tabulator.                   |",
    " | Ohne Sortfeld meldet TITSORT: was soll sortieren?                          |",
    " | Die Schluesselteile werden aneinandergehaengt und byteweise verglichen;    |",
    " | TA mit gleichem Schluessel behalten ihre Reihenfolge.                      |",
    " | Nur die Schluessel liegen im Speicher; die TA werden zur Ausgabe neu       |",
    " | gelesen (eine Pipe als Eingabe wird vorher zwischengespeichert).           |",
    " | Mehrere Leerzeilen hintereinander trennen TA wie eine.                     |",
    " | Beispiele:                                                                 |",
    " | ZEBO TITSORT ein aus kat=3000,s=1,l=76                                     |",
    " |   nach der Zeile, die mit 3000 beginnt; TA ohne 3000 zuerst                |",
    " | ZEBO TITSORT ein aus \"k=4000,s=6,l=40,i;k=3000,s=6,l=40,i\"                 |",
    " |   nach 4000, bei Gleichheit nach 3000, ohne Unterschied von Gross-         |",
    " |   und Kleinbuchstaben                                                      |",
    " | ZEBO TITSORT ein aus \"k=1100,s=6,l=10,d;ab\"                                |",
    " |   nach dem Datum in der Kategorie 1100, das neueste zuerst                 |",
    " | ZEBO TITSORT ein aus \"k=3000,s=6,l=40;sk=schluessel.txt\"                   |",
    " |   wie oben, die Schluessel zur Kontrolle in schluessel.txt                 |",
    " | Meldung: TITSORT hat n Titel sortiert                                      |",
    kRegel,
};

}  // namespace

// Lowercase name: four arrays, alternating shared parts and short parts.
const HilfeTabelle help_titsort{
    {kTitsortBeide1, kTitsortNurKurz1, kTitsortBeide2, kTitsortNurKurz2}};
// Capital name: the same two shared parts with the long parts between them. A part added to one
// table needs its counterpart at the same position in the other, or the split sentence and the
// frame come apart.
const HilfeTabelle Help_titsort{
    {kTitsortBeide1, kTitsortNurLang1, kTitsortBeide2, kTitsortNurLang2}};
// clang-format on

}  // namespace zebo
