// The hash of the tables that take their keys from the input: SipHash with a key drawn at
// random once per run. Without the key no one can compute which texts share a hash, so no
// input chosen in advance can pile its keys into one place of a table; any fixed hash, and
// any hash whose seed only enters at the start, lets texts be chosen that collide for every
// seed. One round per word and three at the end (SipHash-1-3) are enough for that.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace zebo {

struct Streuschluessel {
    uint64_t k0 = 0, k1 = 0;
};

namespace streu_detail {

extern Streuschluessel schluessel;
extern bool gezogen;
void ziehe();

inline uint64_t dreh(uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct Zustand {
    uint64_t v0, v1, v2, v3;
    [[gnu::always_inline]] void runde() {
        v0 += v1;
        v1 = dreh(v1, 13);
        v1 ^= v0;
        v0 = dreh(v0, 32);
        v2 += v3;
        v3 = dreh(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = dreh(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = dreh(v1, 17);
        v1 ^= v2;
        v2 = dreh(v2, 32);
    }
};

}  // namespace streu_detail

// The key of this run: from the system's random source on first use.
inline const Streuschluessel& streuschluessel() {
    if (__builtin_expect(!streu_detail::gezogen, 0)) streu_detail::ziehe();
    return streu_detail::schluessel;
}

// SipHash-C-D of text under key k, as the reference defines it (little-endian words, the last
// one holding the remaining bytes and the length in its top byte).
template <int C, int D>
uint64_t sip_hash(const Streuschluessel& k, std::string_view text) {
    streu_detail::Zustand s{k.k0 ^ 0x736f6d6570736575ull, k.k1 ^ 0x646f72616e646f6dull,
                            k.k0 ^ 0x6c7967656e657261ull, k.k1 ^ 0x7465646279746573ull};
    const char* p = text.data();
    size_t n = text.size();
    auto wort = [&s](uint64_t m) {
        s.v3 ^= m;
        for (int i = 0; i < C; ++i) s.runde();
        s.v0 ^= m;
    };
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t m;
        std::memcpy(&m, p, 8);
        wort(m);
    }
    // The remaining 0 to 7 bytes in their places: where two reads overlap, they read the same
    // bytes into the same places.
    uint64_t rest = 0;
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        rest = a | (uint64_t{b} << (8 * (n - 4)));
    } else if (n > 0) {
        const auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
        rest = byte(0) | (byte(n / 2) << (8 * (n / 2))) | (byte(n - 1) << (8 * (n - 1)));
    }
    wort(rest | (uint64_t{text.size()} << 56));
    s.v2 ^= 0xff;
    for (int i = 0; i < D; ++i) s.runde();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

// The hash of a key of this run's tables.
inline uint64_t streuwert(std::string_view text) {
    return sip_hash<1, 3>(streuschluessel(), text);
}

}  // namespace zebo
