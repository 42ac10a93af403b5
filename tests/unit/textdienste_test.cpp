// The text services behind gross/klein and zahl: case mapping of ASCII, UTF-8 letters of the
// two Latin blocks and bytes that are no UTF-8; the number at the start of a text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reca/dienste/grossklein.h"
#include "reca/dienste/textzahl.h"

namespace zebo {
namespace {

std::string fall(std::string s, bool gross) {
    s.resize(gross_klein(s, s.data(), gross));  // in place, as the builtin does
    return s;
}

TEST(GrossKlein, Faelle) {
    struct Fall {
        const char* ein;
        const char* gross;
        const char* klein;
    };
    const Fall faelle[] = {
        {"Hallo Welt 42 [x]{z}@`", "HALLO WELT 42 [X]{Z}@`", "hallo welt 42 [x]{z}@`"},
        // the word-at-a-time path and the byte path meet in the middle of a letter pair
        {"abcdefghijklmnopqrstuvwxyzäöü", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ", "abcdefghijklmnopqrstuvwxyzäöü"},
        {"Straße größer ÿ", "STRAßE GRÖßER Ÿ", "straße größer ÿ"},
        {"× ÷ µ", "× ÷ µ", "× ÷ µ"},
        {"ĀāĲĳĹĺŊŋŹźŽž", "ĀĀĲĲĹĹŊŊŹŹŽŽ", "āāĳĳĺĺŋŋźźžž"},
        {"İı ſ ĸ ŉ", "İI S ĸ ŉ", "iı ſ ĸ ŉ"},
        // Latin-1 bytes, a lone lead byte at the end, a cut sequence: all stay
        {"gr\xF6\xDF" "e \xC4", "GR\xF6\xDF" "E \xC4", "gr\xF6\xDF" "e \xC4"},
        {"a\xC3" "b", "A\xC3" "B", "a\xC3" "b"},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80 z", "\xE2\x82\xAC \xF0\x9F\x98\x80 Z", "\xE2\x82\xAC \xF0\x9F\x98\x80 z"},
        {"", "", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(fall(f.ein, true), f.gross) << f.ein;
        EXPECT_EQ(fall(f.ein, false), f.klein) << f.ein;
    }
}

TEST(GrossKlein, JedesAsciiZeichen) {
    std::string alle;
    for (int c = 0; c < 128; ++c) alle.push_back(static_cast<char>(c));
    for (int rund = 0; rund < 3; ++rund) alle += alle;  // long enough for whole words
    const std::string g = fall(alle, true), k = fall(alle, false);
    for (size_t i = 0; i < alle.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(alle[i]);
        EXPECT_EQ(static_cast<unsigned char>(g[i]), c >= 'a' && c <= 'z' ? c - 32 : c);
        EXPECT_EQ(static_cast<unsigned char>(k[i]), c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
}

TEST(TextZahl, Faelle) {
    struct Fall {
        const char* ein;
        bool ganz;
        int64_t i;
        double d;
    };
    const Fall faelle[] = {
        {"42", true, 42, 0},
        {"  -17 Euro", true, -17, 0},
        {"+8", true, 8, 0},
        {"3.75;x", false, 0, 3.75},
        {".5", false, 0, 0.5},
        {"5.", false, 0, 5.0},
        {"1e3", false, 0, 1000.0},
        {"2E-2x", false, 0, 0.02},
        {"7e", true, 7, 0},
        {"7e+", true, 7, 0},
        {"abc", true, 0, 0},
        {"", true, 0, 0},
        {"-", true, 0, 0},
        {".", true, 0, 0},
        {"-.e5", true, 0, 0},
        {"9223372036854775807", true, INT64_MAX, 0},
        {"-9223372036854775808", true, INT64_MIN, 0},
        {"9223372036854775808", false, 0, 9223372036854775808.0},
        {"0x1A", true, 0, 0},
    };
    for (const Fall& f : faelle) {
        const TextZahl z = text_zahl(f.ein);
        EXPECT_EQ(z.ganz, f.ganz) << f.ein;
        if (f.ganz)
            EXPECT_EQ(z.i, f.i) << f.ein;
        else
            EXPECT_DOUBLE_EQ(z.d, f.d) << f.ein;
    }
    EXPECT_TRUE(std::isinf(text_zahl("1e999").d));
}

}  // namespace
}  // namespace zebo
