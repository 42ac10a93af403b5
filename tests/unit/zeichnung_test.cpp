// Drawings and tracks with FVECTOR values, which a program gets from builtins of its own;
// here the test puts them into the variables before the statements run. And the check that
// a drawing using every element is well-formed XML.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "reca/parser.h"
#include "reca/reca.h"

namespace zebo {
namespace {

// Parses a program, gives named globals FVECTOR values, runs the statements once.
class Zeichner {
public:
    // Output of the program's statements goes to aus_ and its messages to meldungen_, which aus()
    // and meldungen() return as text.
    Zeichner() {
        r_.lauf().setze_aus_strom(&aus_);
        r_.meldungen = &meldungen_;
    }
    // 0, or 1 when parsing or a statement failed.
    int lauf(const char* programm,
             std::initializer_list<std::pair<const char*, std::vector<double>>> vektoren = {}) {
        // Every statement is parsed before any of them runs. get_anw returns 1 on a parse error, 2
        // at the end of the text, and otherwise a filled statement. The vectors are set only
        // afterwards, because finde_globale finds just the names the parsed program uses.
        std::vector<Anw*> anws;
        const char* c = programm;
        for (;;) {
            Anw* anw = r_.neue_anw();
            int e = Parser(r_).get_anw(&c, anw);
            if (e == 1) return 1;
            if (e == 2) break;
            anws.push_back(anw);
        }
        for (const auto& [name, werte] : vektoren) {
            Var* v = global(name);
            if (!v) continue;  // a name the program does not use
            Wert w;
            // neues_objekt puts a new FVECTOR object into w. Its vector is sized and filled, and
            // then w becomes the variable's value.
            FVektor& f = neues_objekt<FVektorObj>(&w, FVECTOR)->v;
            f.resize(werte.size());
            for (size_t i = 0; i < werte.size(); ++i) f[i] = werte[i];
            v->wert = w;
        }
        // Statements run in order, once each. The first one that ends in Fluss::fehler stops the
        // run, and the statements after it never run.
        for (Anw* a : anws)
            if (r_.work_anw(a) == Fluss::fehler) return 1;
        return 0;
    }
    // A negative slot from finde_globale means there is no such global, so the result is nullptr.
    Var* global(const char* name) {
        const int64_t slot = r_.finde_globale(name);
        return slot < 0 ? nullptr : &r_.globale(static_cast<size_t>(slot));
    }
    std::vector<double> vektor(const char* name) {
        Var* v = global(name);
        // An empty vector stands for a missing global or for one whose value is not an FVECTOR, so
        // callers can compare it like any other result.
        if (!v || !v->fvector()) return {};
        return {v->fvector()->begin(), v->fvector()->end()};
    }
    std::string aus() const { return aus_.str(); }
    std::string meldungen() const { return meldungen_.str(); }

private:
    Reca r_;
    std::ostringstream aus_, meldungen_;
};

constexpr double kPi = 3.14159265358979323846;

// A pose has exactly three values, x, y and heading. Each must match within 1e-9.
void erwarte_pose(const std::vector<double>& ist, double x, double y, double w) {
    ASSERT_EQ(ist.size(), 3u);
    EXPECT_NEAR(ist[0], x, 1e-9);
    EXPECT_NEAR(ist[1], y, 1e-9);
    EXPECT_NEAR(ist[2], w, 1e-9);
}

// bahn, rechts and links each start at pose (0, 0, 0). A number steps along the heading: bahn +=
// 10 gives (10, 0, 0). A pair changes position and heading together: rechts += (10, -PI/2) from
// the origin is expected at (10, -10).
TEST(Gleisbau, GeradeBogenUndZurueck) {
    Zeichner z;
    ASSERT_EQ(z.lauf("bahn += 10; a = bahn; bahn += (10, PI/2); b = bahn; bahn -= 10;"
                     "rechts += (10, -PI/2); links gleisbau paar; links -= paar;",
                     {{"bahn", {0, 0, 0}},
                      {"rechts", {0, 0, 0}},
                      {"links", {0, 0, 0}},
                      {"paar", {10, kPi / 2}}}),
              0)
        << z.meldungen();
    // Vectors are shared: a and b see the pose as it ends.
    erwarte_pose(z.vektor("a"), 20, 0, kPi / 2);
    erwarte_pose(z.vektor("bahn"), 20, 0, kPi / 2);
    // A right turn brings the heading -pi/2 into 0..2 pi.
    erwarte_pose(z.vektor("rechts"), 10, -10, 3 * kPi / 2);
    // "-=" a pair turns the other way: back onto the x axis at (20, 20), heading 0.
    erwarte_pose(z.vektor("links"), 20, 20, 0);
}

// f adds 1 to n on each call, so n == 1 shows that bahn += f() evaluates its right operand exactly
// once. The step of 10 along heading 0 ends at (10, 0, 0).
TEST(Gleisbau, SchrittWirdEinmalAusgewertet) {
    Zeichner z;
    ASSERT_EQ(z.lauf("n = 0; function f() { n += 1; return 10; } bahn += f();",
                     {{"bahn", {0, 0, 0}}}),
              0)
        << z.meldungen();
    erwarte_pose(z.vektor("bahn"), 10, 0, 0);
    Var* n = z.global("n");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->wert.izahl, 1);
}

// Each case must return 1 with messages that start as given, and bahn must still hold its starting
// values. paar is the one-element vector {1} here, and in the first case bahn has only two
// elements.
TEST(Gleisbau, Fehler) {
    struct Fall {
        const char* programm;
        std::vector<double> bahn;
        const char* meldung;
    };
    // clang-format off
    const Fall faelle[] = {
        {"bahn gleisbau 10;", {0, 0}, "src/reca8448 gleisbau linksarg hat keine 3 Elemente\n"},
        {"bahn gleisbau paar;", {0, 0, 0}, "src/reca8445 gleisplus re_arg muss fzahl oder fvector sein\n"},
        {"bahn gleisbau (1, 2, 3);", {0, 0, 0}, "src/reca8446 gleisplus re_arg muss fzahl oder fvector sein\n"},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        Zeichner z;
        EXPECT_EQ(z.lauf(f.programm, {{"bahn", f.bahn}, {"paar", {1}}}), 1) << f.programm;
        // Only the start of the messages is compared, so more text may follow the given line.
        EXPECT_EQ(z.meldungen().substr(0, std::string(f.meldung).size()), f.meldung);
        EXPECT_EQ(z.vektor("bahn"), f.bahn) << "a failing step leaves the pose";
    }
}

// werte holds three values, kreis three and paar two, and the same vectors feed several elements.
// svg_fieber runs once with options and once without, giving the red and the black polyline.
// svg_strecke(paar, paar) gives a line whose two ends are equal.
TEST(Zeichnung, ElementeAusVektoren) {
    Zeichner z;
    ASSERT_EQ(z.lauf("svg_open; svg_fieber(werte, \"dehnen_x=10\", \"offset_y=-1\", \"sf=red\");"
                     "svg_fieber werte; svg_kreis kreis; svg_kreis(paar, 2, \"ff=red\"); svg_punkt paar;"
                     "svg_strecke(paar, paar); svg_gerade werte; svg_bogen(paar, 1);"
                     "svg_text(paar, \"t\"); svg_polygon(paar, kreis); svg_close;",
                     {{"werte", {1, 4, 2}}, {"kreis", {0, 0, 10}}, {"paar", {1, 2}}}),
              0)
        << z.meldungen();
    // The whole SVG text is compared exactly, numbers with their printed decimals. Any change to
    // layout, scale or number format therefore fails here.
    EXPECT_EQ(z.aus(),
              "<svg width='371.0' height='371.0' xmlns='http://www.w3.org/2000/svg'>\n"
              "<polyline fill='none' stroke-width='1.1' stroke='red' points='185.5,185.5 "
              "222.6,174.4 259.7,181.8 '/>\n"
              "<polyline fill='none' stroke-width='1.1' stroke='black' points='185.5,181.8 "
              "189.2,170.7 192.9,178.1 '/>\n"
              "<circle cx='185.5' cy='185.5' r='37.1' stroke-width='1.1' stroke='black' "
              "fill='none' />\n"
              "<circle cx='189.2' cy='178.1' r='7.4' stroke-width='1.1' stroke='black' "
              "fill='red' />\n"
              "<circle cx='189.2' cy='178.1' r='1.1' fill='black' />\n"
              "<line x1='189.2' y1='178.1' x2='189.2' y2='178.1' stroke-width='1.1' "
              "stroke='black' />\n"
              "<line x1='0.0' y1='920.1' x2='371.0' y2='-563.9' stroke-width='1.1' "
              "stroke='black' />\n"
              "<path d='M192.9,178.1 A3.7,3.7 0,0,0 185.5 178.1' fill='none' "
              "stroke-width='1.1' stroke='black' />\n"
              "<text x='189.2' y='178.1' style=''>t</text>\n"
              "<polygon points='189.21 178.08 185.5 185.5 ' stroke-width='1.1' stroke='black' "
              "fill='none' />\n"
              "</svg>\n");
}

// Every program starts with svg_open, so each refusal comes from a vector of the wrong length or a
// wrong argument, not from a missing drawing. The expected wording is the builtin's own, which
// sometimes names another builtin.
TEST(Zeichnung, VektorenFalscherLaenge) {
    struct Fall {
        const char* programm;
        const char* meldung;
    };
    // clang-format off
    const Fall faelle[] = {
        {"svg_kreis paar;", "src/reca8127 svg_kreis fehler\n"},
        {"svg_punkt kreis;", "src/reca8136 svg_gerade fehler\n"},
        {"svg_kreis(paar);", "src/reca8127 svg_kreis fehler\n"},
        {"svg_kreis(paar, \"sd=1\");", "src/reca8125 svg_kreis arg fehler\n"},
        {"svg_kreis(eins, 1, 2);", "src/reca8126 svg_punkt arg fehler\n"},
        {"svg_strecke(kreis, 1);", "src/reca8146 svg_strecke arg fehler '24'\n"},
        {"svg_gerade eins;", "src/reca8156 svg_gerade fehler\n"},
        {"svg_bogen(paar, \"sd=1\");", "src/reca8198 svg_bogen arg fehler\n"},
        {"svg_polygon(eins, 1);", "src/reca8178 svg_polygon arg fehler4 24\n"},
        {"svg_text(eins, \"t\");", "src/reca8247 svg_text arg fehler\n"},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        // A fresh Zeichner for each case means no open drawing and no variable carries over from
        // the case before.
        Zeichner z;
        const std::string programm = std::string("svg_open; ") + f.programm;
        EXPECT_EQ(z.lauf(programm.c_str(),
                         {{"kreis", {0, 0, 10}}, {"paar", {1, 2}}, {"eins", {1}}}),
                  1)
            << f.programm;
        EXPECT_EQ(z.meldungen().substr(0, std::string(f.meldung).size()), f.meldung)
            << f.programm;
    }
}

// The refusals the golden files leave out, read through the element table and the argument
// reader: each number with its wording, in the builtin's own words or in those it borrows.
TEST(Zeichnung, AbsagenInIhrenWorten) {
    struct Fall {
        const char* programm;
        const char* meldung;
    };
    // clang-format off
    const Fall faelle[] = {
        {"svg_open; svg_kreis(1, \"a\" * 2, 3);", "src/reca8123\n"},
        {"svg_kreis(1, 2, 3);", "src/reca8130 svg_kreis fehler: keine Zeichnung offen (zuerst svg_open)\n"},
        {"svg_open; svg_punkt(1, \"x\");", "src/reca8135 svg_punkt arg fehler\n"},
        {"svg_open; svg_punkt 5;", "src/reca8137 svg_punkt fehler\n"},
        {"svg_open; svg_punkt(1, \"sd=1\");", "src/reca8138 svg_punkt fehler\n"},
        {"svg_punkt(1, 2);", "src/reca8139 svg_punkt fehler: keine Zeichnung offen"},
        {"svg_open; svg_strecke;", "src/reca8141 operanden fehler bei svg_strecke \n"},
        {"svg_open; svg_strecke(1, 2, 3, \"a\" * 2);", "src/reca8144\n"},
        {"svg_open; svg_gerade;", "src/reca8151 operanden fehler bei svg_gerade \n"},
        {"svg_open; svg_gerade(1, \"x\");", "src/reca8155 svg_strecke arg fehler\n"},
        {"svg_gerade(1, 2);", "src/reca8159 svg_gerade fehler: keine Zeichnung offen"},
        {"svg_open; svg_rechteck;", "src/reca8161 operanden fehler bei svg_rechteck \n"},
        {"svg_open; svg_rechteck 5;", "src/reca8163 operanden fehler bei svg_rechteck \n"},
        {"svg_open; svg_winkel;", "src/reca8181 operanden fehler bei svg_winkel \n"},
        {"svg_open; svg_winkel 5;", "src/reca8183 operanden fehler bei svg_winkel \n"},
        {"svg_winkel(0, 0, 1, 1);", "src/reca8188 svg_winkel fehler: keine Zeichnung offen"},
        {"svg_open(1, \"a\" * 2);", "src/reca8103\n"},
        {"svg_open; function f(t) { return t; } svg_kurve(f, f, 1, 2, \"x\");", "src/reca8217 svg_kurve arg fehler\n"},
        {"svg_open; svg_fieber(werte, \"x\");", "src/reca8236 svg_fieber arg fehler\n"},
        {"svg_open; svg_kreuz(1, \"a\");", "src/reca8254 svg_kreuz rechtsoperand fehler\n"},
        {"svg_open; logo_strecke(\"a\", 1);", "src/reca8424 logo_strecke arg fehler\n"},
        {"svg_open; logo_strecke(1, \"a\");", "src/reca8425 logo_strecke arg fehler\n"},
        {"svg_open; logo_strecke \"a\";", "src/reca8427 logo_strecke arg fehler\n"},
        {"svg_open; logo_bogen(1, \"a\");", "src/reca8434 svg_bogen arg fehler\n"},
        {"svg_open; logo_bogen(1, 1, \"a\");", "src/reca8435 svg_bogen arg fehler\n"},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        Zeichner z;
        // werte is {1, 2} in every case. Unlike the prefix comparisons above, the given text may
        // appear anywhere in the messages. Cases without svg_open reach the refusal for a drawing
        // that is not open.
        EXPECT_EQ(z.lauf(f.programm, {{"werte", {1, 2}}}), 1) << f.programm;
        EXPECT_NE(z.meldungen().find(f.meldung), std::string::npos) << f.programm << "\n"
                                                                    << z.meldungen();
    }
}

// Every element, turtle pieces included, in one drawing with the options each takes: the
// result parses as XML.
TEST(Zeichnung, WohlgeformtesXml) {
    // Every element with its options goes into one drawing. The text is written to a temporary
    // file and checked with xmllint.
    Zeichner z;
    ASSERT_EQ(z.lauf("function fx(t) { return t; } function fy(t) { return t * t / 10; }"
                     "svg_open(120, 80, 60, 40, \"encoding=UTF-8\"); svg_kreuz;"
                     "svg_punkt(1, 2, \"sd=1\", \"sf=red\"); svg_strecke(0, 0, 10, 10, \"sf=blue\");"
                     "svg_gerade(1, 2, 3); svg_rechteck(0, 0, 5, 5, \"ff=yellow\");"
                     "svg_polygon(0, 0, 5, 0, 0, 5, \"ff=green\"); svg_winkel(0, 0, 10, 1);"
                     "svg_bogen(0, 0, 10, 0, 4); svg_kreis(0, 0, 3, \"sd=0.5\");"
                     "svg_kurve(fx, fy, -10, 10, \"zp=20\"); svg_fieber(werte, \"dehnen_x=5\");"
                     "svg_text(1, 2, \"Kurve\", \"font-size:4px\"); logo_start(0, 0, 0);"
                     "logo_strecke 10; logo_bogen(5, 2); logo_bogen(5, -2, 1, \"red\"); svg_close;",
                     {{"werte", {1, 5, 3, 8}}}),
              0)
        << z.meldungen();
    char name[] = "/tmp/zebo_zeichnung_XXXXXX";
    // mkstemp creates the file under a unique name in place of XXXXXX. The descriptor is closed
    // because the ofstream reopens the file by name.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(name) << z.aus();
    // --noout keeps xmllint from printing the parsed document, and 2>&1 sends its complaints along
    // with its output.
    const std::string befehl = std::string("xmllint --noout ") + name + " 2>&1";
    // std::system returns the command's wait status. That status is 0 only when xmllint ran and
    // exited 0, so a missing xmllint also fails the test.
    const int status = std::system(befehl.c_str());
    // The file is removed before the expectation, so it goes away whether or not the check passes.
    std::remove(name);
    EXPECT_EQ(status, 0) << "xmllint (package libxml2-utils, installed by make) finds:\n"
                         << z.aus();
}

}  // namespace
}  // namespace zebo
