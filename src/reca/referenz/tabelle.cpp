// The reference entries of the builtins of reca/builtins/tabelle.cpp: the keyed tables, their
// indexing (t[k], which the indexing operators hand to a table), their keys in order, and the
// sorting of a text vector.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Describes the keyed-table builtins and the text-vector sort as a compile-time array of Eintrag
// entries, reachable only through referenz_tabelle below. The table entries build on one another:
// tabelle creates a table with its default, T[K] reads or writes a key, enthaelt and entferne test
// for and drop a key, and schluessel returns the set keys as a separate SVECTOR. Examples that
// give eingabe feed those input lines to the program, which is how the prolog/epilog examples
// count fields across lines. Designated initializers must keep the member order of Eintrag, and
// fields left out keep their defaults.
constexpr Eintrag kTabelleEintraege[] = {
    {.name = "tabelle",
     .kurz = "eine Tabelle: Schluessel (Texte) zu Zahlen oder Texten",
     .formen = "T = tabelle VORGABE\n"
               "T[K]\n"
               "T[K] = W\n"
               "T[K] += W    T[K] -= W\n"
               "T[K]++    T[K]--    ++T[K]    --T[K]\n"
               "len T",
     .operanden = "VORGABE: eine Zahl (IZAHL, FZAHL, RZAHL), ein BOOL, ein Byte oder ein Text; so "
                  "liest sich jeder Schluessel, der nicht gesetzt ist\n"
                  "K: ein Text, ein Byte (der Text aus diesem Byte) oder eine ganze Zahl (ihr "
                  "Dezimaltext: T[7] und T[\"7\"] sind derselbe Schluessel)\n"
                  "W: wie VORGABE; bei += und -= eine Zahl",
     .ergebnis = "tabelle VORGABE: eine neue leere Tabelle (typeof sagt ELSE). T[K] ist der Wert "
                 "zu K, oder VORGABE, wenn K nicht gesetzt ist; lesen setzt K nicht. T[K] = W "
                 "setzt K. += und -= rechnen vom Wert zu K aus, oder von VORGABE; der Wert nimmt "
                 "dabei die weitere Art an: eine IZAHL plus ein Bruch gibt einen Bruch, plus "
                 "eine FZAHL eine FZAHL (anders als eine Variable, die ihre Art behaelt). ++ und -- "
                 "wie bei einer Variablen, auf einer IZAHL. len T: die Zahl der gesetzten "
                 "Schluessel.",
     .meldungen = "\"tabelle braucht nur einen vorgabewert: tabelle 0 oder tabelle \"\"\"\n"
                  "  mit linkem Operanden oder ohne VORGABE\n"
                  "\"vorgabe einer tabelle muss zahl oder text sein, nicht typ N\"\n"
                  "  VORGABE hat den Typ N, etwa ein Vektor oder eine Liste\n"
                  "\"schluessel einer tabelle muss text oder ganzzahl sein, nicht typ N\"\n"
                  "  K hat den Typ N, etwa FZAHL (4)\n"
                  "\"eine tabelle nimmt zahlen und texte auf, nicht typ N\"  W hat den Typ N\n"
                  "\"plusgleich in einer tabelle nur auf IZAHL, FZAHL oder RZAHL\"\n"
                  "  += oder -= auf einen Text, BOOL oder ein Byte\n"
                  "\"++/-- in einer tabelle nur auf IZAHL\"  der Wert zu K (oder VORGABE) ist "
                  "keine IZAHL\n"
                  "\"UEBERLAUF BEI PLUS A + B\", \"UEBERLAUF BEI MINUS A - B\"  die ganze Zahl "
                  "passt nicht in 64 Bit: sie wird LLONG_MAX, und es geht weiter",
     .hinweis = "Eine Tabelle wird nicht kopiert: u = t und der Aufruf f(t) geben dieselbe "
                "Tabelle weiter. Einer Variablen mit Tabelle laesst sich eine neue zuweisen; "
                "gefuellt ueber viele Zeilen wird sie darum im prolog angelegt. $ = T schreibt "
                "keine Tabelle: die Schluessel liefert schluessel, in der Reihenfolge, in der sie "
                "zuerst gesetzt wurden.",
     .beispiele = {{.programm = R"(t = tabelle 0; t["a"] = 5; t["b"] += 2; t[3]++; t["a"]++;
$ = t["a"], " ", t["b"], " ", t["3"], " ", t["x"], " ", len t,
    "\n";)",
                    .ausgabe = "6 2 1 0 3\n"},
                   {.programm = R"(prolog anz = tabelle 0;
f felder &; anz[f[0]] += int f[1];
epilog {
    k = schluessel anz;
    for (i = 0; i < len k; i++) $ = k[i], " ", anz[k[i]], "\n";
})",
                    .eingabe = "apfel 3\nbirne 5\napfel 2\n",
                    .ausgabe = "apfel 5\nbirne 5\n"},
                   {.programm = R"(t = tabelle ""; t["a"]++;)",
                    .ausgabe = "",
                    .meldung = "src/reca6703 ++/-- in einer tabelle nur auf IZAHL\n",
                    .status = 1}}},

    {.name = "enthaelt",
     .kurz = "ob ein Schluessel in einer Tabelle gesetzt ist",
     .formen = "enthaelt(T, K)\n"
               "T enthaelt K",
     .operanden = "T: eine Tabelle\n"
                  "K: ein Text, ein Byte oder eine ganze Zahl, wie bei T[K]",
     .ergebnis = "BOOL: 1, wenn K gesetzt ist (auch auf den Wert der Vorgabe), sonst 0",
     .meldungen = "\"operanden fehler bei enthaelt\"  die Liste hat nicht zwei Elemente, oder ein "
                  "Operand laesst sich nicht berechnen\n"
                  "\"enthaelt: keine tabelle, sondern typ N\"  T hat den Typ N\n"
                  "\"schluessel einer tabelle muss text oder ganzzahl sein, nicht typ N\"",
     .hinweis = "T[K] zu lesen setzt K nicht: nur so unterscheidet sich ein Schluessel, der auf "
                "die Vorgabe gesetzt ist, von einem, der fehlt.",
     .beispiele = {{.programm = R"(t = tabelle 0; t["a"] = 0; x = t["b"];
$ = enthaelt(t, "a"), " ", t enthaelt "b", " ", len t, "\n";)",
                    .ausgabe = "1 0 1\n"},
                   {.programm = R"(x = 1; $ = enthaelt(x, "a");)",
                    .ausgabe = "",
                    .meldung = "src/reca6714 enthaelt: keine tabelle, sondern typ 2\n",
                    .status = 1}}},

    {.name = "entferne",
     .kurz = "nimmt einen Schluessel aus einer Tabelle",
     .formen = "entferne(T, K)\n"
               "T entferne K",
     .operanden = "T: eine Tabelle\n"
                  "K: ein Text, ein Byte oder eine ganze Zahl, wie bei T[K]",
     .ergebnis = "BOOL: 1, wenn K gesetzt war, sonst 0. Danach liest sich T[K] als die Vorgabe; "
                 "wird K wieder gesetzt, steht er bei schluessel am Ende.",
     .meldungen = "\"operanden fehler bei entferne\"  die Liste hat nicht zwei Elemente, oder ein "
                  "Operand laesst sich nicht berechnen\n"
                  "\"entferne: keine tabelle, sondern typ N\"  T hat den Typ N\n"
                  "\"schluessel einer tabelle muss text oder ganzzahl sein, nicht typ N\"",
     .beispiele = {{.programm = R"(t = tabelle 0; t["a"] = 1; t["b"] = 2;
$ = entferne(t, "a"), " ", t entferne "a", " ", t["a"], " ",
    len t, " ";
t["a"] = 3; k = schluessel t; $ = k[0], k[1], "\n";)",
                    .ausgabe = "1 0 0 1 ba\n"}}},

    {.name = "schluessel",
     .kurz = "die Schluessel einer Tabelle als SVECTOR, auch geordnet",
     .formen = "schluessel T\n"
               "schluessel(T, ORDNUNG)",
     .operanden = "T: eine Tabelle\n"
                  "ORDNUNG: \"s\" nach den Schluesseln (ihren Bytes), \"w\" nach den Werten "
                  "(Zahlen nach ihrem Wert vor Texten nach ihren Bytes; bei gleichem Wert nach "
                  "dem Schluessel), \"-s\" und \"-w\" absteigend",
     .ergebnis = "SVECTOR: die gesetzten Schluessel als Texte (ganze Zahlen als ihr "
                 "Dezimaltext), ohne ORDNUNG in der Reihenfolge, in der sie zuerst gesetzt "
                 "wurden; eine Kopie, die sich mit T nicht aendert",
     .meldungen = "\"schluessel braucht eine tabelle: schluessel t\"  T fehlt, ist keine Tabelle, "
                  "die Liste hat nicht zwei Elemente, oder ein linker Operand steht davor\n"
                  "\"schluessel: ordnung \"s\", \"-s\", \"w\" oder \"-w\"\"",
     .hinweis = "Eine Variable, die einen Vektor haelt, nimmt keinen neuen: vor einem zweiten k = "
                "schluessel t steht delete k (sonst \"var k vor erneutem Allokieren "
                "loeschen\").",
     .beispiele = {{.programm = R"(t = tabelle 0; t["x"] = 1; t[7] = 2; t["x"] = 3;
k = schluessel t;
$ = typeof k, " ", len k, " ", k[0], " ", k[1], "\n";
delete k; t["neu"] = 4; k = schluessel t; $ = len k, "\n";)",
                    .ausgabe = "SVECTOR 2 x 7\n3\n"},
                   {.programm = R"(prolog n = tabelle 0;
f felder &; for (i = 0; i < len f; i++) n[f[i]]++;
epilog {
    k = schluessel(n, "-w");
    for (i = 0; i < 3 && i < len k; i++)
        $ = k[i], " ", n[k[i]], "\n";
})",
                    .eingabe = "der hund und der ball\nund der hund\n",
                    .ausgabe = "der 3\nhund 2\nund 2\n"},
                   {.programm = R"($ = schluessel 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca6715 schluessel braucht eine tabelle: schluessel t\n",
                    .status = 1}}},

    {.name = "sortiere",
     .kurz = "ordnet einen Textvektor an seinem Platz",
     .formen = "sortiere V\n"
               "sortiere(V, ORDNUNG)",
     .operanden = "V: eine Variable, die einen SVECTOR haelt\n"
                  "ORDNUNG: \"t\" nach den Bytes der Texte (so ohne ORDNUNG), \"z\" nach der "
                  "Zahl, mit der ein Text beginnt (wie zahl sie liest; ohne Zahl 0), \"-t\" "
                  "und \"-z\" absteigend",
     .ergebnis = "IZAHL: die Zahl der Elemente. V ist danach geordnet; gleiche behalten ihre "
                 "Reihenfolge.",
     .meldungen = "\"operanden fehler bei sortiere\"  V fehlt oder ist keine Variable, die Liste "
                  "hat nicht zwei Elemente, oder ORDNUNG laesst sich nicht berechnen\n"
                  "\"sortiere: ordnung \"t\", \"-t\", \"z\" oder \"-z\"\"\n"
                  "\"sortiere: die variable haelt keinen svector, sondern typ N\"",
     .hinweis = "awk: asort. Die Schluessel einer Tabelle, nach ihren Werten geordnet, gibt "
                "schluessel(T, \"-w\").",
     .beispiele = {{.programm = R"(prolog { v = felder "10 9 b 2.5 a -1";
    sortiere v;
    for (i = 0; i < len v; i++) $ = v[i], " ";
    $ = "| "; sortiere(v, "-z");
    for (i = 0; i < len v; i++) $ = v[i], " ";
    $ = "\n"; } ;)",
                    .ausgabe = "-1 10 2.5 9 a b | 10 9 2.5 a b -1 \n"},
                   {.programm = R"(prolog { x = 5; sortiere x; } ;)",
                    .ausgabe = "",
                    .meldung = "src/reca6722 sortiere: die variable haelt keinen svector",
                    .status = 1}}},
};

}  // namespace

// Returns a span over kTabelleEintraege in written order, from tabelle to sortiere, as a view of
// the static array with no copy. Traced, the first tabelle example prints 6 2 1 0 3: a is set to 5
// and then raised to 6, b starts from the default 0 and becomes 2, t[3]++ sets key "3" to 1, and
// reading t["x"] yields 0 without setting it, so three keys are set. In the counting example, der
// occurs 3 times and hund and und twice each, and "-w" lists them as der 3, hund 2, und 2.
std::span<const Eintrag> referenz_tabelle() { return kTabelleEintraege; }

}  // namespace zebo
