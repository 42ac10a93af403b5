// The reca lexer: token boundaries, numbers, texts, and how names become builtins, constants,
// globals and locals.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "reca/builtins/tabellen.h"
#include "reca/parser.h"
#include "reca/reca.h"

namespace zebo {
namespace {

// Bundles a Reca, a Parser bound to it and a message stream. Each case builds a fresh one, so the
// first new name always gets global number 30 and the second 31, as in "10:a@30" and "10:b@31".
struct Lexer {
    Reca r;
    // Declared after r, so r is fully constructed before the parser binds to it.
    Parser p{r};
    std::ostringstream m;
    // Messages go to m so the error tests can compare their exact text.
    Lexer() { r.meldungen = &m; }
    // All tokens of `text` up to the end, as "kind:text" or "kind:value"; empty on an error.
    std::vector<std::string> toks(const char* text) {
        std::vector<std::string> aus;
        const char* c = text;
        for (;;) {
            Tok t;
            // On an error the tokens read so far are dropped, so an empty vector is how the tests
            // see a failed scan.
            if (p.get_tok(&c, &t)) return {};
            if (t.typ == TOK_ENDE) return aus;
            std::string s = std::to_string(t.typ) + ":";
            // An integer, or a variable token with no text, prints its number rather than text.
            if (t.typ == TOK_IZAHL || (t.typ == TOK_VAR && t.text.empty()))
                s += std::to_string(t.izahl);
            else if (t.typ == TOK_FZAHL)
                s += std::to_string(t.fzahl);
            else
                s += t.text;
            // Variables append "@" and their slot, plus "L" for a function's local: "10:p@1L" is
            // local slot 1.
            if (t.typ == TOK_VAR) {
                s += "@";
                s += std::to_string(t.izahl);
                if (t.lokal) s += "L";
            }
            aus.push_back(s);
        }
    }
};

using V = std::vector<std::string>;

TEST(RecaLexer, Tokengrenzen) {
    struct Fall {
        const char* text;
        V erwartet;
    };
    const Fall faelle[] = {
        {"a==b", {"10:a@30", "7:==", "10:b@31"}},
        {"a=+b", {"10:a@30", "7:=", "7:+", "10:b@31"}},
        {"x+++y", {"10:x@30", "7:++", "7:+", "10:y@31"}},
        // Every symbol, the longest first where one begins another.
        {"1<=2>=3!=4**5&&6||7-=8--9",
         {"1:1", "7:<=", "1:2", "7:>=", "1:3", "7:!=", "1:4", "7:**", "1:5", "7:&&", "1:6",
          "7:||", "1:7", "7:-=", "1:8", "7:--", "1:9"}},
        {"1<2>3!4^5,6*7/8-9+=0", {"1:1", "7:<", "1:2", "7:>", "1:3", "7:!", "1:4", "7:^", "1:5",
                                  "7:,", "1:6", "7:*", "1:7", "7:/", "1:8", "7:-", "1:9", "7:+=",
                                  "1:0"}},
        {"&3 & $$ $", {"10:&3@3", "10:&@10", "10:$$@12", "10:$@11"}},
        {"&12", {"10:&1@1", "1:2"}},
        {"&x", {"23:&", "10:x@30"}},
        {"a /* c */ // z\n b", {"10:a@30", "10:b@31"}},
        {"(x)[1];{}.",
         {"16:(", "10:x@30", "17:)", "18:[", "1:1", "19:]", "21:;", "14:{", "15:}", "25:."}},
        {"a /* offen", {"10:a@30", "7:/", "7:*", "10:offen@31"}},
        {"ZNR POS RECSIZE TA", {"10:ZNR@14", "10:POS@15", "10:RECSIZE@19", "10:TA@13"}},
        {"PI LLONG_MIN JULDAT", {"2:3.141593", "1:-9223372036854775808", "1:1721060"}},
        {"if else include", {"22:if", "22:else", "22:include"}},
    };
    for (const Fall& f : faelle) {
        Lexer l;
        EXPECT_EQ(l.toks(f.text), f.erwartet) << f.text;
    }
}

TEST(RecaLexer, Zahlen) {
    struct Fall {
        const char* text;
        V erwartet;
    };
    // "0X1F" with an uppercase X is the integer 0 followed by the name "X1F". ".5" is "." followed
    // by 5. A prefixed hex form wraps to -1, but a decimal past the 64-bit maximum is an error
    // (see Fehler).
    const Fall faelle[] = {
        {"0b1010 0i11 0x_FF 0o17 0z1_000 0d9 1_000",
         {"1:10", "1:3", "1:255", "1:15", "1:1000", "1:9", "1:1000"}},
        {"2.5e-3 1.e5 7E2", {"2:0.002500", "2:100000.000000", "2:700.000000"}},
        {"12abc", {"1:12", "10:abc@30"}},
        {".5", {"25:.", "1:5"}},
        {"0X1F", {"1:0", "10:X1F@30"}},
        {"0xFFFFFFFFFFFFFFFF", {"1:-1"}},  // the prefixed forms wrap
        {"9223372036854775807", {"1:9223372036854775807"}},
    };
    for (const Fall& f : faelle) {
        Lexer l;
        EXPECT_EQ(l.toks(f.text), f.erwartet) << f.text;
    }
}

TEST(RecaLexer, Fehler) {
    struct Fall {
        const char* text;
        const char* meldung;
    };
    // Number and quote errors write a second "fehler" line; invalid characters write only one.
    const Fall faelle[] = {
        {"1..2", "src/reca1818Fehler in Zahl 1..2\nsrc/reca1380 fehler\n"},
        {"1ex", "src/reca1826Fehler in Zahl 1ex\nsrc/reca1380 fehler\n"},
        {"9223372036854775808",
         "src/reca1830 Zahl 9223372036854775808 ausserhalb des 64-bit-bereichs\n"
         "src/reca1380 fehler\n"},
        {"a % b", "src/reca1715 ungueltiges zeichen '% b'\n"},
        {"_x", "src/reca1715 ungueltiges zeichen '_x'\n"},
        {"'offen", "src/reca1920Ende Quotierung ' fehlt 'offen\nsrc/reca1387 fehler\n"},
    };
    for (const Fall& f : faelle) {
        Lexer l;
        EXPECT_TRUE(l.toks(f.text).empty()) << f.text;
        EXPECT_EQ(l.m.str(), f.meldung) << f.text;
    }
}

TEST(RecaLexer, Texte) {
    Lexer l;
    // A doubled quote 'a''b' yields two texts, not an escaped quote.
    EXPECT_EQ(l.toks("'a''b' \"it's\""), (V{"3:a", "3:b", "3:it's"}));
    EXPECT_EQ(l.toks("\"a\\tb\""), (V{"3:a\tb"}));
    // A backslash before LF or CR LF drops the line end from the text.
    EXPECT_EQ(l.toks("\"a\\\nb\" 'c\\\r\nd'"), (V{"3:ab", "3:cd"}));
}

TEST(RecaLexer, BuiltinsMitHandlerUndSelektor) {
    Lexer l;
    // The words are read one after another with the same pointer, in the order of erw.
    const char* c = "cos tief bl_c nand Intptr";
    struct Erw {
        Handler h;
        int64_t sel;
    };
    // Each word shares its handler with a sibling name and differs by the selector.
    const Erw erw[] = {{finde_builtin("sin")->oper, 1},
                       {&hoch, 1},
                       {finde_builtin("bl_0")->oper, 12},
                       {finde_builtin("bl_0")->oper, 14},
                       {finde_builtin("Izahlptr")->oper, 0}};
    for (const Erw& e : erw) {
        Tok t;
        ASSERT_EQ(l.p.get_tok(&c, &t), 0);
        EXPECT_EQ(t.typ, TOK_OPER) << t.text;
        EXPECT_EQ(t.prio, 9) << t.text;
        EXPECT_TRUE(t.oper == e.h) << t.text;
        EXPECT_EQ(t.izahl, e.sel) << t.text;
    }
    // The reverse lookup: sin's handler with selector 10 names sqrt.
    EXPECT_EQ(builtin_name(finde_builtin("sin")->oper, 10), "sqrt");
}

TEST(RecaLexer, NamenImFunktionsrumpfWerdenLokal) {
    Lexer l;
    EXPECT_EQ(l.toks("g"), (V{"10:g@30"}));
    Fun& f = l.r.neue_fun("f");
    f.namen = {"", "p"};
    // With aktfun set to 0, "p" resolves to slot 1 of namen. The unknown "neu" becomes local slot
    // 2 and is reused on its second use. The existing global "g" stays @30, and "f" lexes as a
    // function name, kind 8.
    l.p.aktfun = 0;
    EXPECT_EQ(l.toks("p neu g neu f"), (V{"10:p@1L", "10:neu@2L", "10:g@30", "10:neu@2L", "8:f"}));
    // Back at -1, new names go to the globals again.
    l.p.aktfun = -1;
    // That is the 30 predefined globals plus g.
    EXPECT_EQ(l.r.anzahl_globale(), 31u);  // only g was added to the globals
}

// Every token keeps where it begins; the end of the program is just past its last character.
// A lexer error is recorded where its token begins.
TEST(RecaLexer, PositionenDerTokens) {
    Lexer l;
    const std::string text = "x = 1;\n\tif (\"a\" == $$) // c\n  $ = &0;  \n\n";
    // Registers the text so that token positions count from this source's base.
    l.p.lies_aus(text.c_str(), l.r.programmorte().quelle("p", text));
    // Tokens are read from the very buffer registered above.
    const char* c = text.c_str();
    std::vector<std::string> orte;
    for (;;) {
        Tok t;
        ASSERT_EQ(l.p.get_tok(&c, &t), 0);
        const Programmorte::Stelle s = l.r.programmorte().stelle(t.ort);
        orte.push_back(std::string(l.r.programmorte().token(t.ort)) + "@" + std::to_string(s.zeile) + ":" +
                       std::to_string(s.spalte));
        // The end token is recorded before the break, so its position "@3:10" is checked too.
        if (t.typ == TOK_ENDE) break;
    }
    EXPECT_EQ(orte, (V{"x@1:1", "=@1:3", "1@1:5", ";@1:6", "if@2:2", "(@2:5", "\"a\"@2:6",
                       "==@2:10", "$$@2:13", ")@2:15", "$@3:3", "=@3:5", "&0@3:7", ";@3:9",
                       "@3:10"}));  // the end: just past the last character
    // Without an entered text (the dialog) a token has no position.
    Lexer ohne;
    const char* d = "x";
    Tok t;
    ASSERT_EQ(ohne.p.get_tok(&d, &t), 0);
    EXPECT_EQ(t.ort, kKeinOrt);
}

TEST(RecaLexer, FehlerstellenUndIhrText) {
    struct Fall {
        const char* text;
        const char* ort;
    };
    // The error lies where its token begins: for "a = 1..2" that is 1:5, the start of the number,
    // not the second dot.
    const Fall faelle[] = {
        {"a = 1..2", "p:1:5: eine Zahl mit zwei Punkten"},
        {"a = 1ex", "p:1:5: nach dem Exponenten e einer Zahl fehlen seine Ziffern"},
        {"a = 9223372036854775808",
         "p:1:5: die Zahl 9223372036854775808 liegt ausserhalb des 64-bit-Bereichs"},
        {"a % b", "p:1:3: ungueltiges Zeichen '%'; den Rest einer Division gibt a mod b"},
        {"a | b", "p:1:3: ungueltiges Zeichen '|'; oder heisst ||"},
        {"a \x01", "p:1:3: ungueltiges Zeichen (Byte 0x01): Namen bestehen aus ASCII-Buchstaben, "
                   "Ziffern und '_'"},
        {"x = \n 'offen", "p:2:2: die Quotierung ' ist nicht geschlossen: zu ihr fehlt das zweite '"},
        {"x = \"a\\x4gb\"", "p:1:7: ungueltiges Escape nach '\\'"},
    };
    for (const Fall& f : faelle) {
        Lexer l;
        // Without this registration the recorded error would have no file, line or column.
        l.p.lies_aus(f.text, l.r.programmorte().quelle("p", f.text));
        EXPECT_TRUE(l.toks(f.text).empty()) << f.text;
        std::ostringstream aus;
        // Only the first line is compared; the source line and caret follow it.
        l.r.programmorte().melde(aus);
        EXPECT_EQ(aus.str().substr(0, aus.str().find('\n')), f.ort) << f.text;
    }
}

TEST(RecaLexer, BuiltinNameAlsVariableGemeldet) {
    Lexer l;
    // Takes "len" as a global first, so lexing the builtin "len" afterwards fails with a message.
    l.r.neue_globale("len");
    EXPECT_TRUE(l.toks("len").empty());
    EXPECT_EQ(l.m.str(), "src/reca1562 Operator schon als Var verwendet:len.\n");
}

}  // namespace
}  // namespace zebo
