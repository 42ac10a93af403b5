// The reca parser: trees compared in a printed form, statements, declarations, scan patterns
// and the messages of malformed programs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "reca/builtins/tabellen.h"
#include "reca/parser.h"
#include "reca/reca.h"

namespace zebo {
namespace {

std::string name_von(const Term* t) {
    struct Op {
        Handler h;
        int64_t sel;
        const char* name;
    };
    // clang-format off
    static const Op ops[] = {
        {&zuweisung, 0, "="}, {&zuweisung, 2, "+="}, {&zuweisung, 3, "-="},
        {&incr, 0, "++"}, {&incr, 1, "--"}, {&plus, 0, "+"}, {&plus, 1, "-"},
        {&mal, 0, "*"}, {&mal, 1, "/"}, {&hoch, 0, "^"}, {&gleich, 0, "=="},
        {&ungleich, 0, "!="}, {&kleiner, 0, "<"}, {&und, 0, "&&"},
        {&oder, 0, "||"}, {&nicht, 0, "!"}, {&indizierung, 0, "[]"},
    };
    // clang-format on
    for (const Op& o : ops)
        if (o.h == t->oper && o.sel == t->izahl) return o.name;
    return std::string(builtin_name(t->oper, t->izahl));
}

// Joins pieces; std::string's operator+ trips a false warning of the compiler here.
std::string verb(std::initializer_list<std::string_view> teile) {
    std::string s;
    for (std::string_view t : teile) s.append(t);
    return s;
}

// (op links rechts) with "_" for a missing operand; [a b] for a list.
std::string baum(const Reca& r, const Term* t) {
    if (!t) return "_";
    switch (t->typ) {
        case NONE: return "none";
        case IZAHL: return std::to_string(t->wert.izahl);
        case TEXT: return verb({"'", t->wert.sicht(), "'"});
        case MUSTER: return "muster";
        case VARIABLE:
            return t->lokal ? verb({"L", std::to_string(t->izahl)})
                            : r.var[static_cast<size_t>(t->izahl)].name;
        case OPERATOR:
            return verb({"(", name_von(t), " ", baum(r, t->links), " ", baum(r, t->rechts), ")"});
        case TERMLIST:
        case AUFRUF: {
            std::string s = t->typ == AUFRUF ? r.fun[static_cast<size_t>(t->izahl)].name : "";
            s += "[";
            for (size_t i = 0; i < t->termlist()->size(); ++i) {
                if (i) s += " ";
                s += baum(r, &(*t->termlist())[i]);
            }
            s += "]";
            return s;
        }
        default: return verb({"typ", std::to_string(t->typ)});
    }
}

struct Zerleger {
    Reca r;
    Parser ps{r};
    std::ostringstream m;
    Zerleger() { r.meldungen = &m; }
    // Parses all statements; the tree of the last expression statement, or "FEHLER".
    std::string letzter_term(const char* text) {
        const char* c = text;
        std::string s;
        for (;;) {
            Anw* a = r.neue_anw();
            int e = ps.get_anw(&c, a);
            if (e == 1) return "FEHLER";
            if (e == 2) return s;
            if (e == 0 && a->typ == ANW_TERM) s = baum(r, a->term);
        }
    }
};

TEST(RecaParser, VorrangUndAssoziativitaet) {
    struct Fall {
        const char* text;
        const char* baum;
    };
    const Fall faelle[] = {
        {"a - b - c", "(- (- a b) c)"},
        {"a - b * c", "(- a (* b c))"},
        {"-a * b", "(* (- _ a) b)"},
        {"a * -b", "(* a (- _ b))"},
        {"x and 3 + 1", "(+ (bl_1 x 3) 1)"},
        {"$=ZNR,&", "(= $ [ZNR &])"},
        {"x = y = 5", "(= (= x y) 5)"},
        {"2 ^ 3 ^ 2", "(^ (^ 2 3) 2)"},
        {"x++ + y", "(+ (++ x _) y)"},
        {"++x", "(++ _ x)"},
        {"x +=", "(+= x _)"},
        {"x[i][j]", "([] ([] x i) j)"},
        {"x[i] = 1", "(= ([] x i) 1)"},
        {"sin(x)", "(sin _ x)"},
        {"sin x + 1", "(+ (sin _ x) 1)"},
        {"t substr(2, 3)", "(substr t [2 3])"},
        {"!a && b", "(&& (! _ a) b)"},
        {"a < b == c", "(== (< a b) c)"},
        {"(a, b)", "[a b]"},
        {"[a, (b, c)]", "[a [b c]]"},
        {"a, , b", "[a none b]"},
        {"((1))", "1"},
        {"x = scanf(abc [rest])", "(= x (scanf _ muster))"},
    };
    for (const Fall& f : faelle) {
        Zerleger p;
        EXPECT_EQ(p.letzter_term(f.text), f.baum) << f.text << "\n" << p.m.str();
    }
}

TEST(RecaParser, FunktionenUndAufrufe) {
    Zerleger p;
    EXPECT_EQ(p.letzter_term("function f(a b, c) { return a; } f(); f(1, x)"), "f[1 x]");
    ASSERT_EQ(p.r.fun.size(), 1u);
    EXPECT_EQ(p.r.fun[0].anz, 3u);
    EXPECT_EQ(p.r.fun[0].namen, (std::vector<std::string>{"", "a", "b", "c"}));
    EXPECT_EQ(p.ps.aktfun, -1);
    Zerleger q;
    EXPECT_EQ(q.letzter_term("function f(a) { lokal = a; } f(lokal)"), "f[lokal]");
    EXPECT_EQ(q.r.fun[0].namen, (std::vector<std::string>{"", "a", "lokal"}));
}

TEST(RecaParser, Anweisungen) {
    Zerleger p;
    const char* c = "if (x) a=1; else a=2; for(;;) break; { a = 1 } b = 2; x = 1";
    Anw a, f, blk, letzt;
    ASSERT_EQ(p.ps.get_anw(&c, &a), 0);
    EXPECT_EQ(a.typ, ANW_IF);
    ASSERT_NE(a.rechts, nullptr);
    EXPECT_EQ(a.rechts->typ, ANW_TERM);
    ASSERT_EQ(p.ps.get_anw(&c, &f), 0);
    EXPECT_EQ(f.typ, ANW_FOR);
    EXPECT_EQ(f.term->typ, NONE);
    EXPECT_EQ(f.links->typ, ANW_BREAK);
    // The "}" ends "a = 1"; the block goes on to the end of the text.
    ASSERT_EQ(p.ps.get_anw(&c, &blk), 0);
    EXPECT_EQ(blk.typ, ANW_BLOCK);
    EXPECT_EQ(blk.block.size(), 3u);
    EXPECT_EQ(p.ps.get_anw(&c, &letzt), 2);

    Zerleger q;
    c = "if (x) a=1; b=2;";
    Anw i, b;
    ASSERT_EQ(q.ps.get_anw(&c, &i), 0);
    EXPECT_EQ(i.rechts, nullptr);
    ASSERT_EQ(q.ps.get_anw(&c, &b), 0);
    EXPECT_EQ(baum(q.r, b.term), "(= b 2)");
}

TEST(RecaParser, Deklarationen) {
    Zerleger p;
    const char* c = "prolog n = 0; epilog $ = n; function g; return";
    Anw a;
    EXPECT_EQ(p.ps.get_anw(&c, &a), 3);
    EXPECT_EQ(p.ps.get_anw(&c, &a), 3);
    EXPECT_EQ(p.ps.get_anw(&c, &a), 3);
    EXPECT_NE(p.r.prolog, nullptr);
    EXPECT_NE(p.r.epilog, nullptr);
    EXPECT_EQ(p.r.fun[0].rumpf, nullptr);
    ASSERT_EQ(p.ps.get_anw(&c, &a), 0);
    EXPECT_EQ(a.typ, ANW_RETURN);
    EXPECT_EQ(a.term, nullptr);
}

TEST(RecaParser, Fehlerketten) {
    struct Fall {
        const char* text;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"function f(a) { return a; } f x;",
         "src/reca1190 fehler\nsrc/reca1028 fehler f x;\nsrc/reca977 fehler\n"},
        {"x = (a;",
         "src/reca1246 Klammerfehler\nsrc/reca1082 fehler 10\nsrc/reca1028 fehler x = (a;\n"
         "src/reca977 fehler\n"},
        {"(a;", "src/reca1048 Klammerfehler \nsrc/reca1028 fehler (a;\nsrc/reca977 fehler\n"},
        {"(a), ;",
         "src/reca1201 get_term fehler\n0: tok_typ 16\n1: a\n2: tok_typ 17\n3: tok_typ 7\n"
         "src/reca1028 fehler (a), ;\nsrc/reca977 fehler\n"},
        {"x[];", "src/reca1178 fehler \nsrc/reca1028 fehler x[];\nsrc/reca977 fehler\n"},
        {"}", "src/reca915 unerwartetes Zeichen '}' \n"},
        {"if x", "src/reca728 fehler\n"},
        {"for (;;", "src/reca783 keine rundklammer zu\n"},
        {"prolog a=1; prolog b=2;", "src/reca797 fehler: 2. prolog_anw\n"},
        {"break x;", "src/reca953 fehler\n"},
        {"x = 1 )", "src/reca981 kein semikolon abschluss 17\n"},
        {"{ a = 1; ) }",
         "src/reca981 kein semikolon abschluss 17\nsrc/reca936 fehler { a = 1; ) }\n"},
        {"x = scanf()",
         "src/reca5105scanf leer\nsrc/reca1018 init_scan fehler\nsrc/reca977 fehler\n"},
        {"x = scanf abc", "src/reca1015 init_scan fehler\nsrc/reca977 fehler\n"},
        {"include 5;", "src/reca881 fehler bei include\n"},
        {"a b",
         "src/reca1201 get_term fehler\n0: a\n1: b\nsrc/reca1028 fehler a b\nsrc/reca977 fehler\n"},
        {"function 1", "src/reca824 fehler bei function\n"},
        {"function f(a-b) x;", "src/reca875 fehler in der Parameterliste von function f\n"},
    };
    for (const Fall& f : faelle) {
        Zerleger p;
        EXPECT_EQ(p.letzter_term(f.text), "FEHLER") << f.text;
        EXPECT_EQ(p.m.str(), f.meldung) << f.text;
    }
}

TEST(RecaParser, TiefeVerschachtelungWirdAbgewiesen) {
    Zerleger p;
    std::string text = verb({"x = ", std::string(100000, '('), "1", std::string(100000, ')'), ";"});
    EXPECT_EQ(p.letzter_term(text.c_str()), "FEHLER");
    EXPECT_NE(p.m.str().find("Verschachtelung zu tief"), std::string::npos);
}

TEST(RecaScan, Muster) {
    Zerleger p;
    std::vector<Mus> m;
    const char* c = "abc [rest] ['0-9' 4 n], 'x\\ty' [\"- \"])";
    ASSERT_EQ(p.ps.init_scan(&c, &m, ')'), 0) << p.m.str();
    EXPECT_EQ(*c, ')');
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].art, 0u);
    EXPECT_EQ(m[0].text, "abc");
    EXPECT_EQ(m[1].art, 1u);
    EXPECT_EQ(p.r.var[static_cast<size_t>(m[1].global)].name, "rest");
    EXPECT_EQ(p.r.var[static_cast<size_t>(m[1].global)].typ(), uint32_t{VTEXT});
    EXPECT_EQ(m[1].breite, -1);
    EXPECT_EQ(m[1].menge, nullptr);
    EXPECT_EQ(m[2].breite, 4);
    int ziffern = 0;
    for (int i = 0; i < 256; ++i) ziffern += (*m[2].menge)[static_cast<size_t>(i)];
    EXPECT_EQ(ziffern, 10);
    EXPECT_TRUE((*m[2].menge)['0'] && (*m[2].menge)['9']);
    EXPECT_EQ(m[3].text, "x\ty");
    EXPECT_FALSE((*m[4].menge)[' ']);
    EXPECT_TRUE((*m[4].menge)['a'] && (*m[4].menge)[0] && (*m[4].menge)[255]);
}

