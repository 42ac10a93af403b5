// Rational arithmetic. Every operator forms its raw numerator and denominator in 128 bits, so
// no product can overflow, and reduces the result back to 64 bits.
#include "base/bruch.h"

#include <climits>

namespace zebo {
namespace {

// Negates through x + 1 so that the smallest 128-bit value, whose magnitude has no signed form,
// still converts; for x = -5 this gives 4 + 1 = 5.
GrossU betrag(Gross x) {
    return x < 0 ? static_cast<GrossU>(-(x + 1)) + 1 : static_cast<GrossU>(x);
}

// Euclid's algorithm on unsigned 128-bit values; ggt128(a, 0) is a, so with a non-zero argument
// the divisor taken from it is at least 1.
GrossU ggt128(GrossU a, GrossU b) {
    while (b != 0) {
        GrossU r = a % b;
        a = b;
        b = r;
    }
    return a;
}

}  // namespace

// Euclid's algorithm: ggt(12, 18) runs (12, 18), (18, 12), (12, 6), (6, 0) and returns 6.
uint64_t Bruch::ggt(uint64_t a, uint64_t b) {
    while (b != 0) {
        uint64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

Bruch Bruch::aus_gross(Gross z, Gross n, bool* exakt) {
    if (exakt) *exakt = true;
    Bruch r;
    if (z == 0) return r;  // 0/1, also for 0/0
    // The sign is settled once here; from then on only the magnitudes are reduced, so a negative
    // denominator ends up positive.
    bool negativ = (z < 0) != (n < 0);
    GrossU bz = betrag(z), bn = betrag(n);
    // A non-zero numerator over zero becomes ±1/0, whatever the size of the numerator.
    if (bn == 0) {
        r.zaehler = negativ ? -1 : 1;
        r.nenner = 0;
        return r;
    }
    GrossU g = ggt128(bz, bn);
    bz /= g;
    bn /= g;
    // The numerator may reach 2^63 only when negative; the denominator stays below 2^63.
    const GrossU grenze_z = negativ ? GrossU{1} << 63 : (GrossU{1} << 63) - 1;
    const GrossU grenze_n = (GrossU{1} << 63) - 1;
    if (bz > grenze_z || bn > grenze_n) {
        if (exakt) *exakt = false;
        // The whole part alone passes the numerator's limit, so no denominator of at least 1 can
        // bring the value into range.
        if (bz / bn > grenze_z) {  // the value itself is beyond 64 bits: the nearest limit
            r.zaehler = negativ ? LLONG_MIN : LLONG_MAX;
            return r;
        }
        // The nearest fraction whose denominator is as large as 64 bits allow.
        long double v = static_cast<long double>(bz) / static_cast<long double>(bn);
        // The largest denominator for which the numerator stays in range: for v > 1 it is grenze_n
        // / v, so the rounded numerator comes out near grenze_n.
        long double d =
            v <= 1 ? static_cast<long double>(grenze_n) : static_cast<long double>(grenze_n) / v;
        GrossU nd = static_cast<GrossU>(d);
        // Adding 0.5 before the cut rounds to the nearest numerator rather than towards zero.
        GrossU nz = static_cast<GrossU>(v * static_cast<long double>(nd) + 0.5L);
        if (nz > grenze_z) nz = grenze_z;
        if (nd == 0) nd = 1;
        // A value that rounds to zero keeps r as 0/1.
        if (nz == 0) return r;
        GrossU g2 = ggt128(nz, nd);
        bz = nz / g2;
        bn = nd / g2;
    }
    r.nenner = static_cast<int64_t>(bn);
    // The negation is done in 128 bits, so a magnitude of exactly 2^63 becomes LLONG_MIN without a
    // 64-bit overflow.
    r.zaehler = negativ ? static_cast<int64_t>(-static_cast<Gross>(bz)) : static_cast<int64_t>(bz);
    return r;
}

// The fields are widened and handed to aus_gross: Bruch(6, -4) has magnitudes 6 and 4, divisor 2,
// and becomes -3/2.
Bruch& Bruch::kuerze() { return *this = aus_gross(zaehler, nenner); }

// Cross-multiplies over the product of the denominators: 1/2 + 1/3 gives (3 + 2)/6 = 5/6, and
// aus_gross reduces it.
Bruch operator+(Bruch a, Bruch b) {
    return Bruch::aus_gross(
        static_cast<Gross>(a.zaehler) * b.nenner + static_cast<Gross>(a.nenner) * b.zaehler,
        static_cast<Gross>(a.nenner) * b.nenner);
}
// The integer counts as n/1, so only b's denominator enters.
Bruch operator+(int64_t n, Bruch b) {
    return Bruch::aus_gross(static_cast<Gross>(n) * b.nenner + b.zaehler, b.nenner);
}
Bruch operator+(Bruch a, int64_t n) {
    return Bruch::aus_gross(a.zaehler + static_cast<Gross>(n) * a.nenner, a.nenner);
}
Bruch operator-(Bruch a, Bruch b) {
    return Bruch::aus_gross(
        static_cast<Gross>(a.zaehler) * b.nenner - static_cast<Gross>(a.nenner) * b.zaehler,
        static_cast<Gross>(a.nenner) * b.nenner);
}
Bruch operator-(int64_t n, Bruch b) {
    return Bruch::aus_gross(static_cast<Gross>(n) * b.nenner - b.zaehler, b.nenner);
}
Bruch operator-(Bruch a, int64_t n) {
    return Bruch::aus_gross(a.zaehler - static_cast<Gross>(n) * a.nenner, a.nenner);
}
Bruch operator*(Bruch a, Bruch b) {
    return Bruch::aus_gross(static_cast<Gross>(a.zaehler) * b.zaehler,
                            static_cast<Gross>(a.nenner) * b.nenner);
}
Bruch operator*(int64_t n, Bruch b) {
    return Bruch::aus_gross(static_cast<Gross>(n) * b.zaehler, b.nenner);
}
Bruch operator*(Bruch a, int64_t n) {
    return Bruch::aus_gross(static_cast<Gross>(a.zaehler) * n, a.nenner);
}
// Multiplies by the reciprocal; a zero divisor gives a zero denominator, which aus_gross turns
// into ±1/0, or 0/1 when a is zero too.
Bruch operator/(Bruch a, Bruch b) {
    return Bruch::aus_gross(static_cast<Gross>(a.zaehler) * b.nenner,
                            static_cast<Gross>(a.nenner) * b.zaehler);
}
Bruch operator/(int64_t n, Bruch b) {
    return Bruch::aus_gross(static_cast<Gross>(n) * b.nenner, b.zaehler);
}
// Dividing by n multiplies the denominator; n = 0 yields ±1/0 in the same way.
Bruch operator/(Bruch a, int64_t n) {
    return Bruch::aus_gross(a.zaehler, static_cast<Gross>(a.nenner) * n);
}

}  // namespace zebo
