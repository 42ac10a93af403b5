// The reference entries of the builtins of reca/builtins/format.cpp: printf, scanf, next, split.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Holds one Eintrag per builtin, in the order printf, scanf, next, split. Fields are designated
// initializers, which C++ requires in the order Eintrag declares them, and any field left out
// takes its default. Each example pairs a program with its exact expected output; the failing one
// adds the message and status 1, with empty output. For example, "%.2f" printf (1/3) turns the
// fraction into an FZAHL and gives 0.33, while printf(1/3) without FORMAT gives 1/3. On the line
// a;b, v split ";" keeps the line end in v[1], so the output is 2 [a][b, newline, ].
constexpr Eintrag kFormatEintraege[] = {
    {.name = "printf",
     .kurz = "einen Wert nach einem Format als Text",
     .formen = "FORMAT printf WERT\n"
               "printf WERT",
     .operanden = "FORMAT: ein Text mit genau einer Umwandlung wie in C: %, Flaggen (- + Blank # "
                  "0), Breite, .Genauigkeit, ein Buchstabe aus d i o u x X c s f F e E g G a A; "
                  "ll und andere Laengen duerfen stehen und zaehlen nicht; %% ist das Zeichen %\n"
                  "WERT: IZAHL, FZAHL, RZAHL oder Text. d i o u x X c brauchen eine ganze Zahl, "
                  "f e g a eine Zahl (ein Bruch als FZAHL), s jeden Wert",
     .ergebnis = "TEXT. Ohne FORMAT der Wert so geschrieben, wie $ ihn schreibt",
     .meldungen = "\"printf format ungueltig: genau eine umwandlung ...\"  keine oder mehr als "
                  "eine Umwandlung, oder *\n"
                  "\"printf format passt nicht zum wert\"  etwa %d mit einer FZAHL\n"
                  "\"printf linksargument != text\"  FORMAT ist kein Text\n"
                  "\"kein gueltiger rechtsoperand\", \"printf rechtsargument fehler\"\n"
                  "  WERT hat einen anderen Typ (mit und ohne FORMAT)",
     .beispiele = {{.programm = R"($ = "%05lld" printf 42, "|", "%.2f" printf (1/3), "|",
    printf(1/3), "|", "%5d" printf 7, "|", "%-6s|" printf "ab",
    "%x" printf 255, "|", "%c" printf 65, "|", "%8s" printf 3.5,
    "|", "%08.3f" printf (0 - 3.14159), "|",
    "%.1f%%" printf 99.5, "\n";)",
                    .ausgabe = "00042|0.33|1/3|    7|ab    |ff|A|     3.5|-003.142|99.5%\n"},
                   {.programm = R"($ = "%d" printf 2.5;)",
                    .ausgabe = "",
                    .meldung = "src/reca4814 printf format passt nicht zum wert\n",
                    .status = 1}}},

    {.name = "scanf",
     .kurz = "einen Text mit einem Muster zerlegen",
     .formen = "TEXT scanf(MUSTER)\n"
               "scanf(MUSTER)",
     .operanden = "TEXT: der zu zerlegende Text; ohne ihn die Zeile & samt Zeilenende\n"
                  "MUSTER: eine Folge von Teilen, durch Blanks oder Komma getrennt:\n"
                  "  abc oder 'a b'    ein Text, der an dieser Stelle stehen muss\n"
                  "  [NAME]            ein Feld bis zu dem, was im Muster folgt (als letztes: "
                  "der Rest)\n"
                  "  ['0-9' NAME]      ein Feld aus den Zeichen der Menge; '-...' ist die Menge "
                  "aller anderen Zeichen\n"
                  "  ['a-z' 4 NAME]    genau 4 solche Zeichen; [4 NAME]: 4 beliebige\n"
                  "Jeder Teil eines Feldes darf fehlen; ein Feld ohne NAME ueberspringt.",
     .ergebnis = "BOOL: 1, wenn das Muster auf den Anfang des Textes passt. Jedes Feld legt "
                 "seinen Text in seine Variable, sobald es ihn hat: auch wenn das Muster danach "
                 "nicht passt.",
     .meldungen = "\"scanf leer\"  das Muster ist leer (schon beim Lesen des Programms)\n"
                  "\"init_scan fehler\"  nach scanf fehlt ( oder das Muster endet nicht mit )\n"
                  "\"scanf larg != text\"  TEXT ist kein Text\n"
                  "\"fehler: vektor noch nicht frei NAME\"  NAME haelt einen Vektor",
     .hinweis = "Das Muster wird einmal beim Lesen des Programms uebersetzt; seine Namen sind "
                "Variablen, die dabei entstehen.",
     .beispiele = {{.programm = R"($ = "123-45x" scanf(['0-9' n] - [r]), " ", n, "/", r, "|",
    "12a4" scanf(['0-9' 4 m]), " ", "1234x" scanf(['0-9' 4 m]),
    " ", m, "|", "hallo welt" scanf(['- ' w]), " ", w, "\n";)",
                    .ausgabe = "1 123/45x|0 1 1234|1 hallo\n"},
                   {.programm = R"(if (scanf([k] '=' [wert])) $ = k, " ist ", wert;)",
                    .eingabe = "farbe=rot\nohne\n",
                    .ausgabe = "farbe ist rot\n"}}},

    {.name = "next",
     .kurz = "die naechste Zeile lesen",
     .formen = "next\n"
               "next N\n"
               "next(N)",
     .operanden = "N: wie viele Zeilen, eine ganze Zahl (ohne N: 1)",
     .ergebnis = "BOOL: 1, wenn es die Zeile gab; & ist dann die N-te folgende Zeile, ZNR und "
                 "POS zaehlen mit. Am Ende der Eingabe 0, und & ist leer.",
     .meldungen = "\"operanden fehler bei next\"  mit linkem Operanden\n"
                  "\"fehler\"  N ist keine ganze Zahl",
     .hinweis = "Anders als in awk laufen die Anweisungen mit der neuen Zeile weiter; die "
                "gelesenen Zeilen kommen nicht noch einmal. Die uebrigen Anweisungen einer Zeile "
                "ueberspringt continue. Als erstes Element einer Liste braucht next Klammern: "
                "(next).",
     .beispiele = {{.programm = R"(if (next) $ = "Paar: ", &; else $ = "allein\n";)",
                    .eingabe = "a\nb\nc\n",
                    .ausgabe = "Paar: b\nallein\n"},
                   {.programm = R"($ = ZNR, ":", &;
if (ZNR == 0) $ = "nach ", next(2), " ", ZNR, " ", &;)",
                    .eingabe = "l0\nl1\nl2\nl3\n",
                    .ausgabe = "0:l0\nnach 1 2 l2\n3:l3\n"}}},

    {.name = "split",
     .kurz = "einen Text an einem Trennzeichen in einen SVECTOR zerlegen",
     .formen = "V split TRENNER\n"
               "V split(TRENNER, TEXT)",
     .operanden = "V: eine Variable; sie wird ein SVECTOR (einer, den sie schon haelt, wird "
                  "wiederverwendet)\n"
                  "TRENNER: ein Text, sein erstes Byte trennt\n"
                  "TEXT: der Text; ohne ihn die Zeile & samt Zeilenende, das im letzten Stueck "
                  "bleibt (felder laesst es weg)",
     .ergebnis = "IZAHL: die Zahl der Stuecke, eins mehr als Trenner; leere Stuecke zaehlen mit",
     .meldungen = "\"split arg fehler\"  V ist keine Variable, oder die Liste hat nicht zwei "
                  "Elemente\n"
                  "\"split benoetigt rarg\"  TRENNER oder TEXT laesst sich nicht berechnen",
     .beispiele = {{.programm = R"(n = v split ";"; $ = n, " [", v[0], "][", v[1], "]";)",
                    .eingabe = "a;b\n",
                    .ausgabe = "2 [a][b\n]"},
                   {.programm = R"(n = v split(",", "1 2,,34");
$ = n, " [", v[0], "][", v[1], "][", v[2], "]\n";)",
                    .ausgabe = "3 [1 2][][34]\n"}}},
};

}  // namespace

std::span<const Eintrag> referenz_format() { return kFormatEintraege; }

}  // namespace zebo
