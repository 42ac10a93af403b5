// The fixed code pages: code page 850 ("dos"), code page 1252 ("win") and ISO-8859-15 ("iso"),
// as code points and as UTF-8, and the byte permutation between dos and win. Everything is
// computed at compile time from the three code point rows below; the static_asserts at the end
// hold the properties the conversions rely on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zebo {

// The UTF-8 bytes of one character (at most three are used, the fourth stays 0).
struct Utf8 {
    unsigned char laenge = 0;
    char bytes[4] = {0, 0, 0, 0};
    constexpr std::string_view text() const { return {bytes, laenge}; }
};
using CodeTabelle = std::array<Utf8, 256>;
using ByteTabelle = std::array<unsigned char, 256>;

namespace codepage_detail {

// Code points of the bytes 80 to FF.
// clang-format off
inline constexpr uint16_t kDos[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// 81, 8D, 8F, 90 and 9D are undefined in code page 1252; they carry private values, so that
// every byte has a character and utf2win undoes win2utf exactly.
inline constexpr uint16_t kWin[128] = {
    0x20AC, 0xCE80, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xCE81, 0x017D, 0xCE82,
    0xCE83, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xCE8B, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0 to FF as Latin-1
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Latin-1 with eight exceptions (the control range 80 to 9F included).
inline constexpr uint16_t kIsoAbweichung[][2] = {
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
};

// The 31 characters of code page 850 that code page 1252 lacks, and the positions in code
// page 1252 that take them in dos2win: {850 byte, 1252 byte}.
inline constexpr unsigned char kDosOhneWin[31][2] = {
    {0xB0, 0x80}, {0xB1, 0x81}, {0xB2, 0x82}, {0xB3, 0x84}, {0xB4, 0x85}, {0xB9, 0x86},
    {0xBA, 0x87}, {0xBB, 0x88}, {0xBC, 0x89}, {0xBF, 0x8A}, {0xC0, 0x8B}, {0xC1, 0x8C},
    {0xC2, 0x8D}, {0xC3, 0x8E}, {0xC4, 0x8F}, {0xC5, 0x90}, {0xC8, 0x91}, {0xC9, 0x92},
    {0xCA, 0x93}, {0xCB, 0x94}, {0xCC, 0x95}, {0xCD, 0x96}, {0xCE, 0x97}, {0xD5, 0x98},
    {0xD9, 0x99}, {0xDA, 0x9A}, {0xDB, 0x9B}, {0xDC, 0x9C}, {0xDF, 0x9E}, {0xF2, 0x9F},
    {0xFE, 0x9D},
};
// clang-format on

constexpr Utf8 kodiere(uint32_t cp) {
    Utf8 u;
    auto b = [](uint32_t x) { return static_cast<char>(static_cast<unsigned char>(x)); };
    if (cp < 0x80) {
        u.laenge = 1;
        u.bytes[0] = b(cp);
    } else if (cp < 0x800) {
        u.laenge = 2;
        u.bytes[0] = b(0xC0 | (cp >> 6));
        u.bytes[1] = b(0x80 | (cp & 0x3F));
    } else {
        u.laenge = 3;
        u.bytes[0] = b(0xE0 | (cp >> 12));
        u.bytes[1] = b(0x80 | ((cp >> 6) & 0x3F));
        u.bytes[2] = b(0x80 | (cp & 0x3F));
    }
    return u;
}

// Entry b: the character of byte b; entry 0 is empty, 1 to 7F are the byte itself.
constexpr CodeTabelle tabelle(const uint16_t (&hoch)[128]) {
    CodeTabelle t{};
    for (uint32_t b = 1; b < 0x80; ++b) t[b] = kodiere(b);
    for (uint32_t b = 0x80; b < 0x100; ++b) t[b] = kodiere(hoch[b - 0x80]);
    return t;
}

constexpr CodeTabelle iso_tabelle() {
    uint16_t hoch[128] = {};
    for (uint16_t b = 0; b < 128; ++b) hoch[b] = static_cast<uint16_t>(0x80 + b);
    for (const auto& a : kIsoAbweichung) hoch[a[0] - 0x80] = a[1];
    return tabelle(hoch);
}

// dos2win: a character both code pages have goes to its 1252 byte, the others to their row of
// kDosOhneWin. Byte 0 stays 0.
constexpr ByteTabelle dos2win_tabelle() {
    ByteTabelle t{};
    for (int b = 0; b < 0x80; ++b) t[b] = static_cast<unsigned char>(b);
    for (int b = 0x80; b < 0x100; ++b) {
        t[b] = 0;
        for (int w = 0x80; w < 0x100; ++w)
            if (kWin[w - 0x80] == kDos[b - 0x80]) t[b] = static_cast<unsigned char>(w);
        for (const auto& z : kDosOhneWin)
            if (z[0] == b) t[b] = z[1];
    }
    return t;
}

constexpr ByteTabelle umkehrung(const ByteTabelle& t) {
    ByteTabelle u{};
    for (int b = 0; b < 0x100; ++b) u[t[b]] = static_cast<unsigned char>(b);
    return u;
}

constexpr bool ist_permutation(const ByteTabelle& t) {
    bool gesehen[256] = {};
    for (unsigned char w : t) {
        if (gesehen[w]) return false;
        gesehen[w] = true;
    }
    return true;
}

// No two bytes of a code page may share a character, or decoding could not be unique. The
// characters are compared as numbers (length and bytes in one word): the compiler evaluates
// that several times faster than comparing them as texts.
constexpr uint32_t als_wort(const Utf8& u) {
    uint32_t w = u.laenge;
    for (int i = 0; i < 3; ++i)
        w = w << 8 | (i < u.laenge ? static_cast<unsigned char>(u.bytes[i]) : 0u);
    return w;
}
constexpr bool eindeutig(const CodeTabelle& t) {
    uint32_t w[256] = {};
    for (int a = 1; a < 256; ++a) w[a] = als_wort(t[a]);
    for (int a = 1; a < 256; ++a)
        for (int b = a + 1; b < 256; ++b)
            if (w[a] == w[b]) return false;
    return true;
}

}  // namespace codepage_detail

inline constexpr CodeTabelle dos_tab = codepage_detail::tabelle(codepage_detail::kDos);
inline constexpr CodeTabelle win_tab = codepage_detail::tabelle(codepage_detail::kWin);
inline constexpr CodeTabelle iso_tab = codepage_detail::iso_tabelle();
inline constexpr ByteTabelle dos2win_tab = codepage_detail::dos2win_tabelle();
inline constexpr ByteTabelle win2dos_tab = codepage_detail::umkehrung(dos2win_tab);

static_assert(codepage_detail::ist_permutation(dos2win_tab),
              "dos2win must map the 256 bytes one to one");
static_assert(codepage_detail::eindeutig(dos_tab) && codepage_detail::eindeutig(win_tab) &&
              codepage_detail::eindeutig(iso_tab));

// Code point of the zero-terminated UTF-8 string s (1 to 4 bytes), or 0xFFFFFFFF when it is
// none. Overlong forms and surrogates pass.
uint32_t str2cp(const char* s);

}  // namespace zebo
