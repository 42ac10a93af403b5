// The reference entries of the builtins of reca/builtins/vektor.cpp: the vectors, the text
// builtins that change a variable in place, and the pointer cells.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

using namespace std::string_view_literals;  // an output that holds NUL bytes

// Holds the eleven entries for the vectors, the in-place text builtins and the pointer cells. In
// the Ivector example, Bvector keeps only the last byte of each element, so 300 becomes 44, which
// is ',', and 65 is 'A'; together they print "A,". Examples with .eingabe feed "xyz\n" as the line
// &. So substr(0, 1) gives "x", and find "y" gives 1. For find, "abcabc" gives 1 for "b", 4 when
// the search starts at 2, and -1 for a start of 9 that lies past the end.
constexpr Eintrag kVektorEintraege[] = {
    {.name = "Ivector",
     .auch = "Bvector Fvector Rvector Svector",
     .kurz = "macht eine Variable zu einem Vektor",
     .formen = "V Ivector N\n"
               "V Ivector(A, B, ...)",
     .operanden = "V: eine Variable ohne Wert (oder nach delete)\n"
                  "N: die Zahl der Elemente, eine ganze Zahl ab 0; sie sind 0, 0.0, 0/1 oder leer\n"
                  "A, B, ...: die Elemente: Bvector ganze Zahlen (ihr letztes Byte), Ivector "
                  "ganze Zahlen, Fvector Zahlen (ganze werden FZAHL), Rvector Brueche, Svector "
                  "Texte",
     .ergebnis = "keines; V ist ein BVECTOR, IVECTOR, FVECTOR, RVECTOR oder SVECTOR. V[I] liest "
                 "und setzt ein Element, len V ist die Zahl, $ = V schreibt alle ohne Trenner.",
     .meldungen = "\"Vector init err ( mit linksarg)\"  V fehlt\n"
                  "\"vector init: typwechsel nicht kodiert N\"  V hat schon einen Wert\n"
                  "\"Vector Fehler bei rechtsarg N\"  N ist negativ\n"
                  "\"vector init: nur izahl oder termlist zulaessig\"\n"
                  "\"Ivector init: elementfehler\" (und Bvector, Fvector, Rvector)  ein Element "
                  "hat den falschen Typ",
     .hinweis = "Ein Vektor wird nicht kopiert: w = v und der Aufruf f(v) geben denselben Vektor "
                "weiter. V nimmt keinen anderen Wert an, bis delete V ihn freigibt.",
     .beispiele = {{.programm = R"(b Bvector (65, 300); i Ivector 3; f Fvector (1, 2.5);
r Rvector (1/2, 1/3); s Svector ("a", "b");
$ = b; $ = "|"; $ = i; $ = "|"; $ = f; $ = "|"; $ = r; $ = "|";
$ = s; $ = "|", len i, " ", s[1], "\n";)",
                    .ausgabe = "A,|000|12.5|1/21/3|ab|3 b\n"},
                   {.programm = R"(r Rvector (1, 2);)",
                    .ausgabe = "",
                    .meldung = "src/reca6123 Rvector init: elementfehler\n",
                    .status = 1}}},

    {.name = "push_back",
     .kurz = "haengt einen Text an einen SVECTOR an",
     .formen = "V push_back TEXT",
     .operanden = "V: eine Variable mit SVECTOR; TEXT: ein Text",
     .ergebnis = "IZAHL 0; V hat ein Element mehr",
     .meldungen = "\"push_back ohne Argumente\"  ein Operand fehlt\n"
                  "\"push_back fehler !!!\"  V ist kein SVECTOR oder TEXT kein Text",
     .beispiele = {{.programm = R"(s Svector 0; s push_back "a"; s push_back "b";
$ = len s, s[1], "\n";)",
                    .ausgabe = "2b\n"}}},

    {.name = "clear",
     .kurz = "leert einen SVECTOR",
     .formen = "clear V",
     .operanden = "V: eine Variable mit SVECTOR",
     .ergebnis = "IZAHL 0; V hat keine Elemente mehr",
     .meldungen = "\"clear fehler !!!\"  V ist kein SVECTOR, oder ein linker Operand",
     .beispiele = {{.programm = R"(s Svector ("a", "b"); clear s; $ = len s, "\n";)",
                    .ausgabe = "0\n"}}},

    {.name = "substr",
     .kurz = "ein Teil eines Textes",
     .formen = "T substr START\n"
               "T substr(START, ANZAHL)\n"
               "substr(START, ANZAHL)",
     .operanden = "T: ein Text; ohne T die Zeile & (mit Zeilenende)\n"
                  "START: ganze Zahl von 0 bis zur Laenge von T\n"
                  "ANZAHL: ganze Zahl ab 0",
     .ergebnis = "TEXT: ab START bis zum Ende, oder hoechstens ANZAHL Zeichen; T bleibt, wie es "
                 "ist",
     .meldungen = "\"substr start ausserhalb des textes: N\"  START < 0 oder zu gross\n"
                  "\"substr anzahl < 0: N\"\n"
                  "\"find kein wert N\"  T ist kein Text (Typ N)\n"
                  "\"substr fehler\"  START fehlt",
     .beispiele = {{.programm = R"(t = "abcdef";
$ = t substr(2, 3), " ", t substr 4, " ", t substr(4, 10), " ",
    substr(0, 1), "\n";)",
                    .eingabe = "xyz\n",
                    .ausgabe = "cde ef ef x\n"},
                   {.programm = R"(t = "abc"; $ = t substr 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca6170 substr start ausserhalb des textes: 5\n",
                    .status = 1}}},

    {.name = "find",
     .kurz = "sucht einen Text in einem Text",
     .formen = "T find SUCHE\n"
               "T find(SUCHE, START)\n"
               "find SUCHE",
     .operanden = "T: ein Text; ohne T die Zeile &\n"
                  "SUCHE: ein Text; START: ganze Zahl, ab wo gesucht wird (sonst 0)",
     .ergebnis = "IZAHL: die Stelle (ab 0) des ersten Vorkommens ab START, oder -1",
     .meldungen = "\"find kein wert N\"  T oder SUCHE ist kein Text (Typ N)\n"
                  "\"find fehler !!!\"  die Liste ist nicht (Text, ganze Zahl)",
     .beispiele = {{.programm = R"(t = "abcabc";
$ = t find "b", " ", t find("b", 2), " ", t find "x", " ",
    t find("a", 9), " ", find "y", "\n";)",
                    .eingabe = "xyz\n",
                    .ausgabe = "1 4 -1 -1 1\n"}}},

    {.name = "erase",
     .kurz = "loescht Zeichen aus dem Text einer Variablen",
     .formen = "V erase(POSITION, ANZAHL)\n"
               "erase(POSITION, ANZAHL)",
     .operanden = "V: eine Variable mit Text; ohne V die Zeile &\n"
                  "POSITION: ganze Zahl bis zur Laenge; ANZAHL: ganze Zahl ab 0",
     .ergebnis = "IZAHL 0; V hat ANZAHL Zeichen ab POSITION weniger (oder bis zum Ende)",
     .meldungen = "\"erase position ausserhalb des textes: N\"\n"
                  "\"erase arg fehler\"  die Liste hat nicht zwei Elemente\n"
                  "\"erase arg fehler !!!\"  POSITION oder ANZAHL keine ganze Zahl\n"
                  "\"linksarg fehler bei erase N\"  V hat keinen Text",
     .beispiele = {{.programm = R"(t = "abcdef"; t erase(1, 2); $ = t, " ";
t erase(1, 100); $ = t, "\n";)",
                    .ausgabe = "adef a\n"}}},

    {.name = "append",
     .kurz = "haengt einen Text oder ein Byte an den Text einer Variablen",
     .formen = "V append A\n"
               "append A",
     .operanden = "V: eine Variable mit Text; ohne V die Zeile &\n"
                  "A: ein Text oder ein Byte",
     .ergebnis = "IZAHL: die neue Laenge von V",
     .meldungen = "\"rechtsarg von append kein text N\"  A hat den Typ N\n"
                  "\"linksarg fehler bei apppend N\"  V hat keinen Text",
     .hinweis = "append an & haengt hinter das Zeilenende.",
     .beispiele = {{.programm = R"(t = "ab"; $ = t append "xy", " ", t, " ";
b = "Z"; $ = t append b[0], " ", t, "\n";)",
                    .ausgabe = "4 abxy 5 abxyZ\n"}}},

    {.name = "resize",
     .kurz = "kuerzt oder verlaengert den Text einer Variablen",
     .formen = "V resize N\n"
               "V resize(N, FUELLUNG)",
     .operanden = "V: eine Variable mit Text; ohne V die Zeile &\n"
                  "N: die neue Laenge; FUELLUNG: ein Text, sein erstes Zeichen fuellt",
     .ergebnis = "IZAHL N; neue Zeichen sind das erste Zeichen von FUELLUNG, sonst das Byte 0",
     .meldungen = "\"rechtsarg von append kein IZAHL N\"  N keine ganze Zahl oder FUELLUNG kein "
                  "Text\n"
                  "\"linksarg fehler bei apppend N\"  V hat keinen Text",
     .beispiele = {{.programm = R"(t = "ab"; $ = t resize(5, "-"), " [", t, "] ", t resize 1,
    " [", t, "] "; t resize 3; $ = t, "\n";)",
                    .ausgabe = "5 [ab---] 1 [a] a\x00\x00\n"sv}}},

    {.name = "String",
     .kurz = "macht eine Variable zu einem Text der Laenge N",
     .formen = "V String N",
     .operanden = "V: eine Variable; N: ganze Zahl ab 0",
     .ergebnis = "keines; V ist ein Text der Laenge N: ein Text bleibt bis N erhalten, neue "
                 "Zeichen sind das Byte 0, ein anderer Wert geht verloren",
     .meldungen = "\"String rechtsarg < 0 N\"  N ist negativ oder keine ganze Zahl\n"
                  "\"String linkes oder rechtes Argument fehlt\"\n"
                  "\"String linkes arg keine Var\"",
     .beispiele = {{.programm = R"(t = "abcdef"; t String 3; x = 5; x String 2;
$ = t, " ", typeof x, " ", len x, "\n";)",
                    .ausgabe = "abc TEXT 2\n"}}},

    {.name = "Izahlptr",
     .auch = "Intptr",
     .kurz = "eine neue Zelle fuer eine ganze Zahl",
     .formen = "Izahlptr\n"
               "Intptr",
     .ergebnis = "IZAHLPTR, ein Zeiger auf eine neue Zelle mit 0; eine Variable mit ihm liest "
                 "sich als die Zahl der Zelle",
     .meldungen = "\"operanden fehler bei Izahlptr\"  mit einem Operanden",
     .hinweis = "Eine Zuweisung an die Variable ersetzt den Zeiger, nicht die Zahl.",
     .beispiele = {{.programm = R"(p = Izahlptr; $ = p, " ", typeof Intptr, "\n";)",
                    .ausgabe = "0 IZAHLPTR\n"}}},

    {.name = "Textptr",
     .kurz = "eine neue Zelle fuer einen Text",
     .formen = "Textptr",
     .ergebnis = "TEXTPTR, ein Zeiger auf eine neue leere Zelle; eine Variable mit ihm liest "
                 "sich als der Text der Zelle. read schreibt in die Zelle.",
     .meldungen = "\"operanden fehler bei Textptr\"  mit einem Operanden",
     .beispiele = {{.programm = R"(t = Textptr; $ = typeof Textptr, " [", t, "]\n";)",
                    .ausgabe = "TEXTPTR []\n"}}},
};

}  // namespace

// Returns the static entries as a span; its length is taken from the array. In the resize example,
// "ab" grows to "ab---" with the fill "-", then shrinks to "a", then grows to three bytes without
// a fill, which adds two zero bytes. The sv suffix keeps the literal's full length, so those zero
// bytes stay in the expected output. In the erase example, "abcdef" loses two bytes at 1 and
// becomes "adef". A count of 100 then cuts from position 1 to the end, leaving "a".
std::span<const Eintrag> referenz_vektor() { return kVektorEintraege; }

}  // namespace zebo
