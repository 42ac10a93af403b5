// The reference entries of the builtins of reca/builtins/logo.cpp: the sign, the turtle that
// draws into the open SVG drawing, and the track builder.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The entries use designated initializers, which C++ requires in the member order of Eintrag;
// members left out, such as hinweis for sign, take their defaults. A failing example pairs an
// empty ausgabe with a meldung and status 1. In the examples, 10 units move x from 185.5 to 222.6.
// logo_bogen(10, PI/2) from (0, 0) heading 0 ends at (10, 10) heading PI/2, and the right arc (10,
// -PI/2) then ends at (20, 20) heading 0. In gleisbau, g += 10 gives (10, 0, 0), += (10, PI/2)
// gives (20, 10, 1.5708), and g -= 5 from (30, 20, 0) steps back to (25, 20, 0).
constexpr Eintrag kLogoEintraege[] = {
    {.name = "sign",
     .kurz = "das Vorzeichen einer Zahl",
     .formen = "sign A",
     .operanden = "A: IZAHL, FZAHL oder RZAHL",
     .ergebnis = "IZAHL: 1, wenn A positiv ist, -1, wenn negativ, 0 fuer null (auch -0.0)",
     .meldungen = "\"operanden fehler bei sign\"  mit linkem Operanden\n"
                  "\"sign auswertungsfehler\"  A laesst sich nicht berechnen\n"
                  "\"sign argument fehler\"\n"
                  "  A fehlt oder hat einen anderen Typ (auch ein Bruch durch 0)",
     .beispiele = {{.programm = R"($ = sign 4294967296, " ", sign(0 - 0.5), " ", sign(0/1), " ",
    sign(0 - 3/4), " ", typeof sign 2, "\n";)",
                    .ausgabe = "1 -1 0 -1 IZAHL\n"},
                   {.programm = R"($ = sign "a";)",
                    .ausgabe = "",
                    .meldung = "src/reca8403 sign argument fehler\n",
                    .status = 1}}},

    {.name = "logo_start",
     .kurz = "setzt die Schildkroete: Ort und Richtung",
     .formen = "logo_start(X, Y, W)\n"
               "logo_start(X, Y)\n"
               "logo_start(X, , W)",
     .operanden = "X, Y: der Ort in Einheiten der Zeichnung; W: die Richtung im Bogenmass, gegen "
                  "den Uhrzeigersinn von der x-Achse. Zahlen (IZAHL, FZAHL, RZAHL); eine leere "
                  "Stelle zwischen zwei Kommas, oder eine fehlende am Ende, laesst den Wert.",
     .ergebnis = "IZAHL 0; LOGO_X, LOGO_Y und LOGO_W haben die neuen Werte",
     .meldungen = "\"logo_start fehler: Was soll linkes Argument?\"  mit linkem Operanden\n"
                  "\"logo_start fehler: hoechstens drei Zahlen\"  die Liste ist laenger\n"
                  "\"logo_start fehler: keine Zahl\"  ein Element ist keine Zahl, oder es laesst "
                  "sich nicht berechnen",
     .hinweis = "Die Liste wird ganz gelesen, bevor etwas gesetzt wird: nach einem Fehler steht "
                "die Schildkroete, wo sie stand. Ein Operand, der keine Liste ist (logo_start "
                "5, logo_start(5)), aendert nichts. Eine offene Zeichnung braucht logo_start "
                "nicht; LOGO_X, LOGO_Y und LOGO_W lassen sich auch zuweisen.",
     .beispiele = {{.programm = R"(logo_start(1, , 2); $ = LOGO_X, " ", LOGO_Y, " ", LOGO_W, " | ";
logo_start(3, 4); $ = LOGO_X, " ", LOGO_Y, " ", LOGO_W, " | ";
logo_start(7); logo_start 8; $ = LOGO_X, "\n";)",
                    .ausgabe = "1 0 2 | 3 4 2 | 3\n"},
                   {.programm = R"(logo_start(1, "a");)",
                    .ausgabe = "",
                    .meldung = "src/reca8414 logo_start fehler: keine Zahl\n",
                    .status = 1}}},

    {.name = "logo_strecke",
     .kurz = "die Schildkroete zeichnet ein gerades Stueck vorwaerts",
     .formen = "logo_strecke LAENGE\n"
               "logo_strecke(LAENGE, BREITE, FARBE)\n"
               "logo_strecke(LAENGE, , FARBE)",
     .operanden = "LAENGE: eine Zahl, in Einheiten der Zeichnung (negativ: rueckwaerts)\n"
                  "BREITE: die Strichbreite, eine Zahl; leer oder fehlend: STRICH\n"
                  "FARBE: ein Text, wie ihn SVG liest (red, #ff0000); fehlend: black",
     .ergebnis = "IZAHL 0. Die offene Zeichnung bekommt eine Linie von (LOGO_X, LOGO_Y) in der "
                 "Richtung LOGO_W, umgerechnet wie bei svg_strecke, mit stroke-width BREITE * "
                 "PIXEL; die Schildkroete steht danach an ihrem Ende, die Richtung bleibt.",
     .meldungen = "\"logo_strecke fehler\"  mit linkem Operanden oder ohne Operanden\n"
                  "\"logo_strecke arg fehler\"  eine leere Liste oder eine mit mehr als drei "
                  "Elementen; LAENGE oder BREITE ist keine Zahl\n"
                  "\"svg_strecke arg fehler\"  FARBE ist kein Text\n"
                  "\"logo_strecke fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .hinweis = "Nach einem Fehler steht die Schildkroete, wo sie stand, und die Zeichnung "
                "bleibt, wie sie war. Eine negative BREITE wird nicht abgewiesen und steht so in "
                "der Zeichnung.",
     .beispiele = {{.programm = R"(svg_open; logo_strecke 10; logo_strecke(5, 2, "red");
$ = LOGO_X, " ", LOGO_Y, "\n"; svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "15 0\n"
                               "<svg width='371.0' height='371.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<line x1='185.5' y1='185.5' x2='222.6' y2='185.5'\n"
                               "  stroke-width='1.1' stroke='black' />\n"
                               "<line x1='222.6' y1='185.5' x2='241.2' y2='185.5'\n"
                               "  stroke-width='7.4' stroke='red' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; logo_strecke "a";)",
                    .ausgabe = "",
                    .meldung = "src/reca8427 logo_strecke arg fehler\n",
                    .status = 1}}},

    {.name = "logo_bogen",
     .kurz = "die Schildkroete zeichnet einen Kreisbogen und dreht sich",
     .formen = "logo_bogen(RADIUS, WINKEL)\n"
               "logo_bogen(RADIUS, WINKEL, BREITE, FARBE)\n"
               "logo_bogen(RADIUS, WINKEL, , FARBE)",
     .operanden = "RADIUS: eine Zahl, in Einheiten der Zeichnung\n"
                  "WINKEL: im Bogenmass; positiv biegt nach links, sonst nach rechts\n"
                  "BREITE, FARBE: wie bei logo_strecke",
     .ergebnis = "IZAHL 0. Die offene Zeichnung bekommt einen Bogen (<path ... A ...>) um den "
                 "Mittelpunkt im Abstand RADIUS links (WINKEL > 0) oder rechts von der "
                 "Schildkroete; sie steht danach an seinem Ende, ihre Richtung LOGO_W ist um "
                 "WINKEL gedreht (ohne auf 0 bis 2 PI gebracht zu werden). Das Flag fuer den "
                 "grossen Bogen ist 1, wenn WINKEL mehr als PI umfasst.",
     .meldungen = "\"svg_bogen arg fehler\"\n"
                  "  alle Fehler der Operanden: mit linkem Operanden oder ohne Operanden, die "
                  "Liste hat nicht zwei bis vier Elemente, RADIUS, WINKEL oder BREITE ist keine "
                  "Zahl, FARBE kein Text\n"
                  "\"logo_bogen fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .hinweis = "Ein Bogen nach rechts wird vom Ende zur Schildkroete hin geschrieben, weil SVG "
                "ihn gegen den Uhrzeigersinn zeichnet. Ein negativer RADIUS oder eine negative "
                "BREITE werden nicht abgewiesen und stehen so in der Zeichnung.",
     .beispiele = {{.programm = R"(svg_open; logo_bogen(10, PI/2);
$ = LOGO_X, " ", LOGO_Y, " ", LOGO_W, " | ";
logo_bogen(10, 0 - PI/2, , "blue");
$ = LOGO_X, " ", LOGO_Y, " ", LOGO_W, "\n"; svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "10 10 1.5708 | 20 20 0\n"
                               "<svg width='371.0' height='371.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<path d='M185.5,185.5 A37.1,37.1 0,0,0 222.6 148.4' fill='none'\n"
                               "  stroke-width='1.1' stroke='black' />\n"
                               "<path d='M259.7,111.3 A37.1,37.1 0,0,0 222.6 148.4' fill='none'\n"
                               "  stroke-width='1.1' stroke='blue' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; logo_bogen(10, "a");)",
                    .ausgabe = "",
                    .meldung = "src/reca8434 svg_bogen arg fehler\n",
                    .status = 1}}},

    {.name = "gleisbau",
     .kurz = "bewegt eine Gleisposition (x, y, Richtung) um ein Stueck Gleis",
     .formen = "G gleisbau LAENGE\n"
               "G gleisbau (RADIUS, WINKEL)\n"
               "G gleisbau P\n"
               "G += SCHRITT    G -= SCHRITT",
     .operanden = "G: eine globale Variable mit einem FVECTOR aus (mindestens) drei Zahlen: x, "
                  "y und die Richtung im Bogenmass gegen den Uhrzeigersinn\n"
                  "LAENGE: eine Zahl, ein gerades Stueck in Richtung G[2]\n"
                  "(RADIUS, WINKEL): zwei Zahlen, ein Bogen; WINKEL > 0 biegt nach links\n"
                  "P: ein FVECTOR, seine ersten zwei Elemente sind RADIUS und WINKEL\n"
                  "SCHRITT: wie bei gleisbau, aber bei += und -= nur eine IZAHL, FZAHL, ein "
                  "FVECTOR von zwei oder eine Liste von zwei Zahlen, und G hat genau drei "
                  "Elemente",
     .ergebnis = "kein Wert (typeof sagt NONE). G[0] und G[1] stehen am Ende des Stuecks, G[2] "
                 "ist nach einem Bogen um WINKEL gedreht und auf 0 bis 2 PI gebracht (einmal "
                 "2 PI dazu oder weg). -= geht denselben Schritt rueckwaerts: LAENGE und WINKEL "
                 "mit umgekehrtem Vorzeichen. Gezeichnet wird nichts.",
     .meldungen = "\"gleisbau braucht li+re arg\"  G oder der Schritt fehlt\n"
                  "\"gpleisbau li_arg keine Var\"  G ist keine Variable, oder eine lokale\n"
                  "\"gleisbau auswertungsfehler\"  der Schritt laesst sich nicht berechnen\n"
                  "\"gleisplus re_arg muss fzahl oder fvector sein\"  der Schritt ist keine "
                  "Zahl, kein FVECTOR aus zwei oder mehr und keine Liste aus zwei Zahlen\n"
                  "\"gleisbau linksarg kein FVECTOR\"\n"
                  "\"gleisbau linksarg hat keine 3 Elemente\"",
     .hinweis = "Erfuellen G und der Schritt die Bedingungen von += nicht, rechnet += wie "
                "sonst, und ein Vektor meldet \"var G vor erneutem Allokieren loeschen\".",
     .beispiele = {{.programm = R"(g Fvector (0, 0, 0); r = 0 - PI/2; g += 10;
$ = g[0], " ", g[1], " ", g[2], " | "; g += (10, PI/2);
$ = g[0], " ", g[1], " ", g[2], " | "; g gleisbau (10, r);
$ = g[0], " ", g[1], " ", g[2], " | "; g -= 5;
$ = g[0], " ", g[1], " ", g[2], "\n";)",
                    .ausgabe = "10 0 0 | 20 10 1.5708 | 30 20 0 | 25 20 0\n"},
                   {.programm = R"(g Fvector (0, 0); g gleisbau 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca8448 gleisbau linksarg hat keine 3 Elemente\n",
                    .status = 1}}},
};

}  // namespace

// Converts the table to a span over all five entries, in the order they are written. The array
// sits in an unnamed namespace, so it has internal linkage and other files reach it only through
// this span. It has static storage duration, so the span stays valid for the whole run. Adding or
// removing an entry changes the span's size without any change here.
std::span<const Eintrag> referenz_logo() { return kLogoEintraege; }

}  // namespace zebo
