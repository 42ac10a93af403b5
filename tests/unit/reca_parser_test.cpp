// The reca parser: trees compared in a printed form, statements, declarations, scan patterns
// and the messages of malformed programs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "reca/builtins/tabellen.h"
#include "reca/ganzzahl.h"
#include "reca/parser.h"
#include "reca/reca.h"

namespace zebo {
namespace {

// An operator's symbol; the integer forms print as the operator they stand for.
std::string name_von(const Term* t) {
    // One row per operator: the handler, the selector held in izahl that picks the variant, and
    // the symbol that is printed.
    struct Op {
        Handler h;
        int64_t sel;
        const char* name;
    };
    // clang-format off
    static const Op ops[] = {
        {&zuweisung, 0, "="}, {&zuweisung, 2, "+="}, {&zuweisung, 3, "-="},
        {&incr, 0, "++"}, {&incr, 1, "--"}, {&plus, 0, "+"}, {&plus, 1, "-"},
        {&mal, 0, "*"}, {&mal, 1, "/"}, {&hoch, 0, "^"}, {&gleich, V_GLEICH, "=="},
        {&vergleich, V_UNGLEICH, "!="}, {&vergleich, V_KLEINER, "<"},
        {&vergleich, V_KL_GL, "<="}, {&vergleich, V_GROESSER, ">"},
        {&vergleich, V_GR_GL, ">="}, {&und, 0, "&&"},
        {&oder, 0, "||"}, {&nicht, 0, "!"}, {&indizierung, 0, "[]"},
    };
    // clang-format on
    Handler h = t->oper;
    // The integer forms of comparison and addition map back to their general handler so they print
    // like the general form: a comparison whose selector is V_GLEICH maps to gleich and any other
    // to vergleich, and plus_ganz with selector 1 then prints "-".
    if (h == &vergleich_ganz || h == &vergleich_ganz_lit)
        h = t->izahl == V_GLEICH ? &gleich : &vergleich;
    else if (h == &plus_ganz || h == &plus_ganz_lit)
        h = &plus;
    // Lookup needs both handler and selector to match; anything not in the table is named by
    // builtin_name, which gives names such as "sin", "substr" or the "bl_1" expected for "and"
    // below.
    for (const Op& o : ops)
        if (o.h == h && o.sel == t->izahl) return o.name;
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
    // A missing operand prints as "_", so a prefix operator shows as "(- _ a)" and a postfix one
    // as "(++ x _)".
    if (!t) return "_";
    switch (t->typ) {
        case NONE: return "none";
        case IZAHL: return std::to_string(t->wert.izahl);
        case TEXT: return verb({"'", t->wert.sicht(), "'"});
        case MUSTER: return "muster";
        case VARIABLE:
            // Locals print as L followed by their slot number, globals by the name stored in the
            // Reca's table.
            return t->lokal ? verb({"L", std::to_string(t->izahl)})
                            : r.globale(static_cast<size_t>(t->izahl)).name;
        // Every operator prints in prefix form with both operands, so precedence and grouping show
        // in the nesting.
        case OPERATOR:
            return verb({"(", name_von(t), " ", baum(r, t->links), " ", baum(r, t->rechts), ")"});
        case TERMLIST:
        // A call prints the function's name before the bracketed arguments; a plain list prints
        // only the brackets, so "(a, b)" becomes "[a b]".
        case AUFRUF: {
            std::string s = t->typ == AUFRUF ? r.funktion(static_cast<size_t>(t->izahl)).name : "";
            s += "[";
            for (size_t i = 0; i < t->termlist()->size(); ++i) {
                if (i) s += " ";
                s += baum(r, &(*t->termlist())[i]);
            }
            s += "]";
            return s;
        }
        // Any other node type prints its numeric code, so an unexpected node shows up in the
        // failing comparison.
        default: return verb({"typ", std::to_string(t->typ)});
    }
}

// Bundles an interpreter, a parser bound to it and a stream that collects its messages; each case
// builds a new one, so functions and globals from one case are not seen by the next.
struct Zerleger {
    Reca r;
    Parser ps{r};
    std::ostringstream m;
    // Messages go to m, so the tests can compare them exactly.
    Zerleger() { r.meldungen = &m; }
    // Parses all statements; the tree of the last expression statement, or "FEHLER". The
    // text is entered as "p", so tokens, nodes and failures get positions.
    std::string letzter_term(const char* text) {
        // Registering the text as a source before reading gives tokens and nodes positions, which
        // Fehlerstellen later reads back through programmorte.
        ps.lies_aus(text, r.programmorte().quelle("p", text));
        const char* c = text;
        std::string s;
        for (;;) {
            Anw* a = r.neue_anw();
            // get_anw returns 0 for a statement, 1 for a failure and 2 at the end of the text;
            // declarations return 3 (see Deklarationen) and, like non-term statements, leave s
            // unchanged.
            int e = ps.get_anw(&c, a);
            if (e == 1) return "FEHLER";
            if (e == 2) return s;
            // Only expression statements replace s, so a trailing "if" or block does not hide the
            // last expression.
            if (e == 0 && a->typ == AnwTyp::term) s = baum(r, a->term);
        }
    }
};

TEST(RecaParser, VorrangUndAssoziativitaet) {
    struct Fall {
        const char* text;
        const char* baum;
    };
    // Note that "x = y = 5" and "2 ^ 3 ^ 2" both group to the left, "x +=" keeps an empty right
    // operand, an empty slot in "a, , b" becomes none, and in "a + b ++" the postfix operator
    // binds to b.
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
        // Chains of one priority and runs of prefix and postfix operators.
        {"a - b - c - d", "(- (- (- a b) c) d)"},
        {"a * b + c * d - e", "(- (+ (* a b) (* c d)) e)"},
        {"x = y += 2", "(+= (= x y) 2)"},
        {"- - x", "(- _ (- _ x))"},
        {"! ! a && b", "(&& (! _ (! _ a)) b)"},
        {"-x[1][2]", "(- _ ([] ([] x 1) 2))"},
        {"x ++ --", "(-- (++ x _) _)"},
        {"a + b ++", "(+ a (++ b _))"},
    };
    for (const Fall& f : faelle) {
        Zerleger p;
        EXPECT_EQ(p.letzter_term(f.text), f.baum) << f.text << "\n" << p.m.str();
    }
}

// The operator nodes of a tree, depth first: "l" for an integer form of a variable and a
// literal, "g" for another integer form, "a" for any other node.
std::string formen(const Term* t) {
    // Non-operator nodes add nothing, so "n < 2" yields one letter.
    if (!t || t->typ != OPERATOR) return "";
    const char* f = t->oper == &vergleich_ganz_lit || t->oper == &plus_ganz_lit ? "l"
                    : t->oper == &vergleich_ganz || t->oper == &plus_ganz      ? "g"
                                                                               : "a";
    // Pre-order: the node's own letter, then the left subtree, then the right.
    return f + formen(t->links) + formen(t->rechts);
}

TEST(RecaParser, GanzzahlformenNurFuerLiteraleUndVariablen) {
    struct Fall {
        const char* text;
        const char* formen;
    };
    // "n + 1 - 2" parses as (- (+ n 1) 2): the outer "-" has an operator on its left and gets "a",
    // while the inner "n + 1" gets "l", giving "al"; "n < n - 1" gives "al" the same way.
    const Fall faelle[] = {
        {"n < 2", "l"},       {"2 >= n", "g"},        {"a != b", "g"},
        {"n == 0", "l"},      {"(n) - 1", "l"},       {"n + 1 - 2", "al"},
        {"n < n - 1", "al"},  {"n - LLONG_MIN", "g"}, {"n < LLONG_MIN", "l"},
        {"1 + 2", "g"},       {"n < 1.5", "a"},       {"n < \"a\"", "a"},
        {"-n", "a"},          {"n * 2", "a"},         {"v[1] < 2", "aa"},
        {"n += 1", "a"},      {"n < sin x", "aa"},
    };
    for (const Fall& f : faelle) {
        Zerleger p;
        // The statement lives on the stack and no source was registered, so these nodes carry no
        // positions.
        Anw a;
        const char* c = f.text;
        // A parse failure stops this test, because formen would otherwise read an unset term.
        ASSERT_EQ(p.ps.get_anw(&c, &a), 0) << f.text << "\n" << p.m.str();
        EXPECT_EQ(formen(a.term), f.formen) << f.text;
    }
}

TEST(RecaParser, FunktionenUndAufrufe) {
    Zerleger p;
    // The definition is a declaration; "f()" and "f(1, x)" are expression statements, and only the
    // last is printed.
    EXPECT_EQ(p.letzter_term("function f(a b, c) { return a; } f(); f(1, x)"), "f[1 x]");
    ASSERT_EQ(p.r.anzahl_funktionen(), 1u);
    // anz is 3 for a, b and c; namen keeps slot 0 empty and then lists the parameters in order.
    EXPECT_EQ(p.r.funktion(0).anz, 3u);
    EXPECT_EQ(p.r.funktion(0).namen, (std::vector<std::string>{"", "a", "b", "c"}));
    // Once the body has been read, aktfun is back at -1, outside any function.
    EXPECT_EQ(p.ps.aktfun, -1);
    Zerleger q;
    // A name first assigned in the body becomes a further local slot, while "lokal" in the call
    // outside is printed by name, so it is a global.
    EXPECT_EQ(q.letzter_term("function f(a) { lokal = a; } f(lokal)"), "f[lokal]");
    EXPECT_EQ(q.r.funktion(0).namen, (std::vector<std::string>{"", "a", "lokal"}));
}

// All statements are read from one cursor c, which each get_anw call moves forward.
TEST(RecaParser, Anweisungen) {
    Zerleger p;
    const char* c = "if (x) a=1; else a=2; for(;;) break; { a = 1 } b = 2; x = 1";
    Anw a, f, blk, letzt;
    ASSERT_EQ(p.ps.get_anw(&c, &a), 0);
    EXPECT_EQ(a.typ, AnwTyp::wenn);
    // The else branch is kept in rechts.
    ASSERT_NE(a.rechts, nullptr);
    EXPECT_EQ(a.rechts->typ, AnwTyp::term);
    ASSERT_EQ(p.ps.get_anw(&c, &f), 0);
    EXPECT_EQ(f.typ, AnwTyp::schleife);
    // An empty for header leaves the condition as a NONE term; the body "break;" is held in links.
    EXPECT_EQ(f.term->typ, NONE);
    EXPECT_EQ(f.links->typ, AnwTyp::abbruch);
    // The "}" ends "a = 1"; the block goes on to the end of the text.
    ASSERT_EQ(p.ps.get_anw(&c, &blk), 0);
    EXPECT_EQ(blk.typ, AnwTyp::block);
    EXPECT_EQ(blk.block.size(), 3u);
    // Nothing follows the block, so the next call reports the end of the text.
    EXPECT_EQ(p.ps.get_anw(&c, &letzt), 2);

    Zerleger q;
    c = "if (x) a=1; b=2;";
    Anw i, b;
    ASSERT_EQ(q.ps.get_anw(&c, &i), 0);
    // Without else, rechts stays null and "b=2;" is read as a separate statement.
    EXPECT_EQ(i.rechts, nullptr);
    ASSERT_EQ(q.ps.get_anw(&c, &b), 0);
    EXPECT_EQ(baum(q.r, b.term), "(= b 2)");
}

TEST(RecaParser, Deklarationen) {
    Zerleger p;
    const char* c = "prolog n = 0; epilog $ = n; function g; return";
    Anw a;
    // Each declaration returns 3 and produces no statement; prolog, epilog and the function are
    // stored in the Reca instead.
    EXPECT_EQ(p.ps.get_anw(&c, &a), 3);
    EXPECT_EQ(p.ps.get_anw(&c, &a), 3);
    EXPECT_EQ(p.ps.get_anw(&c, &a), 3);
    EXPECT_NE(p.r.prolog_anw(), nullptr);
    EXPECT_NE(p.r.epilog_anw(), nullptr);
    // "function g;" declares g without a body.
    EXPECT_EQ(p.r.funktion(0).rumpf, nullptr);
    ASSERT_EQ(p.ps.get_anw(&c, &a), 0);
    EXPECT_EQ(a.typ, AnwTyp::zurueck);
    // A bare return has no term.
    EXPECT_EQ(a.term, nullptr);
}

TEST(RecaParser, Fehlerketten) {
    struct Fall {
        const char* text;
        const char* meldung;
    };
    // The messages are compared whole: first the line from the point that failed, then one line
    // from each enclosing step that passes the failure on.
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
        // A failure inside a chain or a run passes through each of its operators.
        {"a + b c + d;",
         "src/reca1201 get_term fehler\n2: b\n3: c\nsrc/reca1098 fehler\nsrc/reca1093 fehler\n"
         "src/reca1028 fehler a + b c + d;\nsrc/reca977 fehler\n"},
        {"a b + c + d;",
         "src/reca1201 get_term fehler\n0: a\n1: b\nsrc/reca1093 fehler\nsrc/reca1093 fehler\n"
         "src/reca1028 fehler a b + c + d;\nsrc/reca977 fehler\n"},
        {"x = 1 + (2 3) + 4;",
         "src/reca1201 get_term fehler\n5: 2\n6: 3\nsrc/reca1098 fehler\nsrc/reca1093 fehler\n"
         "src/reca1098 fehler\nsrc/reca1028 fehler x = 1 + (2 3) + 4;\nsrc/reca977 fehler\n"},
        {"- - a b;",
         "src/reca1201 get_term fehler\n2: a\n3: b\nsrc/reca1116 fehler\nsrc/reca1116 fehler\n"
         "src/reca1028 fehler - - a b;\nsrc/reca977 fehler\n"},
        {"x = a b ++ --;",
         "src/reca1201 get_term fehler\n2: a\n3: b\nsrc/reca1148 fehler\nsrc/reca1148 fehler\n"
         "src/reca1098 fehler\nsrc/reca1028 fehler x = a b ++ --;\nsrc/reca977 fehler\n"},
        {"x = - felder = 1;",
         "src/reca1079 'felder' ist ein eingebauter Name der Erweiterung (zebo reca -X) und kann "
         "keine Variable sein: bitte umbenennen\nsrc/reca1116 fehler\nsrc/reca1098 fehler\n"
         "src/reca1028 fehler x = - felder = 1;\nsrc/reca977 fehler\n"},
    };
    // Every case must fail and its messages must match exactly.
    for (const Fall& f : faelle) {
        Zerleger p;
        EXPECT_EQ(p.letzter_term(f.text), "FEHLER") << f.text;
        EXPECT_EQ(p.m.str(), f.meldung) << f.text;
    }
}

