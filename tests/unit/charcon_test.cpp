// charcon's table language and its conversion loop, run on in-memory data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "modules/charcon_tabelle.h"
#include "modules/module.h"
#include "modul_lauf.h"

#include <vector>

namespace zebo {
namespace {

// Converts `eingabe` in one block, as the module does at the end of its input.
std::string konvertiere(const std::string& text, const std::string& eingabe, int invers = 0,
                        uint64_t* konvertiert = nullptr) {
    CharconTabelle t;
    std::ostringstream m;
    EXPECT_EQ(init_charcon(text.c_str(), &t, invers, &m), 0) << m.str();
    FILE* f = std::tmpfile();
    {
        CharconLauf lauf(t, f);
        size_t pos = 0;
        while (pos < eingabe.size()) pos = lauf.konvertiere(eingabe.data(), pos, eingabe.size(), eingabe.size());
        EXPECT_TRUE(lauf.ende());
        if (konvertiert) *konvertiert = lauf.konvertiert();
    }
    std::rewind(f);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

struct Fall {
    const char* text;
    std::string eingabe, ausgabe;
    int invers;
};

// clang-format off
const Fall kFaelle[] = {
    {"", "abc", "abc", 0},
    {"\\r\\n=\\n", "a\r\nb\rc\r\n", "a\nb\rc\n", 0},
    {"\\1a=", std::string("x\x1ay\x1a"), "xy", 0},
    {"a=b;a=c", "aaa", "bbb", 0},
    {"ab=X;a=Y", "abc ac", "Xc Yc", 0},
    {"a=b;abc=X", "abc", "bbc", 0},
    {"abc=X", "xab", "xab", 0},
    {"x=abc", "abcab", "xab", 1},
    {"'a;b'=c", "a;b", "c", 0},
    {"a\\;b=c", "a;b", "c", 0},
    {"a '\\62c'=ABC", "abc", "ABC", 0},
    {"' '=\\n", "a b", "a\nb", 0},
    {"'x\"y'=\"q'r\"", "x\"y", "q'r", 0},
    {"\\00=\\00", std::string("a\0b", 3), std::string("a\0b", 3), 0},
    {"\\00=Z", std::string("a\0b", 3), "aZb", 0},
    {"a;b=c", "ab", "bb", 0},               // "a" becomes "b"; "=c" has no search string
    {"=x", "abc", "abc", 0},
    {"abc=3;drei\na=A;\n\\00=\\00; kommentar \n", "abcab", "3Ab", 0},
    {"a=A ; Kommentar\nb=B", "ab", "AB", 0},
    {"a=A;b=B\nc=C", "abc", "AbC", 0},     // in a file the rest of the line is a comment
    {"\\u00e4=ae", "\xc3\xa4", "ae", 0},
    {"a=", "banane", "bnne", 0},
};
// clang-format on

TEST(Charcon, Tabellen) {
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(konvertiere(f.text, f.eingabe, f.invers), f.ausgabe);
    }
}

TEST(Charcon, ZaehltKonvertierungen) {
    uint64_t k = 0;
    konvertiere("a=A;\\r\\n=\\n", "aa\r\nb", 0, &k);
    EXPECT_EQ(k, 3u);
    konvertiere("a=A", "banana", 0, &k);
    EXPECT_EQ(k, 3u);
}

TEST(Charcon, LookaheadIstLaengsterSuchstring) {
    CharconTabelle t;
    std::ostringstream m;
    ASSERT_EQ(init_charcon("abcdef=x;q=y", &t, 0, &m), 0);
    EXPECT_EQ(t.max_len, 6u);
    ASSERT_EQ(init_charcon("x=abcdefgh", &t, 1, &m), 0);
    EXPECT_EQ(t.max_len, 8u);
}

struct FehlerFall {
    const char* text;
    const char* meldung;
};

TEST(Charcon, Fehler) {
    const FehlerFall kFehler[] = {
        {"'abc=x", "src\\charcon391 quotierung nicht paarig x\n"},
        {"'a\\o777'=x", "src/up146fehler bei oktalstring\nsrc\\charcon397Backslash fehler\n"},
        {"a\\x4g=x", "src/up162kein quotzeichen q1, q2\nsrc\\charcon416Backslash fehler\n"},
        {"a=b\\", "src/up116backslash am ende\nsrc\\charcon416Backslash fehler\n"},
        {"abc", "src\\charcon430 kein = nach dem suchstring \"abc\"\n"},
    };
    for (const FehlerFall& f : kFehler) {
        CharconTabelle t;
        std::ostringstream m;
        EXPECT_EQ(init_charcon(f.text, &t, 0, &m), 1) << f.text;
        EXPECT_EQ(m.str(), f.meldung);
    }
}

}  // namespace
}  // namespace zebo

