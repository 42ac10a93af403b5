// The code-page tables against the system's iconv, the conversions over every byte value, and
// the fast UTF-8 decoder against a plain sort-and-search decoder over every two- and three-byte
// sequence.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "modules/codepage_tabellen.h"
#include "modules/module.h"
#include "modul_lauf.h"

namespace zebo {
namespace {

// The UTF-8 text of byte b in code page `name` according to iconv(3); empty when iconv has no
// character for it.
std::string nach_iconv(const char* name, unsigned char b) {
    iconv_t cd = iconv_open("UTF-8", name);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
    char ein[1] = {static_cast<char>(b)};
    char aus[8];
    char* pe = ein;
    char* pa = aus;
    size_t ne = 1, na = sizeof aus;
    size_t r = iconv(cd, &pe, &ne, &pa, &na);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return "";
    return std::string(aus, static_cast<size_t>(pa - aus));
}

using Lauf = ModulLauf;

Lauf starte(int (*modul)(Argumente*), const std::string& eingabe, int invers = 0) {
    return starte_modul(modul, eingabe, "", invers);
}

std::string alle_bytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
    return s;
}

TEST(Codepage, TabellenStimmenMitIconvUeberein) {
    struct Seite {
        const char* name;
        const CodeTabelle& tab;
    };
    const Seite seiten[] = {{"CP850", dos_tab}, {"CP1252", win_tab}, {"ISO-8859-15", iso_tab}};
    const unsigned char privat[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (const Seite& s : seiten) {
        EXPECT_EQ(s.tab[0].text(), "") << s.name;
        for (int b = 1; b < 256; ++b) {
            if (&s.tab == &win_tab && std::count(privat, privat + 5, b)) continue;
            EXPECT_EQ(s.tab[b].text(), nach_iconv(s.name, static_cast<unsigned char>(b)))
                << s.name << " byte " << std::hex << b;
        }
    }
    // The five bytes code page 1252 leaves open carry U+CE80 .. U+CE83 and U+CE8B.
    EXPECT_EQ(win_tab[0x81].text(), "\xEC\xBA\x80");
    EXPECT_EQ(win_tab[0x8D].text(), "\xEC\xBA\x81");
    EXPECT_EQ(win_tab[0x8F].text(), "\xEC\xBA\x82");
    EXPECT_EQ(win_tab[0x90].text(), "\xEC\xBA\x83");
    EXPECT_EQ(win_tab[0x9D].text(), "\xEC\xBA\x8B");
}

TEST(Codepage, Dos2winBehaeltDieZeichenUndFuelltDieLueckenNachTabelle) {
    int gleich = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string_view zeichen = dos_tab[b].text();
        bool hat_win = std::any_of(win_tab.begin(), win_tab.end(),
                                   [&](const Utf8& u) { return u.text() == zeichen; });
        if (hat_win) {
            EXPECT_EQ(win_tab[dos2win_tab[b]].text(), zeichen) << std::hex << b;
            ++gleich;
        }
    }
    EXPECT_EQ(gleich, 256 - 31);
    // Some of the 31 characters 1252 lacks, from both ends of the assignment.
    const unsigned char paare[][2] = {{0xB0, 0x80}, {0xB3, 0x84}, {0xD5, 0x98}, {0xDF, 0x9E},
                                      {0xF2, 0x9F}, {0xFE, 0x9D}, {0xC4, 0x8F}, {0xC5, 0x90}};
    for (const auto& p : paare) {
        EXPECT_EQ(dos2win_tab[p[0]], p[1]) << std::hex << int{p[0]};
        EXPECT_EQ(win2dos_tab[p[1]], p[0]) << std::hex << int{p[1]};
    }
}

// The compile-time check that no two bytes share a character, on tables that break it: two
// characters alike, or alike but in their last byte or their length.
TEST(Codepage, EindeutigkeitsPruefungFindetDoppelteZeichen) {
    EXPECT_TRUE(codepage_detail::eindeutig(win_tab));
    CodeTabelle t = win_tab;
    t[0x81] = t[0xE4];
    EXPECT_FALSE(codepage_detail::eindeutig(t));
    t[0x81] = codepage_detail::kodiere(0x20AD);  // like 0x20AC (win 0x80) but in the last byte
    EXPECT_TRUE(codepage_detail::eindeutig(t));
    t[0x81] = t[0x80];
    t[0x81].laenge = 2;  // the first two bytes of 0x80's three
    EXPECT_TRUE(codepage_detail::eindeutig(t));
}

TEST(Codepage, RundreisenUeberAlleBytes) {
    const std::string alle = alle_bytes();
    struct Paar {
        int (*hin)(Argumente*);
        int (*zurueck)(Argumente*);
        int invers_zurueck;
    };
    const Paar paare[] = {
        {dos2win, win2dos, 0}, {win2dos, dos2win, 0}, {dos2win, dos2win, 1},
        {win2dos, win2dos, 1}, {dos2utf, utf2dos, 0}, {win2utf, utf2win, 0},
        {iso2utf, utf2iso, 0},
    };
    for (const Paar& p : paare) {
        Lauf hin = starte(p.hin, alle);
        ASSERT_EQ(hin.status, 0) << hin.meldungen;
        EXPECT_EQ(hin.meldungen, "256 Zeichen konvertiert\n");
        Lauf zurueck = starte(p.zurueck, hin.aus, p.invers_zurueck);
        ASSERT_EQ(zurueck.status, 0) << zurueck.meldungen;
        EXPECT_EQ(zurueck.aus, alle);
        EXPECT_EQ(zurueck.meldungen, "256 Zeichen konvertiert\n");
    }
    // dos2win changes something, so the round trip above is no plain copy.
    EXPECT_NE(starte(dos2win, alle).aus, alle);
}

// The decoder as a plain reading: the table sorted by UTF-8 strings, every character looked up
// as a zero-terminated string.
std::string referenz_dekodierer(const CodeTabelle& t, const std::string& ein) {
    struct Eintrag {
        char s[4];
        int code;
    };
    std::vector<Eintrag> tab(256);
    for (int b = 0; b < 256; ++b) {
        std::memcpy(tab[b].s, t[b].bytes, 4);
        tab[b].code = b;
    }
    auto kleiner = [](const Eintrag& x, const Eintrag& y) { return std::strcmp(x.s, y.s) < 0; };
    std::sort(tab.begin(), tab.end(), kleiner);
    std::string aus;
    size_t i = 0;
    while (i < ein.size()) {
        unsigned char b = static_cast<unsigned char>(ein[i]);
        size_t n = b < 0x80 ? 1 : (b >= 0xC1 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : 0;
        if (n == 0) {
            aus += "ERR";
            ++i;
            continue;
        }
        if (n == 1) {
            aus.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        if (i + n > ein.size()) break;
        Eintrag k{};
        std::memcpy(k.s, ein.data() + i, n);
        auto it = std::lower_bound(tab.begin(), tab.end(), k, kleiner);
        if (it != tab.end() && std::strcmp(it->s, k.s) == 0) {
            aus.push_back(static_cast<char>(it->code));
        } else {
            char text[24];
            std::snprintf(text, sizeof text, n == 2 ? "\\[%02x]" : "\\[%04x]", str2cp(k.s));
            aus += text;
        }
        i += n;
    }
    return aus;
}

TEST(Codepage, DekodiererGleichtDerSuchtabelleFuerAlleFolgen) {
    std::string zwei, drei;
    for (int l = 0xC1; l <= 0xDF; ++l)
        for (int f = 0; f < 256; ++f) {
            zwei.push_back(static_cast<char>(l));
            zwei.push_back(static_cast<char>(f));
        }
    for (int l = 0xE0; l <= 0xEF; ++l)
        for (int f1 = 0; f1 < 256; ++f1)
            for (int f2 = 0; f2 < 256; ++f2) {
                drei.push_back(static_cast<char>(l));
                drei.push_back(static_cast<char>(f1));
                drei.push_back(static_cast<char>(f2));
            }
    struct Seite {
        int (*modul)(Argumente*);
        const CodeTabelle& tab;
    };
    for (const Seite& s : {Seite{utf2dos, dos_tab}, Seite{utf2win, win_tab}, Seite{utf2iso, iso_tab}}) {
        for (const std::string* ein : {&zwei, &drei}) {
            // Three-byte sequences cross the block ends of the reader (3 MB in 1 MB blocks).
            Lauf l = starte(s.modul, *ein);
            ASSERT_EQ(l.status, 0);
            EXPECT_TRUE(l.aus == referenz_dekodierer(s.tab, *ein));
            EXPECT_EQ(l.meldungen, std::to_string(ein->size() / (ein == &zwei ? 2 : 3)) +
                                       " Zeichen konvertiert\n");
        }
    }
}

TEST(Codepage, Dekodierfaelle) {
    struct Fall {
        int (*modul)(Argumente*);
        std::string ein, aus;
        int zeichen;
    };
    // clang-format off
    const Fall faelle[] = {
        {utf2dos, "\xC3\xA4", "\x84", 1},
        {utf2dos, "a\xE2\x82\xAC" "b", "a\\[20ac]b", 3},      // the euro sign is not in 850
        {utf2iso, "\xE2\x82\xAC", "\xA4", 1},
        {utf2win, "\xE2\x82\xAC", "\x80", 1},
        {utf2win, "\xEC\xBA\x80", "\x81", 1},
        {utf2dos, "\xC5\x93", "\\[153]", 1},                  // two bytes, three digits
        {utf2dos, "\xC1\x81", "\\[41]", 1},                   // overlong: not found, shown
        {utf2dos, "\xE0\x81\x81", "\\[0041]", 1},
        {utf2dos, "\xC3" "A", "\\[ffffffff]", 1},             // broken: the next byte goes too
        {utf2dos, std::string("\xE2\x82\x00", 3), "\\[ffffffff]", 1},
        {utf2dos, "x\x80y", "xERRy", 3},
        {utf2dos, "\xF0\x9F\x98\x80", "ERRERRERRERR", 4},     // four-byte sequences: no
        {utf2dos, "\xC0\xA4", "ERRERR", 2},
        {utf2dos, "ab\xC3", "ab", 2},                          // cut off at the end: dropped
        {utf2dos, "ab\xE2\x82", "ab", 2},
        {utf2dos, std::string("\x00\x7f", 2), std::string("\x00\x7f", 2), 2},
        {utf2dos, "", "", 0},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        Lauf l = starte(f.modul, f.ein);
        EXPECT_EQ(l.status, 0);
        EXPECT_EQ(l.aus, f.aus) << f.ein;
        EXPECT_EQ(l.meldungen, std::to_string(f.zeichen) + " Zeichen konvertiert\n") << f.ein;
    }
}

TEST(Codepage, Str2cp) {
    struct Fall {
        const char* s;
        uint32_t cp;
    };
    // clang-format off
    const Fall faelle[] = {
        {"A", 0x41}, {"\xC3\xA4", 0xE4}, {"\xC0\x80", 0}, {"\xE2\x82\xAC", 0x20AC},
        {"\xED\xA0\x80", 0xD800}, {"\xF0\x9F\x98\x80", 0x1F600}, {"\xF4\x8F\xBF\xBF", 0x10FFFF},
        {"", 0xFFFFFFFF}, {"\x80", 0xFFFFFFFF}, {"\xC3" "A", 0xFFFFFFFF},
        {"\xE2\x82", 0xFFFFFFFF}, {"\xF5\x80\x80\x80", 0xFFFFFFFF},
        {"\xF0\x9F\x98\x80\x80", 0xFFFFFFFF},
    };
    // clang-format on
    for (const Fall& f : faelle) EXPECT_EQ(str2cp(f.s), f.cp) << f.s;
}

TEST(Codepage, KodiererFaelle) {
    EXPECT_EQ(starte(dos2utf, "\x84").aus, "\xC3\xA4");
    EXPECT_EQ(starte(win2utf, "\x81").aus, "\xEC\xBA\x80");
    EXPECT_EQ(starte(iso2utf, std::string("\x00\xA4", 2)).aus, std::string("\x00\xE2\x82\xAC", 4));
    // A long mixed input crosses the output reservations and the reader's blocks.
    std::string lang;
    for (int i = 0; i < 700000; ++i) lang += i % 7 ? "ab" : "\xDB";
    std::string erwartet;
    for (char c : lang) erwartet += c == 'a' || c == 'b' ? std::string(1, c) : "\xE2\x96\x88";
    Lauf l = starte(dos2utf, lang);
    EXPECT_TRUE(l.aus == erwartet);
    EXPECT_EQ(l.meldungen, std::to_string(lang.size()) + " Zeichen konvertiert\n");
}

}  // namespace
}  // namespace zebo
