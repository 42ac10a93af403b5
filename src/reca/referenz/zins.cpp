// The reference entry of the builtin of reca/builtins/zins.cpp: the effective interest of a
// list of payments.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Holds the single zins entry. In "0-100;1+90", 100 goes out at time 0 and 90 comes back after one
// year, so the factor is 0.9. In "0-100*2j;2j+231", 100 goes out at years 0 and 1 and 231 comes in
// at year 2. That requires 100q² + 100q = 231, so q = 1.1. For "0-100;18m+121", 121 = 100·q^1.5,
// so q = 1.21^(2/3), about 1.13551.
constexpr Eintrag kZinsEintraege[] = {
    {.name = "zins",
     .kurz = "der Effektivzins einer Liste von Zahlungen, als Jahresfaktor",
     .formen = "zins LISTE",
     .operanden = "LISTE: ein Text, eine Zahlung je Zeile (wenn er ein Zeilenende enthaelt), "
                  "sonst durch ; getrennt. Eine Zahlung ist\n"
                  "  ZEIT VORZEICHEN BETRAG, wahlweise mit *ANZAHL und PERIODE\n"
                  "  ZEIT        ein Datum T.M.J (zwei Punkte), sonst eine Zahl in Jahren; "
                  "steht ein m darin, in Monaten, sonst mit einem t in Tagen\n"
                  "  VORZEICHEN  das erste + oder - des Stuecks: + kommt herein, - geht hinaus; "
                  "ein Stueck ohne beides zaehlt nicht\n"
                  "  BETRAG      eine Zahl\n"
                  "  *ANZAHL     die Zahlung ANZAHL mal, die erste zur ZEIT, dann je eine "
                  "PERIODE spaeter: j Jahr (ohne Buchstaben), m Monat, t Tag",
     .ergebnis = "FZAHL q, der Faktor je Jahr (1 + Zinssatz; 1.1 sind 10 Prozent), bei dem der "
                 "Barwert aller Zahlungen zur Zeit der fruehesten null ist. Ein Jahr hat "
                 "365.2425 Tage. Gesucht wird zwischen 0.0001 und 0.9999, dann zwischen 1.0001 "
                 "und 2, bis auf 1e-10. Findet zins keinen, ist das Ergebnis nach den Meldungen "
                 "1, und das Programm laeuft weiter.",
     .meldungen = "\"kein gueltiger zinsaufruf\"  mit linkem Operanden, ohne rechten, oder der "
                  "rechte ist kein Text\n"
                  "\"B1\", \"B2\", \"zins ausserhalb 1.001 - 2\"  drei Zeilen ohne Stelle: in "
                  "keinem der Bereiche wechselt der Barwert sein Vorzeichen; B1 und B2 sind die "
                  "Barwerte bei 0.0001 und 2 (etwa wenn alle Zahlungen hinausgehen)\n"
                  "\"B1\", \"B2\", \"zins ausserhalb U - O\"  die Suche verliert den "
                  "Vorzeichenwechsel zwischen U und O (B1, B2 die Barwerte dort), weil der "
                  "Barwert in der Mitte genau 0 ist (0-100;1+50 mit q = 0.5) oder keine Zahl\n"
                  "\"kein datumsformat gefunden\", \"fehler src/zins31\", \"fehler src/zins58\" "
                  " eine ZEIT mit zwei Punkten ist kein Datum",
     .hinweis = "Ein Datum nur als T.M.J: das - in J-M-T ist fuer zins das Vorzeichen. Mehr "
                "Stellen als die sechs, die $ schreibt, gibt printf.",
     .beispiele = {{.programm = R"($ = zins "0-100*2j;2j+231", " ", zins "0-100;1+90", " ",
    zins "1.1.2001-100;1.1.2002+110", " ",
    zins "0-100;18m+121", "\n";)",
                    .ausgabe = "1.1 0.9 1.10007 1.13551\n"},
                   {.programm = R"(l = "0-100*12m\n1+1300\n"; $ = "%.4f" printf zins l, "\n";)",
                    .ausgabe = "1.1574\n"},
                   {.programm = R"($ = zins "0-100;1-50", "\n";)",
                    .ausgabe = "1\n",
                    .meldung = "-500100\n-125\nzins ausserhalb 1.001 - 2\n"}}},
};

}  // namespace

// Returns the entry as a span. The last example has only outflows, so the present value never
// changes sign. At q = 0.0001 the value is -100 - 50/0.0001 = -500100, and at q = 2 it is -100 -
// 25 = -125. The entry therefore expects the result 1, with those two values and the range message
// printed before it.
std::span<const Eintrag> referenz_zins() { return kZinsEintraege; }

}  // namespace zebo
