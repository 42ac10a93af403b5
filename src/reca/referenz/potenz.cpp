// The reference entries of the builtins of reca/builtins/potenz.cpp: powers, roots, logarithms
// and remainders. The operators ** and ^ have their entry in reca/referenz/symbole.cpp.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// For 64 hoch (1/3), the cube root in double lies just under 4 and is cut to 3. Since 3 cubed is
// 27, not 64, the result is the FZAHL 4. For 27 hoch (1/3), the check 3 cubed = 27 holds, so it
// stays the IZAHL 3. 3 hoch 40 is about 1.2e19, beyond LLONG_MAX, so the example prints LLONG_MAX
// and the message but has no status. In log, "a" counts as 0, so "a" log 8 is ln 8 / ln 0, a
// finite number over -inf, which is -0. -7 mod 3 truncates the quotient to -2, giving -7 + 6 = -1.
// pow(-8, 1/3) fails in the computation and gives the TEXT NaN, while pow("a", 2) yields lowercase
// nan.
constexpr Eintrag kPotenzEintraege[] = {
    {.name = "hoch",
     .auch = "tief",
     .kurz = "Potenz, exakt wo sie aufgeht: dasselbe wie der Operator **",
     .formen = "A hoch B\n"
               "A tief B",
     .operanden = "A, B: Zahlen (IZAHL, RZAHL oder FZAHL)",
     .ergebnis = "B = 0 (ganze Zahl): die IZAHL 1. A und B ganze Zahlen: IZAHL, mit negativem "
                 "B der Bruch 1/(A hoch -B) (0 hoch -1 ist der Bruch 1/0). Ein Bruch hoch eine "
                 "ganze Zahl: RZAHL. A oder B eine FZAHL: FZAHL.\n"
                 "A eine ganze Zahl oder ein Bruch, B ein Bruch P/Q: die Q-te Wurzel aus A "
                 "hoch P, als IZAHL oder RZAHL, wenn die in double gezogene und abgeschnittene "
                 "Wurzel hoch Q wieder A hoch P gibt und A hoch P (bei einem Bruch Zaehler und "
                 "Nenner) unter 2 hoch 31 liegt; sonst eine FZAHL (64 hoch (1/3) ist die FZAHL "
                 "4). Ist A negativ, ist das Ergebnis der TEXT nan.",
     .meldungen = "\"operanden fehler bei hoch\"  A oder B fehlt\n"
                  "\"larg keine zahl N\", \"rarg keine zahl N\"  A oder B ist keine Zahl (N "
                  "der Typcode; 0, wenn sich der Operand nicht berechnen laesst, nach dessen "
                  "Meldung). Der Text folgt der Nummer ohne Blank.\n"
                  "\"UEBERLAUF BEI HOCH A ** B\"  eine Potenz ganzer Zahlen passt nicht in 64 "
                  "Bit: sie ist LLONG_MAX (mit negativem B steht sie im Nenner), und das "
                  "Programm laeuft weiter",
     .hinweis = "tief rechnet wie hoch. Ein B von LLONG_MIN rechnet als -LLONG_MAX: (0 - 1) hoch "
                "LLONG_MIN ist -1/1. Nur in double rechnen potenz und pow.",
     .beispiele = {{.programm = R"($ = 2 hoch 10, " ", 2 tief 10, " ", (2/3) hoch -2, " ",
    (4/9) hoch (1/2), " ", 27 hoch (1/3), " ",
    64 hoch (1/3), " ", typeof(64 hoch (1/3)), " ",
    -4 hoch (1/2), " ", 0 hoch -1, "\n";)",
                    .ausgabe = "1024 1024 9/4 2/3 3 4 FZAHL nan 1/0\n"},
                   {.programm = R"($ = 3 hoch 40, "\n";)",
                    .ausgabe = "9223372036854775807\n",
                    .meldung = "src/reca3236 UEBERLAUF BEI HOCH 3 ** 40\n"},
                   {.programm = R"($ = "a" hoch 2;)",
                    .ausgabe = "",
                    .meldung = "src/reca3671larg keine zahl 7\n",
                    .status = 1}}},

    {.name = "potenz",
     .kurz = "Potenz in double; mit einem Operanden das Quadrat",
     .formen = "A potenz B\n"
               "potenz A\n"
               "A potenz",
     .operanden = "A: die Basis; B: der Exponent (ohne B: 2). Zahlen (IZAHL, RZAHL oder FZAHL)",
     .ergebnis = "FZAHL, auch fuer ganze Zahlen (2 potenz 10 ist die FZAHL 1024). Eine "
                 "negative Basis mit gebrochenem Exponenten gibt -nan.",
     .meldungen = "\"potenz ohne operanden\"  weder A noch B\n"
                  "\"unzulaessiger typ\"  A oder B ist keine Zahl, oder laesst sich nicht "
                  "berechnen (nach dessen Meldung). Der Text folgt der Nummer ohne Blank.",
     .hinweis = "potenz(2, 3) ist eine Liste als Operand und damit ein Fehler; geschrieben wird "
                "2 potenz 3.",
     .beispiele = {{.programm = R"($ = 2 potenz 10, " ", typeof(2 potenz 10), " ", potenz 3, " ",
    (1/2) potenz 2, " ", 2 potenz 0.5, " ", 2 potenz -1, "\n";)",
                    .ausgabe = "1024 FZAHL 9 0.25 1.41421 0.5\n"},
                   {.programm = R"($ = potenz(2, 3);)",
                    .ausgabe = "",
                    .meldung = "src/reca3812unzulaessiger typ\n",
                    .status = 1}}},

    {.name = "wurzel",
     .kurz = "die N-te Wurzel; von ganzen Zahlen ganzzahlig",
     .formen = "wurzel A\n"
               "N wurzel A",
     .operanden = "A: der Radikand; N: der Wurzelexponent (ohne N: 2). Zahlen (IZAHL, RZAHL "
                  "oder FZAHL)",
     .ergebnis = "A und N ganze Zahlen (oder A allein): IZAHL, die in double gezogene Wurzel "
                 "zur 0 hin abgeschnitten. Sie entscheidet: 3 wurzel 64 ist 3, weil die Wurzel "
                 "in double knapp unter 4 liegt. Die Wurzel einer negativen Zahl ist hier 0, "
                 "ohne Meldung.\n"
                 "Sonst eine FZAHL: A hoch (1 / N).",
     .meldungen = "\"operanden fehler bei hoch\"  A fehlt\n"
                  "\"unzulaessiger typ\"  N oder A ist keine Zahl, oder laesst sich nicht "
                  "berechnen (nach dessen Meldung). Der Text folgt der Nummer ohne Blank.",
     .hinweis = "Auch ** zieht die Wurzel in double: 64 ** (1/3) ist die FZAHL 4, 27 ** (1/3) "
                "die IZAHL 3. Die Quadratwurzel als FZAHL gibt sqrt.",
     .beispiele = {{.programm = R"($ = wurzel 16, " ", wurzel 17, " ", 3 wurzel 27, " ",
    3 wurzel 64, " ", 3 wurzel 64.0, " ", wurzel 2.0, " ",
    wurzel(1/4), " ", wurzel -4, "\n";)",
                    .ausgabe = "4 4 3 3 4 1.41421 0.5 0\n"},
                   {.programm = R"($ = 3 wurzel;)",
                    .ausgabe = "",
                    .meldung = "src/reca3824 operanden fehler bei hoch \n",
                    .status = 1}}},

    {.name = "pow",
     .kurz = "Potenz in double, fuer eine Liste aus Basis und Exponent",
     .formen = "pow(A, B)",
     .operanden = "A: die Basis; B: der Exponent. Zahlen (IZAHL, RZAHL oder FZAHL); ein anderer "
                  "Wert zaehlt ohne Meldung als nan",
     .ergebnis = "FZAHL A hoch B. Meldet die Rechnung einen Fehler (0 hoch eine negative Zahl, "
                 "ein Ergebnis zu gross fuer eine FZAHL, eine negative Basis mit gebrochenem "
                 "Exponenten), ist das Ergebnis der TEXT NaN.",
     .meldungen = "\"pow benoetigt rechtsargument\"  mit linkem Operanden, oder der Operand ist "
                  "keine Liste aus genau zwei Elementen\n"
                  "Laesst sich A oder B nicht berechnen, bleibt es bei dessen Meldung.",
     .beispiele = {{.programm = R"($ = pow(2, 10), " ", typeof pow(2, 10), " ", pow(1/2, 2), " ",
    pow(2, 0.5), " ", pow(-8, 1/3), " ", pow(0, -1), " ",
    pow(10, 400), " ", pow("a", 2), "\n";)",
                    .ausgabe = "1024 FZAHL 0.25 1.41421 NaN NaN NaN nan\n"},
                   {.programm = R"($ = pow 2;)",
                    .ausgabe = "",
                    .meldung = "src/reca3644 pow benoetigt rechtsargument\n",
                    .status = 1}}},

    {.name = "log",
     .kurz = "der Logarithmus zu einer Basis",
     .formen = "B log A",
     .operanden = "B: die Basis; A: die Zahl. Zahlen (IZAHL, RZAHL oder FZAHL); ein anderer Wert "
                  "zaehlt ohne Meldung als 0",
     .ergebnis = "FZAHL: ln A / ln B; 2 log 0 ist -inf, 1 log 5 ist inf",
     .meldungen = "\"operanden fehler bei mal\"  B oder A fehlt (auch log(B, A))\n"
                  "\"\" (nur Stelle und Nummer)  B oder A laesst sich nicht berechnen, nach "
                  "dessen Meldung",
     .hinweis = "Die Meldung nennt mal: log schreibt sie mit dessen Worten. Die Logarithmen zu "
                "den Basen e, 2 und 10 sind ln, ld und lg.",
     .beispiele = {{.programm = R"($ = 2 log 8, " ", 10 log 1000, " ", 3 log 8, " ", (1/2) log 4,
    " ", 2 log 0, " ", 1 log 5, " ", "a" log 8, "\n";)",
                    .ausgabe = "3 3 1.89279 -2 -inf inf -0\n"},
                   {.programm = R"($ = log 8;)",
                    .ausgabe = "",
                    .meldung = "src/reca3854 operanden fehler bei mal \n",
                    .status = 1}}},

    {.name = "mod",
     .kurz = "der Rest einer Division",
     .formen = "A mod B",
     .operanden = "A: der Dividend; B: der Divisor. Zahlen (IZAHL, RZAHL oder FZAHL)",
     .ergebnis = "A und B ganze Zahlen: IZAHL, der Rest der zur 0 hin abgeschnittenen "
                 "Division, mit dem Vorzeichen von A (-7 mod 3 ist -1); B = -1 gibt 0. Sonst "
                 "die FZAHL des Rests in double, mit dem Vorzeichen von A; B = 0.0 gibt -nan.",
     .meldungen = "\"operanden fehler bei mal\"  A oder B fehlt (auch mod(A, B))\n"
                  "\"unzulaessiger typ\"  A oder B ist keine Zahl, oder laesst sich nicht "
                  "berechnen (nach dessen Meldung). Der Text folgt der Nummer ohne Blank.\n"
                  "\"Division durch NULL\"  B ist die ganze Zahl 0: es gibt keinen Wert, und "
                  "die Anweisung, die ihn braucht, scheitert",
     .hinweis = "Die Meldung nennt mal: mod schreibt sie mit dessen Worten.",
     .beispiele = {{.programm = R"($ = 7 mod 3, " ", -7 mod 3, " ", 7 mod -3, " ", 7.5 mod 2, " ",
    (7/2) mod 1, " ", 7 mod 2.5, "\n";)",
                    .ausgabe = "1 -1 1 1.5 0.5 2\n"},
                   {.programm = R"($ = 7 mod 0;)",
                    .ausgabe = "",
                    .meldung = "src/reca3880 Division durch NULL\n",
                    .status = 1}}},

    {.name = "abs",
     .kurz = "der Betrag einer Zahl",
     .formen = "abs A\n"
               "abs(A)",
     .operanden = "A: eine IZAHL oder FZAHL (kein Bruch)",
     .ergebnis = "der Betrag, vom Typ von A. abs LLONG_MIN bleibt LLONG_MIN (der Betrag passt "
                 "nicht in 64 Bit), ohne Meldung.",
     .meldungen = "\"kein gueltiger absaufruf\"  mit linkem Operanden oder ohne A\n"
                  "\"\" (nur Stelle und Nummer)  A laesst sich nicht berechnen, nach dessen "
                  "Meldung\n"
                  "\"unzulaessiger typ\"  A ist keine IZAHL oder FZAHL, auch ein Bruch. Der Text "
                  "folgt der Nummer ohne Blank.",
     .beispiele = {{.programm = R"($ = abs -5, " ", abs(3 - 10), " ", abs -2.5, " ",
    typeof abs -5, " ", abs LLONG_MIN, "\n";)",
                    .ausgabe = "5 7 2.5 IZAHL -9223372036854775808\n"},
                   {.programm = R"($ = abs(1/2);)",
                    .ausgabe = "",
                    .meldung = "src/reca3913unzulaessiger typ\n",
                    .status = 1}}},
};

}  // namespace

// Converts the table to a span over all seven entries, in the order they are written. The array
// has internal linkage and static storage duration, so this span is how other files read it, and
// it stays valid for the whole run. Because the span's size follows the array, entries can be
// added here without touching this function.
std::span<const Eintrag> referenz_potenz() { return kPotenzEintraege; }

}  // namespace zebo
