// The reference entries of the builtins of reca/builtins/text.cpp: case, numbers and formats
// of a text.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Each Eintrag is built with designated initializers, which C++ requires in the struct's member
// order, so fields may be left out but not reordered. The alternate name klein is found through
// .auch by dient in themen.cpp. Each example pairs a program with its input and exact expected
// output, and the failing ones add the message and status 1. The zahl sum reads 3.75, 2, 0 for n/a
// and -10, giving -4.25. In the format example 7/2 yields 3 under %3d, %*d with 4 and 7 pads to "
// 7", and %c turns 65 into A and Zebra into its first byte Z.
constexpr Eintrag kTextEintraege[] = {
    {.name = "gross",
     .auch = "klein",
     .kurz = "ein Text in Gross- oder Kleinbuchstaben",
     .formen = "gross X\n"
               "klein X",
     .operanden = "X: ein Text",
     .ergebnis = "Ein neuer Text: die Buchstaben a-z (A-Z) gross (klein), in gueltigem "
                 "UTF-8 auch die Buchstaben von Latin-1 Supplement und Latin Extended-A "
                 "(ae wird AE, y mit Trema wird Y mit Trema, dotless i wird I). Das ss (sz) und "
                 "mu bleiben. Bytes, die zu keiner gueltigen UTF-8-Folge gehoeren (ein "
                 "Latin-1-Text), bleiben, wie sie sind. Der Text wird nie laenger.",
     .meldungen = "\"operanden fehler bei gross\"  X fehlt, ein linker Operand steht da, "
                  "oder X laesst sich nicht berechnen (ebenso klein)\n"
                  "\"gross: text erwartet, nicht typ N\"  X hat den Typ N",
     .hinweis = "awk: toupper(x) und tolower(x). In einer Liste gehoert alles nach dem Namen "
                "zu seinem Operanden: $ = (gross &), \"!\"; mit Klammern.",
     .beispiele = {{.programm = R"($ = (gross &), (klein &);)",
                    .eingabe = "Grüße aus Łódź\n",
                    .ausgabe = "GRÜßE AUS ŁÓDŹ\ngrüße aus łódź\n"},
                   {.programm = R"(prolog $ = gross 5; ;)",
                    .ausgabe = "",
                    .meldung = "src/reca6901 gross: text erwartet, nicht typ 2\n",
                    .status = 1}}},
    {.name = "zahl",
     .kurz = "die Zahl am Anfang eines Textes",
     .formen = "zahl X",
     .operanden = "X: ein Text (eine Zahl bleibt, wie sie ist)",
     .ergebnis = "Blanks am Anfang zaehlen nicht; dann ein Vorzeichen, Ziffern, ein "
                 "Dezimalpunkt mit Ziffern und ein Exponent (e oder E, Vorzeichen, Ziffern). "
                 "Ohne Punkt und Exponent eine IZAHL, solange 64 Bit sie fassen, sonst eine "
                 "FZAHL. Beginnt X mit keiner Zahl, die IZAHL 0. Hexadezimales, inf und nan "
                 "liest zahl nicht.",
     .meldungen = "\"operanden fehler bei zahl\"  X fehlt, ein linker Operand steht da, oder X "
                  "laesst sich nicht berechnen\n"
                  "\"zahl: text erwartet, nicht typ N\"  X ist weder Text noch Zahl",
     .hinweis = "awk: x + 0. Anders als int und float raet zahl die Art nicht und meldet "
                "nichts: ein Feld wie \"12 Stueck\" gibt 12, \"-\" gibt 0.",
     .beispiele = {{.programm = R"(prolog s = 0.0; s = s + zahl &; epilog $ = s, "\n";)",
                    .eingabe = "3.75 kg\n2\nn/a\n-1e1\n",
                    .ausgabe = "-4.25\n"},
                   {.programm = R"($ = (typeof zahl &), " ";)",
                    .eingabe = "12 Stueck\n12.5\n99999999999999999999\n",
                    .ausgabe = "IZAHL FZAHL FZAHL "}}},
    {.name = "format",
     .kurz = "ein Text aus einem Format und mehreren Werten, wie printf in awk",
     .formen = "format(F, W1, W2, ...)\n"
               "format F",
     .operanden = "F: ein Text, das Format; %% ist ein Prozentzeichen, jede andere Umwandlung "
                  "hat die Form %[Flaggen][Breite][.Genauigkeit]Art\n"
                  "Flaggen: - (links), + (Vorzeichen), Blank, # und 0 (mit Nullen "
                  "auffuellen)\n"
                  "Breite, Genauigkeit: Ziffern, oder * fuer den naechsten Wert (eine ganze "
                  "Zahl; eine negative Breite heisst -)\n"
                  "Art: s (Text oder Zahl), d i (ganze Zahl), o x X u (oktal, hex, ohne "
                  "Vorzeichen), c (Zeichen: IZAHL als Byte, vom Text das erste), f F e E g G a A "
                  "(Gleitkomma)\n"
                  "W1, W2, ...: je Umwandlung ein Wert, der Reihe nach",
     .ergebnis = "Ein neuer Text. Fuer d i o x X u c gilt von einem Bruch oder einer FZAHL "
                 "der ganze Teil (7/2 gibt 3); f e g nehmen IZAHL, Bruch und FZAHL.",
     .meldungen = "\"operanden fehler bei format\"  ein linker Operand, kein rechter, oder ein "
                  "Wert laesst sich nicht berechnen\n"
                  "\"format: das format muss ein text sein\"\n"
                  "\"format: ungueltige umwandlung (umwandlung K)\"  die K-te Umwandlung hat "
                  "keine Art\n"
                  "\"format: breite oder genauigkeit ueber 100000000 (umwandlung K)\"\n"
                  "\"format: zu wenige werte (umwandlung K)\"\n"
                  "\"format: wert passt nicht (umwandlung K, wert J)\"  etwa ein Text fuer %d\n"
                  "\"format: * braucht eine ganze zahl bis 100000000 (umwandlung K, wert J)\"\n"
                  "\"format: zu viele werte (umwandlung K, wert J)\"  Wert J wird nicht "
                  "gebraucht",
     .hinweis = "awk: sprintf(f, a, b) und printf mit einer Liste. Werte zaehlen von 1, nach "
                "dem Format.",
     .beispiele = {{.programm = R"(n = f felder &;
$ = format("%-6s|%6.2f|%3d%%\n", f[0], float f[1], 7/2);)",
                    .eingabe = "Apfel 3.14159\nBirne 12\n",
                    .ausgabe = "Apfel |  3.14|  3%\nBirne | 12.00|  3%\n"},
                   {.programm = R"(prolog $ = format("%*d|%-*s|%c%c\n", 4, 7, 3, "a", 65,
    "Zebra"); ;)",
                    .ausgabe = "   7|a  |AZ\n"},
                   {.programm = R"(prolog $ = format("%d und %d", 1); ;)",
                    .ausgabe = "",
                    .meldung = "src/reca6933 format: zu wenige werte (umwandlung 2)\n",
                    .status = 1}}},
};

}  // namespace

// Returns a view of the whole table, whose length is taken from the array, so a new entry needs no
// count kept elsewhere. The array has static storage, so the view stays valid for the whole run.
std::span<const Eintrag> referenz_text() { return kTextEintraege; }

}  // namespace zebo
