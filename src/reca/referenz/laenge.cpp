// The reference entries of the builtins of reca/builtins/laenge.cpp: len and summe.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Two entries, len and summe. On the input xy, len & is 3 because & keeps the line end; len(t, 5)
// pads abc with two blanks, and len(t, 2) then cuts it to ab. summe(1, 2, v) over 1, 2, 3 starts
// at index 1 and gives 2 + 3 = 5. summe(i, 4, i*i) is 0 + 1 + 4 + 9 = 14 and leaves i at 3.
// summe((j = 1), j <= 4, j) is 10 and leaves j at 5, the value that ended the loop. summe(k, 3,
// 1/2) stays a fraction, 3/2.
constexpr Eintrag kLaengeEintraege[] = {
    {.name = "len",
     .kurz = "Laenge eines Textes, Vektors oder einer Liste; kuerzen und verlaengern",
     .formen = "len A\n"
               "len(V, N)",
     .operanden = "A: eine Variable mit Text, Vektor oder Liste, ein Text oder ein Ausdruck, der "
                  "einen Text ergibt (len & ist die Zeilenlaenge samt Zeilenende)\n"
                  "V: eine Variable mit Text oder Vektor, oder ein Element V[I] eines SVECTORs; "
                  "N: die neue Laenge, eine ganze Zahl ab 0",
     .ergebnis = "IZAHL: die Laenge in Bytes oder Elementen. len(V, N) kuerzt V auf N oder "
                 "fuellt auf: einen Text mit Blanks, einen Vektor mit 0 (oder dem leeren Text), "
                 "und liefert N",
     .meldungen = "\"var 'X' hat ungueltigen typ N\"  X hat keinen Text und keinen Vektor\n"
                  "\"len bekommt kein textarg\"  der Ausdruck ergibt keinen Text\n"
                  "\"larg von indexierung kein vektor\"  A ist etwa eine Zahl\n"
                  "\"len: laenge < 0: N\"  N ist negativ\n"
                  "\"len darf kein linksarg haben\"",
     .beispiele = {{.programm = R"(t = "abc"; $ = len t, " ", len "abcd", " ", len(t + "x"), " ",
    len &, " ";
len(t, 5); $ = "[", t, "] "; len(t, 2); $ = t, "\n";)",
                    .eingabe = "xy\n",
                    .ausgabe = "3 4 4 3 [abc  ] ab\n"},
                   {.programm = R"(v Ivector (1, 2); len(v, 4); $ = len v, " ", v[3], " ";
len(v, 0); $ = len v, "\n";)",
                    .ausgabe = "4 0 0\n"},
                   {.programm = R"(x = 1; $ = len x;)",
                    .ausgabe = "",
                    .meldung = "src/reca2871 var 'x' hat ungueltigen typ 1\n",
                    .status = 1}}},

    {.name = "summe",
     .kurz = "Summe eines Vektors, eines Teils davon oder eines Ausdrucks",
     .formen = "summe V\n"
               "summe(START, ANZAHL, V)\n"
               "summe(I, N, AUSDRUCK)\n"
               "summe((I = A), BEDINGUNG, AUSDRUCK)",
     .operanden = "V: eine Variable mit IVECTOR oder FVECTOR\n"
                  "START, ANZAHL: ganze Zahlen, der Teil von V ab START\n"
                  "I: eine Variable; N: ganze Zahl; AUSDRUCK: eine Zahl (IZAHL, FZAHL oder "
                  "Bruch), berechnet fuer I = 0 bis N - 1\n"
                  "(I = A): der Anfang, in Klammern, weil = schwaecher bindet als ,; dann "
                  "AUSDRUCK, solange BEDINGUNG gilt, I nach jedem Schritt plus 1",
     .ergebnis = "die Summe als IZAHL, FZAHL oder RZAHL, nach dem Typ der Elemente oder des "
                 "ersten AUSDRUCKs; I behaelt seinen letzten Wert",
     .meldungen = "\"summe: vector int oder float!\"  V ist kein IVECTOR oder FVECTOR\n"
                  "\"summe: bereich S + N ausserhalb des vektors der laenge L\"\n"
                  "\"nicht int bei summe\"  AUSDRUCK ist keine Zahl\n"
                  "\"operanden fehler bei summe\"  die Liste hat nicht drei Elemente\n"
                  "\"summe operanden fehler\"  ein Teil laesst sich nicht berechnen",
     .hinweis = "Passt eine Summe ganzer Zahlen nicht in 64 Bit, meldet summe \"UEBERLAUF BEI "
                "PLUS\", und das Ergebnis ist LLONG_MAX.",
     .beispiele = {{.programm = R"(v Ivector (1, 2, 3); f Fvector (0.5, 1.5);
$ = summe v, " ", summe(1, 2, v), " ", summe f, "\n";)",
                    .ausgabe = "6 5 2\n"},
                   {.programm = R"($ = summe(i, 4, i*i), " ", i, " ", summe(k, 3, 1/2), " ",
    summe((j = 1), j <= 4, j), " ", j, "\n";)",
                    .ausgabe = "14 3 3/2 10 5\n"},
                   {.programm = R"(v Svector 2; $ = summe v;)",
                    .ausgabe = "",
                    .meldung = "src/reca3089 summe: vector int oder float! \n",
                    .status = 1}}},
};

}  // namespace

// Returns both length entries as a read-only span over the namespace-scope array, in array order
// and valid for the whole run. In the Ivector example, len(v, 4) fills the two new elements with
// 0, so v[3] prints 0, and len(v, 0) empties the vector to length 0.
std::span<const Eintrag> referenz_laenge() { return kLaengeEintraege; }

}  // namespace zebo
