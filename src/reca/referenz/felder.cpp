// The reference entry of the builtin of reca/builtins/felder.cpp: a text cut into fields.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The first felder example runs once per input line. "  a b\t c;;d \n" loses its line end, and
// splitting at blanks and tabs gives [a] [b] [c;;d]. The separator ";" splits "  a b\t c;;d " into
// "  a b\t c", "" and "d ": one more field than there are separators. The empty second line gives
// 0 both ways. In the teile example, "[,;] *" matches four times in "a, b;c,,d", giving five
// fields, with an empty one between the two commas. ";x;" gives an empty field at each end. In the
// prolog example, "[0-9]+" matches "1" and "22", so v[2] is "c".
constexpr Eintrag kFelderEintraege[] = {
    {.name = "felder",
     .kurz = "einen Text in Felder zerlegen, an Blanks oder an einem Trenner",
     .formen = "V felder X\n"
               "V felder(X, TRENNER)\n"
               "felder X\n"
               "felder(X, TRENNER)",
     .operanden = "V: eine Variable; sie wird ein SVECTOR mit den Feldern (was sie hielt, auch "
                  "ein anderer Vektor, geht verloren)\n"
                  "X: ein Text; ein Zeilenende (\\n oder \\r\\n) an seinem Ende zaehlt nicht "
                  "mit\n"
                  "TRENNER: ein Text aus mindestens einem Zeichen",
     .ergebnis = "Mit V die IZAHL der Felder, ohne V ein neuer SVECTOR. Ohne TRENNER sind die "
                 "Felder die Stuecke zwischen Folgen von Blanks und Tabs; solche am Anfang und "
                 "am Ende zaehlen nicht. Mit TRENNER trennt jedes Vorkommen des ganzen Textes, und "
                 "leere Felder zaehlen mit: eins mehr als Trenner. Ein leerer Text hat keine "
                 "Felder.",
     .meldungen = "\"operanden fehler bei felder\"  X fehlt, V ist keine Variable, die Liste hat "
                  "nicht zwei Elemente, oder ein Operand laesst sich nicht berechnen\n"
                  "\"felder: der trenner muss ein text aus mindestens einem zeichen sein\"\n"
                  "\"felder: text erwartet, nicht typ N\"  X hat den Typ N",
     .hinweis = "Fuer jede Zeile die Form mit V: n = f felder &; legt die Felder in f und "
                "braucht f wieder, Zeile fuer Zeile. f = felder & gelingt nur einmal, weil eine "
                "Variable mit Vektor keinen neuen nimmt. Anders als split laesst felder das "
                "Zeilenende weg und trennt an einem Text beliebiger Laenge.",
     .beispiele = {{.programm = R"(n = f felder &; $ = n, ":";
for (i = 0; i < n; i++) $ = " [", f[i], "]";
n = f felder(&, ";"); $ = " | ", n, ":";
for (i = 0; i < n; i++) $ = " [", f[i], "]";
$ = "\n";)",
                    .eingabe = "  a b\t c;;d \n\n",
                    .ausgabe = "3: [a] [b] [c;;d] | 3: [  a b\t c] [] [d ]\n0: | 0:\n"},
                   {.programm = R"(v = felder "x  y"; n = w felder("1::2::", "::");
$ = typeof v, " ", len v, " ", v[1], " | ", n, " ", w[1], " [",
    w[2], "]\n";)",
                    .ausgabe = "SVECTOR 2 y | 3 2 []\n"},
                   {.programm = R"(n = f felder 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca6752 felder: text erwartet, nicht typ 2\n",
                    .status = 1}}},
    {.name = "teile",
     .kurz = "einen Text an den Treffern eines Musters in Felder zerlegen",
     .formen = "V teile(X, MUSTER)\n"
               "teile(X, MUSTER)",
     .operanden = "V: eine Variable; sie wird ein SVECTOR mit den Feldern\n"
                  "X: ein Text; ein Zeilenende (\\n oder \\r\\n) an seinem Ende zaehlt nicht "
                  "mit\n"
                  "MUSTER: ein regulaerer Ausdruck wie bei passt",
     .ergebnis = "Mit V die IZAHL der Felder, ohne V ein neuer SVECTOR: die Stuecke zwischen "
                 "den Treffern von MUSTER, eins mehr als Treffer; leere Felder (zwei Treffer "
                 "hintereinander, ein Treffer am Anfang oder Ende) zaehlen mit, wie bei awk. Ein "
                 "Treffer ohne Zeichen trennt nichts. Ein leerer Text hat keine Felder.",
     .meldungen = "\"operanden fehler bei teile\"  die Liste hat nicht zwei Elemente, V ist "
                  "keine Variable, oder ein Operand laesst sich nicht berechnen\n"
                  "\"teile: text und muster muessen texte sein\"\n"
                  "\"regulaerer ausdruck 'MUSTER' fehlerhaft: GRUND\"",
     .hinweis = "awk: split(x, a, /re/) und -F mit einem regulaeren Ausdruck. Von "
                "Alternativen gilt die erste, die passt: eine, die auch nichts treffen kann "
                "(\"x*\"), gehoert ans Ende.",
     .beispiele = {{.programm = R"(n = f teile(&, "[,;] *"); $ = n, ":";
for (i = 0; i < n; i++) $ = " [", f[i], "]";
$ = "\n";)",
                    .eingabe = "a, b;c,,d\n;x;\n",
                    .ausgabe = "5: [a] [b] [c] [] [d]\n3: [] [x] []\n"},
                   {.programm = R"(prolog { v = teile("a1b22c", "[0-9]+");
  $ = len v, v[2], "\n"; } ;)",
                    .ausgabe = "3c\n"}}},
};

}  // namespace

// The span views both entries, felder before teile, in the order the array lists them. The
// constexpr array has static storage, so the view stays valid for the whole run, and each call
// gives the same two elements.
std::span<const Eintrag> referenz_felder() { return kFelderEintraege; }

}  // namespace zebo
