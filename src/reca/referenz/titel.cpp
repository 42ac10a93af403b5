// The reference entries of the builtins of reca/builtins/titel.cpp: title records gathered
// from the input, and the keyed line store.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The titel example's numbers follow from the bytes. The first record with its blank line is
// 8+8+7+1 = 24 bytes, so POS is 24 and n is 3. The second record ends at 40, and ZNR there is 1
// because titel's lines are not counted. The nl example works the same way: "Apfel\nrot\n\n" is 11
// bytes, so Birne starts at 11 and the second Apfel at 23. The index lines are sorted by key, so
// both apfel lines come before birne. The third nl "" finds nothing, giving 0 and an empty TA.
constexpr Eintrag kTitelEintraege[] = {
    {.name = "titel",
     .kurz = "sammelt die Titelaufnahme ab der Zeile & in einen SVECTOR",
     .formen = "titel V",
     .operanden = "V: eine Variable mit SVECTOR (etwa aus prolog V Svector 0;)",
     .ergebnis = "IZAHL: die Zahl der Zeilen der Aufnahme. V[0] ist die Zeile &, dann folgen "
                 "die naechsten Zeilen der Eingabe bis vor die naechste leere Zeile oder bis zum "
                 "Ende, jede mit \"\\n\" (ein CR davor faellt weg).",
     .meldungen = "\"operanden fehlen bei titel\"  V fehlt, ist keine Variable oder haelt keinen "
                  "SVECTOR, oder ein linker Operand steht da\n"
                  "\"lesefehler eingabe: GRUND\"  die Eingabe laesst sich nicht lesen",
     .hinweis = "Eine Titelaufnahme ist eine Folge von Zeilen, die eine leere Zeile beschliesst. "
                "titel liest die Zeilen der Aufnahme und die leere Zeile aus der Eingabe: das "
                "Programm laeuft danach mit der ersten Zeile der naechsten Aufnahme weiter. & ist "
                "danach leer, POS die Stelle hinter der leeren Zeile; ZNR zaehlt die gelesenen "
                "Zeilen nicht mit. Eine zweite leere Zeile in Folge beginnt eine Aufnahme, deren "
                "erste Zeile leer ist.",
     .beispiele = {{.programm = R"(prolog v Svector 0;
n = titel v;
$ = ZNR, " ", POS, " ", n, ": ", v[0], v[n - 1], "[", &, "]\n";)",
                    .eingabe = "Titel A\nAutor A\nJahr A\n\nTitel B\nAutor B\n",
                    .ausgabe = "0 24 3: Titel A\nJahr A\n[]\n1 40 2: Titel B\nAutor B\n[]\n"},
                   {.programm = R"(v = 1; titel v;)",
                    .eingabe = "a\n",
                    .ausgabe = "",
                    .meldung = "src/reca6331 operanden fehlen bei titel \n",
                    .status = 1}}},

    {.name = "nldat",
     .kurz = "oeffnet Titelaufnahmen zum Nachladen ueber eine Indexdatei",
     .formen = "S = DATEI nldat INDEX",
     .operanden = "DATEI: ein Text, die Datei der Titelaufnahmen (Aufnahmen, die je eine leere "
                  "Zeile beschliesst)\n"
                  "INDEX: ein Text, die Indexdatei: je Zeile am Anfang die Stelle einer Aufnahme "
                  "in DATEI (ihr erstes Byte, ab 0), dann beliebiges bis zum ersten TAB, dann "
                  "der Schluessel bis zum Zeilenende (ein CR gehoert dazu). Die Zeilen sind nach "
                  "dem Schluessel sortiert, Byte fuer Byte; Zeilen mit gleichem Schluessel "
                  "stehen nebeneinander in der Reihenfolge, in der nl sie liefert.",
     .ergebnis = "ein Objekt fuer nl (typeof nennt es ELSE): in eine Variable S legen. Der "
                 "INDEX wird hier ganz gelesen, aus DATEI liest nl bei jeder Suche.",
     .meldungen = "\"operanden fehlen bei nldat_init\"  DATEI oder INDEX fehlt oder ist kein "
                  "Text\n"
                  "\"open fehler\"  nach einer der Meldungen (src/nl):\n"
                  "  \"open fehler .DATEI.\"  DATEI laesst sich nicht oeffnen\n"
                  "  \"INDEXopen fehler\"  INDEX laesst sich nicht oeffnen\n"
                  "  \"INDEXlesefehler\"  INDEX laesst sich nicht lesen\n"
                  "  \"INDEX Restlicher Hauptspeicher langt nicht fuer ganze Datei N (Andere "
                  "Anwendungen bitte schliessen)\"  INDEX passt nicht in das Speicherbudget",
     .hinweis = "Zeilen ohne TAB und Text hinter dem letzten Zeilenende des INDEX zaehlen "
                "nicht. Nl oeffnet dasselbe mit einer Liste.",
     .beispiele = {{.programm = R"("Apfel\nrot\n\n" putfile "ta.txt";
"0\tapfel\n" putfile "ta.idx";
s = "ta.txt" nldat "ta.idx"; $ = s nl "apfel", " ", TA;)",
                    .ausgabe = "1 Apfel\nrot\n\n"},
                   {.programm = R"(s = "ta.txt" nldat "ta.idx";)",
                    .ausgabe = "",
                    .meldung = "src/nl101open fehler .ta.txt.\n"
                               "src/reca6305open fehler\n",
                    .status = 1}}},

    {.name = "Nl",
     .kurz = "oeffnet Titelaufnahmen mit Indexdatei, wie nldat, mit einer Liste",
     .formen = "S = Nl(\"DATEI\", \"INDEX\")\n"
               "S = Nl L",
     .operanden = "DATEI, INDEX: wie bei nldat; gemeint sind Texte im Programm. Ein Element, "
                  "das eine Variable ist, gilt als der leere Pfad; ein Funktionsaufruf gibt "
                  "seinen Text, ein anderer Wert den leeren Pfad.\n"
                  "L: eine Variable mit einer Liste (\"DATEI\", \"INDEX\")",
     .ergebnis = "ein Objekt fuer nl, wie bei nldat",
     .meldungen = "\"operanden fehlen bei nldat_init\"  die Liste fehlt, hat nicht zwei "
                  "Elemente, oder ein linker Operand steht da\n"
                  "eine Meldung ohne Text, nur die Stelle  ein Element ist ein Ausdruck mit "
                  "einem Operator\n"
                  "\"open fehler\"  nach der Meldung von src/nl, wie bei nldat",
     .beispiele = {{.programm = R"("Birne\ngelb\n\n" putfile "ta.txt";
"0\tbirne\n" putfile "ta.idx";
s = Nl("ta.txt", "ta.idx"); $ = s nl "birne", " ", TA;)",
                    .ausgabe = "1 Birne\ngelb\n\n"},
                   {.programm = R"("" putfile "ta.txt"; "" putfile "ta.idx";
d = "ta.txt"; s = Nl(d, "ta.idx");)",
                    .ausgabe = "",
                    .meldung = "src/nl101open fehler ..\n"
                               "src/reca6316open fehler\n",
                    .status = 1}}},

    {.name = "nl",
     .kurz = "laedt die Titelaufnahme eines Schluessels nach TA",
     .formen = "S nl SCHLUESSEL\n"
               "S nl \"\"",
     .operanden = "S: ein Objekt aus nldat oder Nl\n"
                  "SCHLUESSEL: ein Text; der leere Text verlangt die naechste Aufnahme mit dem "
                  "Schluessel der letzten Suche",
     .ergebnis = "BOOL: 1, wenn es die Aufnahme gibt. TA ist dann ihr Text: ihre Zeilen, jede "
                 "mit \"\\n\", und das \"\\n\" der leeren Zeile, die sie beschliesst (auch am "
                 "Ende der Datei). Sonst 0, und "
                 "TA ist leer (auch vor der ersten Suche mit Schluessel).",
     .meldungen = "\"nachladen benoetigt zwei operanden !!!\"  S oder SCHLUESSEL fehlt\n"
                  "\"Operanden fehler bei nachladen\"  S ist kein solches Objekt, SCHLUESSEL "
                  "kein Text, oder rechts steht eine Liste aus zwei Elementen\n"
                  "\"nachladen benoetigt arglist rechts operanden !!!\"  rechts steht eine "
                  "andere Liste\n"
                  "\"lesefehler bei nachladen\"  DATEI laesst sich nicht lesen",
     .hinweis = "Die Suche ist binaer ueber die sortierten Schluessel des INDEX; die erste "
                "Zeile mit dem Schluessel gibt die erste Aufnahme. Was nl zuletzt lieferte, "
                "merkt sich S von Zeile zu Zeile.",
     .beispiele = {{.programm = R"("Apfel\nrot\n\nBirne\ngelb\n\nApfel\ngruen\n" putfile "t";
"0\tapfel\n23\tapfel\n11\tbirne\n" putfile "t.idx";
s = "t" nldat "t.idx";
$ = s nl "apfel", " ", TA, s nl "", " ", TA, s nl "", " [", TA,
    "] ", s nl "kiwi", "\n";)",
                    .ausgabe = "1 Apfel\nrot\n\n1 Apfel\ngruen\n\n0 [] 0\n"},
                   {.programm = R"("" putfile "t"; "" putfile "t.idx";
s = Nl("t", "t.idx"); s nl 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca6325 Operanden fehler bei nachladen \n",
                    .status = 1}}},
};

}  // namespace

// Returns a view of the whole table, sized from the array, valid for the whole run.
std::span<const Eintrag> referenz_titel() { return kTitelEintraege; }

}  // namespace zebo
