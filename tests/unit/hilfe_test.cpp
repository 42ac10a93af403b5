// The help tables keep their boxes (frame, width, indentation); the general help as the
// program prints it, and every module name it shows runs.
#include "frontend/hilfe.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../kind.h"

namespace zebo {
namespace {

// The three frames a table can have. Widths count characters, not bytes: the double frame
// is written in UTF-8.
enum class Rahmen { EINFACH, EINGERUECKT, DOPPELT };

struct Form {
    std::string oben, links, rechts, unten;
    size_t innen;  // characters between the left and the right bar
};

std::string mal(std::string_view s, size_t n) {
    std::string r;
    for (size_t i = 0; i < n; ++i) r += s;
    return r;
}

Form form(Rahmen r) {
    switch (r) {
        case Rahmen::EINFACH:
            return {"  " + mal("-", 76) + " ", " |", "|", "  " + mal("-", 76) + " ", 76};
        case Rahmen::EINGERUECKT:
            return {"   " + mal("-", 74) + " ", "  |", "|", "   " + mal("-", 74) + " ", 74};
        case Rahmen::DOPPELT:
            return {" \u00c9" + mal("\u00cd", 76) + "\u00bb", " \u00ba", "\u00ba",
                    " \u00c8" + mal("\u00cd", 76) + "\u00bc", 76};
    }
    return {};
}

// Characters of a UTF-8 text; -1 when it is not valid UTF-8 or holds a control byte.
long zeichen(std::string_view s) {
    long n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t folge;  // continuation bytes after the lead byte
        if (c < 0x80) {
            folge = 0;
        } else if (c >= 0xc2 && c < 0xe0) {
            folge = 1;
        } else if (c >= 0xe0 && c < 0xf0) {
            folge = 2;
        } else if (c >= 0xf0 && c < 0xf5) {
            folge = 3;
        } else {
            return -1;
        }
        if (c < 0x20 || c == 0x7f || s.size() - i <= folge) return -1;
        for (size_t k = 1; k <= folge; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return -1;
        i += folge + 1;
    }
    return n;
}

// Checks one table against its frame; widths count characters, so UTF-8 text keeps its box.
void pruefe_kasten(const std::string& name, const HilfeTabelle& t, Rahmen r) {
    SCOPED_TRACE(name);
    const Form f = form(r);
    std::vector<std::string_view> z = hilfe_zeilen(t);
    ASSERT_GE(z.size(), 3u);
    EXPECT_EQ(z.front(), f.oben);
    EXPECT_EQ(z.back(), f.unten);
    for (size_t i = 1; i + 1 < z.size(); ++i) {
        std::string_view s = z[i];
        SCOPED_TRACE("Zeile " + std::to_string(i + 1) + ": " + std::string(s));
        ASSERT_TRUE(s.starts_with(f.links) && s.ends_with(f.rechts));
        std::string_view innen =
            s.substr(f.links.size(), s.size() - f.links.size() - f.rechts.size());
        EXPECT_EQ(zeichen(innen), static_cast<long>(f.innen));
    }
}

struct Paar {
    const char* name;
    const HilfeTabelle& kurz;
    const HilfeTabelle& lang;
    Rahmen rahmen;
};

// clang-format off
const Paar kPaare[] = {
    {"zebo",    help_zebo,    Help_zebo,    Rahmen::EINFACH},
    {"reca",    help_reca,    Help_reca,    Rahmen::EINFACH},
    {"recsort", help_recsort, Help_recsort, Rahmen::EINFACH},
    {"titsort", help_titsort, Help_titsort, Rahmen::EINFACH},
    {"recsel",  help_recsel,  Help_recsel,  Rahmen::EINFACH},
    {"titsel",  help_titsel,  Help_titsel,  Rahmen::EINFACH},
    {"charcon", help_charcon, Help_charcon, Rahmen::EINFACH},
    {"reccon",  help_reccon,  Help_reccon,  Rahmen::EINFACH},
    {"muscon",  help_muscon,  Help_muscon,  Rahmen::EINFACH},
    {"addsub",  help_addsub,  Help_addsub,  Rahmen::EINFACH},
    {"charsta", help_charsta, Help_charsta, Rahmen::EINGERUECKT},
    {"utfsta",  help_utfsta,  Help_utfsta,  Rahmen::EINGERUECKT},
    {"recsta",  help_recsta,  Help_recsta,  Rahmen::EINFACH},
    {"wortsta", help_wortsta, Help_wortsta, Rahmen::DOPPELT},
    {"hexdump", help_hexdump, Help_hexdump, Rahmen::EINGERUECKT},
    {"wortvgl", help_wortvgl, Help_wortvgl, Rahmen::EINGERUECKT},
    {"recvgl",  help_recvgl,  Help_recvgl,  Rahmen::EINGERUECKT},
    {"reca -X", help_reca_erweiterung, help_reca_erweiterung, Rahmen::EINFACH},
};
// clang-format on

TEST(Hilfe, JederKastenHatRahmenUndBreite) {
    for (const Paar& p : kPaare) {
        pruefe_kasten(std::string("help_") + p.name, p.kurz, p.rahmen);
        pruefe_kasten(std::string("Help_") + p.name, p.lang, p.rahmen);
    }
}

// Standard output and exit status of the program with these arguments, its input one line
// when eingabe is "-", else none.
struct Lauf {
    std::string aus;
    int status = -1;
};
Lauf starte(const std::string& eingabe, const std::string& args) {
    Lauf l;
    const bool zeile = eingabe == "-";
    const std::string befehl = (zeile ? "printf 'abc\\n' | " : "") + zebo_test::zebo_exe() + " " +
                               args + (zeile ? "" : " </dev/null") + " 2>/dev/null";
    FILE* p = ::popen(befehl.c_str(), "r");
    if (!p) return l;
    char puffer[4096];
    size_t n;
    while ((n = std::fread(puffer, 1, sizeof puffer, p)) > 0) l.aus.append(puffer, n);
    int st = ::pclose(p);
    l.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return l;
}

std::vector<std::string> zeilen_von(const std::string& text) {
    std::vector<std::string> r;
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);) r.push_back(z);
    return r;
}

