// The reference entries of the builtins of reca/builtins/ausgabe.cpp: files a program writes
// line by line, as awk's print > file.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Each element is one Eintrag given by designated initializers. eintrag_text prints a labelled
// line only for a non-empty text field, and beispiel skips Datei, Eingabe and Meldung when they
// are empty and Status when it is 0, so the schliesse example shows Beispiel, Eingabe and Ausgabe.
// That program runs once per input line. schreibe writes "a\n" and schliesse puts t.txt in place.
// getfile then reads "a\n", the second schliesse finds nothing open and gives -1, and "\n"
// follows. The next line starts the file empty again, so only "b\n" comes next. Raw-string
// programs keep their line breaks and are printed unbroken.
constexpr Eintrag kAusgabeEintraege[] = {
    {.name = "schreibe",
     .kurz = "Werte ans Ende einer Datei schreiben, die der Lauf offen haelt",
     .formen = "schreibe(NAME, W1, W2, ...)",
     .operanden = "NAME: ein Text, der Name der Datei (auch /dev/stdout, /dev/stderr)\n"
                  "W1, W2, ...: Werte wie in $ = W1, W2, ...",
     .ergebnis = "IZAHL 0. Der erste schreibe-Aufruf fuer NAME oeffnet die Datei leer (wie "
                 "die Ausgabe des Laufs); jeder weitere haengt an. Am Ende eines Laufs, der "
                 "gelingt, tritt die Datei an ihren Platz und behaelt Besitzer, Rechte und "
                 "weitere Namen; misslingt der Lauf, bleibt eine vorhandene Datei, wie sie war. "
                 "Beliebig viele Dateien: jenseits der Grenze offener Dateien wird die am "
                 "laengsten nicht beschriebene vorzeitig an ihren Platz gestellt und beim "
                 "naechsten schreibe wieder aufgenommen.",
     .meldungen = "\"operanden fehler bei schreibe\"  kein Wert nach NAME, ein linker Operand, "
                  "oder ein Operand laesst sich nicht berechnen\n"
                  "\"schreibe: der dateiname muss ein text sein\"\n"
                  "\"schreibe: wert K vom typ N laesst sich nicht schreiben\"\n"
                  "\"schreibe: NAME ist die Eingabedatei des Laufs: abgelehnt\"\n"
                  "\"schreibe: NAME laesst sich nicht oeffnen: GRUND\"\n"
                  "\"schreibe: schreibfehler in NAME\"  etwa eine volle Platte\n"
                  "Am Ende: \"schreibe-Datei NAME: GRUND\" (nicht an ihren Platz gekommen) oder "
                  "\"schreibe-Datei NAME bleibt unveraendert (Lauf fehlgeschlagen)\"",
     .hinweis = "awk: print > NAME. Eine Datei je Schluessel: schreibe(f[3] + \".txt\", &). "
                "Vor dem Ende des Laufs (oder schliesse) liest getfile die Datei noch nicht "
                "mit dem Geschriebenen.",
     .beispiele = {{.programm = R"(n = f felder &; schreibe(f[0] + ".txt", f[1], "\n");
epilog { schliesse "obst.txt"; schliesse "kohl.txt";
    $ = getfile "obst.txt", getfile "kohl.txt"; })",
                    .eingabe = "obst apfel\nkohl wirsing\nobst birne\n",
                    .ausgabe = "apfel\nbirne\nwirsing\n"}}},
    {.name = "schliesse",
     .kurz = "eine Datei von schreibe vorzeitig schliessen",
     .formen = "schliesse NAME",
     .operanden = "NAME: ein Text, ein Name, der schreibe gegeben wurde",
     .ergebnis = "IZAHL 0, oder -1, wenn NAME nicht offen war. Die Datei tritt sofort an ihren "
                 "Platz; das naechste schreibe fuer NAME beginnt sie neu (leer).",
     .meldungen = "\"operanden fehler bei schliesse\"\n"
                  "\"schliesse: der dateiname muss ein text sein\"\n"
                  "\"schliesse: NAME: GRUND\"  die Datei kam nicht an ihren Platz",
     .hinweis = "awk: close(NAME).",
     .beispiele = {{.programm = R"(schreibe("t.txt", &); schliesse "t.txt";
$ = getfile "t.txt", schliesse "t.txt", "\n";)",
                    .eingabe = "a\nb\n",
                    .ausgabe = "a\n-1\nb\n-1\n"}}},
};

}  // namespace

// The span views the whole array in the order written: schreibe, then schliesse. The array is a
// constexpr object at namespace scope with static storage, so the span stays valid for the whole
// run, and making it copies no entry.
std::span<const Eintrag> referenz_ausgabe() { return kAusgabeEintraege; }

}  // namespace zebo
