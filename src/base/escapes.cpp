// Backslash escapes, UTF-8 encoding and the blank/comment skipper.
#include "base/escapes.h"

#include <cstdint>
#include <string_view>

#include "base/meldung.h"

namespace zebo {

// clang-format off
constexpr Meldetext kEscapesTexte[] = {
    {116, "backslash am ende\n"},
    {127, "kein binaerzahlenstring der laenge 8\n"},
    {142, "kein oktalstring\n"},
    {146, "fehler bei oktalstring\n"},
    {153, "kein dezstring\n"},
    {156, "fehler bei dezstring\n"},
    {162, "kein quotzeichen q1, q2\n"},
    {174, "utf8 fehler\n"},
    {200, "utf8 fehler\n"},
};
// clang-format on
extern constexpr Meldungstabelle kEscapesMeldungen{"src/up", kEscapesTexte};

namespace {

// 0x20AC is at least 0x800 and at most 0xFFFF, so it takes three bytes: 0xE0 | 2, 0x80 | 0x02 and
// 0x80 | 0x2C, that is E2 82 AC.
int utf8(uint32_t v, char* out) {
    auto b = [](uint32_t x) { return static_cast<char>(static_cast<unsigned char>(x)); };
    if (v < 0x80) {
        out[0] = b(v);
        return 1;
    }
    if (v < 0x800) {
        out[0] = b(0xC0 | (v >> 6));
        out[1] = b(0x80 | (v & 0x3F));
        return 2;
    }
    if (v <= 0xFFFF) {
        out[0] = b(0xE0 | (v >> 12));
        out[1] = b(0x80 | ((v >> 6) & 0x3F));
        out[2] = b(0x80 | (v & 0x3F));
        return 3;
    }
    if (v <= 0x10FFFF) {
        out[0] = b(0xF0 | (v >> 18));
        out[1] = b(0x80 | ((v >> 12) & 0x3F));
        out[2] = b(0x80 | ((v >> 6) & 0x3F));
        out[3] = b(0x80 | (v & 0x3F));
        return 4;
    }
    return -1;
}

// Number of hexadecimal digits at p, counting at most `max` of them.
int hexlauf(const char* p, int max) {
    // A terminating NUL is no hex digit, so the count never runs past the end of the text.
    int n = 0;
    while (n < max && hexwert(p[n]) >= 0) ++n;
    return n;
}

}  // namespace

int codepos2char(const char* hex, char* out) {
    // Before each step v is at most 10FFFF, so v * 16 + 15 stays far inside 32 bits.
    uint32_t v = 0;
    for (const char* p = hex; hexwert(*p) >= 0; ++p) {
        v = v * 16 + static_cast<uint32_t>(hexwert(*p));
        if (v > 0x10FFFF) return -1;  // stays above the range whatever digits follow
    }
    return utf8(v, out);
}

int get_backslash(const char** cursor, char* out, std::ostream* meldungen) {
    const char* s = *cursor;
    const char c = s[1];
    // Every one-byte escape ends here: one byte is written and the cursor moves on by the escape's
    // full length, counting the backslash.
    auto fertig = [&](char byte, int laenge) {
        out[0] = byte;
        *cursor = s + laenge;
        return 1;
    };
    switch (c) {
        // melde returns 1, so each malformed escape returns -1; the cursor is left at the
        // backslash.
        case '\0': return -melde(meldungen, kEscapesMeldungen[116]);
        case 'k': return fertig('\\', 2);
        case 'n': return fertig('\n', 2);
        case 'r': return fertig('\r', 2);
        case 't': return fertig('\t', 2);
        case 's': return fertig(' ', 2);
        case 'q': return fertig('\'', 2);
        case 'Q': return fertig('"', 2);
        case 'i': {
            unsigned v = 0;
            // Each position is checked before the next is read, so a string that ends early stops
            // at its NUL with the message.
            for (int i = 2; i < 10; ++i) {
                if (s[i] != '0' && s[i] != '1')
                    return -melde(meldungen, kEscapesMeldungen[127]);
                v = v * 2 + static_cast<unsigned>(s[i] - '0');
            }
            return fertig(static_cast<char>(v), 10);
        }
        case 'o': {
            unsigned v = 0;
            for (int i = 2; i < 5; ++i) {
                if (s[i] < '0' || s[i] > '7')
                    return -melde(meldungen, kEscapesMeldungen[142]);
                v = v * 8 + static_cast<unsigned>(s[i] - '0');
            }
            // Three octal digits reach up to 0777 = 511, so the byte range is checked after
            // reading.
            if (v > 255) return -melde(meldungen, kEscapesMeldungen[146]);
            return fertig(static_cast<char>(v), 5);
        }
        case 'z': {
            unsigned v = 0;
            for (int i = 2; i < 5; ++i) {
                if (s[i] < '0' || s[i] > '9')
                    return -melde(meldungen, kEscapesMeldungen[153]);
                v = v * 10 + static_cast<unsigned>(s[i] - '0');
            }
            // Three decimal digits can reach 999, beyond one byte.
            if (v > 255) return -melde(meldungen, kEscapesMeldungen[156]);
            return fertig(static_cast<char>(v), 5);
        }
        case 'x':
            if (hexwert(s[2]) < 0 || hexwert(s[3]) < 0)
                return -melde(meldungen, kEscapesMeldungen[162]);
            return fertig(static_cast<char>(hexwert(s[2]) * 16 + hexwert(s[3])), 4);
        default: break;
    }
    // None of the letters handled above is a hex digit, so "\41" gives the byte 0x41 and consumes
    // three characters; "\a" before a non-hex character falls through to the plain letter 'a'.
    if (hexwert(c) >= 0 && hexwert(s[2]) >= 0)
        return fertig(static_cast<char>(hexwert(c) * 16 + hexwert(s[2])), 3);
    if (c == '[') {
        int n = hexlauf(s + 2, 7);
        // "\[20AC]" has n = 4 digits followed by ']' and is consumed with its n + 3 characters
        // after the backslash; without a closing bracket, or without a digit, only "\[" is
        // consumed as '['.
        if (n > 0 && s[2 + n] == ']') {
            int k = codepos2char(s + 2, out);
            if (k < 0) return -melde(meldungen, kEscapesMeldungen[174]);
            *cursor = s + n + 3;
            return k;
        }
        return fertig('[', 2);
    }
    if (c == 'u' && hexlauf(s + 2, 4) == 4) {
        char ziffern[5] = {s[2], s[3], s[4], s[5], '\0'};
        // Four hex digits are at most FFFF, so codepos2char cannot return -1 here.
        int k = codepos2char(ziffern, out);
        *cursor = s + 6;
        return k;
    }
    // Eight digits can exceed 10FFFF, which is why only this path reports a failure.
    if (c == 'U' && hexlauf(s + 2, 8) == 8) {
        char ziffern[9] = {s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], '\0'};
        int k = codepos2char(ziffern, out);
        if (k < 0) return -melde(meldungen, kEscapesMeldungen[200]);
        *cursor = s + 10;
        return k;
    }
    // Any other character stands for itself, so "\\" yields a backslash and "\x" without two hex
    // digits never gets here.
    return fertig(c, 2);
}

int weisse_zeichen(const char** cursor) {
    const char* p = *cursor;
    for (;;) {
        char c = *p;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++p;
        } else if (c == '/' && p[1] == '/') {
            while (*p && *p != '\n') ++p;
        } else if (c == '/' && p[1] == '*') {
            const char* q = p + 2;
            while (*q && !(q[0] == '*' && q[1] == '/')) ++q;
            if (!*q) return 1;  // cursor stays where it was on entry
            p = q + 2;
        } else {
            break;
        }
    }
    *cursor = p;
    return 0;
}

}  // namespace zebo
