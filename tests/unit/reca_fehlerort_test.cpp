// The positions of a reca program: line and column of a position across several texts, the
// token written there, and the three lines that point at it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "reca/fehlerort.h"

namespace zebo {
namespace {

std::string stelle(const Programmorte& o, uint32_t ort) {
    const Programmorte::Stelle s = o.stelle(ort);
    return std::to_string(s.zeile) + ":" + std::to_string(s.spalte);
}

std::string zeilen(const Programmorte& o, uint32_t ort, std::string_view text) {
    std::ostringstream aus;
    o.schreibe(aus, ort, text);
    return aus.str();
}

TEST(RecaOrte, ZeileUndSpalteUeberMehrereTexte) {
    // A tab and a UTF-8 character count as one column each; CR LF ends a line as LF does.
    const std::string haupt = "ab\n\tc\r\n\xC3\xA4\xC3\xB6x\n";
    const std::string teil = "y\nz";
    Programmorte o;
    const uint32_t h = o.quelle("prog.reca", haupt);
    const uint32_t t = o.quelle("teil.reca", teil);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(t, haupt.size() + 1);  // the end of the first text has a position of its own
    EXPECT_EQ(stelle(o, h + 0), "1:1");
    EXPECT_EQ(stelle(o, h + 4), "2:2");
    EXPECT_EQ(stelle(o, h + 11), "3:3");
    EXPECT_EQ(stelle(o, h + static_cast<uint32_t>(haupt.size())), "4:1");
    EXPECT_EQ(stelle(o, t + 2), "2:1");
    EXPECT_EQ(zeilen(o, t + 2, "hier"), "teil.reca:2:1: hier\nz\n^\n");
    EXPECT_EQ(zeilen(o, t + 3, "am Ende"), "teil.reca:2:2: am Ende\nz\n ^\n");
    // No position, or one past every text, writes nothing.
    EXPECT_EQ(stelle(o, kKeinOrt), "0:0");
    EXPECT_EQ(zeilen(o, kKeinOrt, "x"), "");
    EXPECT_EQ(zeilen(o, t + 4, "x"), "");
    EXPECT_EQ(zeilen(Programmorte(), 0, "x"), "");
}

TEST(RecaOrte, DieZeileUndDerCaret) {
    struct Fall {
        std::string text;
        size_t pos;
        const char* erwartet;
    };
    const Fall faelle[] = {
        // The caret line repeats the tabs, so the caret stands under the column whatever a
        // tab is wide; a CR before the line end is not shown.
        {"x = 1;\n\ty = x $ 2;\r\n", 14, "p:2:8: t\n\ty = x $ 2;\n\t      ^\n"},
        {"\xC3\xA4\xC3\xB6 $ 1", 5, "p:1:4: t\n\xC3\xA4\xC3\xB6 $ 1\n   ^\n"},
        // A byte of another code page is one column.
        {"\xE4 $", 2, "p:1:3: t\n\xE4 $\n  ^\n"},
        {"", 0, "p:1:1: t\n\n^\n"},
    };
    for (const Fall& f : faelle) {
        Programmorte o;
        o.quelle("p", f.text);
        EXPECT_EQ(zeilen(o, static_cast<uint32_t>(f.pos), "t"), f.erwartet) << f.text;
    }
    // A long line is shown as a window around the column, cut with "...".
    const std::string lang = std::string(200, 'a') + "X" + std::string(200, 'b');
    Programmorte o;
    o.quelle("p", lang);
    EXPECT_EQ(zeilen(o, 200, "t"), "p:1:201: t\n..." + std::string(60, 'a') + "X" +
                                       std::string(59, 'b') + "...\n" + std::string(63, ' ') +
                                       "^\n");
    EXPECT_EQ(zeilen(o, 0, "t"), "p:1:1: t\n" + std::string(120, 'a') + "...\n^\n");
    EXPECT_EQ(zeilen(o, 401, "t"),
              "p:1:402: t\n..." + std::string(120, 'b') + "\n" + std::string(123, ' ') + "^\n");
}

TEST(RecaOrte, DasTokenAnEinerPosition) {
    const std::string text =
        "abc_1 0x1F 1.5e3 == += &3 $$ \"lang und laenger als das\" ( \xC3\xA4 7.x";
    Programmorte o;
    o.quelle("p", text);
    struct Fall {
        const char* beginn;
        const char* token;
    };
    const Fall faelle[] = {
        {"abc_1", "abc_1"}, {"0x1F", "0x1F"}, {"1.5e3", "1.5e3"}, {"==", "=="},
        {"+=", "+="},       {"&3", "&3"},     {"$$", "$$"},       {"\"lang", "\"lang und laenger als da"},
        {"(", "("},         {"\xC3", "\xC3\xA4"}, {"7.x", "7."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(o.token(static_cast<uint32_t>(text.find(f.beginn))), f.token) << f.beginn;
    EXPECT_EQ(o.token(static_cast<uint32_t>(text.size())), "");
    EXPECT_EQ(o.token(kKeinOrt), "");
}

TEST(RecaOrte, DieErsteFehlerstelleBleibtEinHinweisGehtVor) {
    Programmorte o;
    o.quelle("p", "a b c");
    o.merke(kKeinOrt, "ohne Position");
    o.merke(2, "innen");
    o.merke(0, "aussen");
    EXPECT_EQ(o.gemerkter_ort(), 2u);
    std::ostringstream a;
    o.melde(a, "zeile 1: ");
    EXPECT_EQ(a.str(), "p:1:3: zeile 1: innen\na b c\n  ^\n");
    EXPECT_FALSE(o.gemerkt());  // written once, then forgotten

    o.merke(0, "Fehler");
    o.ersetze(4, "besser");
    o.merke_hinweis(2, "Hinweis");
    o.merke_hinweis(0, "spaeter");
    std::ostringstream b;
    o.melde(b);
    EXPECT_EQ(b.str(), "p:1:3: Hinweis\na b c\n  ^\n");
    std::ostringstream c;
    o.melde(c);
    EXPECT_EQ(c.str(), "");
}

TEST(RecaOrte, GemeintUndAwk) {
    EXPECT_EQ(gemeint("substrr", {}), "gemeint: substr?");
    const std::vector<std::string_view> eigene{"zeile", "zeilen"};
    EXPECT_EQ(gemeint("zeil", eigene), "gemeint: zeile?");
    EXPECT_EQ(gemeint("xqzvw", eigene), "");
    // Symbols are no names: "x" is not meant as "+" or "&".
    EXPECT_EQ(gemeint("x", {}).find_first_of("+&$=<>!*/^|,-"), std::string::npos);
    for (const char* w : {"toupper", "tolower", "gsub", "sub", "match", "length", "print",
                          "printf", "while", "exit", "NR", "NF", "$0", "$1", "/"})
        EXPECT_NE(awk_hinweis(w), nullptr) << w;
    EXPECT_EQ(awk_hinweis("substr"), nullptr);
}

}  // namespace
}  // namespace zebo
