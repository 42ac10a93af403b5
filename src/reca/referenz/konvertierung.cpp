// The reference entries of the builtins of reca/builtins/konvertierung.cpp: type names, number
// bases, number kinds, byte encodings, UTF-8 and roman numerals.
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

using namespace std::string_view_literals;  // an output that holds NUL bytes

// Fourteen entries, typeof through swap16. The sv suffix on the float32 output keeps its two
// leading NUL bytes; a plain literal read through a char pointer would end at the first NUL and
// leave the expected output empty. Programs are raw strings, so escapes such as \xC3\xA4 and
// \[1F600] reach the interpreter as written, while outputs are ordinary literals whose escapes are
// already bytes. Worked numbers: bin "1x1" counts x as 1 and gives 7; dec "0o78" stops at 8 and
// gives 7; int16 258 writes 0x0102 low byte first, the \x02\x01 of the output.
constexpr Eintrag kKonvertierungEintraege[] = {
    {.name = "typeof",
     .kurz = "der Name des Typs eines Werts",
     .formen = "typeof A\n"
               "typeof(A)",
     .operanden = "A: jeder Wert; ohne A gilt NONE",
     .ergebnis = "TEXT: NONE, IZAHL, FZAHL, RZAHL, BOOL, BYTE, TEXT, TERMLIST, BVECTOR, IVECTOR, "
                 "FVECTOR, RVECTOR, SVECTOR, IZAHLPTR, TEXTPTR; ELSE fuer alles andere (ein "
                 "Element eines BVECTORs, ein Objekt)",
     .meldungen = "\"operanden fehler bei typeof\"  mit linkem Operanden",
     .hinweis = "Eine Variable mit einem Zeiger liest sich als sein Wert: p = Izahlptr; typeof p "
                "ist IZAHL.",
     .beispiele = {{.programm = R"(t = "ab"; v Bvector 2;
$ = typeof(1/2), " ", typeof(7/7), " ", typeof t[0], " ",
    typeof v, " ", typeof v[0], " ", typeof, "\n";)",
                    .ausgabe = "RZAHL RZAHL BYTE BVECTOR ELSE NONE\n"}}},

    {.name = "typeofall",
     .kurz = "die Namen der einfachen Typen",
     .formen = "typeofall",
     .ergebnis = "TEXT: NONE IZAHL FZAHL RZAHL BOOL TEXT IZAHLPTR TEXTPTR, jeder Name ausser dem "
                 "letzten mit Zeilenende",
     .meldungen = "\"operanden fehler bei typeofall\"  mit einem Operanden",
     .hinweis = "Als erstes Element einer Liste braucht typeofall Klammern: $ = (typeofall), \"\\n"
                "\".",
     .beispiele = {{.programm = R"($ = (typeofall), "\n";)",
                    .ausgabe = "NONE\nIZAHL\nFZAHL\nRZAHL\nBOOL\nTEXT\nIZAHLPTR\nTEXTPTR\n"}}},

    {.name = "bin",
     .kurz = "Dualzahl: Text in Zahl, Zahl in Text",
     .formen = "bin A\n"
               "N bin A",
     .operanden = "A: ein Text oder eine ganze Zahl\n"
                  "N: Zahl der Stellen, 1 bis 64",
     .ergebnis = "aus einem Text eine IZAHL: jedes Zeichen ausser 0 zaehlt als 1; aus einer Zahl "
                 "der TEXT ihrer 64 Bits ab der ersten 1 (negative Zahlen im Zweierkomplement), "
                 "mit N die letzten N Stellen; aus anderen Werten kein Wert",
     .meldungen = "\"Operation bin ohne Rechtsargument\"  A fehlt",
     .beispiele = {{.programm = R"($ = bin "101", " ", bin "1x1", " ", bin 5, " ", 8 bin 5, " ",
    len(bin(0 - 1)), "\n";)",
                    .ausgabe = "5 7 101 00000101 64\n"}}},

    {.name = "oct",
     .kurz = "Oktalzahl: Text in Zahl, Zahl in Text",
     .formen = "oct A\n"
               "N oct A",
     .operanden = "A: ein Text oder eine ganze Zahl\n"
                  "N: Breite, 1 bis 32",
     .ergebnis = "aus einem Text die IZAHL der Oktalziffern an seinem Anfang (0 ohne Ziffern); "
                 "aus einer Zahl der TEXT ihrer Oktalziffern, mit N rechts in N Stellen, vorn "
                 "mit 0 aufgefuellt",
     .meldungen = "\"Operation oct ohne Rechtsargument\"  A fehlt",
     .beispiele = {{.programm = R"($ = oct 8, " ", 3 oct 8, " ", oct "17", "\n";)",
                    .ausgabe = "10 010 15\n"}}},

    {.name = "hex",
     .kurz = "Hexadezimalzahl: Text in Zahl, Zahl in Text",
     .formen = "hex A\n"
               "N hex A",
     .operanden = "A: ein Text oder eine ganze Zahl\n"
                  "N: Breite, 1 bis 32",
     .ergebnis = "aus einem Text die IZAHL der Hexadezimalziffern an seinem Anfang (gross oder "
                 "klein, wahlweise nach 0x); aus einer Zahl der TEXT ihrer Ziffern klein "
                 "geschrieben (-1 ist ffffffffffffffff), mit N rechts in N Stellen, vorn mit 0 "
                 "aufgefuellt; aus anderen Werten kein Wert",
     .meldungen = "\"Operation hex ohne Rechtsargument\"  A fehlt",
     .beispiele = {{.programm = R"($ = hex 255, " ", 4 hex 255, " ", hex "FF", " ",
    hex "0x1f", " ", hex(0 - 1), "\n";)",
                    .ausgabe = "ff 00ff 255 31 ffffffffffffffff\n"}}},

    {.name = "dec",
     .kurz = "Dezimalzahl: Text in Zahl, Zahl in Text",
     .formen = "dec A\n"
               "N dec A",
     .operanden = "A: ein Text, ein Byte oder eine ganze Zahl\n"
                  "N: Breite, 1 bis 16",
     .ergebnis = "aus einem Text eine IZAHL: nach 0b, 0o, 0d, 0x die Ziffern dieser Basis, sonst "
                 "die Dezimalzahl am Anfang; aus einem Byte 0 bis 9 seine Ziffer; aus einer Zahl "
                 "ihr TEXT, mit N rechts in N Stellen, vorn mit 0 aufgefuellt (auch vor dem "
                 "Minus)",
     .meldungen = "\"Operation dec ohne Rechtsargument\"  A fehlt",
     .beispiele = {{.programm = R"($ = dec "0x1F", " ", dec "0b101", " ", dec "0o78", " ",
    dec "42abc", " ", 3 dec 7, " ", 4 dec (0 - 5), "\n";)",
                    .ausgabe = "31 5 7 42 007 00-5\n"}}},

    {.name = "int",
     .kurz = "ganze Zahl",
     .formen = "int A\n"
               "int(A)",
     .operanden = "A: IZAHL, RZAHL, FZAHL, Byte oder Text",
     .ergebnis = "IZAHL: ein Bruch oder eine FZAHL ohne Nachkommastellen (zur 0 hin), ein Byte "
                 "als sein Code, ein Text als die ganze Zahl an seinem Anfang (0 ohne Zahl)",
     .meldungen = "\"'int'-Operation ohne Rechtsargument\"  A fehlt\n"
                  "\"int benoetigt einen rechtsoperanden typ izahl oder fzahl\"  A hat einen "
                  "anderen Typ",
     .beispiele = {{.programm = R"(t = "A";
$ = int(7/2), " ", int(0 - 7/2), " ", int 2.9, " ",
    int(0 - 2.9), " ", int "12abc", " ", int "abc", " ",
    int t[0], "\n";)",
                    .ausgabe = "3 -3 2 -2 12 0 65\n"}}},

    {.name = "float",
     .kurz = "Gleitkommazahl",
     .formen = "float A\n"
               "float(A)",
     .operanden = "A: IZAHL, RZAHL, FZAHL oder Text",
     .ergebnis = "FZAHL; aus einem Text die Zahl an seinem Anfang (0 ohne Zahl)",
     .meldungen = "\"Operation float ohne Rechtsargument\"  A fehlt\n"
                  "\"int benoetigt einen rechtsoperanden typ izahl oder fzahl\"  A hat einen "
                  "anderen Typ",
     .beispiele = {{.programm = R"($ = float 1, " ", typeof float 1, " ", float(1/3), " ",
    float "2.5x", " ", float "x", "\n";)",
                    .ausgabe = "1 FZAHL 0.333333 2.5 0\n"}}},

    {.name = "zaehler",
     .auch = "nenner",
     .kurz = "Zaehler und Nenner eines Bruchs",
     .formen = "zaehler A\n"
               "nenner A",
     .operanden = "A: ein Bruch (RZAHL)",
     .ergebnis = "IZAHL: Zaehler oder Nenner des gekuerzten Bruchs; der Nenner ist positiv, das "
                 "Vorzeichen steht im Zaehler",
     .meldungen = "\"Operation zaehler argument fehler\"  A ist kein Bruch (auch von nenner)",
     .beispiele = {{.programm = R"($ = zaehler(6/4), " ", nenner(6/4), " ",
    zaehler(0 - 1/2), "\n";)",
                    .ausgabe = "3 2 -1\n"},
                   {.programm = R"($ = zaehler 3;)",
                    .ausgabe = "",
                    .meldung = "src/reca4363 Operation zaehler argument fehler\n",
                    .status = 1}}},

    {.name = "utf8",
     .kurz = "UTF-8: Codepunkt in Text, Text in Codepunkt",
     .formen = "utf8 A",
     .operanden = "A: eine ganze Zahl, oder ein Text aus genau einem UTF-8-Zeichen",
     .ergebnis = "aus einer Zahl der TEXT ihres UTF-8 (1 bis 4 Bytes; ueber 10FFFF der Text "
                 "ERROR); aus einem Text die IZAHL seines Codepunkts",
     .meldungen = "\"utf8 Rechtsargument ungueltiger utf8str\" und Laenge, erstes und zweites "
                  "Byte  der Text ist nicht genau ein Zeichen\n"
                  "\"utf8 Rechtsargument int oder text mit len >=1\"  anderer Typ oder leerer "
                  "Text",
     .beispiele = {{.programm = R"($ = utf8 228, "|", utf8 "\xC3\xA4", "|", utf8 "\[1F600]", "|",
    utf8 0x110000, "\n";)",
                    .ausgabe = "\xC3\xA4|228|128512|ERROR\n"},
                   {.programm = R"($ = utf8 "ab";)",
                    .ausgabe = "",
                    .meldung = "src/reca4430 utf8 Rechtsargument ungueltiger utf8str29798\n",
                    .status = 1}}},

    {.name = "roem",
     .kurz = "roemische Zahlen",
     .formen = "roem A\n"
               "N roem A",
     .operanden = "A: eine ganze Zahl von 1 bis 3999, oder ein Text aus den Buchstaben IVXLCDM "
                  "(auch klein)\n"
                  "N: Breite des Ergebnistextes",
     .ergebnis = "aus einer Zahl der TEXT der roemischen Zahl, mit N rechts in N Zeichen, vorn "
                 "mit Blanks aufgefuellt; aus einem Text die IZAHL (auch ungewoehnliche "
                 "Schreibweisen: IIX ist 8, IM ist 999)",
     .meldungen = "\"Operation roem int >=4000 oder <=0\"  die Zahl liegt ausserhalb: das "
                  "Ergebnis ist der leere Text, und es geht weiter\n"
                  "\"roemtoint fehler\"  ein Zeichen ist kein roemischer Buchstabe\n"
                  "\"Operation roem ohne Rechtsargument\"  A fehlt",
     .beispiele = {{.programm = R"($ = roem 1994, " ", roem 3999, " ", roem "mcmxciv", " ",
    roem "IIX", " [", 6 roem 4, "]\n";)",
                    .ausgabe = "MCMXCIV MMMCMXCIX 1994 8 [    IV]\n"},
                   {.programm = R"($ = "[", roem 4000, "]\n";)",
                    .ausgabe = "[]\n",
                    .meldung = "src/reca4639 Operation roem int >=4000 oder <=0 \n"}}},

    {.name = "int8",
     .auch = "int16 int32",
     .kurz = "ganze Zahl in Bytes und Bytes in ganze Zahl",
     .formen = "int8 A\n"
               "int16 A\n"
               "int32 A",
     .operanden = "A: eine ganze Zahl, oder ein Text aus 1, 2 oder 4 Bytes (int8 auch ein Byte)",
     .ergebnis = "aus einer Zahl der TEXT ihrer letzten 8, 16 oder 32 Bits, das niedrigste Byte "
                 "zuerst (little-endian); aus einem Text die IZAHL dieser Bytes mit Vorzeichen",
     .meldungen = "A ist weder eine ganze Zahl noch ein Text der passenden Laenge:\n"
                  "\"int8 Rechtsargument int oder text mit len 1 !\"  von int8\n"
                  "\"float benoetigt einen rechtsoperanden typ fzahl oder text\"  von int16\n"
                  "\"int32 benoetigt einen rechtsoperanden typ izahl oder text\"  von int32",
     .hinweis = "Mit swap16 und swap32 zuerst das hoechste Byte (big-endian).",
     .beispiele = {{.programm = R"($ = int8 65, int16 258, "|", int8 "\xFF", " ",
    int16 "\xFF\xFF", " ", int16 "\x02\x01", " ",
    int32 "\x01\x00\x00\x00", "\n";)",
                    .ausgabe = "A\x02\x01|-1 -1 258 1\n"}}},

    {.name = "float32",
     .kurz = "Gleitkommazahl in 4 Bytes und zurueck",
     .formen = "float32 A",
     .operanden = "A: eine FZAHL, oder ein Text aus 4 Bytes",
     .ergebnis = "aus einer FZAHL der TEXT ihrer 4 Bytes einfacher Genauigkeit (IEEE 754, "
                 "little-endian); aus 4 Bytes die FZAHL",
     .meldungen = "\"float benoetigt einen rechtsoperanden typ fzahl oder text\"  A ist keine "
                  "FZAHL (auch keine ganze Zahl) und keine 4 Bytes",
     .beispiele = {{.programm = R"($ = float32 1.5, "|", float32 "\x00\x00\xC0\x3F", "\n";)",
                    .ausgabe = "\x00\x00\xC0?|1.5\n"sv}}},

    {.name = "swap16",
     .auch = "swap32",
     .kurz = "die Bytes eines Textes aus 2 oder 4 Bytes umkehren",
     .formen = "swap16 A\n"
               "swap32 A",
     .operanden = "A: ein Text aus 2 (swap16) oder 4 Bytes (swap32)",
     .ergebnis = "TEXT: dieselben Bytes in umgekehrter Folge",
     .meldungen = "A hat nicht 2 oder 4 Bytes:\n"
                  "\"swap16 benoetigt rechtsoperanden typ text len 4!\"  von swap16\n"
                  "\"swap32 benoetigt rechtsoperanden typ text len 4!\"  von swap32",
     .beispiele = {{.programm = R"($ = swap16 "ab", " ", swap32 "abcd", " ",
    int16 swap16 "\x01\x02", "\n";)",
                    .ausgabe = "ba dcba 258\n"}}},
};

}  // namespace

// Returns the fourteen conversion entries as a read-only span whose length follows the array, so
// entries can be added above alone. Among them, the utf8 error for "ab" glues the length 2 and the
// bytes 97 and 98 straight onto its text. roem 4000 reports without a status, so the program
// continues and prints [] around the empty result. 4 dec (0 - 5) pads before the minus to 00-5,
// and typeof(7/7) stays RZAHL even though the fraction is whole.
std::span<const Eintrag> referenz_konvertierung() { return kKonvertierungEintraege; }

}  // namespace zebo
