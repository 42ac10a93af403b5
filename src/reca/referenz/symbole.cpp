// The reference entries of the operators written as symbols (reca/lexer.cpp), and of the
// indexing brackets and the statement end.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Holds the reference entries for the symbol operators, the index bracket and the statement end as
// a compile-time array of Eintrag aggregates. The array sits in an anonymous namespace, so
// referenz_symbole below is the only way to reach it. Every entry sets its fields by designated
// initializers, which C++20 requires in the member order of Eintrag; fields left out, such as
// auch, hinweis or an example's eingabe and status, take their defaults. An example pairs a
// program with its expected output. For a failing run it also gives the expected message and
// status 1; an overflow example carries a message but no status, because the run goes on.
constexpr Eintrag kSymbole[] = {
    {.name = "=",
     .kurz = "Zuweisung",
     .formen = "VARIABLE = WERT\n"
               "VARIABLE[I] = WERT",
     .operanden = "VARIABLE: eine Variable; $ schreibt, $$ meldet, POS springt\n"
                  "VARIABLE[I]: ein Zeichen eines Textes (WERT ein Byte, das erste Zeichen eines "
                  "Textes oder eine Zahl als Code) oder ein Element eines Vektors (WERT passend "
                  "zum Vektor)\n"
                  "WERT: jeder Wert",
     .ergebnis = "IZAHL 0; die Variable nimmt Wert und Typ des WERTs an",
     .meldungen = "\"Zuweisung benoetigt 2 Operanden\"  ein Operand fehlt, oder links steht ein "
                  "eingebauter Name\n"
                  "\"Linksoperand von Zuweisung ist keine Variable N\"\n"
                  "\"var V vor erneutem Allokieren loeschen\"  V haelt einen Vektor\n"
                  "\"N index>len\"  das Element N gibt es nicht",
     .hinweis = "= bindet am schwaechsten und von links: x = y = 1 ist ein Fehler.\n"
                "Ein Vektor wird nicht kopiert: nach a = b ist a derselbe Vektor.",
     .beispiele = {{.programm = R"(t = "abc"; t[1] = "X"; t[2] = 65;
$ = t, " ", (x = 5), " ", x, "\n";)",
                    .ausgabe = "aXA 0 5\n"},
                   {.programm = R"(v Ivector 2; v = 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca2203 var v vor erneutem Allokieren loeschen \n",
                    .status = 1}}},

    {.name = "+=",
     .auch = "-=",
     .kurz = "addieren zu und abziehen von einer Variablen",
     .formen = "VARIABLE += WERT\n"
               "VARIABLE -= WERT\n"
               "VARIABLE[I] += WERT",
     .operanden = "VARIABLE: eine Variable mit einer ganzen Zahl, FZAHL oder einem Bruch, oder "
                  "ein Element eines Vektors; WERT: eine Zahl, die nach dem Typ der Variablen "
                  "umgewandelt wird (zu einer IZAHL: ohne Nachkommastellen)",
     .ergebnis = "IZAHL 0",
     .meldungen = "\"plusgleich nur mit I- oder FZAHL\"  die Variable hat einen Text oder keinen "
                  "Wert\n"
                  "\"UEBERLAUF BEI PLUS A + B\", \"UEBERLAUF BEI MINUS A - B\"  die ganze Zahl "
                  "passt nicht in 64 Bit: sie wird LLONG_MAX, und es geht weiter",
     .hinweis = "Haelt die Variable einen FVECTOR von drei Zahlen, baut += ein Gleis "
                "(gleisbau).",
     .beispiele = {{.programm = R"(x = 5; x += 2.9; r = 1/3; r += 1/6; f = 1.5; f -= 1;
$ = x, " ", r, " ", f, "\n";)",
                    .ausgabe = "7 1/2 0.5\n"},
                   {.programm = R"(s = "x"; s += 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca2242 plusgleich nur mit I- oder FZAHL \n",
                    .status = 1}}},

    {.name = "++",
     .auch = "--",
     .kurz = "eine ganze Zahl um 1 erhoehen oder vermindern",
     .formen = "VARIABLE++   ++VARIABLE\n"
               "VARIABLE--   --VARIABLE",
     .operanden = "VARIABLE: eine Variable mit einer ganzen Zahl, oder ein Element eines IVECTORs",
     .ergebnis = "IZAHL: hinter der Variablen ihr alter Wert, davor ihr neuer",
     .meldungen = "\"V ist keine izahl\"  die Variable V hat keine ganze Zahl\n"
                  "\"UEBERLAUF BEI PLUS\", \"UEBERLAUF BEI MINUS\"  ueber LLONG_MAX oder unter "
                  "LLONG_MIN: die Zahl wird LLONG_MAX, und es geht weiter",
     .beispiele = {{.programm = R"(i = 5; $ = i++, " ", i, " ", ++i, " ", --i, "\n";)",
                    .ausgabe = "5 6 7 6\n"},
                   {.programm = R"(s = "a"; s++;)",
                    .ausgabe = "",
                    .meldung = "src/reca2729 s ist keine izahl\n",
                    .status = 1}}},

    {.name = "+",
     .kurz = "Summe, Vorzeichen und Verkettung",
     .formen = "A + B\n"
               "+B",
     .operanden = "A, B: Zahlen (IZAHL, FZAHL, RZAHL, Byte) oder Texte",
     .ergebnis = "zwei ganze Zahlen: IZAHL; mit einer FZAHL: FZAHL; IZAHL und Bruch: RZAHL; zwei "
                 "Bytes: ihre Codes addiert. Ist A oder B ein Text, der Text mit dem anderen "
                 "Wert so geschrieben, wie $ ihn schreibt.",
     .meldungen = "\"UEBERLAUF BEI PLUS A + B\"  die Summe passt nicht in 64 Bit: das Ergebnis "
                  "ist LLONG_MAX, und es geht weiter\n"
                  "\"Text mit Praefix plusoperator\"  Vorzeichen vor einem Text\n"
                  "\"operanden fehler bei plus\"  ein Operand ist keine Zahl (etwa BOOL)",
     .beispiele = {{.programm = R"($ = 1 + 2, " ", 1 + 0.5, " ", 1 + 1/2, " ", 1/2 + 1/3, " ",
    "x" + 1, " ", 1/2 + "x", " ", 0.1 + "x", "\n";)",
                    .ausgabe = "3 1.5 3/2 5/6 x1 1/2x 0.1x\n"},
                   {.programm = R"($ = LLONG_MAX + 1, "\n";)",
                    .ausgabe = "9223372036854775807\n",
                    .meldung = "src/reca3234 UEBERLAUF BEI PLUS 9223372036854775807 + 1\n"}}},

    {.name = "-",
     .kurz = "Differenz und Vorzeichen",
     .formen = "A - B\n"
               "-B",
     .operanden = "A, B: wie bei +",
     .ergebnis = "wie bei + mit -B; -B allein ist 0 - B. Mit einem Text verkettet - wie +, eine "
                 "Zahl hinter dem Text mit umgekehrtem Vorzeichen.",
     .meldungen = "wie bei +; ist B die Zahl LLONG_MIN, die sich nicht umkehren laesst: "
                  "\"UEBERLAUF BEI MINUS A - B\", das Ergebnis ist LLONG_MAX",
     .beispiele = {{.programm = R"($ = 10 - 3 - 2, " ", -5, " ", 7 - -2, " ", 1 - 1/3, " ",
    "abc" - 5, " ", -(1/2), "\n";)",
                    .ausgabe = "5 -5 9 2/3 abc-5 -1/2\n"},
                   {.programm = R"($ = 0 - LLONG_MIN, "\n";)",
                    .ausgabe = "9223372036854775807\n",
                    .meldung = "src/reca3235 UEBERLAUF BEI MINUS 0 - -9223372036854775808\n"}}},

    {.name = "*",
     .kurz = "Produkt",
     .formen = "A * B",
     .operanden = "A, B: Zahlen (IZAHL, FZAHL, RZAHL; ein BOOL gilt als 0 oder 1)",
     .ergebnis = "zwei ganze Zahlen: IZAHL; mit einem Bruch: RZAHL; mit einer FZAHL: FZAHL",
     .meldungen = "\"UEBERLAUF BEI MAL A * B\"  das Produkt passt nicht in 64 Bit: das Ergebnis "
                  "ist LLONG_MAX, und es geht weiter\n"
                  "\"operanden fehler bei *\"  B ist keine Zahl\n"
                  "\"operanden fehler bei mal\"  A ist keine Zahl",
     .beispiele = {{.programm = R"($ = 6 * 7, " ", 6 * (1/4), " ", 0.5 * 4, "\n";)",
                    .ausgabe = "42 3/2 2\n"},
                   {.programm = R"($ = 3000000000 * 4000000000, "\n";)",
                    .ausgabe = "9223372036854775807\n",
                    .meldung = "src/reca3270 UEBERLAUF BEI MAL 3000000000 * 4000000000\n"}}},

    {.name = "/",
     .kurz = "Quotient; zwei ganze Zahlen geben einen exakten Bruch",
     .formen = "A / B",
     .operanden = "A, B: Zahlen",
     .ergebnis = "zwei ganze Zahlen oder Brueche: RZAHL, gekuerzt und a/b geschrieben (6/3 ist "
                 "2/1); mit einer FZAHL: FZAHL. float oder int wandeln den Bruch um.",
     .meldungen = "\"Division durch NULL\"  B ist 0: es gibt keinen Wert",
     .beispiele = {{.programm = R"($ = 7/2, " ", 6/3, " ", 7 / 2.0, " ", (1/2) / (1/4), " ",
    float(1/3), " ", int(7/2), "\n";)",
                    .ausgabe = "7/2 2/1 3.5 2/1 0.333333 3\n"},
                   {.programm = R"($ = 7/0, "\n";)",
                    .ausgabe = "",
                    .meldung = "src/reca3417 Division durch NULL\n",
                    .status = 1}}},

    {.name = "**",
     .auch = "^",
     .kurz = "Potenz",
     .formen = "A ** B\n"
               "A ^ B",
     .operanden = "A, B: Zahlen",
     .ergebnis = "B = 0: 1. Ganze Zahlen: IZAHL, mit negativem B ein Bruch; ein Bruch hoch eine "
                 "ganze Zahl: RZAHL; mit einer FZAHL: FZAHL. Ein Bruch als B "
                 "zieht die Wurzel, exakt wo sie aufgeht; von einer negativen Zahl ist sie der "
                 "Text nan.",
     .meldungen = "\"UEBERLAUF BEI HOCH A ** B\"  das Ergebnis ist LLONG_MAX\n"
                  "\"larg keine zahl N\", \"rarg keine zahl N\"  A oder B keine Zahl",
     .hinweis = "Wie alle Operatoren von links: 2 ^ 3 ^ 2 ist 64. Der eingebaute Name hoch ist "
                "dasselbe.",
     .beispiele = {{.programm = R"($ = 2 ** 10, " ", 2 ^ -1, " ", 2.0 ^ 3, " ", (1/2) ^ 2, " ",
    8 ^ (1/3), " ", 2 ^ (1/2), " ", 2 ^ 3 ^ 2, "\n";)",
                    .ausgabe = "1024 1/2 8 1/4 2 1.41421 64\n"}}},

    {.name = "==",
     .kurz = "gleich",
     .formen = "A == B",
     .operanden = "A, B: Zahlen, Texte, Bytes, Wahrheitswerte",
     .ergebnis = "BOOL. Zwei Texte: Byte fuer Byte gleich. Sonst zaehlt ein Text aus einem "
                 "Zeichen als dessen Code (-128 bis 127), ein Byte als sein Wert, ein Bruch mit "
                 "Nenner 1 als ganze Zahl, ein BOOL als 0 oder 1; Zahlen verschiedener Art "
                 "vergleichen sich als Werte.",
     .meldungen = "\"Operanden fehler bei gleich\"  etwa ein langer Text und eine Zahl",
     .beispiele = {{.programm = R"(t = "abc";
$ = 1/2 == 0.5, 2 == 2.0, "ab" == "ab", t[0] == "a", t[0] == 97,
    (1 < 2) == 1, 4/2 == 2, 1/10 == 0.1, "\n";)",
                    .ausgabe = "11111110\n"},
                   {.programm = R"($ = "ab" == 97;)",
                    .ausgabe = "",
                    .meldung = "src/reca2454 Operanden fehler bei gleich \n",
                    .status = 1}}},

    {.name = "!=",
     .kurz = "ungleich",
     .formen = "A != B",
     .operanden = "A, B: wie bei ==, aber kein BOOL",
     .ergebnis = "BOOL: 1, wenn A und B verschieden sind",
     .meldungen = "\"Operanden fehler bei ungleich\"  etwa ein BOOL",
     .beispiele = {{.programm = R"($ = "x" != "y", 2 != 2.0, 1/2 != 1/3, "\n";)",
                    .ausgabe = "101\n"},
                   {.programm = R"($ = (1 < 2) != 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca2481 Operanden fehler bei ungleich \n",
                    .status = 1}}},

    {.name = "<",
     .auch = "<= > >=",
     .kurz = "kleiner, kleiner oder gleich, groesser, groesser oder gleich",
     .formen = "A < B    A <= B    A > B    A >= B",
     .operanden = "A, B: zwei Zahlen, zwei Texte, oder ein Text aus einem Zeichen und eine Zahl; "
                  "kein BOOL, kein Bruch mit einer FZAHL",
     .ergebnis = "BOOL. Texte vergleichen sich Byte fuer Byte; ein Text aus einem Zeichen mit "
                 "einer Zahl als sein Code.",
     .meldungen = "\"Operanden fehler bei kleiner L R\"  Typen L und R passen nicht",
     .hinweis = "Vergleiche lassen sich nicht ketten: 1 < 2 < 3 ist ein Fehler.",
     .beispiele = {{.programm = R"($ = "ab" < "b", "a" < "ab", 1 < 1.5, 1/3 < 1/2, "a" < 98,
    2 <= 2, 3 >= 4, "b" > "a", "\n";)",
                    .ausgabe = "11111101\n"},
                   {.programm = R"($ = 1/3 < 0.5;)",
                    .ausgabe = "",
                    .meldung = "src/reca2510 Operanden fehler bei kleiner 3 4\n",
                    .status = 1}}},

    {.name = "&&",
     .auch = "||",
     .kurz = "logisches Und, logisches Oder",
     .formen = "A && B\n"
               "A || B",
     .operanden = "A, B: ganze Zahlen oder Wahrheitswerte (0 ist falsch)",
     .ergebnis = "BOOL. B wird nur berechnet, wenn A das Ergebnis offen laesst.",
     .meldungen = "\"Operanden fehler bei UND\", \"Operanden fehler bei ODER\"  ein Operand ist "
                  "keine ganze Zahl",
     .hinweis = "&&, || und ! haben denselben Vorrang und gelten von links: 0 && 1 || 1 ist (0 "
                "&& 1) || 1.",
     .beispiele = {{.programm = R"($ = 0 && x, 1 || x, 2 && 3, 0 && 1 || 1, "\n";)",
                    .ausgabe = "0111\n"},
                   {.programm = R"($ = "a" && 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca2608 Operanden fehler bei UND\n",
                    .status = 1}}},

    {.name = "!",
     .kurz = "logisches Nicht",
     .formen = "!A",
     .operanden = "A: eine ganze Zahl oder ein Wahrheitswert",
     .ergebnis = "BOOL: 1, wenn A 0 ist, sonst 0",
     .meldungen = "\"Operanden fehler bei NICHT\"  A ist keine ganze Zahl",
     .hinweis = "Davor gestellt bindet ! am staerksten: !1 == 0 ist (!1) == 0.",
     .beispiele = {{.programm = R"($ = !0, !5, !1 == 0, "\n";)", .ausgabe = "101\n"}}},

    {.name = ",",
     .kurz = "Liste",
     .formen = "A, B, ...\n"
               "(A, B, ...)",
     .operanden = "A, B: beliebige Ausdruecke, auch leer",
     .ergebnis = "TERMLIST: die Ausdruecke selbst; wer die Liste nimmt, berechnet sie. Ein "
                 "eingebauter Name vor einer Liste in Klammern nimmt sie als seinen Operanden: "
                 "substr(2, 3).",
     .hinweis = ", bindet staerker als =: $ = ZNR, & schreibt die Liste. Eine Liste in einer "
                "Liste laesst sich nicht schreiben.",
     .beispiele = {{.programm = R"(x = (1, "a", 2.5); $ = x; $ = "|", typeof x, " ", x[1], "\n";)",
                    .ausgabe = "1a2.5|TERMLIST a\n"}}},

    {.name = "[",
     .kurz = "Index: ein Element eines Textes, Vektors oder einer Liste",
     .formen = "A[I]\n"
               "A[I][J]",
     .operanden = "A: ein Text, Vektor oder eine Liste; I: eine ganze Zahl ab 0",
     .ergebnis = "aus einem Text ein BYTE, aus einem IVECTOR eine IZAHL, aus einem SVECTOR ein "
                 "TEXT, aus einer Liste das Element; A[I][J] indiziert das Element A[I]",
     .meldungen = "\"indexfehler I T\"  I liegt hinter dem Ende des Textes T\n"
                  "\"indexfehler I >= N\"  I liegt hinter dem Ende des Vektors",
     .hinweis = "Links von = aendert A[I] das Element (siehe =).",
     .beispiele = {{.programm = R"(t = "abc"; v Svector ("xy", "z");
$ = t[1], " ", typeof(t[1]), " ", v[0], " ", v[0][1], "\n";)",
                    .ausgabe = "b BYTE xy y\n"},
                   {.programm = R"(t = "abc"; $ = t[3];)",
                    .ausgabe = "",
                    .meldung = "src/reca2261 indexfehler 3 abc\n",
                    .status = 1}}},

    {.name = ";",
     .kurz = "Ende einer Anweisung, und die leere Anweisung",
     .formen = "ANWEISUNG;\n"
               ";",
     .hinweis = "Die leere Anweisung ; zaehlt als Hauptanweisung: ein Programm nur mit prolog "
                "oder epilog braucht sie. Die letzte Anweisung des Programms braucht kein ;.",
     .beispiele = {{.programm = R"(prolog $ = "nur prolog\n"; ;)", .ausgabe = "nur prolog\n"},
                   {.programm = R"($ = "ohne Semikolon\n")", .ausgabe = "ohne Semikolon\n"}}},
};

}  // namespace

// Returns a span over the whole of kSymbole in written order, so a caller sees = first and ; last;
// the array has static storage, so the view stays valid while the program runs and nothing is
// copied. The expected outputs follow the rules the entries state: in the ** entry, 2 ^ 3 ^ 2 is
// evaluated from the left as (2 ^ 3) ^ 2 = 8 ^ 2 = 64, and in the == entry the eight comparisons
// print 11111110 because only 1/10 == 0.1 is false.
std::span<const Eintrag> referenz_symbole() { return kSymbole; }

}  // namespace zebo
