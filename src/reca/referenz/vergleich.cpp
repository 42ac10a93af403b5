// The reference entries of the builtins of reca/builtins/vergleich.cpp: the bitwise functions.
// The comparisons and the logical operators of that file are written as symbols: their
// entries are in reca/referenz/symbole.cpp.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// Holds the entries for the named bitwise functions; the symbol operators are documented
// elsewhere. In the bl_N table, bit 2*(1-p)+(1-q) of N gives the result bit. With p = q = 1 this
// is bit 0, so bl_1 is and. For 12 bl_2 10, bit 1 of N is set, so only p=1,q=0 yields 1: 1100
// against 1010 gives 0100, which is 4. bl_a (not q) gives ~10 = -11. The second "and" example uses
// (1 < 2), which is a BOOL, and is expected to fail with status 1.
constexpr Eintrag kVergleichEintraege[] = {
    {.name = "and",
     .auch = "or xor nand nor nxor",
     .kurz = "bitweises Und, Oder, exklusives Oder und ihre Verneinungen",
     .formen = "A and B    A or B    A xor B\n"
               "A nand B   A nor B   A nxor B",
     .operanden = "A, B: ganze Zahlen (IZAHL; kein BOOL)",
     .ergebnis = "IZAHL: die 64 Bits von A und B verknuepft; nand, nor und nxor sind and, or und "
                 "xor verneint",
     .meldungen = "\"operanden fehler bei bl\"  ein Operand fehlt oder ist keine ganze Zahl",
     .hinweis = "Zwischen zwei Operanden binden sie wie ^: 12 and 10 + 1 ist (12 and 10) + 1. Es "
                "sind bl_1, bl_7, bl_6, bl_14, bl_8 und bl_9.",
     .beispiele = {{.programm = R"($ = 12 and 10, " ", 12 or 10, " ", 12 xor 10, " ",
    12 nand 10, " ", 12 nor 10, " ", 12 nxor 10, "\n";)",
                    .ausgabe = "8 14 6 -9 -15 -7\n"},
                   {.programm = R"($ = (1 < 2) and 1;)",
                    .ausgabe = "",
                    .meldung = "src/reca4028 operanden fehler bei bl \n",
                    .status = 1}}},

    {.name = "bl_0",
     .auch = "bl_1 bl_2 bl_3 bl_4 bl_5 bl_6 bl_7 bl_8 bl_9 bl_a bl_10 bl_b bl_11 bl_c bl_12 "
             "bl_d bl_13 bl_e bl_14 bl_f bl_15",
     .kurz = "die sechzehn bitweisen Funktionen zweier Zahlen",
     .formen = "A bl_N B      N von 0 bis 15, auch a bis f fuer 10 bis 15",
     .operanden = "A, B: ganze Zahlen (IZAHL)",
     .ergebnis = "IZAHL. Fuer jedes Bit p von A und q von B ist das Ergebnisbit das Bit Nummer "
                 "2*(1-p) + (1-q) von N:\n"
                 "  bl_0  0             bl_8  nicht (p oder q)   nor\n"
                 "  bl_1  p und q  and  bl_9  nicht (p xor q)    nxor\n"
                 "  bl_2  p und nicht q bl_a  nicht q\n"
                 "  bl_3  p             bl_b  p oder nicht q\n"
                 "  bl_4  nicht p und q bl_c  nicht p\n"
                 "  bl_5  q             bl_d  nicht p oder q\n"
                 "  bl_6  p xor q  xor  bl_e  nicht (p und q)    nand\n"
                 "  bl_7  p oder q or   bl_f  1 (alle Bits: -1)",
     .meldungen = "\"operanden fehler bei bl\"  ein Operand fehlt oder ist keine ganze Zahl",
     .beispiele = {{.programm = R"($ = 12 bl_0 10, " ", 12 bl_2 10, " ", 12 bl_3 10, " ",
    12 bl_a 10, " ", 12 bl_13 10, " ", 12 bl_f 10, "\n";)",
                    .ausgabe = "0 4 12 -11 -5 -1\n"}}},

    {.name = "not",
     .kurz = "bitweises Nicht",
     .formen = "not A",
     .operanden = "A: eine ganze Zahl (IZAHL)",
     .ergebnis = "IZAHL: alle 64 Bits von A umgekehrt, also -A - 1",
     .meldungen = "\"operanden fehler bei not\"  ein linker Operand, oder A ist keine ganze Zahl",
     .hinweis = "Das logische Nicht ist !.",
     .beispiele = {{.programm = R"($ = not 0, " ", not 5, " ", not 0x0F and 0xFF, "\n";)",
                    .ausgabe = "-1 -6 240\n"}}},
};

}  // namespace

// Returns the three entries as a span over static storage. The not example shows that not binds
// before and: not 0x0F is -16, and -16 and 0xFF is 240. The other reading, not (0x0F and 0xFF),
// would give -16. Likewise 12 nand 10 is ~8 = -9.
std::span<const Eintrag> referenz_vergleich() { return kVergleichEintraege; }

}  // namespace zebo
