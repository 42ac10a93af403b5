// The reference entries of the builtins of reca/builtins/kalender.cpp: dates and day numbers,
// weekdays, amounts in cents, and the clocks. Nothing of an example may depend on the date or
// the time of its run: the clocks show their length and type only.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Six entries: datum, wochentag, cent, tag, uhr and clock. The clock examples check only length,
// type or separators, so tag must give 10 characters with - at offsets 4 and 7, and datum without
// operands must give 19. 01.01.2000 is 730485, and adding JULDAT 1721060 gives the 2451545 that
// the .a ending prints. 730485 is 7 times 104355, so it is a Saturday like day 0, and -1 is a
// Friday. For datum "morgen", the expected message has no status and stands beside the full output
// 0|19.
constexpr Eintrag kKalenderEintraege[] = {
    {.name = "datum",
     .kurz = "Datum in Tagesnummer und zurueck; ohne Operanden Datum und Uhrzeit",
     .formen = "datum TEXT\n"
               "datum TAGNR\n"
               "OPTIONEN datum TEXT\n"
               "OPTIONEN datum TAGNR\n"
               "datum",
     .operanden = "TEXT: ein Datum T.M.J (15.03.2024) oder J-M-T (2024-03-15); was dahinter "
                  "steht, zaehlt nicht (15.03.2024 12:00). Nach einem weiteren Punkt (oder "
                  "Bindestrich) darf eine Endung von bis zu 8 Zeichen folgen: v vor Christus "
                  "(das Jahr wird 1 - Jahr, 1.1.1.v ist das Jahr 0), g gregorianisch, j "
                  "julianisch (j gewinnt), a: das Ergebnis ist die Julianische Tageszahl. Tag "
                  "und Monat werden nicht geprueft: 31.02.2024 ist der 2. Maerz.\n"
                  "TAGNR: eine Tagesnummer, ganze Zahl von -1722461 (01.03.-4716) bis 3650000 "
                  "(12.05.9993)\n"
                  "OPTIONEN: ein Text mit v, g, j wie die Endung (a zaehlt nur in der Endung)",
     .ergebnis = "aus TEXT die IZAHL der Tagesnummer: die Julianische Tageszahl minus JULDAT "
                 "(1721060); der 01.01.2000 ist 730485, die Differenz zweier Tagesnummern die "
                 "Zahl der Tage. Ohne g und j ist ein Datum vor dem 15.10.1582 julianisch, "
                 "danach gregorianisch.\n"
                 "Aus TAGNR der TEXT TT.MM.JJJJ, mit OPTIONEN dahinter ein Punkt und OPTIONEN, "
                 "so dass datum ihn wieder liest.\n"
                 "Ohne Operanden der TEXT JJJJ-MM-TT hh:mm:ss, Datum und Uhrzeit jetzt "
                 "(Ortszeit). Ein anderer Wert (eine FZAHL, ein Verzeichnis aus Rdir, auch "
                 "datum()) gibt keinen Wert.",
     .meldungen = "\"kein datumsformat gefunden\"  TEXT ist kein Datum, oder eine Zahl darin "
                  "passt nicht in 32 Bit; das Ergebnis ist 0. Die Meldung hat weder Stelle "
                  "noch Zeilenende: was folgt, steht in derselben Zeile.\n"
                  "\"int2kal ein > 10000*365\"  TAGNR ist groesser als 3650000\n"
                  "\"int2kal ein < -1722461\"  TAGNR ist kleiner; in beiden Faellen mit der "
                  "Stelle src/kalender, und das Ergebnis ist der leere Text\n"
                  "\"optionen von datum muessen text sein\"  OPTIONEN ist kein Text\n"
                  "\"fehler bei datum\"  OPTIONEN oder der rechte Operand laesst sich nicht "
                  "berechnen, nach dessen Meldung\n"
                  "\"'jetzt' benoetigt keine argumente !!!\"  OPTIONEN ohne rechten Operanden",
     .hinweis = "Den Wochentag einer Tagesnummer nennt wochentag; JULDAT ist eine Konstante.",
     .beispiele = {{.programm = R"(d = datum "24.12.2024";
$ = d, " ", datum "2024-12-24", " ", datum(d + 100), " ",
    datum "1.3.2024" - datum "1.2.2024", " ",
    datum "01.01.2000.a", "\n";)",
                    .ausgabe = "739609 739609 03.04.2025 29 2451545\n"},
                   {.programm = R"($ = datum "15.10.1582" - datum "4.10.1582", " ",
    "j" datum "15.10.1582", " ", "g" datum 730485, " ",
    datum "1.1.1.v", " ", "v" datum -2, " ",
    datum "31.02.2024" == datum "2.3.2024", "\n";)",
                    .ausgabe = "1 578111 01.01.2000.g -2 01.01.0001.v 1\n"},
                   {.programm = R"($ = datum "morgen", "|", len datum, "\n";)",
                    .ausgabe = "0|19\n",
                    .meldung = "kein datumsformat gefunden"}}},

    {.name = "wochentag",
     .kurz = "der Name des Wochentags einer Tagesnummer oder eines Datums",
     .formen = "wochentag TAGNR\n"
               "wochentag TEXT",
     .operanden = "TAGNR: eine Tagesnummer wie von datum, ganze Zahl, auch negativ\n"
                  "TEXT: ein Datum, wie datum es liest (mit Endung, ohne OPTIONEN)",
     .ergebnis = "TEXT: Samstag, Sonntag, Montag, Dienstag, Mittwoch, Donnerstag oder Freitag. "
                 "Der Tag 0 ist ein Samstag; vor ihm geht die Woche rueckwaerts weiter. Ein "
                 "Text, der kein Datum ist, gilt nach der Meldung als Tag 0.",
     .meldungen = "\"fehler bei wochentag\"  mit linkem Operanden, ohne rechten, wenn er sich "
                  "nicht berechnen laesst (nach dessen Meldung), oder wenn er keine ganze Zahl "
                  "und kein Text ist\n"
                  "\"kein datumsformat gefunden\"  wie bei datum, ohne Stelle und Zeilenende",
     .beispiele = {{.programm = R"($ = wochentag 730485, " ", wochentag "01.01.2000", " ",
    wochentag "2024-12-24", " ", wochentag -1, "\n";)",
                    .ausgabe = "Samstag Samstag Dienstag Freitag\n"},
                   {.programm = R"($ = wochentag 1.5;)",
                    .ausgabe = "",
                    .meldung = "src/reca4702 fehler bei wochentag\n",
                    .status = 1}}},

    {.name = "cent",
     .kurz = "Geldbetrag: Text in ganze Cent, Cent in Text",
     .formen = "cent TEXT\n"
               "cent CENT",
     .operanden = "TEXT: ein Betrag wie \"12,34\": eine ganze Zahl (Blanks und ein Vorzeichen "
                  "davor), wahlweise ein Komma und noch eine ganze Zahl; was folgt, zaehlt "
                  "nicht\n"
                  "CENT: ganze Zahl (IZAHL), der Betrag in Cent",
     .ergebnis = "aus TEXT die IZAHL: die Zahl vor dem Komma mal 100, plus die Zahl danach als "
                 "ganze Cent (minus, wenn vor dem Komma ein - steht). Die Ziffern nach dem Komma "
                 "sind Cent, keine Dezimalstellen: 12,5 ist 1205, nicht 1250. Ohne Komma ganze "
                 "Euro, ohne Ziffern 0.\n"
                 "Aus CENT der TEXT E,CC mit zwei Stellen fuer die Cent und - davor, wenn CENT "
                 "negativ ist. Ein anderer Wert (etwa eine FZAHL) gibt keinen Wert.",
     .meldungen = "\"Operation cent: ohne Linksargument, mit Rechtsargument\"  mit linkem "
                  "Operanden, ohne rechten, oder wenn er sich nicht berechnen laesst (nach "
                  "dessen Meldung)\n"
                  "\"UEBERLAUF BEI MAL\", \"UEBERLAUF BEI PLUS\", \"UEBERLAUF BEI MINUS\"  der "
                  "Betrag in Cent passt nicht in 64 Bit: er ist LLONG_MAX, und das Programm "
                  "laeuft weiter",
     .beispiele = {{.programm = R"($ = cent "12,34", " ", cent "12,5", " ", cent "-0,50", " ",
    cent "7", " ", cent " 3,20 EUR", " ", cent 1205, " ",
    cent -5, "\n";)",
                    .ausgabe = "1234 1205 -50 700 320 12,05 -0,05\n"},
                   {.programm = R"($ = cent(cent "19,99" + cent "0,01"), " ",
    cent(3 * cent "0,35"), "\n";)",
                    .ausgabe = "20,00 1,05\n"}}},

    {.name = "tag",
     .kurz = "das heutige Datum",
     .formen = "tag",
     .ergebnis = "TEXT JJJJ-MM-TT, das Datum jetzt (Ortszeit), wie die Variable TAG",
     .meldungen = "\"'tag' benoetigt keine argumente !!!\"  mit einem Operanden, auch tag()",
     .hinweis = "Was auf tag folgt, wird sein Operand: (tag) == TAG braucht die Klammern, und "
                "als erstes Element einer Liste auch.",
     .beispiele = {{.programm = R"(t = tag;
$ = len t, " ", typeof t, " ", t substr(4, 1), t substr(7, 1),
    "\n";)",
                    .ausgabe = "10 TEXT --\n"},
                   {.programm = R"($ = tag 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca5692 'tag' benoetigt keine argumente !!!\n",
                    .status = 1}}},

    {.name = "uhr",
     .kurz = "die Uhrzeit jetzt",
     .formen = "uhr",
     .ergebnis = "TEXT hh:mm:ss, die Uhrzeit jetzt (Ortszeit), wie die Variable UHR",
     .meldungen = "\"'jetzt' benoetigt keine argumente !!!\"  mit einem Operanden, auch uhr()",
     .hinweis = "Was auf uhr folgt, wird sein Operand: (uhr) == UHR braucht die Klammern, und "
                "als erstes Element einer Liste auch. Datum und Uhrzeit in einem Text gibt "
                "datum.",
     .beispiele = {{.programm = R"(u = uhr; $ = len u, " ", u substr(2, 1), u substr(5, 1), "\n";)",
                    .ausgabe = "8 ::\n"}}},

    {.name = "clock",
     .kurz = "die verbrauchte Rechenzeit in Sekunden",
     .formen = "clock\n"
               "clock()",
     .ergebnis = "FZAHL: die Prozessorzeit, die zebo bis jetzt verbraucht hat, in Sekunden "
                 "(mit der Genauigkeit einer float), wie die Variable CPUZEIT. Die Differenz "
                 "zweier Werte misst, was dazwischen lief.",
     .meldungen = "\"clock benoetigt keine argumente !!!\"  mit einem Operanden (leere "
                  "Klammern zaehlen nicht)",
     .hinweis = "Was auf clock folgt, wird sein Operand: (clock) >= 0 braucht die Klammern.",
     .beispiele = {{.programm = R"(a = clock; b = clock(); $ = typeof a, " ", b >= a, "\n";)",
                    .ausgabe = "FZAHL 1\n"},
                   {.programm = R"($ = clock 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca5751 clock benoetigt keine argumente !!!\n",
                    .status = 1}}},
};

}  // namespace

// Returns the six calendar entries as a read-only span sized by the array and valid for the whole
// run. Within them, datum "1.1.1.v" turns year 1 into 1 - 1 = 0 and gives day -2, and "v" datum -2
// writes 01.01.0001.v back, which is the round trip the ergebnis text promises. 15.10.1582 minus
// 4.10.1582 is 1 because the earlier date is still julian. In cent the digits after the comma are
// whole cents: 12,5 is 12*100 + 5 = 1205, and 3 * 35 = 105 prints as 1,05.
std::span<const Eintrag> referenz_kalender() { return kKalenderEintraege; }

}  // namespace zebo
