// Case mapping by tables: one for ASCII bytes, one for the code points U+0080..U+017F that a
// two-byte sequence with lead byte C2..C5 encodes. The ASCII runs, which are most of a text,
// go eight bytes at a time.
#include "reca/dienste/grossklein.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace zebo {
namespace {

constexpr char32_t kErster = 0x80, kLetzter = 0x17F;
constexpr size_t kAnzahl = kLetzter - kErster + 1;

// The simple case mappings of U+0080..U+017F; a code point without one maps to itself.
struct Abbildung {
    std::array<char32_t, kAnzahl> gross{}, klein{};
};

constexpr Abbildung baue_abbildung() {
    Abbildung a;
    for (size_t i = 0; i < kAnzahl; ++i)
        a.gross[i] = a.klein[i] = kErster + static_cast<char32_t>(i);
    auto paar = [&](char32_t g, char32_t k) {
        a.klein[g - kErster] = k;
        a.gross[k - kErster] = g;
    };
    // Latin-1 Supplement: À..Þ <-> à..þ without × and ÷; ÿ's capital is in Extended-A.
    for (char32_t g = 0xC0; g <= 0xDE; ++g)
        if (g != 0xD7) paar(g, g + 0x20);
    paar(0x178, 0xFF);
    // Latin Extended-A: pairs of a capital and its small letter, in three runs.
    for (char32_t g = 0x100; g <= 0x12E; g += 2) paar(g, g + 1);
    for (char32_t g = 0x132; g <= 0x136; g += 2) paar(g, g + 1);
    for (char32_t g = 0x139; g <= 0x147; g += 2) paar(g, g + 1);
    for (char32_t g = 0x14A; g <= 0x176; g += 2) paar(g, g + 1);
    for (char32_t g = 0x179; g <= 0x17D; g += 2) paar(g, g + 1);
    // The ones whose partner is an ASCII letter go one way only.
    a.klein[0x130 - kErster] = U'i';
    a.gross[0x131 - kErster] = U'I';
    a.gross[0x17F - kErster] = U'S';
    return a;
}

constexpr Abbildung kAbbildung = baue_abbildung();

constexpr uint64_t kEinsen = 0x0101010101010101ULL;
constexpr uint64_t kHoch = 0x8080808080808080ULL;

// 0x20 in each byte of w that is a letter between a and z (w holds ASCII bytes only).
inline uint64_t fall_bits(uint64_t w, char a, char z) {
    const uint64_t ab = w + kEinsen * static_cast<uint64_t>(0x80 - a);
    const uint64_t bis = w + kEinsen * static_cast<uint64_t>(0x80 - z - 1);
    return ((ab & ~bis) & kHoch) >> 2;
}

}  // namespace

size_t gross_klein(std::string_view ein, char* aus, bool gross) {
    const char von = gross ? 'a' : 'A', bis = gross ? 'z' : 'Z';
    const auto& tabelle = gross ? kAbbildung.gross : kAbbildung.klein;
    const char* p = ein.data();
    const char* const ende = p + ein.size();
    char* q = aus;
    while (p < ende) {
        if (ende - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (!(w & kHoch)) {
                w ^= fall_bits(w, von, bis);
                std::memcpy(q, &w, 8);
                p += 8;
                q += 8;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            *q++ = (c >= static_cast<unsigned char>(von) && c <= static_cast<unsigned char>(bis))
                       ? static_cast<char>(c ^ 0x20)
                       : static_cast<char>(c);
            ++p;
            continue;
        }
        const unsigned char f = ende - p >= 2 ? static_cast<unsigned char>(p[1]) : 0;
        if (c >= 0xC2 && c <= 0xC5 && (f & 0xC0) == 0x80) {
            const char32_t cp = (static_cast<char32_t>(c & 0x1F) << 6) | (f & 0x3F);
            const char32_t neu = tabelle[cp - kErster];
            if (neu < 0x80) {
                *q++ = static_cast<char>(neu);
            } else {
                *q++ = static_cast<char>(0xC0 | (neu >> 6));
                *q++ = static_cast<char>(0x80 | (neu & 0x3F));
            }
            p += 2;
            continue;
        }
        // Any other byte, of a longer sequence or of none, is copied as it is.
        *q++ = static_cast<char>(c);
        ++p;
    }
    return static_cast<size_t>(q - aus);
}

}  // namespace zebo
