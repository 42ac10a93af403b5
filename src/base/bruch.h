// Exact rational numbers: numerator and denominator as signed 64-bit integers, always kept
// in reduced form with a positive denominator.
#pragma once

#include <cstdint>

namespace zebo {

// 128-bit integers for intermediate products that must not overflow.
__extension__ typedef __int128 Gross;
__extension__ typedef unsigned __int128 GrossU;

class Bruch {
public:
    int64_t zaehler = 0;
    int64_t nenner = 1;

    Bruch() = default;
    Bruch(int64_t z, int64_t n) : zaehler(z), nenner(n) { kuerze(); }

    // Brings the fraction into reduced form in place. 0/0 becomes 0/1; a non-zero numerator
    // over 0 becomes 1/0 or -1/0. A value whose reduced form does not fit into 64 bits (only
    // a denominator of 2^63 can do that here) becomes the nearest fraction that fits.
    Bruch& kuerze();

    // Greatest common divisor of two non-negative numbers; ggt(a, 0) is a.
    static uint64_t ggt(uint64_t a, uint64_t b);

    // The reduced fraction z/n of two 128-bit values. When it does not fit into 64 bits, a
    // value beyond the 64-bit range becomes LLONG_MAX/1 or LLONG_MIN/1, any other the nearest
    // fraction with a denominator below 2^63 (never a trap); *exakt tells whether that
    // happened.
    static Bruch aus_gross(Gross z, Gross n, bool* exakt = nullptr);
};

Bruch operator+(Bruch a, Bruch b);
Bruch operator+(int64_t n, Bruch b);
Bruch operator+(Bruch a, int64_t n);
Bruch operator-(Bruch a, Bruch b);
Bruch operator-(int64_t n, Bruch b);
Bruch operator-(Bruch a, int64_t n);
Bruch operator*(Bruch a, Bruch b);
Bruch operator*(int64_t n, Bruch b);
Bruch operator*(Bruch a, int64_t n);
Bruch operator/(Bruch a, Bruch b);
Bruch operator/(int64_t n, Bruch b);
Bruch operator/(Bruch a, int64_t n);

inline bool operator==(const Bruch& a, const Bruch& b) {
    return a.zaehler == b.zaehler && a.nenner == b.nenner;
}

}  // namespace zebo
