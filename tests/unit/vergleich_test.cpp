// recvgl and wortvgl on generated files: every line or word of both files is accounted for, the
// look-ahead limit; hexdump beyond 4 GiB.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "modules/module.h"

namespace zebo {
namespace {

class TempDatei {
public:
    explicit TempDatei(const std::string& inhalt) {
        char muster[] = "/tmp/zebo-vgl-XXXXXX";
        int fd = mkstemp(muster);
        EXPECT_GE(fd, 0);
        name_ = muster;
        EXPECT_EQ(write(fd, inhalt.data(), inhalt.size()), static_cast<ssize_t>(inhalt.size()));
        close(fd);
    }
    ~TempDatei() { unlink(name_.c_str()); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

struct Lauf {
    int status;
    std::string aus, meldungen;
};

Lauf starte(int (*modul)(Argumente*), const std::string& eins, const std::string& zwei,
            const char* steuerung = "") {
    TempDatei d1(eins), d2(zwei);
    std::ostringstream m;
    Argumente a;
    a.meldungen = &m;
    a.steuerung = steuerung;
    a.ein_datei = std::fopen(d1.name().c_str(), "rb");
    a.aus_datei = std::tmpfile();
    a.zwei_datei = d2.name().c_str();
    Lauf l;
    l.status = modul(&a);
    std::rewind(a.aus_datei);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, a.aus_datei)) > 0) l.aus.append(buf, n);
    std::fclose(a.aus_datei);
    std::fclose(a.ein_datei);
    l.meldungen = m.str();
    return l;
}

std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::istringstream in(text);
    for (std::string s; std::getline(in, s);) z.push_back(s);
    return z;
}

std::string verbinde(const std::vector<std::string>& teile, const char* trenner) {
    std::string s;
    for (const auto& t : teile) s += t + trenner;
    return s;
}

// Items from a small alphabet, so that repeated items make many false matches.
std::vector<std::string> zufall_folge(std::mt19937& g, size_t n) {
    std::vector<std::string> f;
    for (size_t i = 0; i < n; ++i) f.push_back(std::string(1, static_cast<char>('a' + g() % 5)));
    return f;
}

// The second file: the first with random deletions, insertions and replacements.
std::vector<std::string> veraendert(std::mt19937& g, const std::vector<std::string>& f) {
    std::vector<std::string> r;
    for (const auto& s : f) {
        switch (g() % 8) {
            case 0: break;
            case 1: r.push_back("neu" + std::to_string(g() % 3)); r.push_back(s); break;
            case 2: r.push_back(std::string(1, static_cast<char>('a' + g() % 5))); break;
            default: r.push_back(s);
        }
    }
    return r;
}

TEST(Recvgl, JedeZeileBeiderDateienErscheintInDerListe) {
    std::mt19937 g(7);
    for (int runde = 0; runde < 300; ++runde) {
        // Fewer than kVorschau lines: every search ends with a match or at both ends.
        auto f1 = zufall_folge(g, g() % 60);
        auto f2 = runde % 3 == 0 ? zufall_folge(g, g() % 60) : veraendert(g, f1);
        Lauf l = starte(recvgl, verbinde(f1, "\n"), verbinde(f2, "\n"));
        ASSERT_EQ(l.status, 0) << l.meldungen;
        std::vector<std::string> aus1, aus2;
        size_t gleich = 0;
        for (const auto& z : zeilen(l.aus)) {
            ASSERT_GE(z.size(), 2u);
            std::string text = z.substr(2);
            if (z[0] == '=') ++gleich;
            if (z[0] == '=' || z[0] == '-') aus1.push_back(text);
            if (z[0] == '=' || z[0] == '+') aus2.push_back(text);
        }
        EXPECT_EQ(aus1, f1) << l.aus;
        EXPECT_EQ(aus2, f2) << l.aus;
        EXPECT_EQ(l.meldungen, "gleiche_anz " + std::to_string(gleich) + "\n");
    }
}

// Reads the fragment back: equal words, red words and blue words, in order.
void lies_html(const std::string& html, std::vector<std::string>* w1,
               std::vector<std::string>* w2) {
    const std::string rot = "<font color='red'>{", blau = "<font color='blue'>{", zu = "}</font>";
    int gruppe = 0;
    size_t i = 0;
    while (i < html.size()) {
        if (html.compare(i, rot.size(), rot) == 0) {
            gruppe = 1;
            i += rot.size();
        } else if (html.compare(i, blau.size(), blau) == 0) {
            gruppe = 2;
            i += blau.size();
        } else if (html.compare(i, zu.size(), zu) == 0) {
            gruppe = 0;
            i += zu.size();
        } else {
            size_t e = html.find_first_of(" <}", i);
            ASSERT_NE(e, std::string::npos) << html;
            std::string wort = html.substr(i, e - i);
            if (gruppe != 2) w1->push_back(wort);
            if (gruppe != 1) w2->push_back(wort);
            i = html.compare(e, 6, "</br>\n") == 0 ? e + 6 : e + 1;
        }
    }
}

