// Message numbers: one source tag and number never stand for two texts, and the numbers the
// reca builtins chose for themselves stay in the range of their file. A file that keeps its
// messages in a table (base/meldung.h) is checked through its table, which kTabellen lists.
// The files not yet converted are read as text: a number followed by "," or "<<" and a string
// literal is a message site there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/meldung.h"

namespace zebo {
// clang-format off
extern const Meldungstabelle
    kEscapesMeldungen, kKalenderMeldungen, kTitMeldungen,
    kAddsubMeldungen, kCharconMeldungen, kCharstaMeldungen, kCodepageMeldungen,
    kConvertMeldungen, kHexdumpMeldungen, kRecstaMeldungen, kRecvglMeldungen,
    kSelectMeldungen, kSortMeldungen, kSortSchluesselMeldungen, kTrimMeldungen,
    kUtfstaMeldungen, kWortstaMeldungen, kWortvglMeldungen,
    kKommandozeileMeldungen, kLaufMeldungen, kLogoMeldungen, kMatheMeldungen,
    kMelodieMeldungen, kPotenzMeldungen, kLaengeMeldungen,
    kZinsMeldungen, kUrlMeldungen;
// clang-format on
}  // namespace zebo

namespace {

namespace fs = std::filesystem;

const fs::path kQuellen = fs::path(__FILE__).parent_path() / ".." / ".." / "src";

// The ranges of the numbers that the reca files chose themselves (the others are those of the
// language's own messages). A new file of builtins takes a free range here.
// clang-format off
struct Bereich { const char* datei; int von, bis; };
constexpr Bereich kBereiche[] = {
    {"reca/builtins/datei.cpp",    6000, 6099},
    {"reca/builtins/vektor.cpp",   6100, 6199},
    {"reca/dienste/veko.cpp",      6200, 6209},
    {"reca/builtins/veko.cpp",     6210, 6299},
    {"reca/builtins/titel.cpp",    6300, 6399},
    {"reca/builtins/url.cpp",      6400, 6499},
    {"reca/builtins/melodie.cpp",  6500, 6509},
    {"reca/dienste/ton.cpp",       6510, 6599},
    {"reca/builtins/zins.cpp",     6600, 6699},
    {"reca/builtins/tabelle.cpp",  6700, 6749},
    {"reca/builtins/felder.cpp",   6750, 6799},
    {"reca/builtins/regex.cpp",    6800, 6899},
    {"reca/builtins/text.cpp",     6900, 6949},
    {"reca/builtins/ausgabe.cpp",  6950, 6999},
    {"reca/builtins/svg.cpp",      8100, 8399},
    {"reca/builtins/logo.cpp",     8400, 8499},
};
// clang-format on

// Every table of messages. A file converted to a table adds its table here; a table that is
// defined but missing here fails JedeTabelleIstGelistet.
const zebo::Meldungstabelle* const kTabellen[] = {
    &zebo::kEscapesMeldungen,  &zebo::kKalenderMeldungen,       &zebo::kTitMeldungen,
    &zebo::kAddsubMeldungen,   &zebo::kCharconMeldungen,        &zebo::kCharstaMeldungen,
    &zebo::kCodepageMeldungen, &zebo::kConvertMeldungen,        &zebo::kHexdumpMeldungen,
    &zebo::kRecstaMeldungen,   &zebo::kRecvglMeldungen,         &zebo::kSelectMeldungen,
    &zebo::kSortMeldungen,     &zebo::kSortSchluesselMeldungen, &zebo::kTrimMeldungen,
    &zebo::kUtfstaMeldungen,   &zebo::kWortstaMeldungen,        &zebo::kWortvglMeldungen,
    &zebo::kKommandozeileMeldungen, &zebo::kLaufMeldungen,   &zebo::kLogoMeldungen,
    &zebo::kMatheMeldungen,         &zebo::kMelodieMeldungen,
    &zebo::kPotenzMeldungen,        &zebo::kLaengeMeldungen,
    &zebo::kZinsMeldungen,          &zebo::kUrlMeldungen,
};

// Sites where one tag and number stand for two texts on purpose: none at present. An entry
// names the tag as written (a backslash doubled) and the number, and says why.
const std::set<std::pair<std::string, int>> kAusnahmen = {};

struct Stelle {
    std::string datei;
    int nr;
    std::string text;
};

std::string lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The string literal starting at s[i] ('"'), undecoded; i goes past it.
std::string literal(const std::string& s, size_t* i) {
    size_t j = *i + 1;
    while (j < s.size() && s[j] != '"') j += s[j] == '\\' ? 2 : 1;
    std::string t = s.substr(*i + 1, j - *i - 1);
    *i = j + 1;
    return t;
}

bool namenszeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source tags a file defines, as in `constexpr std::string_view kCharconQuelle =
// "src\\charcon";`: name -> tag.
void tags_lesen(const std::string& s, std::map<std::string, std::string>* tags) {
    for (size_t k = s.find("Quelle = \""); k != std::string::npos;
         k = s.find("Quelle = \"", k + 1)) {
        size_t a = k;
        while (a > 0 && namenszeichen(s[a - 1])) --a;
        size_t i = k + 9;
        (*tags)[s.substr(a, k + 6 - a)] = literal(s, &i);
    }
}

// The source tag of a file: that of the first tag name it uses (its own, or one of a header it
// shares with other files); the reca one for the interpreter's files that use none.
std::string quelle(const std::string& s, const std::string& rel,
                   const std::map<std::string, std::string>& tags) {
    size_t erste = std::string::npos;
    std::string tag;
    for (const auto& [name, t] : tags)
        for (size_t p = s.find(name); p != std::string::npos && p < erste;
             p = s.find(name, p + 1))
            if ((p == 0 || !namenszeichen(s[p - 1])) &&
                (p + name.size() == s.size() || !namenszeichen(s[p + name.size()]))) {
                erste = p;
                tag = t;
            }
    if (erste != std::string::npos) return tag;
    return rel.rfind("reca/", 0) == 0 ? "src/reca" : "";
}

// Every message site of a file: a number that is no part of a name or a longer number, then
// "," or "<<", then a string literal. Comments are skipped, literals (raw ones too) read whole.
std::vector<Stelle> stellen(const std::string& s, const std::string& rel) {
    std::vector<Stelle> out;
    size_t i = 0;
    auto leer = [&](size_t j) {
        while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        return j;
    };
    while (i < s.size()) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i);
            if (i == std::string::npos) break;
            i += 2;
            continue;
        }
        if (s[i] == '"') {
            literal(s, &i);
            continue;
        }
        // A raw string literal, R"d( ... )d", holds quotes of its own: it is skipped whole.
        if (s.compare(i, 2, "R\"") == 0 && (i == 0 || !namenszeichen(s[i - 1]))) {
            const size_t klammer = s.find('(', i + 2);
            if (klammer == std::string::npos) break;
            const std::string ende = ")" + s.substr(i + 2, klammer - i - 2) + "\"";
            const size_t e = s.find(ende, klammer);
            if (e == std::string::npos) break;
            i = e + ende.size();
            continue;
        }
        if (s[i] == '\'') {
            i += s[i + 1] == '\\' ? 4 : 3;
            continue;
        }
        const bool davor = i > 0 && (std::isalnum(static_cast<unsigned char>(s[i - 1])) ||
                                     s[i - 1] == '_' || s[i - 1] == '.');
        if (std::isdigit(static_cast<unsigned char>(s[i])) && !davor) {
            size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            const int nr = std::stoi(s.substr(i, std::min<size_t>(j - i, 9)));
            size_t k = leer(j);
            if (s.compare(k, 1, ",") == 0)
                k = leer(k + 1);
            else if (s.compare(k, 2, "<<") == 0)
                k = leer(k + 2);
            else
                k = s.size();
            if (j - i >= 2 && j - i <= 5 && k < s.size() && s[k] == '"')
                out.push_back({rel, nr, literal(s, &k)});
            i = j;
            continue;
        }
        ++i;
    }
    return out;
}


