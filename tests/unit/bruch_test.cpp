// Exact fractions: reduction, the mixed operators, and what happens beyond 64 bits.
#include "base/bruch.h"

#include <gtest/gtest.h>

#include <climits>

#include "reca/reca.h"

namespace zebo {
namespace {

// One table row: the numerator and denominator handed to the constructor, and the reduced pair it
// must produce.
struct Roh {
    int64_t z, n, erw_z, erw_n;
};

// The sign always ends up in the numerator, zero becomes 0/1 even over 0, and x/0 becomes ±1/0,
// e.g. 6/-4 becomes -3/2.
TEST(Bruch, KuerztMitPositivemNenner) {
    // The LLONG_MIN rows cover inputs whose magnitude has no positive int64_t counterpart.
    const Roh faelle[] = {
        {6, -4, -3, 2},
        {-6, -4, 3, 2},
        {0, -5, 0, 1},
        {0, 0, 0, 1},
        {5, 0, 1, 0},
        {-5, 0, -1, 0},
        {12, 18, 2, 3},
        {LLONG_MIN, 2, LLONG_MIN / 2, 1},
        {LLONG_MIN, 1, LLONG_MIN, 1},
        {LLONG_MIN, LLONG_MIN, 1, 1},
    };
    for (const Roh& f : faelle) {
        Bruch b(f.z, f.n);
        // The streamed input names the failing row, since one loop checks every case.
        EXPECT_EQ(b.zaehler, f.erw_z) << f.z << "/" << f.n;
        EXPECT_EQ(b.nenner, f.erw_n) << f.z << "/" << f.n;
    }
}

TEST(Bruch, Operatoren) {
    const Bruch halb(1, 2), drittel(1, 3);
    EXPECT_EQ(halb + drittel, Bruch(5, 6));
    EXPECT_EQ(halb - halb, Bruch(0, 1));
    EXPECT_EQ(Bruch(2, 3) * Bruch(3, 2), Bruch(1, 1));
    // Integers mix with fractions on either side, e.g. 2 + 1/3 = 7/3.
    EXPECT_EQ(2 + drittel, Bruch(7, 3));
    EXPECT_EQ(drittel - 1, Bruch(-2, 3));
    EXPECT_EQ(drittel / 2, Bruch(1, 6));
    EXPECT_EQ(3 / Bruch(3, 4), Bruch(4, 1));
    EXPECT_EQ(halb / drittel, Bruch(3, 2));
    EXPECT_EQ(1 - Bruch(-1, 2), Bruch(3, 2));
}

TEST(Bruch, ProdukteJenseits64BitLaufenNichtUm) {
    // 128-bit intermediates: a product that reduces back into range stays exact ...
    EXPECT_EQ(Bruch(3000000000, 7) * Bruch(7, 3000000000), Bruch(1, 1));
    // ... one that does not is approximated or saturated, never wrapped into a wrong sign.
    bool exakt = true;
    // 1/2^80 fits no int64_t denominator, so the result must flag inexactness and keep
    // non-negative signs.
    Bruch klein = Bruch::aus_gross(Gross{1}, Gross{1} << 80, &exakt);
    EXPECT_FALSE(exakt);
    EXPECT_GE(klein.zaehler, 0);
    EXPECT_GT(klein.nenner, 0);
    // LLONG_MAX squared saturates to LLONG_MAX/1, and LLONG_MIN times 3 pins the numerator at
    // LLONG_MIN.
    Bruch gross = Bruch(LLONG_MAX, 1) * Bruch(LLONG_MAX, 1);
    EXPECT_EQ(gross, Bruch(LLONG_MAX, 1));
    Bruch negativ = Bruch(LLONG_MIN, 1) * Bruch(3, 1);
    EXPECT_EQ(negativ.zaehler, LLONG_MIN);
    EXPECT_EQ(Bruch(1, 1) / Bruch(LLONG_MIN, 1), Bruch(-1, LLONG_MAX))
        << "1/LLONG_MIN has no exact form; the nearest fraction keeps the sign";
}

TEST(Bruch, GgtUndInterpreterReduktion) {
    EXPECT_EQ(Bruch::ggt(12, 18), 6u);
    EXPECT_EQ(Bruch::ggt(7, 0), 7u);
    EXPECT_EQ(Bruch::ggt(0, 9), 9u);
    EXPECT_EQ(Bruch::ggt(1000000000000000000ull, 1), 1u);  // remainders, not subtraction
    // Reca::Ggt takes signed operands and still yields 6 for -12 and 18.
    EXPECT_EQ(Reca::Ggt(-12, 18), 6);
    Reca r;
    Bruch b;
    b.zaehler = 0;
    b.nenner = 0;
    // kuerze reduces in place, turning 0/0 into 0/1 and 9/-6 into -3/2.
    r.kuerze(&b);
    EXPECT_EQ(b, Bruch(0, 1));
    b.zaehler = 9;
    b.nenner = -6;
    r.kuerze(&b);
    EXPECT_EQ(b, Bruch(-3, 2));
}

}  // namespace
}  // namespace zebo