TEST(Wortvgl, JedesWortBeiderDateienErscheintImFragment) {
    std::mt19937 g(11);
    for (int runde = 0; runde < 300; ++runde) {
        auto f1 = zufall_folge(g, g() % 60);
        auto f2 = runde % 3 == 0 ? zufall_folge(g, g() % 60) : veraendert(g, f1);
        // Words spread over lines with blanks, tabs and CR LF between them.
        std::string t1, t2;
        const char* trenner[] = {" ", "\n", " \t", "\r\n", "  \n"};
        for (const auto& w : f1) t1 += w + trenner[g() % 5];
        for (const auto& w : f2) t2 += w + trenner[g() % 5];
        Lauf l = starte(wortvgl, t1, t2);
        ASSERT_EQ(l.status, 0) << l.meldungen;
        std::vector<std::string> aus1, aus2;
        lies_html(l.aus, &aus1, &aus2);
        EXPECT_EQ(aus1, f1) << l.aus;
        EXPECT_EQ(aus2, f2) << l.aus;
    }
}

// A change of n lines in a row between a common first and last line.
std::pair<std::string, std::string> aenderung(int n, const char* trenner) {
    std::string a = std::string("anfang") + trenner, b = a;
    for (int i = 0; i < n; ++i) {
        a += "x" + std::to_string(i) + trenner;
        b += "y" + std::to_string(i) + trenner;
    }
    a += std::string("ende") + trenner + "nach" + trenner;
    b += std::string("ende") + trenner + "nach" + trenner;
    return {a, b};
}

TEST(Recvgl, NeunundneunzigGeaenderteZeilenFindenZurueck) {
    auto [a, b] = aenderung(99, "\n");
    Lauf l = starte(recvgl, a, b);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.meldungen, "gleiche_anz 3\n");
    EXPECT_NE(l.aus.find("- x98\n+ y0\n"), std::string::npos);
    EXPECT_NE(l.aus.find("+ y98\n= ende\n= nach\n"), std::string::npos);
}

TEST(Recvgl, HundertGeaenderteZeilenSindKeinSync) {
    auto [a, b] = aenderung(100, "\n");
    Lauf l = starte(recvgl, a, b);
    EXPECT_EQ(l.status, 0);
    // The report goes with the messages, never into the listing.
    EXPECT_EQ(l.aus, "= anfang\n");
    EXPECT_EQ(l.meldungen, "kein sync\ngleiche_anz 1\n");
}

TEST(Wortvgl, HundertGeaenderteWorteSindKeinSyncOhneZaehlung) {
    auto [a, b] = aenderung(100, " ");
    Lauf l = starte(wortvgl, a, b);
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.aus, "anfang ");
    EXPECT_EQ(l.meldungen, "kein sync\n");
    auto [c, d] = aenderung(99, " ");
    l = starte(wortvgl, c, d);
    EXPECT_EQ(l.meldungen, "gleiche_anz 3\n");
}

TEST(Hexdump, AbschnittJenseitsVonVierGiB) {
    TempDatei d("");
    FILE* f = std::fopen(d.name().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    const off_t ziel = (off_t{1} << 32) + 5;
    if (ftruncate(fileno(f), ziel + 16) != 0 || fseeko(f, ziel, SEEK_SET) != 0) {
        std::fclose(f);
        GTEST_SKIP() << "keine grosse Datei moeglich";
    }
    std::fputs("XYZ", f);
    std::fclose(f);
    std::ostringstream m;
    Argumente a;
    a.meldungen = &m;
    a.steuerung = "len=4;beg=4294967300";
    a.ein_datei = std::fopen(d.name().c_str(), "rb");
    a.aus_datei = std::tmpfile();
    EXPECT_EQ(hexdump(&a), 0);
    std::rewind(a.aus_datei);
    char zeile[100] = {};
    ASSERT_NE(std::fgets(zeile, sizeof zeile, a.aus_datei), nullptr);
    EXPECT_STREQ(zeile, "00000000     0058595A                              .XYZ            \n");
    std::fclose(a.aus_datei);
    std::fclose(a.ein_datei);
    EXPECT_EQ(m.str(), "4 Zeichen ausgegeben");
}

}  // namespace
}  // namespace zebo