// A literal's text as the program holds it: the escapes the sources use, decoded.
std::string entschluesselt(std::string_view s) {
    std::string t;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            t += s[i];
            continue;
        }
        const char c = s[++i];
        t += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return t;
}

// A text shown in a report: its line feeds written as \n.
std::string gezeigt(std::string_view s) {
    std::string t;
    for (char c : s) t += c == '\n' ? std::string("\\n") : std::string(1, c);
    return t;
}

// The path of a table's file below src/.
std::string unter_src(std::string_view pfad) {
    const size_t p = pfad.rfind("/src/");
    return std::string(p == std::string_view::npos ? pfad : pfad.substr(p + 5));
}

// A file keeps its messages in a table: they are checked through it, not read as text.
bool hat_tabelle(const std::string& text) {
    return text.rfind("extern constexpr Meldungstabelle k", 0) == 0 ||
           text.find("\nextern constexpr Meldungstabelle k") != std::string::npos;
}

// A message as the checks see it.
struct Meldungswert {
    std::string datei;  // below src/
    std::string quelle;
    int nr;
    std::string text;
};

struct Quellen {
    std::map<std::string, std::string> dateien;  // path below src/ -> text
    std::map<std::string, std::string> tags;     // tag name -> tag, as written
};

Quellen lies_quellen() {
    Quellen q;
    for (const auto& e : fs::recursive_directory_iterator(kQuellen)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string rel = fs::relative(e.path(), kQuellen).generic_string();
        tags_lesen(q.dateien[rel] = lies(e.path()), &q.tags);
    }
    return q;
}

