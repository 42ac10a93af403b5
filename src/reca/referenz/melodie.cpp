// The reference entries of the builtins of reca/builtins/melodie.cpp: melodies written as text,
// read absolutely or note after note.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// In the first melodie1 example, c,2. is the 130 Hz c one octave lower, about 65 Hz, cut to the
// even 64. It lasts 1500 / 2 = 750 ms, and the dot makes that 1125 ms. In the WAV example, "a"
// lasts 1500 ms, which is 1.5 × 44100 values × 2 bytes = 132300 bytes. The file length 132344
// leaves 44 bytes, the size of a plain PCM WAV header. In melodie, "c g" uses c only as the
// reference. The g lies 7 semitones above it, more than 6, so it sounds an octave down at 164. In
// "a a" the first a is the reference, so the second sounds at 368.
constexpr Eintrag kMelodieEintraege[] = {
    {.name = "melodie1",
     .kurz = "spielt eine Melodie, jede Note in ihrer eigenen Oktave",
     .formen = "melodie1 NOTEN",
     .operanden = "NOTEN: ein Text aus Worten, getrennt durch Blanks, Tabs oder Zeilenenden. Ein "
                  "Wort ist eine Note: ein Buchstabe c d e f g a b (klein), dann is (erhoeht) "
                  "oder es (erniedrigt) beliebig oft, dann ' (Oktave hoeher) oder , (tiefer) "
                  "beliebig oft, dann der Notenwert N und ein Punkt. Worte, die nicht mit einem "
                  "dieser Buchstaben beginnen (Pausen, Taktstriche), und Zeichen hinter diesen "
                  "Teilen zaehlen nicht.",
     .ergebnis = "IZAHL 0, wenn alle Noten gespielt sind. a ist 220 Hz, c darunter 130 Hz; die "
                 "Frequenz wird auf eine gerade ganze Zahl abgeschnitten. Eine Note dauert 1500 / "
                 "N ms, ohne N oder mit N = 0 also 1500 ms; ein Punkt macht sie anderthalbmal so "
                 "lang.",
     .meldungen = "\"J: FREQUENZ\"  nach jeder Note J (ab 0), keine Fehlermeldung\n"
                  "\"ERR: melodie hat Linksargument!\"\n"
                  "\"melodie benoetigt rechtsargument\"  NOTEN fehlt\n"
                  "\"melodie benoetigt rechts text\"  NOTEN ist kein Text\n"
                  "\"melodie: WAV-Datei DATEI nicht schreibbar: GRUND\"\n"
                  "\"melodie: die WAV-Datei DATEI wuerde groesser als 4 GiB\"\n"
                  "\"melodie: ALSA-Bibliothek libasound.so.2 nicht ladbar: GRUND\"",
     .hinweis = "Wohin die Toene gehen, sagt die Umgebungsvariable ZEBO_BEEP, gelesen bei der "
                "ersten Melodie des Laufs: nicht gesetzt an das Tongeraet (gibt es keines, "
                "bleibt es still), off nirgends, ein Name auf .wav in diese WAV-Datei (44100 "
                "Werte zu 16 Bit je Sekunde, jede Melodie haengt an). Alle Noten werden vor dem "
                "ersten Ton berechnet; der Aufruf wartet, bis die Melodie zu Ende ist.",
     .beispiele = {{.programm = R"(melodie1 "a a4 a'8 c,2. cis | r4";)",
                    .ausgabe = "",
                    .meldung = "0: 220\n1: 220\n2: 440\n3: 64\n4: 138\n"},
                   {.programm = R"(putenv "ZEBO_BEEP=m.wav";
melodie1 "a"; $ = len getfile "m.wav", " ";
melodie1 "a4 a8."; $ = len getfile "m.wav", "\n";)",
                    .ausgabe = "132344 190114\n",
                    .meldung = "0: 220\n0: 220\n1: 220\n"},
                   {.programm = R"(melodie1 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca6504 melodie benoetigt rechts text\n",
                    .status = 1}}},

    {.name = "melodie",
     .kurz = "spielt eine Melodie, jede Note in der Oktave nahe der vorigen",
     .formen = "melodie NOTEN",
     .operanden = "NOTEN: ein Text aus Worten wie bei melodie1. Das erste Wort ist der "
                  "Bezugston und klingt nicht: sein Buchstabe (ein anderes Zeichen gilt als c) "
                  "und seine ' und , setzen Ton und Oktave, is und es zaehlen nicht.",
     .ergebnis = "IZAHL 0, wenn alle Noten gespielt sind. Jede Note liegt in der Oktave, in der "
                 "sie dem vorigen Buchstaben am naechsten ist (mehr als 6 Halbtoene weg: eine "
                 "Oktave hinab oder hinauf); ihre ' und , verschieben die Oktave fuer alle "
                 "folgenden Noten; is und es wirken erst danach. c der Oktave 0 ist 220 Hz, a "
                 "derselben Oktave 368 Hz (in melodie1 ist a 220 Hz). Dauer und Frequenz sonst "
                 "wie bei melodie1.",
     .meldungen = "\"J: FREQUENZ\"  nach jeder Note J (ab 0), keine Fehlermeldung\n"
                  "\"ERR: melodie hat Linksargument!\"\n"
                  "\"melodie benoetigt rechtsargument\"  NOTEN fehlt\n"
                  "\"melodie benoetigt rechts text\"  NOTEN ist kein Text\n"
                  "die Meldungen der Tonausgabe, wie bei melodie1",
     .hinweis = "Ein Text aus einem Wort spielt nichts. Wohin die Toene gehen, sagt ZEBO_BEEP "
                "wie bei melodie1.",
     .beispiele = {{.programm = R"(melodie "c e g"; melodie "c g"; melodie "a a";)",
                    .ausgabe = "",
                    .meldung = "0: 276\n1: 328\n0: 164\n0: 368\n"},
                   {.programm = R"($ = melodie "c' c c' c,, ceses bis | r4 g\te", "\n";)",
                    .ausgabe = "0\n",
                    .meldung = "0: 440\n1: 880\n2: 220\n3: 194\n4: 220\n5: 164\n6: 138\n"}}},
};

}  // namespace

// Converts the table to a span over both entries, in the order they are written. The array has
// internal linkage and static storage duration, so other files reach it only through this span,
// and the span stays valid for the whole run.
std::span<const Eintrag> referenz_melodie() { return kMelodieEintraege; }

}  // namespace zebo