std::string mal(std::string_view s, size_t n) {
    std::string r;
    // Reserving once avoids regrowth for the 100000-fold strings built below.
    r.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) r.append(s);
    return r;
}

// Nesting beyond the bound is refused where it passes the bound, as soon as it is read: before,
// each level searched its whole range again, and 1,000,000 nested calls took more than 60 s,
// a flat sum of as many terms 32 s. The token named is where the bound is passed.
TEST(RecaParser, TiefeVerschachtelungWirdAbgewiesen) {
    // n is far beyond the nesting bound, so each case must be refused.
    constexpr size_t n = 100000;
    struct Fall {
        std::string text;
        const char* meldung;
        const char* token;
    };
    const char* kKlammern = "src/reca1040 Verschachtelung zu tief (Rekursion ohne Ende?), Abbruch\n";
    const Fall faelle[] = {
        {verb({"function f(a) { return a; } x = ", mal("f(", n), "1", mal(")", n), ";"}),
         kKlammern, "("},
        {verb({"x = ", mal("(", n), "1", mal(")", n), ";"}), kKlammern, "("},
        {verb({"x = 1", mal(" + 1", n), ";"}), kKlammern, "+"},
        {verb({"x = ", mal("- ", n), "1;"}), kKlammern, "-"},
        {verb({"x = y", mal(" ++", n), ";"}), kKlammern, "++"},
        {verb({"x = v", mal("[0]", n), ";"}), kKlammern, "["},
        {verb({mal("{ ", n), "x = 1;"}),
         "src/reca720 Verschachtelung zu tief (Rekursion ohne Ende?), Abbruch\n", "{"},
    };
    for (const Fall& f : faelle) {
        // Read as a run reads it: the machine stack is guarded too (the statements nest by
        // recursion, and a sanitized build's frames are large).
        Zerleger p;
        // lies_programm returns 1 when reading fails.
        EXPECT_EQ(p.r.lies_programm(f.text.c_str()), 1) << f.text.substr(0, 40);
        const std::string m = p.m.str();
        // The first line of the messages is the refusal; the rest gives the location.
        EXPECT_EQ(m.substr(0, m.find('\n') + 1), f.meldung) << f.text.substr(0, 40);
        // ss:1:SPALTE: ... : the token named stands at that column.
        const std::string ort = m.substr(m.find('\n') + 1);
        ASSERT_EQ(ort.rfind("ss:1:", 0), 0u) << ort.substr(0, 80);
        EXPECT_NE(ort.find("Verschachtelung zu tief (hoechstens 2000"), std::string::npos);
        // stoul reads the digits after "ss:1:" and stops at the next colon, so spalte is the
        // 1-based column, hence spalte - 1 as the index.
        const size_t spalte = std::stoul(ort.substr(5));
        // For the flat sum, for example, the named column must hold a "+", the operator where the
        // bound is passed.
        EXPECT_EQ(f.text.substr(spalte - 1, std::string_view(f.token).size()), f.token)
            << f.text.substr(0, 40);
    }
    // Up to the bound the same nesting is read, as before, and a chain's tree leans left.
    Zerleger p;
    // 1997 additions are still read, and the tree nests to the left; the next case shows that 1998
    // are refused.
    const std::string baum = p.letzter_term(verb({"x = 1", mal(" + 1", 1997), ";"}).c_str());
    EXPECT_EQ(baum, verb({"(= x ", mal("(+ ", 1997), "1", mal(" 1)", 1997), ")"}));
    Zerleger q;
    EXPECT_EQ(q.letzter_term(verb({"x = 1", mal(" + 1", 1998), ";"}).c_str()), "FEHLER");
}

