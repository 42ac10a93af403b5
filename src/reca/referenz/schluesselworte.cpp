// The reference entries of the keywords (reca/lexer.cpp: prolog, epilog, function, include,
// if, else, for, break, continue, return) and of the constants.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The if entry also serves else through auch, so dient finds it for either name. The example
// outputs are exact. In the first prolog example, len & counts the line end: "ab\n" and "cde\n"
// give 3 + 4 = 7. In the second, the prolog sets EIN, so reca reads andere.txt, which datei makes
// in the folder; the input "a\n" never shows. In the break example ZNR counts from 0, so the break
// comes on "c" and the epilog prints 2. The return example ends with status 3 and no meldung. The
// function failure's meldung has no src/reca prefix, and it is compared as written.
constexpr Eintrag kSchluesselworte[] = {
    {.name = "prolog",
     .kurz = "Anweisung, die einmal vor der ersten Zeile laeuft",
     .formen = "prolog ANWEISUNG\n"
               "prolog { ANWEISUNG ... }",
     .ergebnis = "keines; die Anweisung laeuft vor dem Lesen der Eingabe",
     .meldungen = "\"fehler: 2. prolog_anw\"  ein zweiter prolog\n"
                  "\"prolog ohne Anweisung\"  prolog am Ende des Programms",
     .hinweis = "Setzt der prolog die Variable EIN oder AUS auf einen Dateinamen, liest reca "
                "danach diese Datei statt der Eingabe oder schreibt in diese Datei statt in die "
                "Ausgabe. Ein Programm nur aus prolog braucht noch eine Hauptanweisung, etwa ;.",
     .beispiele = {{.programm = R"(prolog { n = 0; $ = "Anfang\n"; } n += len &;
epilog $ = n, " Bytes\n";)",
                    .eingabe = "ab\ncde\n",
                    .ausgabe = "Anfang\n7 Bytes\n"},
                   {.programm = R"(prolog EIN = "andere.txt"; $ = &;)",
                    .eingabe = "a\n",
                    .datei = "andere.txt",
                    .datei_inhalt = "aus andere.txt\n",
                    .ausgabe = "aus andere.txt\n"}}},

    {.name = "epilog",
     .kurz = "Anweisung, die einmal nach der letzten Zeile laeuft",
     .formen = "epilog ANWEISUNG\n"
               "epilog { ANWEISUNG ... }",
     .ergebnis = "keines; ZNR ist dann die Zahl der gelesenen Zeilen",
     .meldungen = "\"fehler\"  ein zweiter epilog (Nummer 809)",
     .hinweis = "Der epilog laeuft auch nach break und return ausserhalb einer Funktion, aber "
                "nicht nach einem Fehler.",
     .beispiele = {{.programm = R"(epilog $ = ZNR, " Zeilen\n"; ;)",
                    .eingabe = "a\nb\n",
                    .ausgabe = "2 Zeilen\n"}}},

    {.name = "function",
     .kurz = "vereinbart eine Funktion oder kuendigt sie an",
     .formen = "function NAME(PARAMETER, ...) ANWEISUNG\n"
               "function NAME;",
     .operanden = "NAME: Buchstaben, Ziffern und _, am Anfang ein Buchstabe\n"
                  "PARAMETER: Namen, durch Komma oder Blank getrennt",
     .ergebnis = "keines; der Aufruf NAME(x, ...) liefert den Wert von return",
     .meldungen = "\"function F definiert mit N Argumenten\"  Aufruf mit anderer Zahl\n"
                  "\"Verschachtelung zu tief\"  Rekursion ohne Ende",
     .hinweis = "Ein Name im Rumpf ist lokal, ausser es gab schon eine globale Variable dieses "
                "Namens, als reca die Funktion las. Eine spaetere Vereinbarung ersetzt eine "
                "fruehere. Vor dem ersten Aufruf muss die Funktion vereinbart oder mit function "
                "NAME; angekuendigt sein.",
     .beispiele = {{.programm = R"(function max(a, b) { if (a > b) return a; return b; }
$ = max(3, 7), "\n";)",
                    .ausgabe = "7\n"},
                   {.programm = R"(function g;
$ = g(2), "\n";
function g(x) { return x * 2; })",
                    .ausgabe = "4\n"},
                   {.programm = R"(function f(a, b) { return a + b; } $ = f(1);)",
                    .ausgabe = "",
                    .meldung = "function f definiert mit 2 Argumenten\n"
                               "        aber aufgerufen mit 1 Argumenten\n",
                    .status = 1}}},

    {.name = "include",
     .kurz = "liest die Anweisungen einer Datei",
     .formen = "include \"DATEI\";",
     .operanden = "DATEI: ein Text, der Name der Datei",
     .ergebnis = "keines; die Anweisungen der Datei kommen an dieser Stelle zu den "
                 "Hauptanweisungen, ihre Vereinbarungen gelten wie im Programm",
     .meldungen = "\"fehler bei Include-Datei\"  die Datei laesst sich nicht oeffnen",
     .hinweis = "Auch in einem Block haengt include die Anweisungen an die Liste der "
                "Hauptanweisungen.",
     .beispiele = {{.programm = R"(include "teil.reca"; $ = "haupt\n";)",
                    .datei = "teil.reca",
                    .datei_inhalt = "$ = \"aus teil.reca\\n\";\n",
                    .ausgabe = "aus teil.reca\nhaupt\n"},
                   {.programm = R"(include "fehlt.reca"; ;)",
                    .ausgabe = "",
                    .meldung = "src/reca899 fehler bei Include-Datei ;\n",
                    .status = 1}}},

    {.name = "if",
     .auch = "else",
     .kurz = "bedingte Anweisung",
     .formen = "if (BEDINGUNG) ANWEISUNG\n"
               "if (BEDINGUNG) ANWEISUNG else ANWEISUNG",
     .operanden = "BEDINGUNG: eine ganze Zahl, ein Vergleich oder ein Byte; 0 ist falsch, alles "
                  "andere wahr",
     .meldungen = "\"typ fehler N\"  die Bedingung hat einen anderen Typ N\n"
                  "\"keine rund zu\"  die Bedingung endet nicht mit )",
     .hinweis = "else gehoert zum letzten if davor. Ohne Block gilt die Bedingung fuer genau "
                "eine Anweisung.",
     .beispiele = {{.programm = R"(x = 0;
if (x) $ = "a"; else if (x == 0) $ = "b"; else $ = "c";
$ = "\n";)",
                    .ausgabe = "b\n"},
                   {.programm = R"(if ("ab") $ = 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca511 typ fehler 7\n",
                    .status = 1}}},

    {.name = "for",
     .kurz = "Schleife",
     .formen = "for (START; BEDINGUNG; SCHRITT) ANWEISUNG\n"
               "for (; BEDINGUNG;) ANWEISUNG\n"
               "for (;;) ANWEISUNG",
     .operanden = "START, SCHRITT: beliebige Ausdruecke, auch leer\n"
                  "BEDINGUNG: ganze Zahl oder Vergleich; leer ist wahr",
     .meldungen = "\"kein semikolon\"  ein ; fehlt in den Klammern",
     .hinweis = "Die einzige Schleife: for (; x < 10;) ist ein while. break verlaesst sie, "
                "continue geht zum SCHRITT.",
     .beispiele = {{.programm = R"(for (i = 0; i < 5; i++) { if (i == 1) continue;
    if (i == 3) break; $ = i; }
$ = "\n";)",
                    .ausgabe = "02\n"}}},

    {.name = "break",
     .kurz = "verlaesst die Schleife, ausserhalb einer Schleife die Eingabe",
     .formen = "break;",
     .hinweis = "Ausserhalb einer Schleife liest reca keine Zeile mehr; der epilog laeuft noch, "
                "und ZNR zaehlt die Zeile des break nicht mit.",
     .beispiele = {{.programm = R"(if (ZNR == 2) break; $ = &; epilog $ = "Ende ", ZNR, "\n";)",
                    .eingabe = "a\nb\nc\nd\n",
                    .ausgabe = "a\nb\nEnde 2\n"}}},

    {.name = "continue",
     .kurz = "naechster Durchlauf; ausserhalb einer Schleife die naechste Zeile",
     .formen = "continue;",
     .hinweis = "Ausserhalb einer Schleife entfallen die uebrigen Anweisungen der Zeile, und "
                "reca liest die naechste (wie next in awk).",
     .beispiele = {{.programm = R"(if (len & < 3) continue; $ = &;)",
                    .eingabe = "a\nabc\nb\n",
                    .ausgabe = "abc\n"}}},

    {.name = "return",
     .kurz = "beendet eine Funktion mit einem Wert, oder das Lesen der Eingabe",
     .formen = "return WERT;\n"
               "return;",
     .operanden = "WERT: in einer Funktion eine Zahl, ein Text, ein Byte, eine Liste oder ein "
                  "FVECTOR; ausserhalb eine ganze Zahl",
     .ergebnis = "in einer Funktion ihr Ergebnis (ohne WERT: 0); ausserhalb wird WERT der Status "
                 "des Laufs, und nach dem epilog endet er",
     .meldungen = "\"fehler in work_anw bei return bei wert\"  WERT passt nicht",
     .beispiele = {{.programm = R"(function f(n) { if (n > 2) return "gross"; return; }
$ = f(5), " ", f(1), "\n";)",
                    .ausgabe = "gross 0\n"},
                   {.programm = R"(if (& == "halt\n") return 3; $ = &;)",
                    .eingabe = "a\nhalt\nb\n",
                    .ausgabe = "a\n",
                    .status = 3}}},
};

