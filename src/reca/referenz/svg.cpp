// The reference entries of the builtins of reca/builtins/svg.cpp: the SVG drawing and its
// elements. The examples write the drawing to a file and print it with a line break before
// some attributes, so that their lines fit the reference's width.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Each element uses designated initializers, so its fields must stay in the order Eintrag declares
// them, and any field left out (hinweis, meldung, status) is value-initialized. Each beispiel's
// ausgabe is matched against the program's output, and that output includes the ersetze step,
// which breaks lines before xmlns, stroke-width and points. The numbers follow the hinweis
// mapping. For example, svg_open(20, 20, 10, 10, "pixel=1") with svg_strecke(0, 0, 10, 10) gives
// x1 = (10 + 0) * 1 * 1 = 10.0, y1 = (20 - 10 - 0) = 10.0, x2 = 20.0 and y2 = 0.0. Error examples
// give the expected message and status 1.
constexpr Eintrag kSvgEintraege[] = {
    {.name = "svg_open",
     .kurz = "beginnt eine SVG-Zeichnung",
     .formen = "svg_open\n"
               "svg_open(BREITE, HOEHE, RECHTS, HOCH, OPTION, ...)",
     .operanden = "BREITE, HOEHE: die Groesse in Einheiten (sonst 100, 100); RECHTS, HOCH: der "
                  "Ursprung vom linken und vom unteren Rand (sonst 50, 50). Zahlen, die ersten "
                  "vier der Liste in dieser Reihenfolge; fehlende behalten den Wert in Klammern.\n"
                  "OPTION, ein Text irgendwo in der Liste: \"einheit=E\" (sonst 1), \"pixel=P\" "
                  "(sonst 3.71), \"encoding=NAME\" (sonst keine Zeile <?xml ...?> vorweg)",
     .ergebnis = "IZAHL 0. BREITE, HOEHE, RECHTS, HOCH, EINHEIT und PIXEL haben die Werte; die "
                 "Zeichnung beginnt im Speicher mit <svg width='BREITE * EINHEIT * PIXEL' "
                 "height='HOEHE * EINHEIT * PIXEL' ...>. Eine noch offene Zeichnung wird "
                 "verworfen. Ein Operand, der keine Liste ist, zaehlt nicht: svg_open 5 ist "
                 "svg_open.",
     .meldungen = "\"svg_open fehler: linkes Argument?\"  mit linkem Operanden\n"
                  "\"svg_open zu viele arg\"  eine fuenfte Zahl\n"
                  "\"svg_strecke arg fehler 'N'\"  ein Element ist weder eine Zahl noch eine "
                  "Option; N ist sein Typ\n"
                  "\"svg_open arg fehler\"  BREITE oder HOEHE negativ, EINHEIT oder PIXEL "
                  "negativ oder nicht endlich\n"
                  "\"svg_open ohne svg_close: die offene Zeichnung (N Bytes) geht verloren\"\n"
                  "  am Ende des Programms, wenn kein svg_close kam; der Status ist dann 1",
     .hinweis = "Ein Punkt (x, y) des Programms steht in der Zeichnung bei ((RECHTS + x) * "
                "EINHEIT * PIXEL, (HOEHE - HOCH - y) * EINHEIT * PIXEL): die y-Achse zeigt nach "
                "oben. Laengen werden mal EINHEIT * PIXEL geschrieben, Strichbreiten mal PIXEL, "
                "jede Zahl mit einer Nachkommastelle. Die Elemente lesen die Variablen bei jedem "
                "Aufruf; eine Zuweisung an sie gilt fuer die folgenden. Die Optionen der "
                "Elemente, Texte in ihrer Liste: \"sd=B\" die Strichbreite (sonst STRICH), "
                "\"sf=FARBE\" die Strichfarbe (sonst black), \"ff=FARBE\" die Fuellfarbe (sonst "
                "none); welche ein Element nimmt, sagt sein Eintrag. Ein Element schreibt "
                "nichts, wenn es scheitert.",
     .beispiele = {{.programm = R"(svg_open(200, 100, 20, 10, "einheit=2", "pixel=1",
    "encoding=UTF-8");
$ = BREITE, " ", HOEHE, " ", RECHTS, " ", HOCH, " ", EINHEIT,
    " ", PIXEL, "\n";
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "200 100 20 10 2 1\n"
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<svg width='400.0' height='200.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; $ = BREITE, " ", PIXEL, "\n"; svg_close "b.svg";
$ = ersetze(getfile "b.svg", " xmlns=", "\n  xmlns=");)",
                    .ausgabe = "100 3.71\n"
                               "<svg width='371.0' height='371.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open(0 - 1, 2);)",
                    .ausgabe = "",
                    .meldung = "src/reca8106 svg_open arg fehler\n",
                    .status = 1}}},

    {.name = "svg_close",
     .kurz = "schliesst die Zeichnung: in eine Datei oder die Ausgabe",
     .formen = "svg_close\n"
               "svg_close \"DATEI\"",
     .operanden = "DATEI: ein Text, wie er dasteht (kein Ausdruck, keine Variable): der Name "
                  "der Datei",
     .ergebnis = "IZAHL 0. Die Zeichnung bekommt </svg> und geht ganz in DATEI (neu angelegt "
                 "oder geleert), ohne DATEI in die Ausgabe des Programms; danach ist keine "
                 "Zeichnung mehr offen.",
     .meldungen = "\"operanden fehler bei svg_close\"  mit linkem Operanden\n"
                  "\"svg_close fehler: keine Zeichnung offen (zuerst svg_open)\"\n"
                  "\"svg_close ausgabedate fehler: DATEI\"  DATEI laesst sich nicht schreiben: "
                  "die Zeichnung ist verloren, das Programm laeuft weiter und endet mit Status 1",
     .hinweis = "Ein anderer Operand als ein Text (svg_close x) wird nicht berechnet: die "
                "Zeichnung geht in die Ausgabe.",
     .beispiele = {{.programm = R"(svg_open(10, 10, "pixel=1"); svg_close "b.svg";
$ = ersetze(getfile "b.svg", " xmlns=", "\n  xmlns=");)",
                    .ausgabe = "<svg width='10.0' height='10.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_close "fehlt/b.svg"; $ = "weiter\n";)",
                    .ausgabe = "weiter\n",
                    .meldung = "src/reca8114 svg_close ausgabedate fehler: fehlt/b.svg\n",
                    .status = 1}}},

    {.name = "svg_kreuz",
     .kurz = "zeichnet die Achsen durch den Ursprung mit Strichen",
     .formen = "svg_kreuz\n"
               "svg_kreuz ABSTAND\n"
               "svg_kreuz(DX, DY)",
     .operanden = "ABSTAND: eine IZAHL oder FZAHL (ohne Nachkommastellen genommen) fuer beide "
                  "Achsen; ohne: 10 * EINHEIT\n"
                  "DX, DY: Zahlen, die Abstaende auf der x- und der y-Achse",
     .ergebnis = "IZAHL 0. Die Zeichnung bekommt die x-Achse HOCH ueber dem unteren Rand und "
                 "die y-Achse RECHTS vom linken Rand, jede ueber die ganze Zeichnung, und auf "
                 "ihnen Striche von 1.5 zu jeder Seite im Abstand DX und DY vom Ursprung aus bis "
                 "an die Raender; alles mit stroke-width 1.0 in black. Die Abstaende zaehlen "
                 "wie BREITE und HOEHE, mal EINHEIT * PIXEL.",
     .meldungen = "\"operanden fehler bei svg_close\"  mit linkem Operanden\n"
                  "\"svg_kreuz Rechtsargument Fehler\"  der Operand laesst sich nicht "
                  "berechnen\n"
                  "\"svg_kreuz rechtsoperand fehler\"  eine Liste, die nicht aus zwei Zahlen "
                  "besteht, ein Operand anderen Typs (auch ein Bruch allein), ein Abstand nicht "
                  "ueber 0\n"
                  "\"svg_kreuz fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(svg_open(20, 10, 10, 5, "pixel=1"); svg_kreuz(10, 5);
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='10.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<line x1='0.0' y1='5.0' x2='20.0' y2='5.0'\n"
                               "  stroke-width='1.0' stroke='black' />\n"
                               "<line x1='10.0' y1='0.0' x2='10.0' y2='10.0'\n"
                               "  stroke-width='1.0' stroke='black' />\n"
                               "<line x1='0.0' y1='6.5' x2='0.0' y2='3.5'\n"
                               "  stroke-width='1.0' stroke='black' />\n"
                               "<line x1='10.0' y1='6.5' x2='10.0' y2='3.5'\n"
                               "  stroke-width='1.0' stroke='black' />\n"
                               "<line x1='8.5' y1='0.0' x2='11.5' y2='0.0'\n"
                               "  stroke-width='1.0' stroke='black' />\n"
                               "<line x1='8.5' y1='5.0' x2='11.5' y2='5.0'\n"
                               "  stroke-width='1.0' stroke='black' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_kreuz 0;)",
                    .ausgabe = "",
                    .meldung = "src/reca8256 svg_kreuz rechtsoperand fehler\n",
                    .status = 1}}},

    {.name = "svg_punkt",
     .kurz = "ein gefuellter Punkt",
     .formen = "svg_punkt(X, Y, OPTION, ...)\n"
               "svg_punkt(P, OPTION, ...)\n"
               "svg_punkt P",
     .operanden = "X, Y: Zahlen, der Mittelpunkt; P: ein FVECTOR aus genau zwei Zahlen\n"
                  "OPTION: \"sd=R\" der Radius (sonst STRICH), \"sf=FARBE\" die Fuellfarbe "
                  "(sonst black)",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt <circle cx cy r fill>, r = R * PIXEL",
     .meldungen = "\"svg_punkt fehler: linkes Argument?\"  mit linkem Operanden oder ohne "
                  "Operanden\n"
                  "\"svg_punkt fehler\"  der Operand ist keine Liste und keine Variable mit "
                  "FVECTOR, oder es sind nicht zwei Zahlen\n"
                  "\"svg_gerade fehler\"  der FVECTOR der Variablen hat nicht zwei Elemente\n"
                  "\"svg_punkt arg fehler\"  eine dritte Zahl, eine nicht endliche in P, ein "
                  "Element anderer Art (auch eine Option, die svg_punkt nicht nimmt, oder sd= "
                  "unter 0)\n"
                  "\"svg_punkt fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .hinweis = "Anders als bei den anderen Elementen zaehlt EINHEIT beim Ort des Punktes "
                "doppelt: cx = (RECHTS + X * EINHEIT) * EINHEIT * PIXEL.",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_punkt(0, 0);
p Fvector (5, 5); svg_punkt(p, "sd=2", "sf=red");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<circle cx='10.0' cy='10.0' r='0.3' fill='black' />\n"
                               "<circle cx='15.0' cy='5.0' r='2.0' fill='red' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_punkt(1, 2, 3);)",
                    .ausgabe = "",
                    .meldung = "src/reca8134 svg_punkt arg fehler\n",
                    .status = 1}}},

    {.name = "svg_strecke",
     .kurz = "eine Strecke von einem Punkt zu einem anderen",
     .formen = "svg_strecke(X1, Y1, X2, Y2, OPTION, ...)\n"
               "svg_strecke(P1, P2, OPTION, ...)",
     .operanden = "X1, Y1, X2, Y2: Zahlen, Anfang und Ende; fuer je zwei davon auch ein FVECTOR "
                  "aus genau zwei Zahlen (P1, P2)\n"
                  "OPTION: \"sd=B\" die Strichbreite (sonst STRICH), \"sf=FARBE\" (sonst black)",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt <line x1 y1 x2 y2 stroke-width stroke>",
     .meldungen = "\"operanden fehler bei svg_strecke\"  mit linkem Operanden, ohne Operanden "
                  "oder mit einem, der keine Liste ist\n"
                  "\"svg_strecke arg fehler\"  mehr als vier Zahlen, eine nicht endliche in "
                  "einem FVECTOR\n"
                  "\"svg_strecke arg fehler 'N'\"  ein Element anderer Art (auch eine Option, die "
                  "svg_strecke nicht nimmt); N ist sein Typ\n"
                  "\"svg_strecke arg fehler N\"  nicht vier Zahlen, sondern N\n"
                  "\"svg_strecke fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_strecke(0, 0, 10, 10);
a Fvector (0, 0); svg_strecke(a, 5, 0 - 5, "sd=0.5", "sf=blue");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<line x1='10.0' y1='10.0' x2='20.0' y2='0.0'\n"
                               "  stroke-width='0.3' stroke='black' />\n"
                               "<line x1='10.0' y1='10.0' x2='15.0' y2='15.0'\n"
                               "  stroke-width='0.5' stroke='blue' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_strecke(1, 2, 3);)",
                    .ausgabe = "",
                    .meldung = "src/reca8147 svg_strecke arg fehler 3\n",
                    .status = 1}}},

    {.name = "svg_gerade",
     .kurz = "eine Gerade quer ueber die ganze Zeichnung",
     .formen = "svg_gerade(A, B, C, OPTION, ...)\n"
               "svg_gerade(M, N, OPTION, ...)\n"
               "svg_gerade(G, OPTION, ...)\n"
               "svg_gerade G",
     .operanden = "A, B, C: Zahlen, die Gerade A * y = B * x + C; A und B nicht beide 0\n"
                  "M, N: zwei Zahlen, die Gerade y = M * x + N\n"
                  "G: ein FVECTOR mit A, B, C: in der Liste aus genau drei Zahlen, als Operand "
                  "allein eine Variable mit mindestens drei (die ersten drei zaehlen)\n"
                  "OPTION: \"sd=B\", \"sf=FARBE\" wie bei svg_strecke",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt eine <line>: ist A nicht 0, vom linken zum "
                 "rechten Rand, sonst senkrecht bei x = C / B vom unteren zum oberen Rand",
     .meldungen = "\"operanden fehler bei svg_gerade\"  mit linkem Operanden oder ohne "
                  "Operanden\n"
                  "\"svg_gerade fehler\"  der Operand ist keine Liste und keine Variable mit "
                  "einem FVECTOR aus drei oder mehr; A und B sind 0\n"
                  "\"svg_strecke arg fehler\"  eine vierte Zahl, ein Element anderer Art\n"
                  "\"svg_punkt fehler\"  nicht zwei oder drei Zahlen\n"
                  "\"svg_gerade fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_gerade(0, 5);
svg_gerade(1, 1, 0); svg_gerade(0, 1, 4, "sf=red");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<line x1='0.0' y1='5.0' x2='20.0' y2='5.0'\n"
                               "  stroke-width='0.3' stroke='black' />\n"
                               "<line x1='0.0' y1='20.0' x2='20.0' y2='0.0'\n"
                               "  stroke-width='0.3' stroke='black' />\n"
                               "<line x1='14.0' y1='20.0' x2='14.0' y2='0.0'\n"
                               "  stroke-width='0.3' stroke='red' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_gerade(0, 0, 3);)",
                    .ausgabe = "",
                    .meldung = "src/reca8158 svg_gerade fehler\n",
                    .status = 1}}},

    {.name = "svg_rechteck",
     .kurz = "ein Rechteck an den Achsen entlang",
     .formen = "svg_rechteck(X, Y, B, H, OPTION, ...)",
     .operanden = "X, Y: die linke untere Ecke; B, H: Breite und Hoehe, ab 0; vier Zahlen\n"
                  "OPTION: \"sd=B\", \"sf=FARBE\" wie bei svg_strecke, \"ff=FARBE\" die "
                  "Fuellfarbe (sonst none)",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt <rect x y width height ...>, y an der oberen "
                 "Kante Y + H",
     .meldungen = "\"operanden fehler bei svg_rechteck\"  mit linkem Operanden, ohne Operanden "
                  "oder mit einem, der keine Liste ist\n"
                  "\"svg_rechteck arg fehler\"  eine fuenfte Zahl, ein Element anderer Art (auch "
                  "ein FVECTOR), B oder H unter 0\n"
                  "\"svg_rechteck arg fehler N\"  nicht vier Zahlen, sondern N\n"
                  "\"svg_rechteck fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_rechteck(0, 0, 4, 2);
svg_rechteck(0 - 5, 0 - 5, 2, 2, "sd=0", "sf=red", "ff=#ccc");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<rect x='10.0' y='8.0' width='4.0' height='2.0'\n"
                               "  stroke-width='0.3' stroke='black' fill='none' />\n"
                               "<rect x='5.0' y='13.0' width='2.0' height='2.0'\n"
                               "  stroke-width='0.0' stroke='red' fill='#ccc' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_rechteck(1, 2, 0 - 3, 4);)",
                    .ausgabe = "",
                    .meldung = "src/reca8165 svg_rechteck arg fehler\n",
                    .status = 1}}},

    {.name = "svg_polygon",
     .kurz = "ein geschlossenes Vieleck",
     .formen = "svg_polygon(X1, Y1, X2, Y2, ..., OPTION, ...)\n"
               "svg_polygon(P1, P2, ..., OPTION, ...)",
     .operanden = "Xi, Yi: zwei Zahlen, ein Punkt; Pi: ein FVECTOR, seine ersten zwei Elemente "
                  "sind ein Punkt; beliebig viele, gemischt\n"
                  "OPTION: \"sd=B\", \"sf=FARBE\", \"ff=FARBE\" wie bei svg_rechteck, auch "
                  "zwischen den Punkten",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt <polygon points='x y x y ...' ...>. Die "
                 "Punkte stehen mit sechs gueltigen Stellen da (wie %g), nicht mit einer "
                 "Nachkommastelle.",
     .meldungen = "\"operanden fehler1 bei svg_polygon\"  mit linkem Operanden, ohne Operanden "
                  "oder mit einem, der keine Liste ist\n"
                  "\"operanden fehler2 bei svg_polygon\"  eine Zahl am Ende, ohne Y\n"
                  "\"operanden fehler3 bei svg_polygon\"  auf eine Zahl folgt keine Zahl\n"
                  "\"svg_polygon arg fehler4 N\"  ein Element anderer Art (auch ein FVECTOR aus "
                  "weniger als zwei, eine Option, die svg_polygon nicht nimmt); N ist sein Typ\n"
                  "\"svg_polygon fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); p Fvector (5, 5);
svg_polygon(0, 0, 4, 0, p, "ff=red", 1/3, 2.25);
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<polygon\n"
                               "  points='10 10 14 10 15 5 10.3333 7.75 '\n"
                               "  stroke-width='0.3' stroke='black' fill='red' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_polygon(1, 2, 3);)",
                    .ausgabe = "",
                    .meldung = "src/reca8175 operanden fehler2 bei svg_polygon \n",
                    .status = 1}}},

    {.name = "svg_winkel",
     .kurz = "eine Strecke von einem Punkt aus in einer Richtung",
     .formen = "svg_winkel(X, Y, LAENGE, WINKEL)\n"
               "svg_winkel(X, Y, LAENGE, WINKEL, OPTION, OPTION)",
     .operanden = "X, Y: der Anfang; LAENGE; WINKEL: im Bogenmass gegen den Uhrzeigersinn von "
                  "der x-Achse. Vier Zahlen, keine FVECTOREN.\n"
                  "OPTION: \"sd=B\", \"sf=FARBE\" wie bei svg_strecke",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt eine <line> von (X, Y) nach (X + cos(WINKEL) * "
                 "LAENGE, Y + sin(WINKEL) * LAENGE)",
     .meldungen = "\"operanden fehler bei svg_winkel\"  mit linkem Operanden, ohne Operanden "
                  "oder mit einem, der keine Liste ist\n"
                  "\"svg_winkel arg fehler\"  die Liste hat nicht vier bis sechs Elemente\n"
                  "\"svg_strecke arg fehler\"  eine fuenfte Zahl, ein Element anderer Art\n"
                  "\"svg_strecke arg fehler N\"  nicht vier Zahlen, sondern N\n"
                  "\"svg_winkel fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_winkel(0, 0, 5, PI/2);
svg_winkel(0, 0, 4, PI/4, "sd=1", "sf=red");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<line x1='10.0' y1='10.0' x2='10.0' y2='5.0'\n"
                               "  stroke-width='0.3' stroke='black' />\n"
                               "<line x1='10.0' y1='10.0' x2='12.8' y2='7.2'\n"
                               "  stroke-width='1.0' stroke='red' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_winkel(1, 2, 3);)",
                    .ausgabe = "",
                    .meldung = "src/reca8184 svg_winkel arg fehler\n",
                    .status = 1}}},

    {.name = "svg_bogen",
     .kurz = "ein Kreisbogen von einem Winkel zum anderen",
     .formen = "svg_bogen(X, Y, R, A1, A2, OPTION, ...)\n"
               "svg_bogen(M, R, A1, A2, OPTION, ...)\n"
               "svg_bogen(K, A1, A2, OPTION, ...)",
     .operanden = "X, Y, R: Mittelpunkt und Radius, Zahlen am Anfang der Liste; M: ein FVECTOR "
                  "aus zwei, der Mittelpunkt, dann R; K: ein FVECTOR aus drei, X, Y und R\n"
                  "A1, A2: Anfangs- und Endwinkel im Bogenmass, fehlend 0 und PI; ein negativer "
                  "bekommt einmal 2 PI dazu\n"
                  "OPTION: \"sd=B\", \"sf=FARBE\" wie bei svg_strecke, nach R",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt <path d='M... A...'>, den Bogen gegen den "
                 "Uhrzeigersinn von A1 nach A2. Das Flag fuer den grossen Bogen ist 1, wenn A2 "
                 "> A1 und A2 - A1 > PI.",
     .meldungen = "\"svg_bogen larg fehler\"  mit linkem Operanden\n"
                  "\"svg_bogen rarg fehler\"  ohne Operanden\n"
                  "\"N svg_bogen arg fehler\"  der Operand ist keine Liste; N ist sein Typ\n"
                  "\"svg_bogen fehler\"  das erste Element ist keine Zahl und kein FVECTOR aus "
                  "zwei oder drei\n"
                  "\"svg_bogen arg fehler\"  weniger als drei Zahlen fuer X, Y, R; eine sechste "
                  "Zahl; auf M folgt keine Zahl; ein Element anderer Art, eine Option vor R\n"
                  "\"svg_bogen fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .hinweis = "Mit A1 > A2 bleibt das Flag 0: umfasst der Weg von A1 nach A2 mehr als PI, "
                "zeichnet SVG dann den kurzen Bogen zwischen den beiden Punkten, der nicht auf "
                "dem Kreis liegt. Fuer einen solchen Bogen A2 um 2 PI groesser angeben.",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_bogen(0, 0, 5);
m Fvector (0, 0); svg_bogen(m, 5, 0, 3*PI/2, "sf=red");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<path d='M15.0,10.0 A5.0,5.0 0,0,0 5.0 10.0' fill='none'\n"
                               "  stroke-width='0.3' stroke='black' />\n"
                               "<path d='M15.0,10.0 A5.0,5.0 0,1,0 10.0 15.0' fill='none'\n"
                               "  stroke-width='0.3' stroke='red' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_bogen 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca8194 2 svg_bogen arg fehler\n",
                    .status = 1}}},

    {.name = "svg_kreis",
     .kurz = "ein Kreis",
     .formen = "svg_kreis(X, Y, R, OPTION, ...)\n"
               "svg_kreis(M, R, OPTION, ...)\n"
               "svg_kreis(K, OPTION, ...)\n"
               "svg_kreis K",
     .operanden = "X, Y, R: Mittelpunkt und Radius (R ab 0), Zahlen; M: ein FVECTOR aus genau "
                  "zwei, der Mittelpunkt, dann R; K: ein FVECTOR aus genau drei, X, Y und R\n"
                  "OPTION: \"sd=B\", \"sf=FARBE\", \"ff=FARBE\" wie bei svg_rechteck",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt <circle cx cy r stroke-width stroke fill>",
     .meldungen = "\"svg_kreis larg fehler\"  mit linkem Operanden oder ohne Operanden\n"
                  "\"svg_punkt fehler\"  der Operand ist keine Liste und keine Variable mit "
                  "FVECTOR, oder es sind nicht drei Zahlen\n"
                  "\"svg_kreis fehler\"  der FVECTOR der Variablen hat nicht drei Elemente\n"
                  "\"svg_kreis arg fehler\"  eine vierte Zahl, R unter 0, eine nicht endliche "
                  "Zahl in K, auf M folgt keine Zahl\n"
                  "\"svg_punkt arg fehler\"  ein Element anderer Art (auch ein M mit einer nicht "
                  "endlichen Zahl, eine Option, die svg_kreis nicht nimmt)\n"
                  "\"svg_kreis fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_kreis(0, 0, 5);
m Fvector (1, 2); svg_kreis(m, 3, "sd=1", "sf=red", "ff=#ff0");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<circle cx='10.0' cy='10.0' r='5.0'\n"
                               "  stroke-width='0.3' stroke='black' fill='none' />\n"
                               "<circle cx='11.0' cy='8.0' r='3.0'\n"
                               "  stroke-width='1.0' stroke='red' fill='#ff0' />\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_kreis(1, 2);)",
                    .ausgabe = "",
                    .meldung = "src/reca8129 svg_punkt fehler\n",
                    .status = 1}}},

    {.name = "svg_kurve",
     .kurz = "eine Kurve (FX(t), FY(t)) aus zwei Funktionen des Programms",
     .formen = "svg_kurve(FX, FY, T0, T1, OPTION, ...)",
     .operanden = "FX, FY: Namen von Funktionen des Programms mit einem Parameter, ohne "
                  "Klammern\n"
                  "T0, T1: Zahlen, der Bereich von t\n"
                  "OPTION: \"zp=N\" (sonst 100): t geht in N + 1 gleichen Schritten von T0 nach "
                  "T1, das gibt N + 2 Punkte; \"zoom=F\" (sonst 1): die Werte mal F; \"sd=B\", "
                  "\"sf=FARBE\" wie bei svg_strecke; zusammen hoechstens vier",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt eine offene Linie <polyline ... points='x,y "
                 "...'/> durch die Punkte (FX(t) * F, FY(t) * F), umgerechnet wie jeder Punkt",
     .meldungen = "\"operanden fehler bei svg_kurve\"  mit linkem Operanden\n"
                  "\"svg_kurve arg fehler\"  keine Liste aus vier bis acht Elementen, ein "
                  "Element anderer Art\n"
                  "\"Kurve fehler\"  FX oder FY ist kein Name einer Funktion\n"
                  "\"svg_kurve arg_anz fehler\"  eine dritte Zahl\n"
                  "\"svg_kurve arg fehler N\"  nicht zwei Zahlen, sondern N\n"
                  "\"svg_kurve: Funktion liefert keine Zahl, sondern typ N\"\n"
                  "\"svg_kurve fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .hinweis = "FX und FY bekommen t als FZAHL. Alle Punkte werden berechnet, bevor die Linie "
                "in die Zeichnung kommt; eine Funktion darf selbst zeichnen. Mit N unter 0 gibt "
                "es nur den Punkt bei T0.",
     .beispiele = {{.programm = R"(function fx(t) { return t; }
function fy(t) { return t * t; }
svg_open(20, 20, 10, 10, "pixel=1");
svg_kurve(fx, fy, 0 - 2, 2, "zp=3");
svg_kurve(fx, fy, 0, 1, "zp=0", "zoom=5", "sf=red");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<polyline fill='none'\n"
                               "  stroke-width='0.3' stroke='black'\n"
                               "  points='8.0,6.0 9.0,9.0 10.0,10.0 11.0,9.0 12.0,6.0 '/>\n"
                               "<polyline fill='none'\n"
                               "  stroke-width='0.3' stroke='red'\n"
                               "  points='10.0,10.0 15.0,5.0 '/>\n"
                               "</svg>\n"},
                   {.programm = R"(function fx(t) { return t; }
svg_open; svg_kurve(fx, 1, 0, 1);)",
                    .ausgabe = "",
                    .meldung = "src/reca8214 Kurve fehler\n",
                    .status = 1}}},

    {.name = "svg_fieber",
     .kurz = "eine Fieberkurve: ein Punkt fuer jeden Wert eines FVECTORs",
     .formen = "svg_fieber V\n"
               "svg_fieber(V, OPTION, ...)",
     .operanden = "V: ein FVECTOR; als Operand allein eine Variable\n"
                  "OPTION: \"dehnen_x=F\" und \"dehnen_y=F\" (sonst 1), \"offset_x=D\" und "
                  "\"offset_y=D\" (sonst 0); \"sd=B\", \"sf=FARBE\" wie bei svg_strecke",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt eine offene Linie <polyline ... points='x,y "
                 "...'/> durch die Punkte (offset_x + J * dehnen_x, V[J] * dehnen_y + offset_y), "
                 "J ab 0",
     .meldungen = "\"operanden fehler bei svg_fieber\"  mit linkem Operanden\n"
                  "\"svg_fieber arg fehler\"  ohne Operanden, oder einer, der weder eine "
                  "Variable noch eine Liste ist; ein Element anderer Art nach V\n"
                  "\"fieber fehler\"  V ist kein FVECTOR\n"
                  "\"svg_fieber fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .beispiele = {{.programm = R"(v Fvector (1, 4, 2); svg_open(20, 20, 10, 10, "pixel=1");
svg_fieber v; svg_fieber(v, "dehnen_x=2", "offset_y=-5");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<polyline fill='none'\n"
                               "  stroke-width='0.3' stroke='black'\n"
                               "  points='10.0,9.0 11.0,6.0 12.0,8.0 '/>\n"
                               "<polyline fill='none'\n"
                               "  stroke-width='0.3' stroke='black'\n"
                               "  points='10.0,14.0 12.0,11.0 14.0,13.0 '/>\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; v Ivector 2; svg_fieber v;)",
                    .ausgabe = "",
                    .meldung = "src/reca8237 fieber fehler\n",
                    .status = 1}}},

    {.name = "svg_text",
     .kurz = "ein Text in der Zeichnung",
     .formen = "svg_text(X, Y, INHALT, STIL)\n"
               "svg_text(P, INHALT, STIL)\n"
               "svg_text(INHALT, STIL)",
     .operanden = "X, Y: zwei Zahlen, oder P: ein FVECTOR (seine ersten zwei), der Anfang der "
                  "Grundlinie; ohne: 0, 0\n"
                  "INHALT: ein Text\n"
                  "STIL: ein Text fuer style='...' (sonst leer); fehlt er, braucht die Liste "
                  "den Ort, denn sie hat mindestens zwei Elemente",
     .ergebnis = "IZAHL 0; die Zeichnung bekommt <text x y style>INHALT</text>",
     .meldungen = "\"operanden fehler bei svg_text\"  mit linkem Operanden, ohne Operanden, "
                  "oder keine Liste aus mindestens zwei Elementen\n"
                  "\"svg_text arg fehler\"  der Ort nach INHALT oder zweimal, ein dritter Text, "
                  "auf X folgt keine Zahl, ein Element anderer Art, kein INHALT\n"
                  "\"svg_text fehler: keine Zeichnung offen (zuerst svg_open)\"",
     .hinweis = "INHALT und STIL stehen da, wie sie sind: ein < oder & im Text wird nicht "
                "umgeschrieben, fuer gueltiges SVG also &lt; und &amp; schreiben.",
     .beispiele = {{.programm = R"(svg_open(20, 20, 10, 10, "pixel=1"); svg_text(1, 2, "a &lt; b");
p Fvector (0, 5); svg_text(p, "Titel", "font-size:3px");
svg_close "b.svg";
$ = ersetze(getfile "b.svg", " (xmlns|stroke-width|points)=",
    "\n  \\1=");)",
                    .ausgabe = "<svg width='20.0' height='20.0'\n"
                               "  xmlns='http://www.w3.org/2000/svg'>\n"
                               "<text x='11.0' y='8.0' style=''>a &lt; b</text>\n"
                               "<text x='10.0' y='5.0' style='font-size:3px'>Titel</text>\n"
                               "</svg>\n"},
                   {.programm = R"(svg_open; svg_text("a", 1);)",
                    .ausgabe = "",
                    .meldung = "src/reca8245 svg_text arg fehler\n",
                    .status = 1}}},
};

}  // namespace

// The span is built from the array by implicit conversion, and its size is deduced from the array,
// so a new entry in kSvgEintraege shows up here with no other change. The array is a constexpr
// object at namespace scope with static storage, so the returned span stays valid for the whole
// program and gives callers read-only access. It lists the entries in the order they are written
// above, from svg_open through svg_text.
std::span<const Eintrag> referenz_svg() { return kSvgEintraege; }

}  // namespace zebo