// "zebo" and "zebo -h" print the 37 lines of the short general help ("-h" adds the build
// line); "-H" prints the 76 of the long one, whose first 36 are those of the short one.
TEST(Hilfe, AllgemeineHilfeKurzUndLang) {
    const std::vector<std::string> ohne = zeilen_von(starte("", "").aus);
    const std::vector<std::string> h = zeilen_von(starte("", "-h").aus);
    const std::vector<std::string> lang = zeilen_von(starte("", "-H").aus);
    ASSERT_EQ(ohne.size(), 37u);
    ASSERT_EQ(h.size(), 38u);
    ASSERT_EQ(lang.size(), 77u);
    EXPECT_EQ(std::vector(h.begin(), h.begin() + 37), ohne);
    EXPECT_TRUE(h.back().starts_with("   Kompiliert: "));
    EXPECT_TRUE(lang.back().starts_with("   Kompiliert: "));
    EXPECT_EQ(std::vector(lang.begin(), lang.begin() + 36), std::vector(ohne.begin(), ohne.begin() + 36));
    EXPECT_EQ(lang[75], ohne[36]);
}

// Every module name the general help shows is accepted: the list of the short help
// ("      name    text") and the "modul:" lines of the long help ("/name").
TEST(Hilfe, JederGezeigteModulnameLaeuft) {
    std::set<std::string> namen;
    bool in_modulzeilen = false;
    for (const std::string& z : zeilen_von(starte("", "-H").aus)) {
        if (z.size() < 4 || z.substr(0, 3) != " | ") continue;
        std::string_view text = std::string_view(z).substr(3);
        if (text.starts_with("modul:")) in_modulzeilen = true;
        if (in_modulzeilen && !text.starts_with("modul:") && !text.starts_with("     "))
            in_modulzeilen = false;
        if (in_modulzeilen) {
            std::istringstream w{std::string(text.substr(text.find_first_not_of(' ')))};
            for (std::string wort; std::getline(w, wort, '/');) {
                if (wort.starts_with("modul:")) wort = wort.substr(6);
                std::istringstream t(wort);
                std::string name;
                if (t >> name) namen.insert(name);
            }
        } else if (text.starts_with("     ") && text[5] != ' ' && text[5] != '(') {
            std::istringstream t{std::string(text)};
            std::string name;
            t >> name;
            namen.insert(name);
        }
    }
    // 20 names in the list, and reca and utf8sta besides in the "modul:" lines
    ASSERT_EQ(namen.size(), 22u);
    EXPECT_TRUE(namen.count("ansi2utf") && namen.count("utf8sta"));
    // The control texts of the modules that need one to succeed on a line of text.
    const std::map<std::string, std::string> steuerung = {
        {"reca", "'ss=$=&;'"}, {"recapis", "'ss=$=&;'"}, {"titsort", "ss=s=1,l=3"}};
    for (const std::string& name : namen) {
        SCOPED_TRACE(name);
        auto s = steuerung.find(name);
        const Lauf l = starte("-", name + " stdin stdout " + (s == steuerung.end() ? "" : s->second));
        EXPECT_EQ(l.status, 0);
    }
}

}  // namespace
}  // namespace zebo
