// The reference entries of the builtins of reca/builtins/mathe.cpp: the elementary functions,
// binomial coefficients, the greatest common divisor, the correlation and the random numbers.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The messages of the elementary functions, which one handler serves.
constexpr std::string_view kFunktionMeldungen =
    "\"Operanden fehler bei trigon\"  mit linkem Operanden oder ohne A\n"
    "\"Operanden fehler\"  A ist keine Zahl, oder A laesst sich nicht berechnen (nach dessen "
    "Meldung)";

// The sin, ln, exp and sqrt entries share kFunktionMeldungen, since one handler serves all of
// those functions. In the overflow example, 4294967297 bino 2 is the sum of 4294967296 over 1 =
// 4294967296 and 4294967296 over 2 = 9223372034707292160. Those are 2^32 and 2^63 - 2^31, so the
// sum is 2^63 + 2^31, which exceeds LLONG_MAX and yields 9223372036854775807. In korrel, z = 10 -
// 2x exactly, so x korrel z is -1. k is constant, so its deviation is 0 and the quotient is -nan.
// In rand, 5 rand 5 is r mod 1 + 5 = 5, and -5 rand 5 is r mod 11 - 5.
constexpr Eintrag kMatheEintraege[] = {
    {.name = "sin",
     .auch = "cos tan asin acos atan",
     .kurz = "Winkelfunktionen und ihre Umkehrungen, im Bogenmass",
     .formen = "sin A\n"
               "sin(A)\n"
               "cos A, tan A, asin A, acos A, atan A",
     .operanden = "A: eine Zahl (IZAHL, RZAHL oder FZAHL); fuer sin, cos, tan ein Winkel im "
                  "Bogenmass, fuer asin und acos von -1 bis 1",
     .ergebnis = "FZAHL. Ausserhalb des Bereichs (asin 2) nan, ohne Meldung",
     .meldungen = kFunktionMeldungen,
     .hinweis = "Vor seinem Operanden bindet der Name am staerksten: sin x + 1 ist (sin x) + 1. "
                "Pi ist 4 * atan 1.",
     .beispiele = {{.programm = R"($ = sin 1, " ", cos 0, " ", tan 1, " ", asin 1, " ",
    acos 0, " ", atan 1, " ", 4 * atan 1, " ", sin(1/2), " ",
    asin 2, "\n";)",
                    .ausgabe = "0.841471 1 1.55741 1.5708 1.5708 0.785398 3.14159 0.479426 "
                               "nan\n"},
                   {.programm = R"($ = sin "a";)",
                    .ausgabe = "",
                    .meldung = "src/reca3623 Operanden fehler\n",
                    .status = 1}}},

    {.name = "ln",
     .auch = "ld lg",
     .kurz = "Logarithmus: natuerlich (ln), zur Basis 2 (ld), zur Basis 10 (lg)",
     .formen = "ln A\n"
               "ld A\n"
               "lg A",
     .operanden = "A: eine Zahl (IZAHL, RZAHL oder FZAHL) groesser als 0",
     .ergebnis = "FZAHL. ln 0 ist -inf, der Logarithmus einer negativen Zahl nan, ohne Meldung",
     .meldungen = kFunktionMeldungen,
     .hinweis = "Den Logarithmus zu einer anderen Basis gibt B log A. Die Namen sind keine "
                "Variablen: ln = 0 ist ein Fehler.",
     .beispiele = {{.programm = R"($ = ln 1, " ", ln exp 2, " ", ld 1024, " ", ld(1/8), " ",
    lg 1000, " ", lg 2, " ", ln 0, " ", lg -1, "\n";)",
                    .ausgabe = "0 2 10 -3 3 0.30103 -inf nan\n"}}},

    {.name = "exp",
     .kurz = "die Exponentialfunktion: e hoch A",
     .formen = "exp A\n"
               "exp(A)",
     .operanden = "A: eine Zahl (IZAHL, RZAHL oder FZAHL)",
     .ergebnis = "FZAHL; zu gross fuer eine FZAHL: inf, ohne Meldung",
     .meldungen = kFunktionMeldungen,
     .beispiele = {{.programm = R"($ = exp 1, " ", exp 0, " ", exp -1, " ", exp(1/2), " ",
    exp 1000, "\n";)",
                    .ausgabe = "2.71828 1 0.367879 1.64872 inf\n"}}},

    {.name = "sqrt",
     .kurz = "die Quadratwurzel als Gleitkommazahl",
     .formen = "sqrt A\n"
               "sqrt(A)",
     .operanden = "A: eine Zahl (IZAHL, RZAHL oder FZAHL) ab 0",
     .ergebnis = "FZAHL, auch fuer eine ganze Zahl (sqrt 16 ist die FZAHL 4); von einer "
                 "negativen Zahl -nan, ohne Meldung",
     .meldungen = kFunktionMeldungen,
     .hinweis = "Eine ganzzahlige Wurzel und andere Wurzelexponenten gibt wurzel, eine exakte "
                "Wurzel eines Bruchs (4/9) ** (1/2).",
     .beispiele = {{.programm = R"($ = sqrt 2, " ", sqrt 16, " ", typeof sqrt 16, " ", sqrt(1/4),
    " ", sqrt -1, "\n";)",
                    .ausgabe = "1.41421 4 FZAHL 0.5 -nan\n"}}},

    {.name = "ggt",
     .kurz = "der groesste gemeinsame Teiler zweier ganzer Zahlen",
     .formen = "A ggt B",
     .operanden = "A, B: ganze Zahlen (IZAHL), auch negative oder 0",
     .ergebnis = "IZAHL: der groesste gemeinsame Teiler der Betraege; 0 ggt B ist der Betrag "
                 "von B, 0 ggt 0 ist 0. Waere er 2 hoch 63 (LLONG_MIN ggt 0), ist er "
                 "LLONG_MAX, ohne Meldung.",
     .meldungen = "\"operanden fehler bei bino\"  A oder B fehlt (auch ggt(A, B)), oder A oder B "
                  "ist keine ganze Zahl\n"
                  "\"\" (nur Stelle und Nummer)  A oder B laesst sich nicht berechnen, nach "
                  "dessen Meldung",
     .hinweis = "Die Meldung nennt bino: ggt schreibt sie mit dessen Worten.",
     .beispiele = {{.programm = R"($ = 12 ggt 18, " ", 0 ggt 7, " ", 0 ggt 0, " ", -4 ggt 6, " ",
    (2 * 3 * 5) ggt (3 * 5 * 7), "\n";)",
                    .ausgabe = "6 7 0 2 15\n"},
                   {.programm = R"($ = ggt(12, 18);)",
                    .ausgabe = "",
                    .meldung = "src/reca3961 operanden fehler bei bino \n",
                    .status = 1}}},

    {.name = "bino",
     .kurz = "Binomialkoeffizient: auf wie viele Arten K aus N zu waehlen sind",
     .formen = "N bino K",
     .operanden = "N: ganze Zahl ab 0\n"
                  "K: ganze Zahl; ausserhalb von 0 bis N ist das Ergebnis 0",
     .ergebnis = "IZAHL: N ueber K. Passt er nicht in 64 Bit, meldet bino \"UEBERLAUF BEI "
                 "PLUS\" mit den beiden Koeffizienten (N-1 ueber K-1) und (N-1 ueber K), deren "
                 "Summe er ist (jeder, der selbst nicht passt, als LLONG_MAX); das Ergebnis ist "
                 "dann LLONG_MAX, und das Programm laeuft weiter.",
     .meldungen = "\"operanden fehler bei bino\"  N oder K fehlt oder ist keine ganze Zahl\n"
                  "\"\" (nur Stelle und Nummer)  N oder K laesst sich nicht berechnen, nach "
                  "dessen Meldung\n"
                  "\"bino: n < 0: N\"  N ist negativ\n"
                  "\"UEBERLAUF BEI PLUS A + B\"  das Ergebnis passt nicht in 64 Bit",
     .hinweis = "biko rechnet dasselbe, nimmt auch eine Liste und weist K ausserhalb von 0 bis "
                "N zurueck.",
     .beispiele = {{.programm = R"($ = 5 bino 2, " ", 5 bino 0, " ", 5 bino 6, " ", 5 bino -1, " ",
    0 bino 0, " ", 62 bino 31, "\n";)",
                    .ausgabe = "10 1 0 0 1 465428353255261088\n"},
                   {.programm = R"($ = 4294967297 bino 2, "\n";)",
                    .ausgabe = "9223372036854775807\n",
                    .meldung = "src/reca3234 UEBERLAUF BEI PLUS 4294967296 + "
                               "9223372034707292160\n"},
                   {.programm = R"($ = -1 bino 0;)",
                    .ausgabe = "",
                    .meldung = "src/reca3932 bino: n < 0: -1\n",
                    .status = 1}}},

    {.name = "biko",
     .kurz = "Binomialkoeffizient mit Pruefung des Bereichs",
     .formen = "biko(N, K)\n"
               "N biko K",
     .operanden = "N, K: ganze Zahlen (IZAHL) mit 0 <= K <= N",
     .ergebnis = "IZAHL: N ueber K, wie bino; passt er nicht in 64 Bit, \"UEBERLAUF BEI PLUS\" "
                 "und LLONG_MAX wie dort",
     .meldungen = "\"biko operanden fehler\"  N oder K fehlt, laesst sich nicht berechnen oder "
                  "ist keine ganze Zahl, oder die Liste hat nicht zwei Elemente\n"
                  "\"biko N < K\"  N < 0, K < 0 oder K > N; N und K, wie sie sind, auch "
                  "\"biko 5 < -1\". Der Text folgt der Nummer ohne Blank.\n"
                  "\"UEBERLAUF BEI PLUS A + B\"  das Ergebnis passt nicht in 64 Bit",
     .beispiele = {{.programm = R"($ = biko(5, 2), " ", 5 biko 2, " ", biko(5, 0), " ",
    biko(0, 0), "\n";)",
                    .ausgabe = "10 10 1 1\n"},
                   {.programm = R"($ = biko(2, 5);)",
                    .ausgabe = "",
                    .meldung = "src/reca3943biko 2 < 5\n",
                    .status = 1}}},

    {.name = "korrel",
     .kurz = "der Korrelationskoeffizient zweier FVECTORen",
     .formen = "X korrel Y",
     .operanden = "X, Y: Namen von Variablen mit FVECTORen gleicher Laenge (kein Ausdruck, "
                  "kein IVECTOR)",
     .ergebnis = "FZAHL von -1 bis 1: die Kovarianz von X und Y durch das Produkt ihrer "
                 "Standardabweichungen (nach Pearson). Ist ein Vektor konstant oder leer: "
                 "-nan, ohne Meldung.",
     .meldungen = "\"operanden fehler bei korrel\"  X oder Y fehlt; mit demselben Text: X oder "
                  "Y ist keine Variable mit FVECTOR, oder die Laengen sind verschieden",
     .beispiele = {{.programm = R"(x Fvector (1, 2, 3, 4); y Fvector (1, 3, 2, 5);
z Fvector (8, 6, 4, 2); k Fvector (7, 7, 7, 7);
$ = x korrel y, " ", x korrel z, " ", x korrel k, "\n";)",
                    .ausgabe = "0.831522 -1 -nan\n"},
                   {.programm = R"(x Ivector (1, 2); y Ivector (2, 4); $ = x korrel y;)",
                    .ausgabe = "",
                    .meldung = "src/reca3994 operanden fehler bei korrel \n",
                    .status = 1}}},

    {.name = "srand",
     .kurz = "setzt den Startwert der Zufallszahlen von rand",
     .formen = "srand N\n"
               "srand",
     .operanden = "N: eine ganze Zahl; es zaehlen ihre unteren 32 Bit. Ohne N, oder wenn N keine "
                  "ganze Zahl ist, die Uhrzeit in Sekunden.",
     .ergebnis = "IZAHL 1",
     .meldungen = "\"Operation srand ohne Linksargumente aufrufen!\"  mit linkem Operanden\n"
                  "\"\" (nur Stelle und Nummer)  N laesst sich nicht berechnen, nach dessen "
                  "Meldung",
     .hinweis = "Derselbe Startwert gibt auf jedem Rechner dieselbe Folge; ohne srand beginnt "
                "rand wie nach srand 1. Der Startwert gilt fuer den ganzen Lauf, nicht nur "
                "fuer eine Zeile.",
     .beispiele = {{.programm = R"(srand 42; a = rand; b = rand; srand 42;
$ = a, " ", b, " ", rand, " ", rand, " ", srand 5, "\n";)",
                    .ausgabe = "175 400 175 400 1\n"}}},

    {.name = "rand",
     .kurz = "eine Zufallszahl, wahlweise zwischen zwei Grenzen",
     .formen = "rand\n"
               "rand B\n"
               "A rand B",
     .operanden = "A: die untere Grenze (sonst 0); B: die obere Grenze (sonst 32767). Beide "
                  "ganze Zahlen, von denen die unteren 32 Bit zaehlen; andere Werte gelten als "
                  "nicht gegeben.",
     .ergebnis = "IZAHL: r mod (B - A + 1) + A, mit r der naechsten Zahl des Generators (0 bis "
                 "32767): fuer A <= B eine Zahl von A bis B (ist B - A groesser als 32767, nur bis "
                 "A + 32767). rand 6 liegt zwischen 0 und 6, "
                 "ein Wuerfel ist 1 rand 6. Ist B = A - 1, ist das Ergebnis A; ist B noch "
                 "kleiner, liegt es zwischen A und 2A - B - 2.",
     .meldungen = "\"\" (nur Stelle und Nummer)  A oder B laesst sich nicht berechnen, nach "
                  "dessen Meldung",
     .hinweis = "srand setzt den Startwert. Als erstes Element einer Liste braucht rand ohne "
                "Operanden Klammern: $ = (rand), \"\\n\".",
     .beispiele = {{.programm = R"(srand 7;
$ = 1 rand 6, " ", 1 rand 6, " ", 1 rand 6, " ", rand 10, " ",
    -5 rand 5, " ", 5 rand 5, "\n";)",
                    .ausgabe = "2 5 6 0 -5 5\n"}}},
};

}  // namespace

// Converts the table to a span over all ten entries, in the order they are written. The array has
// internal linkage, so this span is how other files see it. Because the array has static storage
// duration, the span never dangles. The span's extent follows the array, so entries can be added
// or removed without touching this function.
std::span<const Eintrag> referenz_mathe() { return kMatheEintraege; }

}  // namespace zebo
