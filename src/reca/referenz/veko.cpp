// The reference entries of the builtins of reca/builtins/veko.cpp: pedigrees and their exact
// kinship coefficients.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Holds the four reference entries (Veko, veko, vkinit and vkname) as compile-time data. Each
// entry gives forms, operands, result and messages, and its examples pair a program with its
// expected output, message text and status. In the first veko example, m3 and m4 both have the
// parents m1 and m2, so they give 1/2. For m3 with m5, the result is the mean of veko(m3, m3) = 1
// and veko(m3, m4) = 1/2, which is 3/4. An unknown name such as "x" gives -1/1.
constexpr Eintrag kVekoEintraege[] = {
    {.name = "Veko",
     .kurz = "liest einen Stammbaum in eine Variable, fuer veko und vkname",
     .formen = "V Veko DATEI",
     .operanden = "V: eine Variable; sie haelt danach die Tabelle des Stammbaums (typeof nennt "
                  "sie ELSE)\n"
                  "DATEI: ein Text, der Name der Stammbaumdatei: je Zeile ein Glied, NAME TAB "
                  "VATER TAB MUTTER; fehlende Felder sind leer, weitere Felder zaehlen nicht, "
                  "ein CR vor dem Zeilenende faellt weg",
     .ergebnis = "IZAHL: die Zahl der Glieder (Zeilen, auch leere); Glied i ist die Zeile i, ab "
                 "0",
     .meldungen = "\"operanden fehlen bei agetfile\"  V oder DATEI fehlt, V ist keine Variable, "
                  "oder DATEI ist kein Text\n"
                  "\"fehler beim veko init\"  nach einer der Meldungen:\n"
                  "  \"veko: stammbaum DATEI nicht lesbar: GRUND\"\n"
                  "  \"veko: stammbaum mit zyklus: NAME ist sein eigener vorfahr\"\n"
                  "  \"veko: stammbaum DATEI hat zu viele zeilen\"",
     .hinweis = "Vater und Mutter sind die letzte Zeile ihres Namens; ein Name, der auf keiner "
                "Zeile steht, und der leere Name sind kein Elternteil. Ein Glied ohne Vater in der "
                "Tabelle ist ein Gruender, auch wenn seine Mutter darin steht. Ein zweites Veko "
                "gibt V eine neue Tabelle; andere Variablen behalten die alte (vkinit aendert sie "
                "fuer alle).",
     .beispiele = {{.programm = R"("m1\nm2\nm3\tm1\tm2\nm4\tm1\tm2\nm5\tm3\tm4\n" putfile "st.txt";
n = t Veko "st.txt"; $ = n, " ", t vkname 4, "\n";)",
                    .ausgabe = "5 m5\n"},
                   {.programm = R"(Veko "st.txt";)",
                    .ausgabe = "",
                    .meldung = "src/reca6211 operanden fehlen bei agetfile \n",
                    .status = 1}}},

    {.name = "veko",
     .kurz = "der Verwandtschaftskoeffizient zweier Glieder eines Stammbaums, exakt",
     .formen = "V veko(A, B)\n"
               "V veko L",
     .operanden = "V: eine Variable mit einem Stammbaum aus Veko\n"
                  "A, B: je eine ganze Zahl (das Glied, ab 0) oder ein Text (der Name; er meint "
                  "die erste Zeile dieses Namens)\n"
                  "L: eine Variable mit einer Liste (A, B)",
     .ergebnis = "RZAHL: 1/1 fuer ein Glied mit sich selbst, 0/1 fuer zwei Gruender, sonst das "
                 "Mittel der Koeffizienten des einen mit Vater und Mutter des anderen: Eltern und "
                 "Kind sowie Vollgeschwister 1/2, Grosseltern und Enkel 1/4. Ein Elternteil, der "
                 "fehlt, traegt nichts bei. -1/1, wenn A oder B kein Glied ist (ein unbekannter "
                 "Name, eine Zahl ausserhalb).",
     .meldungen = "\"veko fehler !!!\"  V haelt keinen Stammbaum, die Liste fehlt oder hat "
                  "nicht zwei Elemente, ein Element laesst sich nicht berechnen oder ist weder "
                  "ganze Zahl noch Text\n"
                  "\"UEBERLAUF BEI VEKO A , B\"  der genaue Bruch passt nicht in 64 Bit (ein "
                  "Nenner ueber 2^62): das Ergebnis ist der naechste Bruch mit einem Nenner "
                  "bis 2^63-1, und das Programm laeuft weiter",
     .hinweis = "Eine Abfrage geht von beiden Gliedern zugleich nach oben und endet, wo ihre "
                "Linien sich treffen: Eltern, Geschwister und Vettern kosten in einer Kette "
                "oder einem Baum jeder Tiefe wenige Schritte. Wo sich viele Linien kreuzen, "
                "kostet sie bis zur Zahl der Vorfahren beider; was einmal berechnet ist, "
                "bleibt fuer die naechsten Abfragen.",
     .beispiele = {{.programm = R"("m1\nm2\nm3\tm1\tm2\nm4\tm1\tm2\nm5\tm3\tm4\n" putfile "st.txt";
t Veko "st.txt";
$ = t veko("m3", "m4"), " ", t veko("m1", "m3"), " ",
    t veko(0, 1), " ", t veko(4, 4), " ", t veko("m3", "m5"),
    " ", t veko("x", "m1"), "\n";)",
                    .ausgabe = "1/2 1/2 0/1 1/1 3/4 -1/1\n"},
                   {.programm = R"(t = "g0\n";
for (i = 1; i <= 63; i++)
    t = t + "g" + printf i + "\tg" + printf (i - 1) + "\n";
t putfile "kette.txt"; s Veko "kette.txt";
$ = s veko("g0", "g62"), "\n", s veko("g0", "g63"), "\n";)",
                    .ausgabe = "1/4611686018427387904\n1/9223372036854775807\n",
                    .meldung = "src/reca6226 UEBERLAUF BEI VEKO 0 , 63\n"}}},

    {.name = "vkinit",
     .kurz = "liest einen neuen Stammbaum in eine Tabelle aus Veko",
     .formen = "V vkinit DATEI",
     .operanden = "V: eine Variable mit einem Stammbaum aus Veko\n"
                  "DATEI: ein Text, eine Stammbaumdatei wie bei Veko",
     .ergebnis = "IZAHL: die Zahl der Glieder. Die Tabelle selbst wird ersetzt: jede Variable, "
                 "die sie haelt, sieht den neuen Stammbaum.",
     .meldungen = "\"operanden fehler bei vkinit\"  V haelt keinen Stammbaum, oder DATEI fehlt "
                  "oder ist kein Text\n"
                  "\"fehler beim veko init\"  nach der Meldung des Lesens, wie bei Veko",
     .beispiele = {{.programm = R"("a\nb\tc\tc\nc\n" putfile "s1"; "x\ny\n" putfile "s2";
t Veko "s1"; u = t; $ = t vkinit "s2", " ", u vkname 0, " ";
w = t; t Veko "s1"; $ = w vkname 0, " ", t vkname 0, "\n";)",
                    .ausgabe = "2 x x a\n"}}},

    {.name = "vkname",
     .kurz = "der Name eines Glieds eines Stammbaums",
     .formen = "V vkname I",
     .operanden = "V: eine Variable mit einem Stammbaum aus Veko\n"
                  "I: eine ganze Zahl, das Glied (ab 0)",
     .ergebnis = "TEXT: der Name auf Zeile I; der leere Text fuer ein I ausserhalb",
     .meldungen = "\"operanden fehler bei vkname\"  V haelt keinen Stammbaum, oder I fehlt\n"
                  "\"operanden fehlen bei vkname\"  I ist keine ganze Zahl",
     .beispiele = {{.programm = R"("a\nb\n" putfile "s"; t Veko "s";
$ = t vkname 1, "|", t vkname 2, "|", t vkname (0 - 1), "|\n";)",
                    .ausgabe = "b|||\n"},
                   {.programm = R"("a\n" putfile "s"; t Veko "s"; $ = t vkname "a";)",
                    .ausgabe = "",
                    .meldung = "src/reca6241 operanden fehlen bei vkname \n",
                    .status = 1}}},
};

}  // namespace

// Returns a view of the static array of four entries; the span stays valid for the whole run. In
// the chain example, g62 lies 62 generations below g0, so the exact value is 1/2^62 =
// 1/4611686018427387904. For g63, 2^63 does not fit, so the entry expects 1/9223372036854775807
// together with the overflow message, and the program keeps running.
std::span<const Eintrag> referenz_veko() { return kVekoEintraege; }

}  // namespace zebo
