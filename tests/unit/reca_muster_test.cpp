// The regular expressions of reca against RE2 itself: every shortcut of the pattern code gives
// what RE2 gives for the same pattern in a group "(?:...)", which no shortcut takes, and every
// replacement what RE2's GlobalReplace gives. And the memory budget holds for patterns: the
// result of a replacement and the store of compiled patterns are counted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <re2/re2.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../kind.h"
#include "reca/modul.h"
#include "reca/reca.h"

namespace zebo {
namespace {

namespace fs = std::filesystem;

// The patterns: each shortcut's shapes (plain texts, "^" and plain texts, alternatives tied to
// the start or the end) around characters that mean something in a pattern, escaped or not,
// inside and outside classes, as single characters and as bounds of ranges. Those RE2 refuses
// are left out.
std::vector<std::string> muster() {
    const std::string zeichen = "^-]\\.([$|*+{}/_ax";
    const std::vector<std::string> eins = {"^[\\X]", "[\\X]$",  "^[a\\X]", "^[\\Xa]", "^[^\\X]",
                                           "^\\X",   "\\X$",    "^\\X+",   "^[X]",    "[X]$",
                                           "^[\\X]{2}", "^aX",  "aX",      "^X|^ab",  "^a*X"};
    const std::vector<std::string> zwei = {"^[\\X-Y]", "[\\X-Y]$", "^[X-Y]", "^[\\X\\Y]",
                                           "^[Y\\X-a]", "^[\\X-Y]+$|^b"};
    auto setze = [](std::string form, char x, char y) {
        for (char& c : form) c = c == 'X' ? x : c == 'Y' ? y : c;
        return form;
    };
    std::vector<std::string> m = {"x*", "\\b", "$", "^", "a?", "(?:)", "\xc3\xa4*", "."};
    for (char x : zeichen) {
        for (const std::string& f : eins) m.push_back(setze(f, x, x));
        for (char y : std::string("a_^-/]"))
            for (const std::string& f : zwei) m.push_back(setze(f, x, y));
    }
    RE2::Options o;
    o.set_log_errors(false);
    std::vector<std::string> gueltig;
    for (const std::string& p : m)
        if (RE2(p, o).ok()) gueltig.push_back(p);
    return gueltig;
}

// The texts: every single character of the patterns' alphabet, pairs around an "x", and
// UTF-8 of every length, cut short, or invalid.
std::vector<std::string> texte() {
    std::vector<std::string> t = {"", "ab", "a.x", "x]a", "\xc3\xa4", "\xe2\x82\xac", "\xff",
                                  "\xc3", "\xf0\x9f\x98\x80", "\xc0\x80", "a\xc3\xa4x", "the the"};
    for (char c : std::string("^-]\\.([$|*+{}/_ax` ")) {
        t.emplace_back(1, c);
        t.push_back(std::string(1, c) + "x");
        t.push_back("x" + std::string(1, c));
    }
    return t;
}

std::string ohne_zeilenende(const std::string& s) {
    if (s.empty() || s.back() != '\n') return s;
    return s.substr(0, s.size() - (s.size() >= 2 && s[s.size() - 2] == '\r' ? 2 : 1));
}

TEST(RecaMuster, AbkuerzungenUndErsetzungWieRe2) {
    const std::vector<std::string> ps = muster(), ts = texte();
    ASSERT_GT(ps.size(), 300u);
    // A line per pattern and text: "pattern \x01 text"; the program writes for the text
    // without and with a line end: passt of the pattern and of its group, \x01, ersetze of
    // both, \x02.
    std::string ein;
    for (const std::string& p : ps)
        for (const std::string& t : ts) ein += p + "\x01" + t + "\n";
    const char* programm =
        "v felder(&, \"\\x01\"); p = v[0]; q = \"(?:\" + p + \")\"; t = v[1];"
        "for (k = 0; k < 2; k++) {"
        "  if (k == 1) t = t + \"\\n\";"
        "  $ = passt(t, p), passt(t, q), \"\\x01\", ersetze(t, p, \"<\\\\0>\"), \"\\x01\","
        "      ersetze(t, q, \"<\\\\0>\"), \"\\x02\";"
        "}";
    std::istringstream ein_strom(ein);
    std::ostringstream aus, m;
    Argumente a;
    a.ein_strom = &ein_strom;
    a.aus_strom = &aus;
    a.meldungen = &m;
    a.steuerung = programm;
    ASSERT_EQ(reca(&a), 0) << m.str();
    std::istringstream saetze(aus.str());
    std::string satz;
    size_t unterschiede = 0;
    // A text that is not UTF-8 (RE2's "." cannot cover it) is matched byte by byte: by the
    // pattern in Latin-1 mode, its one letter beyond ASCII ("ä") as its Latin-1 byte.
    const RE2 utf8("(?s).*");
    RE2::Options latin1;
    latin1.set_encoding(RE2::Options::EncodingLatin1);
    for (const std::string& p : ps) {
        const RE2 re(p);
        std::string p1 = p;
        RE2::GlobalReplace(&p1, "\xc3\xa4", "\xe4");
        const RE2 re_bytes(p1, latin1);
        for (const std::string& t : ts) {
            for (const std::string& text : {t, t + "\n"}) {
                ASSERT_TRUE(std::getline(saetze, satz, '\x02')) << p;
                std::string erwartet = ohne_zeilenende(text);
                RE2::GlobalReplace(&erwartet, RE2::FullMatch(erwartet, utf8) ? re : re_bytes,
                                   "<\\0>");
                erwartet += text.substr(ohne_zeilenende(text).size());
                const std::string passt_beide = satz.substr(0, 2);
                const std::string ersetzt = satz.substr(3, satz.find('\x01', 3) - 3);
                const std::string ersetzt_gruppe = satz.substr(satz.find('\x01', 3) + 1);
                if (passt_beide[0] != passt_beide[1] || ersetzt != ersetzt_gruppe ||
                    ersetzt != erwartet) {
                    ADD_FAILURE() << "muster " << p << " text " << text << ": passt "
                                  << passt_beide << ", ersetze " << ersetzt << " / "
                                  << ersetzt_gruppe << ", RE2 " << erwartet;
                    if (++unterschiede > 20) return;
                }
            }
        }
    }
}

// Runs zebo with ZEBO_MEM=32M on an input file in a fresh folder: status, messages and the
// peak resident size in KiB.
struct Lauf {
    int status = -1;
    std::string meldungen, aus;
    long kib = 0;
};
Lauf mit_budget(const std::string& name, const std::string& eingabe, const std::string& programm) {
    const fs::path ordner = fs::temp_directory_path() / ("zebo_muster_" + name);
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    std::ofstream(ordner / "ein.txt", std::ios::binary) << eingabe;
    zebo_test::Kind kind;
    kind.argv = {zebo_test::zebo_exe(), "reca", "ein.txt", "aus.txt", "ss=" + programm};
    kind.umgebung = {"ZEBO_MEM=32M"};
    kind.ordner = ordner.string();
    kind.kopie = true;  // the peak of the child alone
    kind.wecker = 120;
    const int m = ::open((ordner / "meld.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    kind.kanal[2] = m;
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    kind.kanal[0] = kind.kanal[1] = null;
    Lauf l;
    const pid_t pid = zebo_test::starte_kind(kind);
    ::close(m);
    ::close(null);
    int st = 0;
    struct rusage ru {};
    if (pid > 0 && ::wait4(pid, &st, 0, &ru) == pid && WIFEXITED(st)) l.status = WEXITSTATUS(st);
    l.kib = ru.ru_maxrss;
    std::ostringstream s, a;
    s << std::ifstream(ordner / "meld.txt").rdbuf();
    a << std::ifstream(ordner / "aus.txt").rdbuf();
    l.meldungen = s.str();
    l.aus = a.str();
    fs::remove_all(ordner);
    return l;
}

// Under AddressSanitizer a run holds its freed memory for a while and its shadow beside it: the
// peak there says little about the budget.
constexpr long kHoechstensKiB = 128 << 10;  // the peak of a run under ZEBO_MEM=32M

TEST(RecaMuster, ErsetzungImBudget) {
    // A line of 10 MiB with every character replaced by a hundred copies of itself would be
    // 1 GiB: the budget stops it on the way, and the text grows inside the budget.
    const std::string hundert = [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "\\\\0";
        return s;
    }();
    const Lauf l = mit_budget("ersetze", std::string(10 << 20, 'x') + "\n",
                              "$ = ersetze(&, \".\", \"" + hundert + "\");");
    EXPECT_EQ(l.status, 1);
    EXPECT_NE(l.meldungen.find("src/reca95 Speicherbudget von 32M"), std::string::npos)
        << l.meldungen;
    if (!zebo_test::unter_asan()) {
        EXPECT_LT(l.kib, kHoechstensKiB);
    }
}

TEST(RecaMuster, VorratImBudget) {
    // Patterns made from input lines, each taking RE2 half a megabyte: the store of compiled
    // patterns keeps as many as the budget holds and starts afresh when the next one does not
    // fit. A hundred of them take no more than five beyond the budget.
    auto lauf = [](int n) {
        std::string ein;
        for (int i = 0; i < n; ++i) ein += "q" + std::to_string(i) + std::string(20000, 'a') + "\n";
        return mit_budget("vorrat", ein,
                          "prolog n = 0; v felder(&, \"\\x01\"); if (passt(\"q17\", v[0])) n++;"
                          "epilog $ = n, \"\\n\";");
    };
    // Under AddressSanitizer, where the peak says little, twenty still empty the store a few
    // times over.
    const Lauf viele = lauf(zebo_test::unter_asan() ? 20 : 100);
    EXPECT_EQ(viele.status, 0) << viele.meldungen;
    EXPECT_EQ(viele.aus, "0\n");
    if (!zebo_test::unter_asan()) {
        EXPECT_LT(viele.kib, lauf(5).kib + (32 << 10));
    }
}

}  // namespace
}  // namespace zebo
