// The help tables keep their boxes: frame, width, indentation and number of lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "frontend/hilfe.h"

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

std::vector<std::string_view> zeilen(HilfeTabelle t) {
    std::vector<std::string_view> r;
    for (; **t; ++t) r.push_back(*t);
    return r;
}

// Checks one table against its frame; widths count characters, so UTF-8 text keeps its box.
void pruefe_kasten(const char* name, HilfeTabelle t, size_t anzahl, Rahmen r) {
    SCOPED_TRACE(name);
    const Form f = form(r);
    std::vector<std::string_view> z = zeilen(t);
    ASSERT_EQ(z.size(), anzahl);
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
    HilfeTabelle kurz, lang;
    size_t n_kurz, n_lang;
    Rahmen rahmen;
};

// clang-format off
const Paar kPaare[] = {
    {"zebo",    help_zebo,    Help_zebo,    37, 76, Rahmen::EINFACH},
    {"reca",    help_reca,    Help_reca,     8,  8, Rahmen::EINFACH},
    {"recsort", help_recsort, Help_recsort,  5, 40, Rahmen::EINFACH},
    {"titsort", help_titsort, Help_titsort,  7, 47, Rahmen::EINFACH},
    {"recsel",  help_recsel,  Help_recsel,  17, 17, Rahmen::EINFACH},
    {"titsel",  help_titsel,  Help_titsel,  14, 14, Rahmen::EINFACH},
    {"charcon", help_charcon, Help_charcon,  8, 74, Rahmen::EINFACH},
    {"reccon",  help_reccon,  Help_reccon,  19, 23, Rahmen::EINFACH},
    {"muscon",  help_muscon,  Help_muscon,  20, 28, Rahmen::EINFACH},
    {"addsub",  help_addsub,  Help_addsub,   7, 17, Rahmen::EINFACH},
    {"charsta", help_charsta, Help_charsta,  7,  7, Rahmen::EINGERUECKT},
    {"utfsta",  help_utfsta,  Help_utfsta,   6,  6, Rahmen::EINGERUECKT},
    {"recsta",  help_recsta,  Help_recsta,  19, 34, Rahmen::EINFACH},
    {"wortsta", help_wortsta, Help_wortsta,  7,  7, Rahmen::DOPPELT},
    {"hexdump", help_hexdump, Help_hexdump,  8,  8, Rahmen::EINGERUECKT},
    {"wortvgl", help_wortvgl, Help_wortvgl,  5,  6, Rahmen::EINGERUECKT},
    {"recvgl",  help_recvgl,  Help_recvgl,   5,  6, Rahmen::EINGERUECKT},
};
// clang-format on

TEST(Hilfe, JederKastenHatRahmenBreiteUndZeilenzahl) {
    for (const Paar& p : kPaare) {
        pruefe_kasten((std::string("help_") + p.name).c_str(), p.kurz, p.n_kurz, p.rahmen);
        pruefe_kasten((std::string("Help_") + p.name).c_str(), p.lang, p.n_lang, p.rahmen);
    }
}

// A pair of equal length holds one text; the long general help begins with the short one
// but for its closing rule.
TEST(Hilfe, GleichlangePaareSagenDasselbe) {
    for (const Paar& p : kPaare) {
        SCOPED_TRACE(p.name);
        std::vector<std::string_view> k = zeilen(p.kurz), l = zeilen(p.lang);
        if (k.size() == l.size()) {
            EXPECT_EQ(k, l);
        }
    }
    std::vector<std::string_view> k = zeilen(help_zebo), l = zeilen(Help_zebo);
    ASSERT_GE(l.size(), 36u);
    EXPECT_EQ(std::vector(k.begin(), k.begin() + 36), std::vector(l.begin(), l.begin() + 36));
}

}  // namespace
}  // namespace zebo