TEST(RecaScan, FeldnameImFunktionsrumpfIstLokal) {
    Zerleger p;
    Fun& f = p.r.fun.emplace_back();
    f.namen = {"", "a"};
    p.ps.aktfun = 0;
    std::vector<Mus> m;
    const char* c = "[a] [neu])";
    ASSERT_EQ(p.ps.init_scan(&c, &m, ')'), 0);
    EXPECT_EQ(m[0].lokal, 1);
    EXPECT_EQ(m[1].lokal, 2);
    EXPECT_EQ(m[1].global, -1);
    EXPECT_EQ(p.r.var.size(), 30u);
}

TEST(RecaScan, Fehler) {
    struct Fall {
        const char* text;
        const char* meldung;
    };
    const Fall faelle[] = {
        {" )", "src/reca5105scanf leer\n"},
        {"['abc)", "src/reca5137quotierung nicht paarig\n"},
        {"['a-", "src/reca5143end < anf\n"},
        {"['z-a']", "src/reca5143end < anf\n"},
        {"['\\x4g']", "src/up162kein quotzeichen q1, q2\nsrc/reca5156quotierung nicht paarig\n"},
        {"[a ?]", "src/reca5228 fehler bei Unbekannter .?.\n"},
        {"'offen",
         "src/reca1920Ende Quotierung ' fehlt 'offen\nsrc/reca5235fehler bei scanf operand\n"},
        {"a\\", "src/up116backslash am ende\nsrc/reca5252quotierung nicht paarig\n"},
    };
    for (const Fall& f : faelle) {
        Zerleger p;
        std::vector<Mus> m;
        const char* c = f.text;
        EXPECT_EQ(p.ps.init_scan(&c, &m, ')'), 1) << f.text;
        EXPECT_EQ(p.m.str().rfind(f.meldung, 0), 0u) << f.text << "\n" << p.m.str();
    }
}

}  // namespace
}  // namespace zebo