// Statements and nodes keep the position of the token they come from: a statement its first
// token, an operator or builtin its own token, a call the function's name, an index its "[".
TEST(RecaParser, PositionenDerKnoten) {
    Zerleger p;
    const char* text = "x = 1 +\n  sin(y) * 2;\nif (v[3] > f(1)) z = 1;";
    // Defining f first lets "f(1)" below parse as a call; no expression statement is read, so the
    // result is "".
    ASSERT_EQ(p.letzter_term("function f(a) { return a; }"), "");
    // A second source "q" is registered for the text read next, so positions refer to it.
    p.ps.lies_aus(text, p.r.programmorte().quelle("q", text));
    const char* c = text;
    Anw a, b;
    ASSERT_EQ(p.ps.get_anw(&c, &a), 0) << p.m.str();
    ASSERT_EQ(p.ps.get_anw(&c, &b), 0) << p.m.str();
    // wo checks that the node exists, then prints its token, line and column from the stored ort.
    const auto wo = [&](const void* k, uint32_t ort) {
        EXPECT_NE(k, nullptr);
        const Programmorte::Stelle s = p.r.programmorte().stelle(ort);
        return std::string(p.r.programmorte().token(ort)) + "@" + std::to_string(s.zeile) + ":" +
               std::to_string(s.spalte);
    };
    EXPECT_EQ(wo(&a, a.ort), "x@1:1");
    const Term* zuw = a.term;
    EXPECT_EQ(wo(zuw, zuw->ort), "=@1:3");
    EXPECT_EQ(wo(zuw->rechts, zuw->rechts->ort), "+@1:7");
    EXPECT_EQ(wo(zuw->rechts->rechts, zuw->rechts->rechts->ort), "*@2:10");
    EXPECT_EQ(wo(zuw->rechts->rechts->links, zuw->rechts->rechts->links->ort), "sin@2:3");
    EXPECT_EQ(wo(&b, b.ort), "if@3:1");
    const Term* vergleich = b.term;
    // In "if (v[3] > f(1))" the "[" is at column 6 and the name f at column 12.
    EXPECT_EQ(wo(vergleich->links, vergleich->links->ort), "[@3:6");
    EXPECT_EQ(wo(vergleich->rechts, vergleich->rechts->ort), "f@3:12");
}

