// The statistics modules on in-memory data: field descriptions, tables that outgrow any fixed
// size, and failed writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "modules/module.h"
#include "modules/recsta.h"
#include "modul_lauf.h"

namespace zebo {
namespace {

// n times c, then the line end (built in place: gcc 12 at -O3 takes the move out of a
// temporary "std::string(n, c) + ende" for an overflow).
std::string zeile(size_t n, char c, const char* ende) {
    std::string s(n, c);
    s += ende;
    return s;
}

std::string utf8(unsigned cp) {
    std::string s;
    if (cp < 0x800) {
        s += static_cast<char>(0xC0 | cp >> 6);
    } else {
        s += static_cast<char>(0xE0 | cp >> 12);
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    }
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

TEST(RecstaFeld, Teilfelder) {
    struct Fall {
        const char* text;
        int32_t trenner, spalte, laenge, anz;
    };
    // clang-format off
    const Fall faelle[] = {
        {"",                     0,    0, 0, 1},
        {"s=40,l=4",             0,   39, 4, 1},
        {" t=# s=2 ",            '#',  1, 0, 1},
        {"t=\\t",                '\t', 0, 0, 1},
        {"t=\\s",                ' ',  0, 0, 1},
        {"t=\\3b",               ';',  0, 0, 1},
        {"t=\\3",                '3',  0, 0, 1},  // one hex digit is the character itself
        {"t=\\\\",               '\\', 0, 0, 1},
        {"t=,,s=3",              ',',  2, 0, 1},
        {"i z anz=0 l=0",        0,    0, 0, 0},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        Zaehlfeld s;
        int32_t anz;
        std::ostringstream m;
        ASSERT_EQ(init_sortfeld(f.text, &s, &anz, &m), 0) << f.text << m.str();
        EXPECT_EQ(s.trenner, f.trenner) << f.text;
        EXPECT_EQ(s.spalte, f.spalte) << f.text;
        EXPECT_EQ(s.laenge, f.laenge) << f.text;
        EXPECT_EQ(anz, f.anz) << f.text;
    }
}

TEST(RecstaFeld, FehlerNennenDenRest) {
    struct Fall {
        const char* text;
        const char* meldung;
    };
    // clang-format off
    const Fall faelle[] = {
        {"s=1 t=\\",          "src\\recsta378fehler in sortfeld\nt=\\\n"},
        {"t=",                "src\\recsta378fehler in sortfeld\nt=\n"},
        {"s=",                "src\\recsta399fehler in sortfeld\ns=\n"},
        {"s=0",               "src\\recsta399fehler in sortfeld\ns=0\n"},
        {"s=99999999999",     "src\\recsta399fehler in sortfeld\ns=99999999999\n"},
        {"l=x,s=1",           "src\\recsta407fehler in sortfeld\nl=x,s=1\n"},
        {"s=2 q=1",           "src\\recsta426fehler in sortfeld\nq=1\n"},
        {"s=2x",              "src\\recsta426fehler in sortfeld\nx\n"},
        {"anz=",              "src\\recsta426fehler in sortfeld\nanz=\n"},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        Zaehlfeld s;
        int32_t anz;
        std::ostringstream m;
        EXPECT_NE(init_sortfeld(f.text, &s, &anz, &m), 0) << f.text;
        EXPECT_EQ(m.str(), f.meldung) << f.text;
    }
}

TEST(RecstaFeld, FeldDerZeile) {
    struct Fall {
        Zaehlfeld feld;
        const char* zeile;
        const char* feld_text;
    };
    // clang-format off
    const Fall faelle[] = {
        {{0, 0, 0, 0, 0},   "ganze zeile", "ganze zeile"},
        {{0, 2, 3, 0, 0},   "abcdefg",     "cde"},
        {{0, 5, 9, 0, 0},   "abcdefg",     "fg"},
        {{0, 9, 0, 0, 0},   "abc",         ""},
        {{'#', 0, 0, 0, 0}, "a#b#c",       "a"},
        {{'#', 2, 0, 0, 0}, "a#b#c",       "c"},
        {{'#', 1, 0, 0, 0}, "a##c",        ""},
        {{'#', 3, 0, 0, 0}, "a#b#c",       ""},
        {{'#', 1, 2, 0, 0}, "a#bcde#f",    "bc"},
        {{'#', 1, 0, 0, 0}, "#",           ""},
    };
    // clang-format on
    for (const Fall& f : faelle)
        EXPECT_EQ(get_feld(f.zeile, f.feld), f.feld_text) << f.zeile;
}

// More distinct characters than a fixed table of 256 holds: all are listed, in byte order.
TEST(Utfsta, VieleVerschiedeneZeichen) {
    std::string ein;
    for (unsigned cp = 0x4E00 + 999; cp >= 0x4E00; --cp) ein += utf8(cp);
    for (unsigned cp = 0x3FF; cp >= 0x100; --cp) ein += utf8(cp) + "\n";
    ModulLauf e = starte_modul(utfsta, ein);
    ASSERT_EQ(e.status, 0) << e.meldungen;
    EXPECT_NE(e.meldungen.find("utf82_ges        768\nutf83_ges       1000\n"), std::string::npos)
        << e.meldungen;
    EXPECT_NE(e.meldungen.find("tab  _ges       1768\n"), std::string::npos) << e.meldungen;
    // The first entry is U+0100, the last U+4E00+999; every CJK example is line 1.
    EXPECT_EQ(e.aus.rfind("--------------------------\n1 c480 \xc4\x80\n768 ", 0), 0u);
    size_t letzte = e.aus.rfind("--------------------------\n");
    EXPECT_EQ(e.aus.substr(letzte + 27, 12), "1 e587a7 " + utf8(0x4E00 + 999));
}

// A long line is counted in pieces of at most 4095 bytes, and a piece is what an example
// stores; a character across the cut between two pieces is classified once, whole, with the
// piece it begins in.
TEST(Utfsta, LangeZeileInStuecken) {
    struct Fall {
        std::string ein;
        const char* meldungen;  // the start of the totals
        const char* aus;        // the start of the listing
    };
    const std::string a4094(4094, 'a');
    const Fall faelle[] = {
        {zeile(5000, 'a', "\n"),
         "zeile_anz          2\nlaengste        4095\nchar _anz       5001\nascii_ges       5000\n",
         "--------------------------\n5000 61 a\n1 aaa"},
        {a4094 + "\xc3\xa4" "b\n",
         "zeile_anz          2\nlaengste        4095\nchar _anz       4098\nascii_ges       4095\n"
         "latin_ges          0\nutf81_ges          0\nutf82_ges          1\n",
         nullptr},
        {zeile(8190, 'a', "\r\n"),
         "zeile_anz          3\nlaengste        4095\nchar _anz       8192\nascii_ges       8190\n"
         "latin_ges          0\nutf81_ges          0\nutf82_ges          0\nutf83_ges          0\n"
         "utf84_ges          0\nstz  _ges          0\n",
         nullptr},
    };
    for (const Fall& f : faelle) {
        ModulLauf e = starte_modul(utfsta, f.ein);
        ASSERT_EQ(e.status, 0) << e.meldungen;
        EXPECT_EQ(e.meldungen.rfind(f.meldungen, 0), 0u) << e.meldungen;
        if (f.aus) {
            EXPECT_EQ(e.aus.rfind(f.aus, 0), 0u);
        }
    }
    // The straddling character's example is the first piece (line 1), whole.
    ModulLauf e = starte_modul(utfsta, a4094 + "\xc3\xa4" "b\n");
    EXPECT_NE(e.aus.find("1 c3a4 \xc3\xa4\n1 " + a4094 + "\xc3\n"), std::string::npos);
    EXPECT_NE(e.aus.find("1 62 b\n2 \xa4" "b\n"), std::string::npos);
    // Examples are pieces: the listing stays small for a very long line.
    e = starte_modul(utfsta, zeile(1 << 20, 'x', "\n"));
    EXPECT_LT(e.aus.size(), 4 * 4096u + 100);
}

// More than a thousand categories: all are counted and written in order.
TEST(Katsta, VieleKategorien) {
    std::string ein;
    for (int i = 1499; i >= 0; --i) {
        char z[32];
        std::snprintf(z, sizeof z, "%04d x\n%04d y\n", i, i);
        ein += z;
    }
    ModulLauf e = starte_modul(katsta, ein);
    ASSERT_EQ(e.status, 0) << e.meldungen;
    EXPECT_EQ(e.meldungen, "recin_anz = 3000\nkat_anz   = 1500\n");
    EXPECT_EQ(e.aus.rfind("        2: 0000 x\n        2: 0001 x\n", 0), 0u);
    EXPECT_EQ(e.aus.substr(e.aus.size() - 18), "        2: 1499 x\n");
}

// A full disk is a failure with the module's own message, never a success, even before the
// run frame checks the close of the output.
TEST(Statistik, SchreibfehlerIstFehler) {
    struct Fall {
        const char* name;
        int (*eintritt)(Argumente*);
    };
    const Fall faelle[] = {{"charsta", charsta}, {"utfsta", utfsta}, {"recsta", recsta},
                           {"katsta", katsta}};
    for (const Fall& f : faelle) {
        FILE* voll = std::fopen("/dev/full", "wb");
        if (!voll) GTEST_SKIP() << "/dev/full fehlt";
        FILE* ein = datei_mit("a\nb\n");
        std::ostringstream m;
        Argumente a;
        a.ein_datei = ein;
        a.aus_datei = voll;
        a.meldungen = &m;
        EXPECT_NE(f.eintritt(&a), 0) << f.name;
        EXPECT_NE(m.str().find("schreibfehler ausgabe"), std::string::npos) << f.name;
        std::fclose(ein);
        std::fclose(voll);
    }
}

}  // namespace
}  // namespace zebo