// Every message: the rows of the tables, and the sites of the files without one.
std::vector<Meldungswert> alle_meldungen(const Quellen& q) {
    std::vector<Meldungswert> w;
    for (const zebo::Meldungstabelle* t : kTabellen)
        for (const zebo::Meldetext& m : t->texte())
            w.push_back({unter_src(t->datei()), std::string(t->quelle()), m.nr,
                         std::string(m.text)});
    for (const auto& [rel, text] : q.dateien) {
        if (hat_tabelle(text)) continue;
        const std::string tag = entschluesselt(quelle(text, rel, q.tags));
        for (const Stelle& st : stellen(text, rel))
            w.push_back({rel, tag, st.nr, entschluesselt(st.text)});
    }
    return w;
}

// What is wrong with a set of messages, one report per fault: a tag and number that stand for
// two texts (kAusnahmen aside); in a reca file with a range, a number of its own outside it;
// in any other reca file, a number of that range.
std::vector<std::string> fehler_in(const std::vector<Meldungswert>& werte) {
    std::map<std::pair<std::string, int>, std::map<std::string, std::set<std::string>>> texte;
    for (const Meldungswert& w : werte) texte[{w.quelle, w.nr}][w.text].insert(w.datei);
    std::vector<std::string> fehler;
    for (const auto& [schluessel, t] : texte) {
        if (t.size() < 2 || kAusnahmen.count(schluessel)) continue;
        std::string bericht = schluessel.first + " " + std::to_string(schluessel.second) +
                              " steht fuer mehrere Texte:";
        for (const auto& [text, dateien] : t)
            for (const std::string& d : dateien) bericht += "\n  " + d + ": \"" + gezeigt(text) + "\"";
        fehler.push_back(bericht);
    }
    for (const Meldungswert& w : werte) {
        if (w.datei.rfind("reca/", 0) != 0) continue;
        for (const Bereich& b : kBereiche) {
            const bool drin = w.nr >= b.von && w.nr <= b.bis;
            const std::string bereich = std::to_string(b.von) + "-" + std::to_string(b.bis);
            if (w.datei == b.datei && w.nr >= 6000 && !drin)
                fehler.push_back(w.datei + ": " + std::to_string(w.nr) + " liegt nicht in " +
                                 bereich);
            if (w.datei != b.datei && drin)
                fehler.push_back(w.datei + ": " + std::to_string(w.nr) + " liegt in " + bereich +
                                 " von " + b.datei);
        }
    }
    return fehler;
}

