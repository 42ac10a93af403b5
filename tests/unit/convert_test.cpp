// reccon and muscon on in-memory data: control text -> input -> output, and the messages of
// faulty control texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "modules/convert.h"
#include "zufall.h"

namespace zebo {
namespace {

struct Ergebnis {
    int status;
    std::string aus;
    std::string meldungen;
};

Ergebnis fuehre_aus(uint32_t modul, const std::string& steuerung, const std::string& ein,
                    std::time_t jetzt = 0, size_t suche_ab = 8) {
    FILE* f = std::tmpfile();
    std::fwrite(ein.data(), 1, ein.size(), f);
    std::rewind(f);
    std::ostringstream aus, m;
    Argumente a;
    a.ein_datei = f;
    a.aus_strom = &aus;
    a.meldungen = &m;
    a.steuerung = steuerung.c_str();
    Convert c(jetzt);
    c.suche_ab = suche_ab;
    int status = modul == RECCON ? c.reccon(&a) : c.muscon(&a);
    std::fclose(f);
    return {status, aus.str(), m.str()};
}

struct Fall {
    const char* steuerung;
    std::string ein;
    std::string aus;
};

// clang-format off
const Fall kReccon[] = {
    {"'x'=y",                              "abc\n",              "abc\n"},
    {"'ab'=X",                             "abcd\nab\n",         "XX"},
    {R"([a]':'[b]'\n'=[b]'.'[a]'\n')",     "x:y\nab:cd:ef\nnone\n", "y.x\ncd:ef.ab\nnone\n"},
    // field widths: cut, left-aligned, right-aligned, as it is
    {R"([a]\n=[a,3]'|'[a,-5]'|'[a,8]'|'[a]\n)", "abcdef\nxy\n", "abc|abcde|  abcdef|abcdef\n xy|xy   |      xy|xy\n"},
    // classes with and without a length
    {"[a,3,'0-9'][r]=<[a]>[r]",            "123x\n12x\n",        "<123>x\n12x\n"},
    {"['0-9'][r]=D[r]",                    "7ab\nab\n",          "Dab\nab\n"},
    {"[0,'0-9'][r]=Z[r]",                  "ab\n",               "Zab\n"},
    {"[a,'-0-9'][r]=<[a]>[r]",             "ab12\n",             "<ab>12\n"},
    {"[a,'\\x30-\\x39'][r]=<[a]>",         "42z\n",              "<42>"},
    {"[a,'a-c-e'][r]=<[a]>[r]",            "b-ecx\n",            "<b-ec>x\n"},
    {"[a,'\\u00e4'][r]=<[a]>[r]",          "\xc3\xa4x\n",        "<\xc3\xa4>x\n"},
    // a skip before a class takes the whole run, or at most the class's length
    {"[a][b,'0-9'][c]=[a]/[b]/[c]",        "abc123xyz\n",        "abc/123/xyz\n"},
    {"[a][b,2,'0-9'][c]=[a]/[b]/[c]",      "ab12345\n",          "ab/12/345\n"},
    {"[a][b,'0-9']=[a]/[b]",               "abc\n",              "abc\n"},
    // a skip before a bracket without class takes nothing and keeps its old value
    {"[a][2][r]=<[a]>[r]",                 "abcd\n",             "<>cd\n"},
    // values persist across lines and statements; a later failing element keeps a binding
    {"'A'[x]\\n=;'B'=[x]",                 "Afoo\nB\n",          "foo"},
    {"[a]':'[b]'#'=;[r]=<[a]>\\n",         "x:y\n",              "<x>\n"},
    {"'a'=1;'ab'=2",                       "ab\n",               "1"},
    {"/* c */ 'a' , 'b' = X // rest",      "ab\n",               "X"},
    {"a,b=c\\sd,e",                        "a,b\n",              "c d,e"},
    {"'\\x41'=B;;",                        "A\n",                "B"},
    {"[r]=[znr]|[zeit]|[r]",               "q\n",                "||q\n"},
    // line ends: CR LF becomes LF, a last line gets its LF, 0x00 is data
    {"",                                   std::string("a\r\nb\0c", 6), std::string("a\nb\0c\n", 6)},
};

const Fall kMuscon[] = {
    {R"([a]\n[b]\n=[a]\s[b]\n)",           "1\n2\n3\n4\n5\n",    "1 2\n3 4\n5\n"},
    {"[1]=",                               "abc\n",              ""},
    {"",                                   std::string("a\0b", 3), std::string("a\0b", 3)},
    {"[a,1]=[a]",                          "xyz",                "xyz"},
    {"'a'=A;[1]=",                         "abca",               "AA"},
    {"'ab'=X",                             "aabab",              "aXX"},
    // a pattern that matches no byte inserts its replacement and moves on
    {"[d,0,'0-9']=-",                      "ab",                 "-a-b"},
    {"[a]'#'=X",                           "abc",                "abc"},
    {"[a]':'=<[a]>",                       "x:yy:z",             "<x><yy>z"},
    {"['0-9']=#",                          "12a345",             "#a#"},
    // the run after a skip is tried again from later starts and must still be right
    {"[x]['0-9']':'=<[x]>",                "ab12c34:",           "ab12<c>"},
    {"[a,1]=[a,3]",                        "xy",                 "  x  y"},
};
// clang-format on

TEST(Convert, Reccon) {
    for (const Fall& f : kReccon) {
        Ergebnis e = fuehre_aus(RECCON, f.steuerung, f.ein);
        EXPECT_EQ(e.status, 0) << f.steuerung << "\n" << e.meldungen;
        EXPECT_EQ(e.aus, f.aus) << f.steuerung;
    }
}

TEST(Convert, Muscon) {
    for (const Fall& f : kMuscon) {
        Ergebnis e = fuehre_aus(MUSCON, f.steuerung, f.ein);
        EXPECT_EQ(e.status, 0) << f.steuerung << "\n" << e.meldungen;
        EXPECT_EQ(e.aus, f.aus) << f.steuerung;
    }
}

TEST(Convert, Zaehler) {
    Ergebnis r = fuehre_aus(RECCON, "'a'=b", "a\nc\nd");
    EXPECT_EQ(r.meldungen, "RECCON hat 3 Zeilen bearbeitet\n");
    // The written count is what reached the output, field padding included.
    Ergebnis m = fuehre_aus(MUSCON, "'a'=; [b,1]=[b,3]", "abcd");
    EXPECT_EQ(m.aus, "  b  c  d");
    EXPECT_EQ(m.meldungen,
              "MUSCON hat 4 Zeichen eingelesen\n"
              "           4 Muster gefunden\n"
              "           9 Zeichen geschrieben\n");
}

TEST(Convert, Datum) {
    const std::time_t mittag = 1772712000;  // 2026-03-05 12:00 UTC
    Ergebnis e =
        fuehre_aus(RECCON, "'a'=$datum(jjjj)\\n; 'b'=$datum(tt.mm.jj)\\n", "a\nb\n", mittag);
    EXPECT_EQ(e.aus, "05.03.26\n05.03.26\n");
    e = fuehre_aus(RECCON, "[r]=$datum()", "x\n", mittag);
    EXPECT_EQ(e.aus, "2026-03-05");
}

// A large input without the searched constant: found once, not once per position.
TEST(Convert, LangeEingabeOhneTreffer) {
    std::string ein(1 << 20, 'x');
    Ergebnis e = fuehre_aus(MUSCON, "[a]'#'=X;[b]['0-9']=Y", ein);
    EXPECT_EQ(e.aus, ein);
}

// Many statements with overlapping leading constants: finding the candidates with the
// automaton gives the same output as trying every statement at every position.
TEST(Convert, VieleMusterGleicheAusgabe) {
    Zufall z{0x9e3779b97f4a7c15u};
    for (int runde = 0; runde < 40; ++runde) {
        std::string steuerung;
        const int anzahl = 1 + static_cast<int>(z(30));
        for (int i = 0; i < anzahl; ++i) {
            const uint32_t art = z(6);
            std::string k;
            for (uint32_t n = 1 + z(4); n > 0; --n) k += "ab\n"[z(3)] == '\n' ? "\\n" : std::string(1, "ab"[z(2)]);
            if (art == 0) steuerung += "[x,'a']=<A>;";
            else if (art == 1) steuerung += "'" + k + "'[x]'b'=<" + std::to_string(i) + "[x]>;";
            else steuerung += "'" + k + "'=" + std::to_string(i) + ";";
        }
        std::string ein;
        for (uint32_t n = z(400); n > 0; --n) ein += "aab\n"[z(4)];
        Ergebnis alle = fuehre_aus(MUSCON, steuerung, ein, 0, SIZE_MAX);
        Ergebnis gesucht = fuehre_aus(MUSCON, steuerung, ein, 0, 1);
        ASSERT_EQ(alle.status, 0) << steuerung << alle.meldungen;
        EXPECT_EQ(gesucht.aus, alle.aus) << steuerung;
        EXPECT_EQ(gesucht.meldungen, alle.meldungen) << steuerung;
    }
}

struct Fehler {
    const char* steuerung;
    const char* meldung;  // the first message: the check that refused the control text
};

#define Q "src\\convert"
// A faulty control text fails with the message of the check that found the fault; the callers
// above it add their lines (one test below follows the whole chain).
// clang-format off
const Fehler kFehler[] = {
    {"'x'",               Q "228 fehler\n"},
    {"=x",                Q "590scanf leer\n"},
    {"a=b=c",             Q "590scanf leer\n"},
    {"[a]=[b]",           Q "280 fehler\n"},
    {"'abc=x",            Q "377quotierung nicht paarig\n"},
    {"'\\x4g'=x",         "src/up162kein quotzeichen q1, q2\n"},
    {"x=a\\",             "src/up116backslash am ende\n"},
    {"['0-9=x",           Q "623quotierung nicht paarig\n"},
    {"['a-']=x",          Q "629end < anf\n"},
    {"['a-c-']=x",        Q "629end < anf\n"},
    {"['\\u00e4-z']=x",   Q "643 mehrbyte-zeichen als bereichsgrenze\n"},
    {"['z-a']=x",         Q "629end < anf\n"},
    {"['a-",              Q "623quotierung nicht paarig\n"},
    {"['a-\\x4g']=x",     "src/up162kein quotzeichen q1, q2\n" Q "642quotierung nicht paarig\n"},
    {"['\\o777']=x",      "src/up146fehler bei oktalstring\n"},
    {"[a#]=x",            Q "678 fehler\n"},
    {"[a",                Q "678 fehler\n"},
    {"[a,9999999999]=x",  Q "679 laenge zu gross\n"},
    {"$=x",               Q "226 fehler: $ und ) im muster nur in quotes\n"},
    {"[a]=[a",            Q "255 fehler\n"},
    {"[a]=[a'5']",        Q "283 fehler\n"},
    {"a=[3]",             Q "284 fehler: klammer im ersatz ohne variable\n"},
    {"a='x",              Q "377quotierung nicht paarig\n"},
    {"a=$dat(x)",         Q "236 fehler: $ im ersatz nur als $datum(format)\n"},
    {"a=$datum(x",        Q "237 fehler: $datum( ohne )\n"},
    {"a=)",               Q "235 fehler: ) im ersatz nur in quotes\n"},
    {"a=b /* offen",      Q "350Fehler in Kommentar \n"},
    {"a=b; /* offen",     Q "350Fehler in Kommentar \n"},
};
// clang-format on

TEST(Convert, Steuerfehler) {
    for (const Fehler& f : kFehler) {
        Ergebnis r = fuehre_aus(RECCON, f.steuerung, "a\n");
        EXPECT_EQ(r.status, 1) << f.steuerung;
        EXPECT_EQ(r.aus, "") << f.steuerung;
        EXPECT_TRUE(r.meldungen.starts_with(f.meldung)) << f.steuerung << "\n" << r.meldungen;
    }
    Ergebnis m = fuehre_aus(MUSCON, "=x", "a");
    EXPECT_EQ(m.status, 1);
    EXPECT_TRUE(m.meldungen.starts_with(Q "590scanf leer\n")) << m.meldungen;
}

// Each caller on the way up adds its line: the escape reader, the quoted constant, the scanf
// operand, the pattern, the statement and the module.
TEST(Convert, MeldungskettePerStufe) {
    Ergebnis r = fuehre_aus(RECCON, "'\\x4g'=x", "a\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.meldungen, "src/up162kein quotzeichen q1, q2\n" Q "384quotierung nicht paarig\n" Q
                           "685fehler bei scanf operand\n" Q "228 fehler\n" Q "209 fehler '\n" Q
                           "114 fehler\n");
}

}  // namespace
}  // namespace zebo
