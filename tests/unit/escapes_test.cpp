// Backslash escapes, the UTF-8 encoder and the comment skipper.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/escapes.h"

namespace zebo {
namespace {

// One row of the get_backslash table. Rows such as "\\[41", "\\[]" and "\\eg" show that an
// unfinished bracket or an unknown letter is not an error: only the backslash is consumed, and the
// next character comes out as it is, two characters in all.
struct EscapeFall {
    const char* text;
    std::string bytes;    // decoded bytes; empty means an error is expected
    int laenge;           // characters consumed
    const char* meldung;  // expected message on error
};

// clang-format off
const EscapeFall kFaelle[] = {
    {"\\k", "\\", 2, ""},            {"\\n", "\n", 2, ""},             {"\\r", "\r", 2, ""},
    {"\\t", "\t", 2, ""},            {"\\s", " ", 2, ""},              {"\\q", "'", 2, ""},
    {"\\Q", "\"", 2, ""},            {"\\\\", "\\", 2, ""},            {"\\;", ";", 2, ""},
    {"\\i01000001", "A", 10, ""},    {"\\o101", "A", 5, ""},           {"\\z065", "A", 5, ""},
    {"\\x41", "A", 4, ""},           {"\\41", "A", 3, ""},             {"\\ab", "\xab", 3, ""},
    {"\\1a", "\x1a", 3, ""},         {"\\eg", "e", 2, ""},             {"\\[41]", "A", 5, ""},
    {"\\[20AC]", "\xe2\x82\xac", 7, ""},
    {"\\[12345678]", "[", 2, ""},    {"\\[41", "[", 2, ""},            {"\\[]", "[", 2, ""},
    {"\\u20AC", "\xe2\x82\xac", 6, ""},
    {"\\u00e4bc", "\xc3\xa4", 6, ""},
    {"\\u20G", "u", 2, ""},          {"\\U0001F600", "\xf0\x9f\x98\x80", 10, ""},
    {"\\U0001F60", "U", 2, ""},      {"\\uD800", "\xed\xa0\x80", 6, ""},
    {"\\", "", 0, "src/up116backslash am ende\n"},
    {"\\i0100000x", "", 0, "src/up127kein binaerzahlenstring der laenge 8\n"},
    {"\\i0100", "", 0, "src/up127kein binaerzahlenstring der laenge 8\n"},
    {"\\o777", "", 0, "src/up146fehler bei oktalstring\n"},
    {"\\o18x", "", 0, "src/up142kein oktalstring\n"},
    {"\\z300", "", 0, "src/up156fehler bei dezstring\n"},
    {"\\z1a0", "", 0, "src/up153kein dezstring\n"},
    {"\\x4g", "", 0, "src/up162kein quotzeichen q1, q2\n"},
    {"\\x", "", 0, "src/up162kein quotzeichen q1, q2\n"},
    {"\\[110000]", "", 0, "src/up174utf8 fehler\n"},
    {"\\U00110000", "", 0, "src/up200utf8 fehler\n"},
    {"\\UFFFFFFFF", "", 0, "src/up200utf8 fehler\n"},
};
// clang-format on

TEST(GetBackslash, Grammatik) {
    for (const EscapeFall& f : kFaelle) {
        SCOPED_TRACE(f.text);
        const char* p = f.text;
        // Four bytes is the longest UTF-8 sequence, which the "\\U0001F600" row fills.
        char out[4];
        std::ostringstream m;
        // The return value is the number of bytes written to out, or -1 with a message in m; p is
        // moved past the consumed text.
        int n = get_backslash(&p, out, &m);
        if (f.bytes.empty()) {
            EXPECT_EQ(n, -1);
            // On any error the cursor must stay on the backslash.
            EXPECT_EQ(p, f.text);
            EXPECT_EQ(m.str(), f.meldung);
        } else {
            // ASSERT stops the row here, so a negative n never reaches the size_t cast below.
            ASSERT_GT(n, 0);
            EXPECT_EQ(std::string(out, static_cast<size_t>(n)), f.bytes);
            // The distance moved, e.g. 4 for "\\x41" and 10 for the eight binary digits of
            // "\\i01000001".
            EXPECT_EQ(p - f.text, f.laenge);
            EXPECT_EQ(m.str(), "");
        }
    }
}

// Each pair sits on either side of a change in UTF-8 length (7F/80, 7FF/800, FFFF/10000); 10FFFF
// is the highest value accepted.
TEST(Codepos2char, Grenzen) {
    char out[4];
    EXPECT_EQ(codepos2char("7F", out), 1);
    EXPECT_EQ(codepos2char("80", out), 2);
    EXPECT_EQ(codepos2char("7FF", out), 2);
    EXPECT_EQ(codepos2char("800", out), 3);
    EXPECT_EQ(codepos2char("FFFF", out), 3);
    EXPECT_EQ(codepos2char("10000", out), 4);
    EXPECT_EQ(codepos2char("10FFFF", out), 4);
    EXPECT_EQ(std::string(out, 4), "\xf4\x8f\xbf\xbf");
    EXPECT_EQ(codepos2char("110000", out), -1);
    EXPECT_EQ(codepos2char("FFFFFFFFFFFFFFFFFFFF", out), -1);  // no wrap-around
}

TEST(WeisseZeichen, KommentareUndBlanks) {
    const char* text = "  // zeile\n /* block\n */z";
    const char* p = text;
    EXPECT_EQ(weisse_zeichen(&p), 0);
    EXPECT_EQ(*p, 'z');

    const char* offen = " /* ohne ende";
    p = offen;
    // An unclosed block comment gives 1 and resets p to the start, even past the leading blank.
    EXPECT_EQ(weisse_zeichen(&p), 1);
    EXPECT_EQ(p, offen);

    const char* geteilt = "/x";
    p = geteilt;
    // A slash not followed by '/' or '*' is left in place.
    EXPECT_EQ(weisse_zeichen(&p), 0);
    EXPECT_EQ(p, geteilt);

    const char* ende = "  // bis zum ende";
    p = ende;
    EXPECT_EQ(weisse_zeichen(&p), 0);
    // A line comment without a line feed stops at the terminating NUL.
    EXPECT_EQ(*p, '\0');
}

}  // namespace
}  // namespace zebo
