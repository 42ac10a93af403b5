// Reading the memory budget ZEBO_MEM.
#include "base/speicher.h"

#include <gtest/gtest.h>

namespace zebo {
namespace {

// Accepted forms are plain digits, optionally with an uppercase K, M or G suffix; zero, signs,
// blanks, fractions, lowercase or extra letters fail, and so does anything past 2^64-1 after
// scaling, e.g. 17179869184G is 2^34 times 2^30, exactly 2^64.
TEST(Speicher, Groessen) {
    struct Fall {
        const char* text;
        bool ok;
        uint64_t bytes;
    };
    // clang-format off
    const Fall faelle[] = {
        {"4096", true, 4096},          {"64K", true, 64u << 10},   {"64M", true, 64u << 20},
        {"2G", true, uint64_t{2} << 30}, {"0", false, 0},          {"", false, 0},
        {"M", false, 0},               {"12k", false, 0},          {"1.5G", false, 0},
        {"-1", false, 0},              {" 64M", false, 0},         {"64MB", false, 0},
        {"18446744073709551615", true, 18446744073709551615u},
        {"18446744073709551616", false, 0}, {"17179869184G", false, 0},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        // Only the result is checked for failing texts, so n's value after a failure is left open.
        uint64_t n = 0;
        EXPECT_EQ(lies_speichergroesse(f.text, &n), f.ok) << f.text;
        if (f.ok) {
            EXPECT_EQ(n, f.bytes) << f.text;
        }
    }
}

TEST(Speicher, BudgetText) {
    const uint64_t alt = speicher_budget();  // the tests after this one read with it
    setze_speicher_budget(uint64_t{64} << 20);
    EXPECT_EQ(speicher_budget_text(), "64M (67108864 Bytes)");
    // 1000 is no whole multiple of 1K, so the short form stays the plain number.
    setze_speicher_budget(1000);
    EXPECT_EQ(speicher_budget_text(), "1000 (1000 Bytes)");
    setze_speicher_budget(alt);
}

}  // namespace
}  // namespace zebo