// What reading says at the position where it failed (the case table of the command line
// shows the whole lines; here the position and the text for each kind of fault).
TEST(RecaParser, Fehlerstellen) {
    struct Fall {
        const char* text;
        const char* ort;
    };
    // The column names where the unfinished construct begins, such as the "(" at column 4 for "if
    // (x > 1 $", while the text names the token that was found; "wer" gets the suggestion "wert",
    // a global of the program itself.
    const Fall faelle[] = {
        {"if (x > 1 $ = &;", "p:1:4: ')' erwartet, gefunden '$'"},
        {"if (x > 1\n  y = 2;", "p:1:4: ')' erwartet, gefunden 'y' in zeile 2"},
        {"if x", "p:1:4: '(' nach if erwartet, gefunden 'x'"},
        {"for (i = 0; i < 3; i++ x;", "p:1:5: ')' erwartet, gefunden 'x'"},
        {"x = a[1;", "p:1:6: ']' erwartet, gefunden ';'"},
        {"function f(a, b) { return a; } x = f(1, (2 3));",
         "p:1:44: ein Operator oder ')' erwartet, gefunden '3'"},
        {"x = 1 2;", "p:1:7: ein Operator oder ';' erwartet, gefunden '2'"},
        {"x = y.z;", "p:1:6: '.' ist in reca kein Operator; eine Zahl beginnt mit einer Ziffer (0.5)"},
        {"x = &y;", "p:1:5: '&' direkt vor einem Namen ist kein Operand; & allein ist die Zeile"},
        {"x = if;", "p:1:5: das Schluesselwort if steht mitten in einem Ausdruck"},
        {"x = ,;", "p:1:5: ein Wert nach '=' erwartet, gefunden ','"},
        {"x = (,);", "p:1:6: ein Wert erwartet, gefunden ','"},
        {"x = lenn(1);", "p:1:5: unbekannter Name 'lenn'; gemeint: len?"},
        {"wert = 1; x = wer(1);", "p:1:15: unbekannter Name 'wer'; gemeint: wert?"},
        {"x = qqqqqq(1);",
         "p:1:5: unbekannter Name 'qqqqqq': weder eingebaut noch eine Funktion des Programms"},
        {"function f(a) { return a; } x = f 1;", "p:1:35: '(' nach der Funktion f erwartet, gefunden '1'"},
        {"function f(a) { return a; } x = f(1) 2;", "p:1:38: ein Operator oder ';' erwartet, gefunden '2'"},
        {"x = v[];", "p:1:6: '[]' ohne Index"},
        {"function (a)", "p:1:10: Name der Funktion nach function erwartet, gefunden '('"},
        {"function f x", "p:1:12: '(' oder ';' nach function f erwartet, gefunden 'x'"},
        {"function f(a", "p:1:11: ')' erwartet, gefunden das Ende des Programms"},
        {"include x;", "p:1:9: der Name einer Datei in Anfuehrungszeichen nach include erwartet, "
                       "gefunden 'x'"},
        {"include \"a\" x", "p:1:13: ';' nach include \"a\" erwartet, gefunden 'x'"},
        {"break 1;", "p:1:7: ';' nach break erwartet, gefunden '1'"},
        {"prolog", "p:1:7: eine Anweisung nach prolog erwartet, gefunden das Ende des Programms"},
        {"if (1) function g;", "p:1:8: eine Anweisung nach if (...) erwartet, gefunden die "
                               "Deklaration 'function'"},
        {"x = scanf(abc", "p:1:10: ')' erwartet, gefunden das Ende des Programms"},
        {"x = scanf([a) ;", "p:1:11: ungueltiges Muster nach scanf"},
    };
    for (const Fall& f : faelle) {
        Zerleger p;
        p.r.lauf().abschirmen();  // no include file is read
        EXPECT_EQ(p.letzter_term(f.text), "FEHLER") << f.text;
        std::ostringstream aus;
        p.r.programmorte().melde(aus);
        // Only the first line of melde's output is compared.
        EXPECT_EQ(aus.str().substr(0, aus.str().find('\n')), f.ort) << f.text;
    }
}

