// The reference entries of the predefined variables (reca/werte.cpp): the parameters, the
// line, the output, the counters, the clock, the record length and the drawing's sizes.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The .auch lists name further variables served by the same entry, separated by single blanks as
// dient expects. For "ab\r\nc" the CR is dropped and the last line gains "\n", so len gives 3 and
// 2. In the POS example the second line assigns 0 and rereads a, and the next line read is b again
// at offset 2. PIXEL 1/0.27 prints as 3.7037. RECSIZE 3 on eight bytes reads abc and def and
// leaves gh, with the short-record message. The TAG example prints only lengths and separator
// characters, so its output does not depend on the date.
constexpr Eintrag kVariablen[] = {
    {.name = "&0",
     .auch = "&1 &2 &3 &4 &5 &6 &7 &8 &9",
     .kurz = "die Parameter &0=TEXT ... &9=TEXT der Kommandozeile",
     .formen = "&0 ... &9",
     .ergebnis = "TEXT: der Parameter, ohne ihn der leere Text",
     .hinweis = "& und eine Ziffer sind immer ein Parameter: &12 ist &1 und dann 2.",
     .beispiele = {{.programm = R"($ = "[", &0, "][", &1, "][", &2, "]\n";)",
                    .parameter = "&0=hallo &1=welt",
                    .ausgabe = "[hallo][welt][]\n"}}},

    {.name = "&",
     .kurz = "die Zeile der Eingabe, mit ihrem Zeilenende",
     .formen = "&",
     .ergebnis = "TEXT: die Zeile mit \"\\n"
                 "\" am Ende (auch die letzte Zeile); ein CR vor dem Zeilenende faellt weg. Mit "
                 "RECSIZE ein Satz fester Laenge ohne Zeilenende. Im prolog ist & leer.",
     .hinweis = "Viele eingebaute Namen (substr, find, scanf, split, ...) nehmen &, wenn ihr "
                "linker Operand fehlt. & laesst sich zuweisen.",
     .beispiele = {{.programm = R"($ = len &, ":", &;)",
                    .eingabe = "ab\r\nc",
                    .ausgabe = "3:ab\n2:c\n"}}},

    {.name = "$",
     .kurz = "die Ausgabe: eine Zuweisung an $ schreibt den Wert",
     .formen = "$ = WERT;\n"
               "$ = WERT, WERT, ...;",
     .operanden = "WERT: Zahl, Bruch, Text, Byte, Vektor, Zeiger oder eine Liste davon (die "
                  "Elemente ohne Trenner nacheinander)",
     .ergebnis = "keines; nichts wird hinzugefuegt, auch kein Zeilenende",
     .meldungen = "\"typ N nicht unterstuezt\"  ein Element der Liste ist ein Vektor, eine Liste "
                  "oder leer (Typ N); nichts wird geschrieben\n"
                  "\"fehler bei typ N\"  der Wert hat keinen Text",
     .beispiele = {{.programm = R"($ = ZNR, ": ", &;)",
                    .eingabe = "a\nb\n",
                    .ausgabe = "0: a\n1: b\n"},
                   {.programm = R"(v Ivector (1, 2, 3); $ = v; $ = "|", 1/3, "\n";)",
                    .ausgabe = "123|1/3\n"}}},

    {.name = "$$",
     .kurz = "die Meldungen: $$ = WERT schreibt auf die Standardfehlerausgabe",
     .formen = "$$ = WERT, ...;",
     .operanden = "WERT: wie bei $",
     .ergebnis = "keines; die Meldungen erscheinen am Ende des Laufs",
     .beispiele = {{.programm = R"($$ = "Hinweis: ", 42, "\n"; $ = "x\n";)",
                    .ausgabe = "x\n",
                    .meldung = "Hinweis: 42\n"}}},

    {.name = "TA",
     .kurz = "der Text einer Titelaufnahme fuer die Titel-Namen",
     .formen = "TA",
     .ergebnis = "TEXT, zu Anfang leer; nl legt hier den gefundenen Satz ab",
     .beispiele = {{.programm = R"(TA = "3000 Titel\n"; $ = TA, typeof TA, "\n";)",
                    .ausgabe = "3000 Titel\nTEXT\n"}}},

    {.name = "ZNR",
     .kurz = "die Nummer der Zeile, ab 0",
     .formen = "ZNR",
     .ergebnis = "IZAHL: 0 fuer die erste Zeile; im epilog die Zahl der Zeilen",
     .hinweis = "next zaehlt die Zeilen mit, die es liest. Eine Zuweisung an ZNR zaehlt von dort "
                "weiter.",
     .beispiele = {{.programm = R"($ = ZNR, &; epilog $ = "Zeilen: ", ZNR, "\n";)",
                    .eingabe = "a\nb\n",
                    .ausgabe = "0a\n1b\nZeilen: 2\n"}}},

    {.name = "POS",
     .kurz = "der Abstand der Zeile vom Anfang der Eingabe in Bytes",
     .formen = "POS\n"
               "POS = ABSTAND;",
     .operanden = "ABSTAND: ganze Zahl",
     .ergebnis = "IZAHL; eine Zuweisung liest die Zeile ab ABSTAND nach &, und das Lesen geht "
                 "nach ihr weiter",
     .meldungen = "\"pos auf dateiende\"  ABSTAND am oder hinter dem Ende\n"
                  "\"zuweisung fseek fehler\"  die Eingabe ist keine Datei",
     .beispiele = {{.programm = R"(if (ZNR == 1) { POS = 0; $ = "wieder: ", &; } else $ = POS, &;)",
                    .eingabe = "a\nb\n",
                    .ausgabe = "0a\nwieder: a\n2b\n"}}},

    {.name = "TAG",
     .auch = "UHR CPUZEIT",
     .kurz = "das Datum, die Uhrzeit und die verbrauchte Rechenzeit",
     .formen = "TAG\n"
               "UHR\n"
               "CPUZEIT",
     .ergebnis = "bei jedem Lesen neu: TAG der TEXT JJJJ-MM-TT, UHR der TEXT HH:MM:SS, CPUZEIT "
                 "die Sekunden Rechenzeit als FZAHL",
     .beispiele = {{.programm = R"(t = TAG; u = UHR;
$ = len t, " ", t[4], " ", len u, " ", u[2], " ",
    typeof CPUZEIT, "\n";)",
                    .ausgabe = "10 - 8 : FZAHL\n"}}},

    {.name = "RECSIZE",
     .kurz = "die Laenge eines Satzes fester Laenge",
     .formen = "RECSIZE = N;",
     .operanden = "N: ganze Zahl; 0 (zu Anfang) liest Zeilen",
     .ergebnis = "IZAHL; ueber 0 liest reca Saetze von N Bytes ohne Zeilenende",
     .meldungen = "\"letzte Zeile zu kurz\"  am Ende der Eingabe (ohne Nummer); ein kuerzerer "
                  "Rest wird nicht gelesen",
     .beispiele = {{.programm = R"(prolog RECSIZE = 3; $ = "[", &, "]";
epilog $ = "\n";)",
                    .eingabe = "abcdefgh",
                    .ausgabe = "[abc][def]\n",
                    .meldung = " letzte Zeile zu kurz\n"}}},

    {.name = "BREITE",
     .auch = "HOEHE RECHTS HOCH EINHEIT PIXEL STRICH",
     .kurz = "die Masse einer SVG-Zeichnung",
     .formen = "BREITE  HOEHE  RECHTS  HOCH  EINHEIT  PIXEL  STRICH",
     .ergebnis = "FZAHL: BREITE, HOEHE die Groesse der Zeichnung (100, 100); RECHTS, HOCH der "
                 "Ursprung vom linken und unteren Rand (50, 50); EINHEIT der Faktor der Einheit "
                 "(1); PIXEL die SVG-Laenge einer Einheit (1/0.27, svg_open setzt 3.71); STRICH "
                 "die Strichbreite (0.3)",
     .hinweis = "svg_open setzt sie; die Elemente lesen sie bei jedem Aufruf.",
     .beispiele = {{.programm = R"($ = BREITE, " ", HOEHE, " ", RECHTS, " ", HOCH, " ",
    EINHEIT, " ", PIXEL, " ", STRICH, "\n";)",
                    .ausgabe = "100 100 50 50 1 3.7037 0.3\n"}}},

    {.name = "LOGO_X",
     .auch = "LOGO_Y LOGO_W",
     .kurz = "Ort und Richtung der Schildkroete",
     .formen = "LOGO_X  LOGO_Y  LOGO_W",
     .ergebnis = "FZAHL: der Ort in Einheiten der Zeichnung (0, 0) und die Richtung im Bogenmass "
                 "gegen den Uhrzeigersinn von der x-Achse (0)",
     .hinweis = "logo_start, logo_strecke und logo_bogen lesen und setzen sie.",
     .beispiele = {{.programm = R"($ = LOGO_X, " ", LOGO_Y, " ", LOGO_W, "\n";)",
                    .ausgabe = "0 0 0\n"}}},
};

}  // namespace

// Returns a view of the whole table of variables, sized from the array. It is what the variablen
// theme in themen.cpp searches.
std::span<const Eintrag> referenz_variablen() { return kVariablen; }

}  // namespace zebo
