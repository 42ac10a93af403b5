// The reference entries of the builtins of reca/builtins/datei.cpp: files, the environment,
// processes and directories.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// There are ten entries, one per builtin, printed in this order. getfile also sets auch, which
// eintrag_text prints as a Namen line "getfile getta". The agetfile example traces its line rules:
// the file "eins\r\nzwei\n\ndrei" gives four elements, "eins\n", "zwei\n", "\n" and "drei\n". The
// CR is dropped and the last line gets its "\n", so len v is 4 and putfile writes 5+5+1+5 = 16
// bytes. In the read example, sub holds ., .. and x.txt, so the loop counts 3. t then keeps the
// last path, whose first four characters are "sub/". In the Rdir example, the three folders are .,
// .. and sub.
constexpr Eintrag kDateiEintraege[] = {
    {.name = "putfile",
     .kurz = "schreibt einen Text oder einen SVECTOR in eine Datei",
     .formen = "A putfile PFAD",
     .operanden = "A: ein Text, eine Variable mit Text oder SVECTOR, oder ein Ausdruck mit einem "
                  "Operator, der einen Text ergibt (t[1], (a + b)); kein Funktionsaufruf, keine "
                  "Zahl\n"
                  "PFAD: ein Text, der Name der Datei",
     .ergebnis = "IZAHL 0; die Datei ist neu angelegt oder geleert und enthaelt genau den Text, "
                 "bei einem SVECTOR seine Elemente nacheinander ohne Trenner",
     .meldungen = "\"operanden fehlen bei iarray\"  A oder PFAD fehlt\n"
                  "\"operanden fehlen bei putfile1\"  PFAD ist kein Text, oder der Ausdruck A "
                  "ergibt keinen Text\n"
                  "\"openfehler bei putfile\"  die Datei laesst sich nicht anlegen\n"
                  "\"operanden fehlen bei putfile\"  A ist eine Variable ohne Text oder SVECTOR, "
                  "eine Zahl oder ein Funktionsaufruf\n"
                  "\"schreibfehler bei putfile PFAD: GRUND\"  etwa bei voller Platte",
     .hinweis = "Die Datei wird geoeffnet und geleert, bevor A geprueft wird: scheitert A, ist "
                "sie danach leer. Ein eingebauter Name bindet staerker als +: \"a\" + \"b\" "
                "putfile P schreibt nur \"b\"; (\"a\" + \"b\") putfile P beide. Ein SVECTOR aus "
                "agetfile gibt die Datei wieder, jede Zeile mit einem \"\\n\" am Ende.",
     .beispiele = {{.programm = R"("eins\n" putfile "a.txt"; v Svector ("x\n", "y\n");
v putfile "b.txt"; $ = getfile "a.txt", getfile "b.txt";
t = "ab"; $ = t putfile "c.txt", getfile "c.txt", "\n";)",
                    .ausgabe = "eins\nx\ny\n0ab\n"},
                   {.programm = R"("a" putfile "fehlt/a.txt";)",
                    .ausgabe = "",
                    .meldung = "src/reca6004 openfehler bei putfile \n",
                    .status = 1}}},

    {.name = "getfile",
     .auch = "getta",
     .kurz = "liest eine ganze Datei als Text",
     .formen = "getfile PFAD\n"
               "V getfile PFAD\n"
               "getta PFAD",
     .operanden = "PFAD: ein Text, der Name der Datei\n"
                  "V: eine Variable; sie wird ein Text mit dem Inhalt der Datei",
     .ergebnis = "ohne V der TEXT: alle Bytes der Datei, wie sie sind (auch CR und NUL). Mit V "
                 "kein Wert (typeof gibt NONE): V getfile PFAD steht als eigene Anweisung.",
     .meldungen = "\"operanden fehlen bei iarray\"  PFAD fehlt\n"
                  "\"operanden fehlen bei getfile1\"  PFAD ist kein Text\n"
                  "\"operanden fehlen bei getfile2\"  V ist keine Variable\n"
                  "\"lesefehler bei getfile PFAD: GRUND\"  die offene Datei laesst sich nicht "
                  "lesen",
     .hinweis = "Eine Datei, die es nicht gibt oder die sich nicht oeffnen laesst, und ein "
                "Ordner ergeben den leeren Text ohne Meldung. getta ist derselbe eingebaute Name. "
                "Eine Datei, die nicht in das Speicherbudget passt, beendet den Lauf mit dessen "
                "Meldung (ZEBO_MEM).",
     .beispiele = {{.programm = R"("eins\nzwei\n" putfile "a.txt"; t = getfile "a.txt";
$ = len t, " ", typeof (x getfile "a.txt"), " ", len x, " ",
    len getfile "fehlt.txt", " ", getta "a.txt";)",
                    .ausgabe = "10 NONE 10 0 eins\nzwei\n"}}},

    {.name = "agetfile",
     .kurz = "liest eine Datei Zeile fuer Zeile in einen SVECTOR",
     .formen = "V agetfile PFAD",
     .operanden = "V: eine Variable; sie wird ein SVECTOR (einer, den sie schon haelt, wird "
                  "wiederverwendet, und jede Variable mit ihm sieht die neuen Zeilen)\n"
                  "PFAD: ein Text, der Name der Datei",
     .ergebnis = "IZAHL 0; V hat ein Element je Zeile, jedes mit genau einem \"\\n\" am Ende: ein "
                 "CR davor faellt weg, und die letzte Zeile bekommt eines, auch ohne Zeilenende "
                 "in der Datei. Eine leere Datei gibt einen leeren SVECTOR.",
     .meldungen = "\"operanden fehlen bei agetfile\"  V oder PFAD fehlt, PFAD ist kein Text, "
                  "oder V ist keine Variable\n"
                  "\"openfehler bei agetfile\"  die Datei laesst sich nicht oeffnen\n"
                  "\"lesefehler bei agetfile PFAD: GRUND\"\n"
                  "\"zeile passt nicht in das Speicherbudget von ...\"  eine Zeile ist zu lang "
                  "(ZEBO_MEM)",
     .hinweis = "Scheitert das Lesen, bleibt V, wie es war.",
     .beispiele = {{.programm = R"(n = v agetfile "a.txt";
$ = n, " ", len v, " [", v[0], v[3], "] ";
v putfile "b.txt"; $ = len getfile "b.txt", "\n";)",
                    .datei = "a.txt",
                    .datei_inhalt = "eins\r\nzwei\n\ndrei",
                    .ausgabe = "0 4 [eins\ndrei\n] 16\n"},
                   {.programm = R"(v agetfile "fehlt.txt";)",
                    .ausgabe = "",
                    .meldung = "src/reca6024 openfehler bei agetfile \n",
                    .status = 1}}},

    {.name = "getenv",
     .kurz = "der Wert einer Umgebungsvariablen",
     .formen = "getenv NAME\n"
               "V getenv NAME",
     .operanden = "NAME: ein Text, der Name der Umgebungsvariablen\n"
                  "V: eine Variable; sie wird ein Text mit dem Wert",
     .ergebnis = "ohne V der TEXT des Werts, mit V die IZAHL 0; eine Umgebungsvariable, die "
                 "nicht gesetzt ist, gibt den leeren Text",
     .meldungen = "\"getenv benoetigt 1 rechtes textargument !!!\"  NAME fehlt\n"
                  "\"getenv rechtsarg muss text sein\"  NAME ist kein Text, oder V ist keine "
                  "Variable",
     .beispiele = {{.programm = R"(putenv "GRUSS=hallo"; $ = getenv "GRUSS", " ";
r = v getenv "GRUSS"; $ = r, " ", v, " "; putenv "GRUSS=";
$ = "[", getenv "GRUSS", "]\n";)",
                    .ausgabe = "hallo 0 hallo []\n"}}},

    {.name = "putenv",
     .kurz = "setzt oder loescht eine Umgebungsvariable",
     .formen = "putenv \"NAME=WERT\"\n"
               "putenv \"NAME=\"",
     .operanden = "ein Text NAME=WERT: setzt NAME auf WERT; NAME= mit leerem WERT loescht NAME",
     .ergebnis = "IZAHL 0. Ein Text ohne = oder mit leerem NAME aendert nichts, ohne Meldung.",
     .meldungen = "\"putenv benoetigt 1 rechtes textargument !!!\"  der Text fehlt, oder ein "
                  "linker Operand steht da\n"
                  "\"putenv fehler\"  der Operand ist kein Text",
     .hinweis = "Die Aenderung gilt fuer den Rest des Laufs: fuer getenv und fuer die Befehle, "
                "die system startet. Ein NUL-Byte beendet den Text.",
     .beispiele = {{.programm = R"(putenv "FARBE=rot"; system "echo $FARBE"; putenv "FARBE=";
$ = "[", getenv "FARBE", "] ", putenv "ohne Gleichheit", "\n";)",
                    .ausgabe = "rot\n[] 0\n"}}},

    {.name = "Rdir",
     .kurz = "oeffnet einen Ordner, um ihn mit read Eintrag fuer Eintrag zu lesen",
     .formen = "D = Rdir PFAD",
     .operanden = "PFAD: ein Text, der Name des Ordners; ohne / am Ende wird eines angehaengt",
     .ergebnis = "ein Ordner-Objekt (typeof nennt es ELSE): in eine Variable D legen und an "
                 "read geben",
     .meldungen = "\"operanden fehler bei rdir\"  mit linkem Operanden\n"
                  "\"Rdir init1 fehler\"  PFAD fehlt oder ist kein Text\n"
                  "\"Rdir init2 fehler\"  der Ordner laesst sich nicht oeffnen (auch der leere "
                  "PFAD)",
     .hinweis = "Der Ordner bleibt offen, bis delete D ihn schliesst (auch fuer jede Kopie von "
                "D) oder das Programm endet.",
     .beispiele = {{.programm = R"("x" putfile "a.txt"; "y" putfile "b.txt"; system "mkdir sub";
d = Rdir "."; t = Textptr; dateien = 0; ordner = 0;
for (n = read(d, t); n > 0; n = read(d, t))
    if (n == 1) dateien++; else ordner++;
$ = dateien, " Dateien, ", ordner, " Ordner\n";)",
                    .ausgabe = "2 Dateien, 3 Ordner\n"},
                   {.programm = R"(d = Rdir "fehlt";)",
                    .ausgabe = "",
                    .meldung = "src/reca6063Rdir init2 fehler\n",
                    .status = 1}}},

    {.name = "read",
     .kurz = "liest den naechsten Eintrag eines Ordners",
     .formen = "read(D, T)",
     .operanden = "D: eine Variable mit einem Ordner aus Rdir\n"
                  "T: eine Variable mit einem TEXTPTR (T = Textptr)",
     .ergebnis = "IZAHL: 1 eine Datei, 2 ein Ordner, 3 etwas anderes (auch ein Verweis, der "
                 "ins Leere zeigt); T haelt den Pfad: PFAD/NAME. Am Ende 0, und T behaelt den "
                 "letzten Pfad (leer, wenn keiner gelesen wurde).",
     .meldungen = "\"read fehler1 !!!\"  die Liste fehlt, oder ein linker Operand steht da\n"
                  "\"read fehler2 !!!\"  der Operand ist keine Liste\n"
                  "\"read fehler3 !!!N\"  die Liste hat N Elemente statt 2\n"
                  "\"read fehler4 !!!N\"  D haelt keinen Ordner oder T keinen TEXTPTR (N: der "
                  "Typ des ersten Elements, 13 fuer eine Variable)",
     .hinweis = "Die Eintraege kommen in der Reihenfolge des Dateisystems, . und .. (Typ 2) "
                "eingeschlossen. Ein Verweis wird verfolgt: er zaehlt als das, worauf er zeigt. "
                "Die Zuweisung n = read(D, T) hat den Wert 0; die Schleife prueft n danach.",
     .beispiele = {{.programm = R"(system "mkdir sub"; "x" putfile "sub/x.txt";
d = Rdir "sub"; t = Textptr; n = 0;
for (; read(d, t) > 0;) n++;
$ = n, " Eintraege, dann ", read(d, t), " ", t substr(0, 4),
    "\n";)",
                    .ausgabe = "3 Eintraege, dann 0 sub/\n"}}},

    {.name = "delete",
     .kurz = "gibt den Wert einer Variablen frei",
     .formen = "delete V",
     .operanden = "V: eine Variable mit beliebigem Wert",
     .ergebnis = "IZAHL 0; V hat keinen Wert mehr (NONE) und kann einen neuen Vektor oder Wert "
                 "jeder Art annehmen",
     .meldungen = "\"operanden fehlen bei delete\"  V fehlt, ist keine Variable, oder ein "
                  "linker Operand steht da",
     .hinweis = "Ein Ordner aus Rdir wird sofort geschlossen, auch fuer die Kopien von V: read "
                "gibt dort 0. Ein Vektor bleibt fuer andere Variablen, die ihn halten, erhalten. "
                "Eine Variable ohne Wert laesst sich nicht lesen, auch nicht mit typeof.",
     .beispiele = {{.programm = R"(v Ivector 3; w = v; $ = delete v, " ", len w, " ";
v Svector ("a", "b"); $ = len v, "\n";)",
                    .ausgabe = "0 3 2\n"}}},

    {.name = "system",
     .kurz = "fuehrt einen Befehl der Shell aus",
     .formen = "system BEFEHL",
     .operanden = "BEFEHL: ein Text, den /bin/sh ausfuehrt (bis zu einem NUL-Byte)",
     .ergebnis = "IZAHL: der Exit-Status des Befehls; 128 plus die Nummer des Signals, wenn ein "
                 "Signal ihn beendet hat; -1, wenn die Shell nicht startet",
     .meldungen = "\"up system benoetigt 1 rechtes textargument !!!\"  BEFEHL fehlt oder ist "
                  "kein Text, oder ein linker Operand steht da\n"
                  "\"schreibfehler ausgabe: GRUND\"  die Ausgabe davor laesst sich nicht "
                  "schreiben",
     .hinweis = "Was das Programm bis dahin ausgegeben hat, wird vorher geschrieben; die "
                "Ausgabe des Befehls geht in dieselbe Standardausgabe und steht danach. Der "
                "Befehl laeuft im aktuellen Ordner und sieht die Umgebung, die putenv setzt.",
     .beispiele = {{.programm = R"($ = "vorher\n"; r = system "echo mitte; exit 3";
$ = r, " ", system "true", " ", system "kill -9 $$", "\n";)",
                    .ausgabe = "vorher\nmitte\n3 0 137\n"}}},

    {.name = "sommer",
     .kurz = "verschiebt die Aenderungszeit aller Dateien unter einem Ordner",
     .formen = "SEKUNDEN sommer ORDNER\n"
               "sommer(ORDNER, SEKUNDEN)",
     .operanden = "ORDNER: ein Text, der Ordner, dessen Baum durchlaufen wird\n"
                  "SEKUNDEN: eine ganze Zahl, die Verschiebung (auch negativ); es zaehlen ihre "
                  "letzten 32 Bit mit Vorzeichen",
     .ergebnis = "IZAHL: wie viele Dateien verschoben wurden. Jede gewoehnliche Datei im Baum "
                 "bekommt ihre Aenderungszeit plus SEKUNDEN; die Zugriffszeit bleibt.",
     .meldungen = "\"sommer rarg fehlt\"  ORDNER fehlt\n"
                  "\"sommer braucht liarg\"  SEKUNDEN ist keine ganze Zahl\n"
                  "\"sommer braucht rearg\"  ORDNER ist kein Text (mit linkem Operanden)\n"
                  "\"sommer arg fehler\"  die Liste ist nicht (Text, ganze Zahl)",
     .hinweis = "Verweise werden nicht verfolgt: sie verschieben nichts und fuehren in keinen "
                "Ordner. Eine Datei mit mehreren Namen im Baum zaehlt einmal. Ordner und "
                "Eintraege, die sich nicht lesen lassen, werden ohne Meldung uebergangen; ein "
                "ORDNER, den es nicht gibt, gibt 0.",
     .beispiele = {{.programm = R"("x" putfile "a.txt";
system "mkdir s; touch -d @1000 a.txt s/b.txt";
$ = sommer(".", 3600), " ", 60 sommer "s", "\n";
system "stat -c %Y a.txt s/b.txt";)",
                    .ausgabe = "2 1\n4600\n4660\n"}}},
};

}  // namespace

// The span views all ten entries of the static constexpr array in declaration order. It never
// dangles and copies nothing, so every call gives the same elements in the same order.
std::span<const Eintrag> referenz_datei() { return kDateiEintraege; }

}  // namespace zebo