namespace zebo {
namespace {

// The module entry on real streams: search strings across the 1,000,000-byte block boundary,
// and one longer than the block itself.
std::string lauf_modul(const std::string& steuerung, const std::string& eingabe, std::string* msg) {
    ModulLauf l = starte_modul(charcon, eingabe, steuerung.c_str());
    EXPECT_EQ(l.status, 0) << l.meldungen;
    *msg = l.meldungen;
    return l.aus;
}

TEST(CharconModul, SuchstringUeberDerBlockgrenze) {
    for (size_t vor : {999998u, 999999u, 1000000u, 1999997u}) {
        std::string e(vor, 'x');
        e += "abc";
        e += std::string(10, 'y');
        std::string msg;
        std::string out = lauf_modul("abc=Z", e, &msg);
        EXPECT_EQ(out, std::string(vor, 'x') + "Z" + std::string(10, 'y')) << vor;
        EXPECT_NE(msg.find("CHARCON hat          1 Strings konvertiert"), std::string::npos);
    }
}

TEST(CharconModul, SuchstringLaengerAlsDerPuffer) {
    std::string lang(1500000, 'q');
    std::string e = "a" + lang + "b" + lang.substr(1) + "c";
    std::string msg;
    std::string out = lauf_modul(lang + "=L", e, &msg);
    EXPECT_EQ(out, "aLb" + lang.substr(1) + "c");
}

// Byte tables run in place over pieces of the input; few and many converted bytes take
// different counting paths. Both must give the same bytes and counts as the general loop.
TEST(CharconModul, ByteTabellenUeberVieleStuecke) {
    std::string e;
    for (int i = 0; i < 300000; ++i) e += static_cast<char>("abcdefgh\n"[i % 9]);
    const char* tabellen[] = {"a=A", "a=A;b=B;c=C;d=D;e=E;f=F", "a=A;xyz=Q"};
    for (const char* t : tabellen) {
        std::string msg;
        std::string out = lauf_modul(t, e, &msg);
        std::string soll = e;
        size_t n = 0;
        for (char& c : soll) {
            const char* p = std::strchr("abcdef", c);
            if (c && p && std::strchr(t, c)) {
                c = static_cast<char>(c - 'a' + 'A');
                ++n;
            }
        }
        EXPECT_EQ(out, soll) << t;
        char zeile[64];
        std::snprintf(zeile, sizeof zeile, "CHARCON hat %10zu Strings", n);
        EXPECT_NE(msg.find(zeile), std::string::npos) << t << msg;
        EXPECT_NE(msg.find("eingabe_anz     300000\n"), std::string::npos) << msg;
    }
    // Every byte is looked up once in the original: a swap stays a swap.
    std::string msg;
    EXPECT_EQ(lauf_modul("a=b;b=a", "aabbc", &msg), "bbaac");
    EXPECT_EQ(lauf_modul("a=b;b=c;c=d;d=e;e=a", "abcdex", &msg), "bcdeax");
}

}  // namespace
}  // namespace zebo