TEST(Meldungsnummern, EineNummerEinTextUndJedeImBereichIhrerDatei) {
    for (const Bereich& b : kBereiche) ASSERT_TRUE(fs::exists(kQuellen / b.datei)) << b.datei;
    const std::vector<Meldungswert> werte = alle_meldungen(lies_quellen());
    ASSERT_GT(werte.size(), 500u) << "keine Meldungen gefunden unter " << kQuellen;
    for (const std::string& f : fehler_in(werte)) ADD_FAILURE() << f;
}

// The lines of a file that write a message past its table: a tag name (kXQuelle) streamed
// or handed to melde and its kin, which a file without a table does.
std::vector<std::string> stellen_neben_der_tabelle(const std::string& text) {
    static const std::regex kAlt(R"(Quelle\s*<<|\bmelde\w*\([^;]*\bk\w*Quelle\b)");
    std::vector<std::string> out;
    std::istringstream zeilen(text);
    std::string zeile, anweisung;
    while (std::getline(zeilen, zeile)) {
        const size_t kommentar = zeile.find("//");
        anweisung += " " + zeile.substr(0, kommentar);
        if (anweisung.find_first_of(";{}") == std::string::npos) continue;  // goes on
        if (std::regex_search(anweisung, kAlt)) out.push_back(anweisung);
        anweisung.clear();
    }
    return out;
}

// A file with a table is checked through it: the table must be listed, and the file may
// write no message past it.
TEST(Meldungsnummern, JedeTabelleIstGelistet) {
    const Quellen q = lies_quellen();
    std::multimap<std::string, const zebo::Meldungstabelle*> gelistet;
    for (const zebo::Meldungstabelle* t : kTabellen) {
        gelistet.emplace(unter_src(t->datei()), t);
        EXPECT_TRUE(q.dateien.count(unter_src(t->datei()))) << t->datei();
    }
    for (const auto& [rel, text] : q.dateien) {
        if (!hat_tabelle(text)) continue;
        const auto [von, bis] = gelistet.equal_range(rel);
        EXPECT_NE(von, bis) << rel << " hat eine Tabelle, die kTabellen nicht nennt";
        for (const std::string& a : stellen_neben_der_tabelle(text))
            ADD_FAILURE() << rel << " meldet neben seiner Tabelle:" << a;
    }
}

TEST(Meldungsnummern, FindetStellenNebenDerTabelle) {
    EXPECT_EQ(stellen_neben_der_tabelle(
                  "return melde(m, kTrimMeldungen[610]);  // nicht melde(m, kTrimQuelle, 610, \"\")\n"
                  "extern constexpr Meldungstabelle kSortMeldungen{kSortQuelle, kSortTexte};\n"
                  "std::snprintf(zahl, 24, \"%3llu \", n);\n")
                  .size(),
              0u);
    EXPECT_EQ(stellen_neben_der_tabelle("if (f)\n    return melde(m, kTrimQuelle,\n 610, \"x\");\n"
                                        "*m << kTrimQuelle << 611 << \" y\\n\";\n"
                                        "melde_lesefehler(m, kTrimQuelle, 614);\n")
                  .size(),
              3u);
}

