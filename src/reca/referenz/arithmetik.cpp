// The reference entries of the builtins of reca/builtins/arithmetik.cpp. The operators + - * /
// of that file are written as symbols: their entries are in reca/referenz/symbole.cpp.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

constexpr Eintrag kArithmetikEintraege[] = {
    {.name = "add",
     .kurz = "die Summe der ganzen Zahlen einer Liste",
     .formen = "add(A, B, ...)",
     .operanden = "eine Liste in Klammern; ihre Elemente werden berechnet, ein Aufruf einer "
                  "Funktion aber nicht",
     .ergebnis = "IZAHL: die Summe der Elemente, die ganze Zahlen sind; alle anderen (FZAHL, "
                 "Bruch, Text, Funktionsaufruf) zaehlen nicht mit",
     .meldungen = "\"add erwartet eine liste als rechten operanden\"  add 5 oder add()\n"
                  "\"operanden fehler bei add\"  add mit linkem Operanden\n"
                  "\"UEBERLAUF BEI PLUS\"  die Summe passt nicht in 64 Bit: LLONG_MAX",
     .beispiele = {{.programm = R"(a = 2; $ = add(a, a * 3, 1/2, 2.5, "x"), "\n";)",
                    .ausgabe = "8\n"},
                   {.programm = R"($ = add 5;)",
                    .ausgabe = "",
                    .meldung = "src/reca3213 add erwartet eine liste als rechten operanden\n",
                    .status = 1}}},
};

}  // namespace

std::span<const Eintrag> referenz_arithmetik() { return kArithmetikEintraege; }

}  // namespace zebo
