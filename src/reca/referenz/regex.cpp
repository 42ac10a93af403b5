// The reference entries of the builtins of reca/builtins/regex.cpp: regular expressions.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Each entry fills only the fields it needs; the others stay empty and are left out in print.
// Programs sit in raw literals, so they are reca source exactly as written: "\\d" there is reca's
// doubled backslash, which reca reads as the pattern \d. The R"~(...)~" delimiter is needed where
// a program itself holds )", as in "(\\d+)"). Text fields use ordinary literals instead, so
// "\\\\1" in C++ becomes \\1, the form a reca program writes for \1. Worked: ersetze("ab", "",
// ".") matches the empty string before a, before b and at the end, giving .a.b.; treffer on "Datum
// 2024-05-17" gives four elements, the whole match and three groups.
constexpr Eintrag kRegexEintraege[] = {
    {.name = "passt",
     .kurz = "ob ein regulaerer Ausdruck auf einen Text passt",
     .formen = "passt(X, MUSTER)\n"
               "X passt MUSTER",
     .operanden = "X: ein Text; ein Zeilenende (\\n oder \\r\\n) an seinem Ende sieht das Muster "
                  "nicht, $ ist darum das Ende der Zeile\n"
                  "MUSTER: ein Text, ein regulaerer Ausdruck in der Schreibweise von RE2 (wie "
                  "egrep und Perl: . [a-z] [^0-9] \\d \\w \\s * + ? {2,3} | ( ) ^ $, (?i) fuer "
                  "gross und klein gleich; keine Rueckverweise wie \\1). Texte gelten als UTF-8: "
                  ". ist ein ganzes Zeichen.",
     .ergebnis = "BOOL: 1, wenn MUSTER irgendwo in X passt, sonst 0",
     .meldungen = "\"operanden fehler bei passt\"  X oder MUSTER fehlt, die Liste hat nicht zwei "
                  "Elemente, oder ein Operand laesst sich nicht berechnen\n"
                  "\"passt: text und muster muessen texte sein\"\n"
                  "\"regulaerer ausdruck 'MUSTER' fehlerhaft: GRUND\"  MUSTER ist kein "
                  "regulaerer Ausdruck; GRUND sagt RE2 (englisch)",
     .hinweis = "In einem Text von reca steht ein Backslash doppelt: \"\\\\d\" ist das Muster "
                "\\d, \"\\\\.\" ein Punkt; \"\\t\" ist schon ein Tab. Ein Text, der kein "
                "gueltiges UTF-8 ist (eine Zeile in Latin-1), wird Byte fuer Byte gelesen: . "
                "und [^ -~] passen auf jedes seiner Bytes, und ein Zeichen des Musters bis "
                "U+00FF (ein Umlaut) passt auf sein Latin-1-Byte. Im Muster selbst ist ein "
                "Byte, das kein UTF-8 ist, ein Fehler (\"invalid UTF-8\"). Von Alternativen "
                "mit | gilt die erste, die passt, nicht wie in awk die laengste. Jedes Muster "
                "wird einmal uebersetzt und fuer "
                "jede Zeile wieder benutzt; die Zeit waechst nur linear mit der Laenge des "
                "Textes.",
     .beispiele = {{.programm = R"($ = passt("abc", "b+"), " ", "abc" passt "^b", " ",
    passt("a.b", "a\\.b"), " ", "AxB" passt "(?i)axb", " ",
    passt("a\xe4b", "a.b"), " ", "a\xe4b" passt "a\\Cb", "\n";)",
                    .ausgabe = "1 0 1 1 1 1\n"},
                   {.programm = R"(if (& passt "^[0-9]+$") $ = "Zahl: ", &;)",
                    .eingabe = "42\nx1\n7\n",
                    .ausgabe = "Zahl: 42\nZahl: 7\n"},
                   {.programm = R"($ = passt("a", "[");)",
                    .ausgabe = "",
                    .meldung = "src/reca6800 regulaerer ausdruck '[' fehlerhaft: missing ]: [\n",
                    .status = 1}}},

    {.name = "treffer",
     .kurz = "der erste Treffer eines regulaeren Ausdrucks und seine Gruppen",
     .formen = "treffer(X, MUSTER)\n"
               "V treffer(X, MUSTER)",
     .operanden = "X, MUSTER: wie bei passt (das Zeilenende von X sieht das Muster nicht)\n"
                  "V: eine Variable; sie wird ein SVECTOR (was sie hielt, geht verloren)",
     .ergebnis = "Ohne V ein neuer SVECTOR: [0] der erste Treffer (der am weitesten links "
                 "beginnt), [1], [2] ... die Gruppen in Klammern (eine, die nicht mitpasst, ist "
                 "leer); ohne Treffer hat er 0 Elemente. Mit V steht dieser Vektor in V, und das "
                 "Ergebnis ist BOOL: 1, wenn MUSTER passt.",
     .meldungen = "\"operanden fehler bei treffer\"  V ist keine Variable, die Liste hat nicht "
                  "zwei Elemente, oder ein Operand laesst sich nicht berechnen\n"
                  "\"treffer: text und muster muessen texte sein\"\n"
                  "\"regulaerer ausdruck 'MUSTER' fehlerhaft: GRUND\"",
     .hinweis = "Fuer jede Zeile die Form mit V: eine Variable mit Vektor nimmt durch = keinen "
                "neuen, V treffer(...) fuellt sie jedes Mal neu.",
     .beispiele = {{.programm = R"~(t = treffer("Datum 2024-05-17", "(\\d+)-(\\d+)-(\\d+)");
$ = len t, " ", t[0], " ", t[1], " ", t[3], " ";
u = treffer("abc", "x"); $ = len u, "\n";)~",
                    .ausgabe = "4 2024-05-17 2024 17 0\n"},
                   {.programm = R"(if (v treffer(&, "^(\\w+) *= *(.*)$"))
    $ = v[1], " ist [", v[2], "]\n";)",
                    .eingabe = "farbe = rot\nnichts\ngroesse=3 m\n",
                    .ausgabe = "farbe ist [rot]\ngroesse ist [3 m]\n"},
                   {.programm = R"($ = "abc" treffer "b";)",
                    .ausgabe = "",
                    .meldung = "src/reca6820 operanden fehler bei treffer \n",
                    .status = 1}}},

    {.name = "ersetze",
     .kurz = "jeden Treffer eines regulaeren Ausdrucks ersetzen",
     .formen = "ersetze(X, MUSTER, ERSATZ)",
     .operanden = "X, MUSTER: wie bei passt\n"
                  "ERSATZ: ein Text; darin ist \\0 der Treffer, \\1 bis \\9 seine Gruppen, \\\\ "
                  "ein Backslash (in einem Text von reca geschrieben \"\\\\1\", \"\\\\\\\\\")",
     .ergebnis = "TEXT: X, jeder Treffer von MUSTER von links nach rechts durch ERSATZ ersetzt, "
                 "ohne Ueberlappung; ein leerer Treffer ebenso (\"\" passt vor jedem Zeichen und "
                 "am Ende). Das Zeilenende von X bleibt am Ende. Ohne Treffer: X, wie es ist.",
     .meldungen = "\"operanden fehler bei ersetze\"  mit linkem Operanden, die Liste hat nicht "
                  "drei Elemente, oder ein Operand laesst sich nicht berechnen\n"
                  "\"ersetze: text und muster muessen texte sein\"\n"
                  "\"ersetze: die ersetzung muss ein text sein\"\n"
                  "\"ersetze: ersetzung 'ERSATZ' fehlerhaft: GRUND\"  ERSATZ nennt eine Gruppe, "
                  "die MUSTER nicht hat, oder nach \\ steht keine Ziffer und kein \\; GRUND sagt "
                  "RE2 (englisch)\n"
                  "\"regulaerer ausdruck 'MUSTER' fehlerhaft: GRUND\"",
     .beispiele = {{.programm = R"~($ = ersetze(&, "([a-z]+)@([a-z.]+)", "\\1 bei \\2");)~",
                    .eingabe = "an hans@host.de und eva@x.org\n",
                    .ausgabe = "an hans bei host.de und eva bei x.org\n"},
                   {.programm = R"($ = ersetze("a.b.c", ".", "-"), " ",
    ersetze("a.b.c", "\\.", "-"), " ",
    ersetze("aaa", "^a", "b"), " ",
    ersetze("a-b", "-", "\\\\"), " ",
    ersetze("ab", "", "."), " ", ersetze("ab", "x", "y"), "\n";)",
                    .ausgabe = "----- a-b-c baa a\\b .a.b. ab\n"},
                   {.programm = R"($ = ersetze("a", "a", 5);)",
                    .ausgabe = "",
                    .meldung = "src/reca6832 ersetze: die ersetzung muss ein text sein\n",
                    .status = 1}}},
};

}  // namespace

// The name follows the header's referenz_##thema pattern for builtin themes, here with the theme
// token regex. The array converts to a span of its full length. Because the array has static
// storage, the view stays valid for the whole run, and adding an entry needs no count kept
// anywhere.
std::span<const Eintrag> referenz_regex() { return kRegexEintraege; }

}  // namespace zebo
