// recvgl and wortvgl on generated files: every line or word of both files is accounted for, and
// the look-ahead limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
        a.append("x").append(std::to_string(i)).append(trenner);
        b.append("y").append(std::to_string(i)).append(trenner);
    }
    a += std::string("ende") + trenner + "nach" + trenner;
    b += std::string("ende") + trenner + "nach" + trenner;
    return {a, b};
}

// The look-ahead finds its way back after 99 changed lines or words in a row; after 100 it
// reports "kein sync" with the messages (never into the output) and stops there. wortvgl
// counts its equal words only when it has found its way back.
TEST(Vergleich, WiederfindenBisNeunundneunzigAenderungen) {
    struct Fall {
        int (*modul)(Argumente*);
        int n;
        const char* trenner;
        const char* meldungen;
        const char* aus;                 // the whole output, or null
        std::vector<const char*> im_aus;  // parts of the output
    };
    // clang-format off
    const Fall faelle[] = {
        {recvgl,   99, "\n", "gleiche_anz 3\n",             nullptr,       {"- x98\n+ y0\n", "+ y98\n= ende\n= nach\n"}},
        {recvgl,  100, "\n", "kein sync\ngleiche_anz 1\n", "= anfang\n", {}},
        {wortvgl,  99, " ",  "gleiche_anz 3\n",             nullptr,       {}},
        {wortvgl, 100, " ",  "kein sync\n",                 "anfang ",     {}},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.modul == recvgl ? "recvgl " : "wortvgl ") +
                     std::to_string(f.n));
        auto [a, b] = aenderung(f.n, f.trenner);
        Lauf l = starte(f.modul, a, b);
        EXPECT_EQ(l.status, 0);
        EXPECT_EQ(l.meldungen, f.meldungen);
        if (f.aus) {
            EXPECT_EQ(l.aus, f.aus);
        }
        for (const char* teil : f.im_aus) {
            EXPECT_NE(l.aus.find(teil), std::string::npos) << teil;
        }
    }
}

// "kein sync" is a warning: a quiet run (ZEBO_COUNTS=0) keeps it and drops the count.
TEST(Vergleich, KeinSyncBleibtImStillenLauf) {
    auto [a, b] = aenderung(100, "\n");
    ::setenv("ZEBO_COUNTS", "0", 1);
    Lauf l = starte(recvgl, a, b);
    ::unsetenv("ZEBO_COUNTS");
    EXPECT_EQ(l.status, 0);
    EXPECT_EQ(l.meldungen, "kein sync\n");
}

}  // namespace
}  // namespace zebo
