// Message numbers: one source tag and number never stand for two texts, and the numbers the
// reca builtins chose for themselves stay in the range of their file. The sources are read as
// text: a number followed by "," or "<<" and a string literal is a message site.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    {"reca/builtins/svg.cpp",      8100, 8399},
    {"reca/builtins/logo.cpp",     8400, 8499},
};
// clang-format on

// Sites where one number stands for two texts on purpose (tags as written in the source): the same check reports the character
// it stopped at, or that the text ended there.
const std::set<std::pair<std::string, int>> kAusnahmen = {{"src\\\\select", 415}};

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

struct Sammlung {
    // tag and number -> text -> the files that write it
    std::map<std::pair<std::string, int>, std::map<std::string, std::set<std::string>>> texte;
    std::map<std::string, std::vector<int>> nummern;  // file -> its numbers
};

Sammlung sammle() {
    std::map<std::string, std::string> dateien;  // path below src/ -> text
    std::map<std::string, std::string> tags;
    for (const auto& e : fs::recursive_directory_iterator(kQuellen)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string rel = fs::relative(e.path(), kQuellen).generic_string();
        tags_lesen(dateien[rel] = lies(e.path()), &tags);
    }
    Sammlung s;
    for (const auto& [rel, text] : dateien) {
        const std::string tag = quelle(text, rel, tags);
        for (const Stelle& st : stellen(text, rel)) {
            s.texte[{tag, st.nr}][st.text].insert(rel);
            s.nummern[rel].push_back(st.nr);
        }
    }
    return s;
}

TEST(Meldungsnummern, EineNummerEinText) {
    const Sammlung s = sammle();
    ASSERT_GT(s.texte.size(), 500u) << "keine Meldungen gefunden unter " << kQuellen;
    for (const auto& [schluessel, texte] : s.texte) {
        if (texte.size() < 2 || kAusnahmen.count(schluessel)) continue;
        std::string liste;
        for (const auto& [text, dateien] : texte)
            for (const std::string& d : dateien) liste += "\n  " + d + ": \"" + text + "\"";
        ADD_FAILURE() << schluessel.first << " " << schluessel.second << " steht fuer mehrere Texte:"
                      << liste;
    }
}

TEST(Meldungsnummern, EigeneNummernImBereichIhrerDatei) {
    const Sammlung s = sammle();
    for (const Bereich& b : kBereiche) {
        ASSERT_TRUE(fs::exists(kQuellen / b.datei)) << b.datei;
        auto it = s.nummern.find(b.datei);
        if (it == s.nummern.end()) continue;  // its texts are not literals at the sites
        for (int nr : it->second)
            if (nr >= 6000) {
                EXPECT_TRUE(nr >= b.von && nr <= b.bis) << b.datei << ": " << nr;
            }
    }
    // And no other file takes a number of these ranges.
    for (const auto& [datei, nummern] : s.nummern) {
        if (datei.rfind("reca/", 0) != 0) continue;
        for (int nr : nummern)
            for (const Bereich& b : kBereiche)
                if (nr >= b.von && nr <= b.bis) {
                    EXPECT_EQ(datei, b.datei) << nr;
                }
    }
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
