// The hash of the keyed tables: SipHash as its reference computes it, and no keys chosen in
// advance cost a table more than random keys do.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/streuwert.h"
#include "reca/tabelle.h"
#include "zufall.h"

namespace zebo {
namespace {

TEST(Streuwert, SipHashWieDieReferenz) {
    // SipHash-2-4 of the bytes 0, 1, 2, ... under the key 0 ... 15, from the reference's
    // vectors: every length of the last word.
    const uint64_t erwartet[] = {0x726fdb47dd0e0e31, 0x74f839c593dc67fd, 0x0d6c8009d9a94f5a,
                                 0x85676696d7fb7e2d, 0xcf2794e0277187b7, 0x18765564cd99a68d,
                                 0xcbc9466e58fee3ce, 0xab0200f58b01d137, 0x93f5f5799a932462};
    std::string text;
    for (char c = 0; c < 16; ++c) text.push_back(c);
    Streuschluessel k;
    std::memcpy(&k.k0, text.data(), 8);
    std::memcpy(&k.k1, text.data() + 8, 8);
    text.pop_back();
    for (size_t n = 0; n < std::size(erwartet); ++n)
        EXPECT_EQ((sip_hash<2, 4>(k, std::string_view(text).substr(0, n))), erwartet[n]) << n;
    EXPECT_EQ((sip_hash<2, 4>(k, text)), 0xa129ca6149be45e5u);
}

// The table hash of earlier versions, with a seed where it began: a word at a time,
// h = mische(h, w), then a final mix.
uint64_t mische(uint64_t h, uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}
uint64_t alter_streuwert(std::string_view k, uint64_t saat) {
    uint64_t h = mische(0x243F6A8885A308D3ull ^ saat, k.size());
    for (; k.size() >= 8; k.remove_prefix(8)) {
        uint64_t w;
        std::memcpy(&w, k.data(), 8);
        h = mische(h, w);
    }
    uint64_t rest = 0;
    std::memcpy(&rest, k.data(), k.size());
    h = mische(h, rest);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

// Keys that share one hash under that construction whatever its seed: flipping the top bit of
// a word flips the same two bits of the state after it, whatever the state was (a carry out of
// the top bit goes nowhere), and the next word flips them back. 2^n keys of n such pairs.
std::vector<std::string> flutschluessel(int paare, Zufall& z) {
    std::string basis(static_cast<size_t>(16 * paare), ' ');
    for (char& c : basis) c = static_cast<char>('a' + z(26));
    std::vector<std::string> keys;
    for (uint32_t m = 0; m < (1u << paare); ++m) {
        std::string s = basis;
        for (int p = 0; p < paare; ++p) {
            if (!((m >> p) & 1)) continue;
            s[static_cast<size_t>(16 * p + 7)] ^= static_cast<char>(0x80);     // bit 63
            s[static_cast<size_t>(16 * p + 15)] ^= static_cast<char>(0x80);    // bit 63
            s[static_cast<size_t>(16 * p + 12)] ^= static_cast<char>(0x04);    // bit 34
        }
        keys.push_back(std::move(s));
    }
    return keys;
}

// The places all lookups of the keys pass, after setting them all.
size_t suchkosten(const std::vector<std::string>& keys) {
    TabelleObj t;
    for (const std::string& k : keys) t.setze(k);
    EXPECT_EQ(t.anzahl(), keys.size());
    size_t summe = 0;
    for (const std::string& k : keys) summe += t.suchlaenge(k);
    return summe;
}

TEST(Streuwert, GewaehlteSchluesselKostenWieZufaellige) {
    Zufall z{0x9E3779B97F4A7C15ull};
    const std::vector<std::string> flut = flutschluessel(13, z);  // 8192 keys of 208 bytes
    // Under the old hash they all collide, for every seed.
    for (uint64_t saat : {uint64_t{0}, uint64_t{0x1234567}, ~uint64_t{0}}) {
        const uint64_t h = alter_streuwert(flut[0], saat);
        for (const std::string& k : flut) ASSERT_EQ(alter_streuwert(k, saat), h);
    }
    std::vector<std::string> zufaellig = flut;
    for (std::string& k : zufaellig)
        for (char& c : k) c = static_cast<char>('a' + z(26));
    const size_t gewaehlt = suchkosten(flut), normal = suchkosten(zufaellig);
    // Linear probing at most five eighths full: one and a half places a lookup either way; a
    // hash under which the keys collide makes it 4096.
    EXPECT_LT(gewaehlt, 3 * flut.size());
    EXPECT_LT(gewaehlt, 2 * normal);
}

}  // namespace
}  // namespace zebo