// The faults the checks find, on small sets of messages. The first is a reca builtin's table
// once converted, with one row changed from {8433, " svg_bogen arg fehler\n"} to 8431 and
// another text: within one table the build already refuses that (below); a number shared by
// two tables of one tag is found here.
TEST(Meldungsnummern, FindetFehler) {
    const std::string logo = "reca/builtins/logo.cpp";
    struct Fall {
        const char* was;
        std::vector<Meldungswert> werte;
        const char* fehler;  // part of the report, or "" for none
    };
    const Fall faelle[] = {
        {"eine Nummer, zwei Texte",
         {{logo, "src/reca", 8431, " svg_bogen arg fehler\n"},
          {logo, "src/reca", 8431, " logo_anders fehler\n"}},
         "src/reca 8431 steht fuer mehrere Texte"},
        {"zwei Dateien eines Tags",
         {{logo, "src/reca", 8431, " svg_bogen arg fehler\n"},
          {"reca/dienste/ton.cpp", "src/reca", 8431, " svg_bogen fehler\n"}},
         "steht fuer mehrere Texte"},
        {"derselbe Text an zwei Stellen",
         {{"modules/trim.cpp", "src\\charcon", 610, " keine Eingabedatei angegeben\n"},
          {"modules/codepage.cpp", "src\\charcon", 610, " keine Eingabedatei angegeben\n"}},
         ""},
        {"dieselbe Nummer unter zwei Tags",
         {{"modules/trim.cpp", "src\\charcon", 610, " a\n"},
          {"modules/sort.cpp", "src\\sort", 610, " b\n"}},
         ""},
        {"ausserhalb des Bereichs der Datei",
         {{logo, "src/reca", 8531, " logo_anders fehler\n"}},
         "reca/builtins/logo.cpp: 8531 liegt nicht in 8400-8499"},
        {"im Bereich einer anderen Datei",
         {{"reca/builtins/vektor.cpp", "src/reca", 8431, " vektor fehler\n"}},
         "8431 liegt in 8400-8499 von reca/builtins/logo.cpp"},
        {"eine Nummer der Sprache", {{logo, "src/reca", 3234, " UEBERLAUF BEI PLUS {} + {}\n"}},
         ""},
    };
    for (const Fall& f : faelle) {
        const std::vector<std::string> fehler = fehler_in(f.werte);
        if (*f.fehler == '\0') {
            EXPECT_TRUE(fehler.empty()) << f.was << ": " << (fehler.empty() ? "" : fehler[0]);
            continue;
        }
        EXPECT_TRUE(std::any_of(fehler.begin(), fehler.end(), [&](const std::string& b) {
            return b.find(f.fehler) != std::string::npos;
        })) << f.was;
    }
}

// The same change inside the converted table: the table's constructor, which runs while
// compiling, calls an undefined function for a number it finds twice.
constexpr zebo::Meldetext kLogoGeaendert[] = {
    {8431, " svg_bogen arg fehler\n"},
    {8432, "\n"},
    {8431, " logo_anders fehler\n"},
};
static_assert(zebo::doppelte_nummer(kLogoGeaendert) == 8431);
static_assert(zebo::doppelte_nummer(std::span(kLogoGeaendert).first(2)) == 0);

// A text's "{}" take the site's values in order; the rest is written as it stands.
constexpr zebo::Meldetext kBeispielTexte[] = {
    {1, " ohne wert\n"},
    {2, " datei {} nicht lesbar: {}\n"},
    {3, "{}{}:arg doppelt"},
};
constexpr zebo::Meldungstabelle kBeispiel{"src\\bsp", kBeispielTexte};

TEST(Meldung, SetztDieWerteEin) {
    std::ostringstream m;
    EXPECT_EQ(zebo::melde(&m, kBeispiel[1]), 1);
    zebo::melde(&m, kBeispiel[2], std::string("a.txt"), 42);
    zebo::melde(&m, kBeispiel[3], 'x', std::string_view("y"));
    EXPECT_EQ(m.str(), "src\\bsp1 ohne wert\nsrc\\bsp2 datei a.txt nicht lesbar: 42\nsrc\\bsp3xy:arg doppelt");
    EXPECT_EQ(zebo::melde(static_cast<std::ostream*>(nullptr), kBeispiel[1]), 1);
    static_assert(zebo::platzhalter(kBeispielTexte[1].text) == 2);
}

// The scanner itself: what counts as a site and what does not.
TEST(Meldungsnummern, FindetStellen) {
    const std::string quelltext =
        "melde(m, kQuelle, 116, \"a\\n\");  // 117, \"kommentar\"\n"
        "*m << kQuelle << 3234 << \" b \" << x;\n"
        "x = y1, \"keine\"; f(2.5, \"keine\"); z = '\"'; g(12,\n    \"c\");\n";
    const std::vector<Stelle> st = stellen(quelltext, "x.cpp");
    ASSERT_EQ(st.size(), 3u);
    EXPECT_EQ(st[0].nr, 116);
    EXPECT_EQ(st[0].text, "a\\n");
    EXPECT_EQ(st[1].nr, 3234);
    EXPECT_EQ(st[2].nr, 12);
    EXPECT_EQ(st[2].text, "c");
}

}  // namespace
