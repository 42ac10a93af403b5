// The chapter on the reca language that opens the reference: calling, the shape of a program,
// statements, lines and output, expressions and precedence, values and their conversions,
// variables and functions, literals, failures. Each fact here was read off the program; the
// examples keep it so.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Sections hold prose rather than entries. The text keeps its own "\n" and leading blanks for the
// aligned columns, and it is broken at kZeilenbreite + 12 = 76 characters. The examples pin the
// stated rules with numbers. For instance, 1 + 2 * 3 ^ 2 is 1 + 2 * 9 = 19, and -2 ^ 2 is (-2) ^ 2
// = 4 because a prefix operator binds strongest. Input "ab\r\nc" gives the first line "ab\n" (CR
// dropped, len 3, POS 0) and the second line "c\n" at POS 4, after the four bytes a, b, CR and LF.
constexpr Abschnitt kSprache[] = {
    {.titel = "Aufruf",
     .text = "zebo reca EINGABE AUSGABE 'PROGRAMM'      (oder ss=PROGRAMM, sf=DATEI)\n"
             "\n"
             "Das Programm laeuft fuer jede Zeile der Eingabe einmal; ohne Eingabe (zebo reca "
             "ss=PROGRAMM) laufen seine Anweisungen genau einmal. Die Parameter &0=TEXT bis "
             "&9=TEXT der Kommandozeile stehen in den Variablen &0 bis &9. Ein laengeres "
             "Programm steht am besten in einer Datei: sf=DATEI. Nach der letzten Zeile meldet "
             "reca auf der Standardfehlerausgabe \"N Zeilen bearbeitet\".\n"
             "\n"
             "zebo reca -R zeigt diese Referenz, zebo reca -R NAME den Eintrag eines Namens: "
             "eines eingebauten Namens, Schluesselworts, einer Variablen, Konstanten oder eines "
             "Operators (zebo reca -R '+'). Die Beispiele der Eintraege laufen ohne Eingabe als "
             "zebo reca ss=PROGRAMM, mit Eingabe als zebo reca ein.txt stdout ss=PROGRAMM, jedes "
             "in einem leeren Ordner. Sie zeigen die Ausgabe genau, bei einem Fehler die erste "
             "Meldung und den Status."},

    {.titel = "Aufbau eines Programms",
     .text = "Ein Programm ist eine Folge von Anweisungen und Vereinbarungen:\n"
             "  ANWEISUNG             eine Hauptanweisung: laeuft fuer jede Zeile\n"
             "  prolog ANWEISUNG      laeuft einmal vor der ersten Zeile\n"
             "  epilog ANWEISUNG      laeuft einmal nach der letzten Zeile\n"
             "  function NAME(A, B) ANWEISUNG\n"
             "                        vereinbart eine Funktion\n"
             "  function NAME;        kuendigt eine Funktion an, die spaeter folgt\n"
             "  include \"DATEI\";      liest die Anweisungen einer Datei an dieser Stelle\n"
             "Ein Programm braucht eine Hauptanweisung: eines nur aus prolog und epilog endet "
             "mit \"Keine Anweisungen gefunden 2\". Die leere Anweisung ; ist eine "
             "Hauptanweisung: prolog $ = \"x\\n\"; ;\n"
             "Mehrere Anweisungen fasst ein Block { ... } zusammen. Kommentare stehen hinter // "
             "bis zum Zeilenende und zwischen /* und */.",
     .beispiele = {{.programm = R"(prolog $ = "vorher\n";
epilog $ = "nachher\n";
$ = ZNR, " ", &;)",
                    .eingabe = "a\nb\n",
                    .ausgabe = "vorher\n0 a\n1 b\nnachher\n"},
                   {.programm = R"(prolog $ = "nur prolog\n";)",
                    .ausgabe = "",
                    .meldung = "src/reca272Keine Anweisungen gefunden 2\n",
                    .status = 1},
                   {.programm = R"(prolog $ = "nur prolog\n"; ;)", .ausgabe = "nur prolog\n"}}},

    {.titel = "Anweisungen",
     .text = "AUSDRUCK;                berechnet den Ausdruck (meist eine Zuweisung)\n"
             "{ ANWEISUNG ... }        ein Block\n"
             "if (BEDINGUNG) ANWEISUNG [else ANWEISUNG]\n"
             "for (START; BEDINGUNG; SCHRITT) ANWEISUNG\n"
             "                         jeder Teil darf fehlen; ohne BEDINGUNG laeuft die "
             "Schleife bis break oder return. for (; BEDINGUNG;) ist die Schleife \"solange\"; "
             "while gibt es nicht\n"
             "break;                   verlaesst die innerste Schleife; ausserhalb einer "
             "Schleife endet das Lesen: keine Zeile mehr, dann der epilog\n"
             "continue;                naechster Durchlauf der Schleife; ausserhalb einer "
             "Schleife entfallen die uebrigen Anweisungen der Zeile (das next von awk)\n"
             "return [WERT];           verlaesst eine Funktion mit dem WERT (ohne: 0); "
             "ausserhalb einer Funktion endet das Lesen wie mit break, und die ganze Zahl WERT "
             "wird der Status\n"
             ";                        die leere Anweisung\n"
             "Eine Bedingung ist eine ganze Zahl oder ein Vergleich; 0 ist falsch, alles andere "
             "wahr. Ein Text als Bedingung ist ein Fehler (\"typ fehler 7\").\n"
             "next ist keine Anweisung, sondern ein eingebauter Name: next liest die naechste "
             "Zeile nach &, und die Anweisungen laufen mit ihr weiter.\n"
             "In einem Block endet jede Anweisung mit ;. Ein } beendet die Anweisung vor ihm, "
             "aber nicht den Block: { a = 1 } braucht ein zweites }.",
     .beispiele = {{.programm = R"(if (ZNR == 1) continue;
if (ZNR == 3) break;
$ = &;
epilog $ = "Ende\n";)",
                    .eingabe = "a\nb\nc\nd\ne\n",
                    .ausgabe = "a\nc\nEnde\n"},
                   {.programm = R"(for (i = 0; i < 3; i++) $ = i, " ";
for (; i > 0;) $ = i--;
$ = "\n";)",
                    .ausgabe = "0 1 2 321\n"},
                   {.programm = R"(if (ZNR == 1) return 4; $ = &;)",
                    .eingabe = "a\nb\nc\n",
                    .ausgabe = "a\n",
                    .status = 4}}},

    {.titel = "Zeilen, Ausgabe und Meldungen",
     .text = "& ist die Zeile mit ihrem Zeilenende \"\\n\"; auch die letzte Zeile bekommt eines, "
             "und ein CR vor dem Zeilenende faellt weg. ZNR zaehlt die Zeilen ab 0, POS ist der "
             "Abstand der Zeile vom Anfang der Eingabe in Bytes.\n"
             "Eine Zuweisung an $ schreibt in die Ausgabe, eine an $$ in die Meldungen (die "
             "Standardfehlerausgabe); eine Liste (a, b, c) schreibt ihre Elemente nacheinander "
             "ohne Trenner. Nichts wird hinzugefuegt: $ = & schreibt die Zeile samt Zeilenende, "
             "$ = x schreibt x ohne eines.\n"
             "split zerlegt & mit dem Zeilenende (das letzte Stueck behaelt es), felder laesst "
             "es weg.",
     .beispiele = {{.programm = R"($ = ZNR, ":", len &, " ", POS, " ", &;)",
                    .eingabe = "ab\r\nc",
                    .ausgabe = "0:3 0 ab\n1:2 4 c\n"},
                   {.programm = R"(n = v split " "; m = w felder &;
$ = n, m, "[", v[1], "][", w[1], "]\n";)",
                    .eingabe = "a b\n",
                    .ausgabe = "22[b\n][b]\n"}}},

    {.titel = "Ausdruecke und Vorrang",
     .text = "Vorrang der Operatoren, der schwaechste oben:\n"
             "   =  +=  -=              Zuweisung; ihr Wert ist 0\n"
             "   ,                      Liste: (a, b, c)\n"
             "   !  &&  ||              Logik\n"
             "   ==  !=  <  <=  >  >=   Vergleich\n"
             "   +  -                   Summe, Differenz; + verkettet auch Texte\n"
             "   *  /                   Produkt, Quotient\n"
             "   **  ^                  Potenz; ebenso jeder eingebaute Name zwischen zwei "
             "Operanden\n"
             "   ++  --                 vor oder hinter einer Variablen\n"
             "Alle zweistelligen Operatoren gelten von links: 10 - 3 - 2 ist 5, 2 ^ 3 ^ 2 ist (2 "
             "^ 3) ^ 2 = 64, und x = y = 1 ist (x = y) = 1, ein Fehler. Weil , staerker bindet "
             "als =, schreibt $ = ZNR, & die Liste (ZNR, &).\n"
             "Ein Operator vor seinem Operanden bindet am staerksten: -2 ^ 2 ist 4, !1 == 0 ist "
             "(!1) == 0, sin x + 1 ist (sin x) + 1.\n"
             "Ein eingebauter Name steht vor einem Operanden (len &), vor einer Liste in "
             "Klammern (substr(2, 3)) oder zwischen zwei Operanden (t substr(2, 3)). Ohne "
             "Operanden als erstes Element einer Liste braucht er Klammern: $ = (next), &.\n"
             "v[i] liest das Element i (ab 0) eines Textes, Vektors oder einer Liste. Vergleiche "
             "lassen sich nicht ketten: 1 < 2 < 3 ist ein Fehler.",
     .beispiele = {{.programm = R"($ = 1 + 2 * 3 ^ 2, " ", 10 - 3 - 2, " ", -2 ^ 2, " ",
    2 ^ 3 ^ 2, " ", 7 - -2, " ", !1 == 0, "\n";)",
                    .ausgabe = "19 5 4 64 9 1\n"}}},

    {.titel = "Werte und Typen",
     .text = "Eine Variable hat den Typ des Werts, den sie zuletzt bekam; typeof x nennt ihn.\n"
             "  IZAHL       ganze Zahl, 64 Bit: 42, 0x1F, 0b101, 0o17, 1_000\n"
             "  FZAHL       Gleitkommazahl: 2.5, 1e-3; geschrieben mit 6 Stellen: 1.0/3 als "
             "0.333333, 1e6 als 1e+06, 3.0 als 3\n"
             "  RZAHL       Bruch: der Quotient zweier ganzer Zahlen ist exakt und wird a/b "
             "geschrieben, auch 6/3 als 2/1; float macht eine FZAHL daraus\n"
             "  BOOL        Ergebnis eines Vergleichs oder von !, &&, ||: 0 oder 1\n"
             "  BYTE        ein Zeichen eines Textes: t[0]; geschrieben als das Zeichen\n"
             "  TEXT        \"...\" oder '...': eine Folge von Bytes\n"
             "  BVECTOR IVECTOR FVECTOR RVECTOR SVECTOR\n"
             "              Vektoren (Bvector, Ivector, Fvector, Rvector, Svector)\n"
             "  TERMLIST    Liste: (1, \"a\", 2.5)\n"
             "  IZAHLPTR TEXTPTR\n"
             "              Zeiger auf eine Zahl oder einen Text (Izahlptr, Textptr)\n"
             "Gemischte Zahlen: IZAHL mit FZAHL gibt FZAHL, IZAHL mit RZAHL gibt RZAHL, RZAHL "
             "mit FZAHL gibt FZAHL. +, - und * ganzer Zahlen pruefen den Ueberlauf: die Meldung "
             "\"UEBERLAUF BEI PLUS\" (MINUS, MAL) mit beiden Operanden, das Ergebnis LLONG_MAX, "
             "und das Programm laeuft weiter. Eine Division durch 0 meldet \"Division durch "
             "NULL\" und liefert keinen Wert.\n"
             "Ein Vektor wird nicht kopiert: eine Zuweisung oder ein Funktionsaufruf gibt "
             "denselben Vektor weiter. Eine Variable mit einem Vektor nimmt keinen anderen Wert "
             "an, bis delete sie freigibt.",
     .beispiele = {{.programm = R"(t = "abc";
$ = typeof 1, " ", typeof 2.5, " ", typeof(1/2), " ",
    typeof(t[0]), " ", typeof(1 < 2), " ", typeof t, "\n";)",
                    .ausgabe = "IZAHL FZAHL RZAHL BYTE BOOL TEXT\n"},
                   {.programm = R"($ = 6/3, " ", 1/2 + 1/3, " ", 1 + 0.5, " ", 1 + 1/2, " ",
    1.0/3, " ", 1e6, " ", 3.0, "\n";)",
                    .ausgabe = "2/1 5/6 1.5 3/2 0.333333 1e+06 3\n"},
                   {.programm = R"($ = LLONG_MAX + 1, "\n";)",
                    .ausgabe = "9223372036854775807\n",
                    .meldung = "src/reca3234 UEBERLAUF BEI PLUS 9223372036854775807 + 1\n"}}},

    {.titel = "Texte, Zahlen und Vergleiche",
     .text = "+ mit einem Text verkettet: \"x\" + 1 ist \"x1\", 1 + \"x\" ist \"1x\"; die Zahl "
             "wird geschrieben, wie $ sie schreibt. Ein Vorzeichen vor einem Text ist ein "
             "Fehler. int und float lesen eine Zahl am Anfang eines Textes.\n"
             "Zwei Texte vergleichen sich Byte fuer Byte: \"b\" < \"ab\" ist 0. Ein Text aus "
             "einem Zeichen vergleicht sich mit einer Zahl als dessen Zeichencode: \"a\" == 97 "
             "ist 1; ein laengerer Text mit einer Zahl ist ein Fehler.\n"
             "Ein Bruch ist gleich einer ganzen Zahl, wenn sein Nenner 1 ist: 4/2 == 2. <, <=, "
             ">, >= vergleichen einen Bruch nicht mit einer FZAHL (ein Fehler). Ein "
             "Wahrheitswert (BOOL) ist fuer == eine Zahl, fuer != und < ein Fehler.",
     .beispiele = {{.programm = R"(t = "abc";
$ = "x" + 1, " ", 1 + "x", " ", t[1] + 1, " ",
    "a" == 97, " ", "b" < "ab", " ", 4/2 == 2, "\n";)",
                    .ausgabe = "x1 1x 99 1 0 1\n"},
                   {.programm = R"($ = "ab" == 97;)",
                    .ausgabe = "",
                    .meldung = "src/reca2454 Operanden fehler bei gleich \n",
                    .status = 1}}},

    {.titel = "Variablen und Funktionen",
     .text = "Eine Variable entsteht, wenn ihr Name zum ersten Mal im Programm steht; sie gilt "
             "im ganzen Programm (global). Sie vor der ersten Zuweisung zu lesen ist ein Fehler "
             "(\"hat ungueltigen typ0\"). Die eingebauten Namen sind keine Variablen: ln = 0 ist "
             "ein Fehler.\n"
             "function NAME(A, B) ANWEISUNG vereinbart eine Funktion; der Aufruf NAME(x, y) "
             "braucht die Klammern und genau so viele Argumente. Die Argumente kommen als Werte "
             "an, Vektoren und Listen als dieselben. return WERT liefert das Ergebnis; ohne "
             "return ist es leer. Eine Funktion darf sich selbst aufrufen; zu tiefe Rekursion "
             "endet mit \"Verschachtelung zu tief\".\n"
             "Ein Name in einer Funktion ist lokal, ausser es gab schon eine globale Variable "
             "dieses Namens, als reca die Funktion las: dann ist er diese.\n"
             "Eine Funktion muss im Programmtext vor ihrem ersten Aufruf stehen oder mit "
             "function NAME; angekuendigt sein; sonst liest reca ihren Namen als Variable.",
     .beispiele = {{.programm = R"(x = 5;
function f() { x = 7; y = 3; return x; }
$ = f(), " ", x, "\n";)",
                    .ausgabe = "7 7\n"},
                   {.programm = R"(function f() { x = 7; return x; }
x = 5;
$ = f(), " ", x, "\n";)",
                    .ausgabe = "7 5\n"},
                   {.programm = R"(function fak(n) { if (n <= 1) return 1; return n * fak(n - 1); }
$ = fak(20), "\n";)",
                    .ausgabe = "2432902008176640000\n"}}},

    {.titel = "Zahlen und Texte im Programm",
     .text = "Zahlen: 42; mit Praefix 0b oder 0i (binaer), 0o (oktal), 0d oder 0z (dezimal), 0x "
             "(hexadezimal); _ trennt Ziffern: 1_000. Mit Punkt oder Exponent eine FZAHL: 2.5, "
             "1.e5, 2.5e-3. Eine Zahl hat kein Vorzeichen: -5 ist - auf 5. Eine ganze Zahl ueber "
             "9223372036854775807 ist ein Fehler.\n"
             "Texte stehen in \" oder '; das andere Anfuehrungszeichen steht darin fuer sich. "
             "Escapes: \\n \\r \\t, \\s (Blank), \\q ('), \\Q (\"), \\\\, \\xHH, \\uHHHH und "
             "\\[HHHHHH] (UTF-8), \\zDDD (dezimal), \\oOOO (oktal), \\i und acht Bits. Ein \\ am "
             "Zeilenende setzt den Text auf der naechsten Zeile fort.",
     .beispiele = {{.programm = R"($ = 0x1F, " ", 0b101, " ", 0o17, " ", 1_000, " ",
    2.5e-3, " ", 1.e5, "\n";)",
                    .ausgabe = "31 5 15 1000 0.0025 100000\n"},
                   {.programm = R"($ = "a\tb|\x41|\q|\Q|", 'x"y', "\n";)",
                    .ausgabe = "a\tb|A|'|\"|x\"y\n"}}},

    {.titel = "Fehler",
     .text = "Der erste Fehler beendet den Lauf mit Status 1; der epilog laeuft dann nicht. Ein "
             "Fehler beim Lesen des Programms haelt es an, bevor etwas laeuft.\n"
             "Jede Meldung beginnt mit der Stelle im Programm (src/reca und eine Nummer). Auf "
             "die Meldung der Stelle, die den Fehler fand, folgen die Meldungen der umgebenden "
             "Stufen bis zur Anweisung, jede in einer Zeile.",
     .beispiele = {{.programm = R"($ = substr;)",
                    .ausgabe = "",
                    .meldung = "src/reca6160 substr fehler\n"
                               "src/reca702 fehler bei wert\n"
                               "src/reca1991 zuweisungslieferant fehler\n"
                               "src/reca702 fehler bei wert\n"
                               "src/reca533 fehler\n"
                               "src/reca362 fehler\n",
                    .status = 1}}},
};

}  // namespace

// This returns every section of kSprache as one view, and the test runs each section's examples
// against reca. Several examples depend on exact order or values. In the two Variablen examples, x
// = 5 before the function makes x inside it the global, so the output is "7 7"; placed after the
// function, x stays local and the global stays 5. The overflow example keeps status 0 and carries
// both ausgabe and meldung, because an overflowing + reports, yields LLONG_MAX and the run goes
// on. fak(20) = 2432902008176640000 still fits in a 64-bit IZAHL.
std::span<const Abschnitt> referenz_sprache() { return kSprache; }

}  // namespace zebo