TEST(RecaScan, Muster) {
    Zerleger p;
    std::vector<Mus> m;
    const char* c = "abc [rest] ['0-9' 4 n], 'x\\ty' [\"- \"])";
    // init_scan reads up to the closing character given, here ')', and leaves c on it.
    ASSERT_EQ(p.ps.init_scan(&c, &m, ')'), 0) << p.m.str();
    EXPECT_EQ(*c, ')');
    ASSERT_EQ(m.size(), 5u);
    // art 0 is literal text to match; art 1 is a field read into a variable, here a new global
    // text variable "rest".
    EXPECT_EQ(m[0].art, 0u);
    EXPECT_EQ(m[0].text, "abc");
    EXPECT_EQ(m[1].art, 1u);
    EXPECT_EQ(p.r.globale(static_cast<size_t>(m[1].global)).name, "rest");
    EXPECT_EQ(p.r.globale(static_cast<size_t>(m[1].global)).typ(), uint32_t{VTEXT});
    // A field without a width has breite -1 and no character set.
    EXPECT_EQ(m[1].breite, -1);
    EXPECT_EQ(m[1].menge, nullptr);
    EXPECT_EQ(m[2].breite, 4);
    int ziffern = 0;
    // The set is a table indexed by byte value; ['0-9'] marks exactly the ten digits.
    for (int i = 0; i < 256; ++i) ziffern += (*m[2].menge)[static_cast<size_t>(i)];
    EXPECT_EQ(ziffern, 10);
    EXPECT_TRUE((*m[2].menge)['0'] && (*m[2].menge)['9']);
    // The escape inside the quotes becomes a real tab.
    EXPECT_EQ(m[3].text, "x\ty");
    // This set excludes the space but includes 'a' and the bytes 0 and 255.
    EXPECT_FALSE((*m[4].menge)[' ']);
    EXPECT_TRUE((*m[4].menge)['a'] && (*m[4].menge)[0] && (*m[4].menge)[255]);
}

TEST(RecaScan, FeldnameImFunktionsrumpfIstLokal) {
    Zerleger p;
    Fun& f = p.r.neue_fun("f");
    f.namen = {"", "a"};
    // aktfun 0 makes init_scan read as if inside f, whose slot 1 is parameter a.
    p.ps.aktfun = 0;
    std::vector<Mus> m;
    const char* c = "[a] [neu])";
    ASSERT_EQ(p.ps.init_scan(&c, &m, ')'), 0);
    // "a" resolves to the parameter's slot 1, and "neu" gets a new local slot 2 with no global.
    EXPECT_EQ(m[0].lokal, 1);
    EXPECT_EQ(m[1].lokal, 2);
    EXPECT_EQ(m[1].global, -1);
    EXPECT_EQ(p.r.anzahl_globale(), 30u);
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
        // init_scan returns 1 on each malformed pattern; rfind with position 0 checks only that
        // the messages begin with the expected text.
        EXPECT_EQ(p.ps.init_scan(&c, &m, ')'), 1) << f.text;
        EXPECT_EQ(p.m.str().rfind(f.meldung, 0), 0u) << f.text << "\n" << p.m.str();
    }
}

}  // namespace
}  // namespace zebo