// Two of these entries each serve a pair of names through auch: PI with EULER, and LLONG_MAX with
// LLONG_MIN. The PI example shows $ writing an FZAHL with six significant digits (3.14159), while
// printf with %.10f gives 3.1415926536. The values quoted in ergebnis are the same ones the
// examples print. Changing a value therefore means changing both the text and the ausgabe.
constexpr Eintrag kKonstanten[] = {
    {.name = "PI",
     .auch = "EULER",
     .kurz = "die Kreiszahl und die Eulersche Zahl",
     .formen = "PI\n"
               "EULER",
     .ergebnis = "FZAHL 3.141592653589793 und 2.718281828459045",
     .beispiele = {{.programm = R"($ = PI, " ", EULER, " ", "%.10f" printf PI, "\n";)",
                    .ausgabe = "3.14159 2.71828 3.1415926536\n"}}},

    {.name = "JULDAT",
     .kurz = "der Abstand der Tageszahlen von reca zum Julianischen Datum",
     .formen = "JULDAT",
     .ergebnis = "IZAHL 1721060: die Tageszahl von datum plus JULDAT ist die Julianische "
                 "Tageszahl",
     .beispiele = {{.programm = R"($ = JULDAT, "\n";)", .ausgabe = "1721060\n"}}},

    {.name = "LLONG_MAX",
     .auch = "LLONG_MIN",
     .kurz = "die groesste und die kleinste ganze Zahl",
     .formen = "LLONG_MAX\n"
               "LLONG_MIN",
     .ergebnis = "IZAHL 9223372036854775807 und -9223372036854775808",
     .hinweis = "LLONG_MAX ist auch das Ergebnis einer uebergelaufenen Rechnung.",
     .beispiele = {{.programm = R"($ = LLONG_MAX, " ", LLONG_MIN, "\n";)",
                    .ausgabe = "9223372036854775807 -9223372036854775808\n"}}},
};

}  // namespace

// This returns a view over the static keyword table above, sized by the array's own length.
std::span<const Eintrag> referenz_schluesselworte() { return kSchluesselworte; }
// The constants have their own table, apart from the keywords, because a Referenzthema chapter
// holds one kind of name.
std::span<const Eintrag> referenz_konstanten() { return kKonstanten; }

}  // namespace zebo
