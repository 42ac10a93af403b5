// The fixed code-page conversions: dos2win and win2dos map byte to byte, dos2utf, win2utf and
// iso2utf encode to UTF-8, utf2dos, utf2win and utf2iso decode UTF-8 back. All of them work on
// large blocks of raw bytes and copy runs of ASCII in one piece.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

#include "base/abbruch.h"
#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/rohpuffer.h"
#include "modules/codepage_tabellen.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kCodepageTexte[] = {
    {610, " keine Eingabedatei angegeben\n"},
    {614, kLesefehler},
    {630, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kCodepageMeldungen{"src\\charcon", kCodepageTexte};

namespace {

constexpr size_t kCodepageBlock = size_t{1} << 20;
constexpr size_t kCodepageStueck = size_t{1} << 16;  // input handled per reservation of output room

// Length of the run of bytes below 80 from p on (at most n), eight bytes at a time.
size_t ascii_lauf(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

int ohne_eingabe(std::ostream* m) {
    return melde(m, kCodepageMeldungen[610]);
}

void melde_anzahl(std::ostream* m, uint64_t n) { melde_zaehlung(m, n, " Zeichen konvertiert\n"); }

// Reads the whole input in blocks and hands each to `arbeit(block, laenge)`; then checks the
// output. Returns 0 or the status after a message.
template <class Arbeit>
int bloecke(Argumente* a, Ausgabe& aus, Arbeit arbeit) {
    std::ostream* m = a->meldungen;
    std::vector<unsigned char, OhneInit<unsigned char>> puffer(kCodepageBlock);
    while (!ausgabe_verloren()) {
        size_t n = std::fread(puffer.data(), 1, puffer.size(), a->ein_datei);
        if (n > 0) arbeit(puffer.data(), n);
        if (n < puffer.size()) {
            if (std::ferror(a->ein_datei)) return melde_lesefehler(m, kCodepageMeldungen[614]);
            break;
        }
    }
    if (!aus.leere()) return melde_schreibfehler(m, kCodepageMeldungen[630]);
    return 0;
}

int byte_abbild(Argumente* a, const ByteTabelle& t) {
    if (!a->ein_datei) return ohne_eingabe(a->meldungen);
    Ausgabe aus(a->aus_datei);
    uint64_t anzahl = 0;
    int r = bloecke(a, aus, [&](unsigned char* p, size_t n) {
        // In place: a whole block goes straight to the stream, without a copy into the buffer.
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {  // eight lookups, one store
            uint64_t w = 0;
            for (int k = 7; k >= 0; --k) w = (w << 8) | t[p[i + static_cast<size_t>(k)]];
            std::memcpy(p + i, &w, 8);
        }
        for (; i < n; ++i) p[i] = t[p[i]];
        aus.schreibe(std::string_view(reinterpret_cast<const char*>(p), n));
        anzahl += n;
    });
    if (r == 0) melde_anzahl(a->meldungen, anzahl);
    return r;
}

int nach_utf(Argumente* a, const CodeTabelle& t) {
    if (!a->ein_datei) return ohne_eingabe(a->meldungen);
    Ausgabe aus(a->aus_datei);
    uint64_t anzahl = 0;
    int r = bloecke(a, aus, [&](unsigned char* p, size_t n) {
        anzahl += n;
        for (size_t anf = 0; anf < n; anf += kCodepageStueck) {
            const size_t ende = anf + kCodepageStueck < n ? anf + kCodepageStueck : n;
            char* const z0 = aus.platz(3 * (ende - anf) + 1);  // + 1: see the memcpy below
            char* z = z0;
            size_t i = anf;
            while (i < ende) {
                size_t k = ascii_lauf(p + i, ende - i);
                std::memcpy(z, p + i, k);
                z += k;
                i += k;
                for (; i < ende && p[i] >= 0x80; ++i) {
                    const Utf8& u = t[p[i]];
                    std::memcpy(z, u.bytes, 4);  // one fixed copy; what lies past laenge is overwritten
                    z += u.laenge;
                }
            }
            aus.gefuellt(static_cast<size_t>(z - z0));
        }
    });
    if (r == 0) melde_anzahl(a->meldungen, anzahl);
    return r;
}

// The decoding table: for every code point below 10000 the byte whose character it is, or -1.
// A two- or three-byte sequence stands for a byte exactly when it is the shortest encoding of
// such a code point, the same as comparing it with the byte's UTF-8 string.
class Rueckweg {
public:
    explicit Rueckweg(const CodeTabelle& t) : byte_(0x10000, -1) {
        for (int b = 0x80; b < 0x100; ++b) {
            uint32_t cp = str2cp(t[b].bytes);
            if (cp < byte_.size()) byte_[cp] = static_cast<int16_t>(b);
        }
    }
    int zwei(unsigned char l, unsigned char f) const {
        if (l < 0xC2 || (f & 0xC0) != 0x80) return -1;
        return byte_[((l & 0x1Fu) << 6) | (f & 0x3Fu)];
    }
    int drei(unsigned char l, unsigned char f1, unsigned char f2) const {
        if ((f1 & 0xC0) != 0x80 || (f2 & 0xC0) != 0x80) return -1;
        uint32_t cp = ((l & 0x0Fu) << 12) | ((f1 & 0x3Fu) << 6) | (f2 & 0x3Fu);
        return cp < 0x800 ? -1 : byte_[cp];
    }

private:
    std::vector<int16_t> byte_;
};

// A sequence the code page has no byte for: "\[" code point in hexadecimal "]".
void unbekannt(Ausgabe& aus, const unsigned char* p, size_t laenge) {
    char s[4] = {0, 0, 0, 0};
    std::memcpy(s, p, laenge);
    char text[24];
    int n = std::snprintf(text, sizeof text, laenge == 2 ? "\\[%02x]" : "\\[%04x]",
                          static_cast<unsigned>(str2cp(s)));
    aus.schreibe(std::string_view(text, static_cast<size_t>(n)));
}

int utf2dos_win_iso(Argumente* a, const CodeTabelle& t) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei) return ohne_eingabe(m);
    const Rueckweg rueck(t);
    Ausgabe aus(a->aus_datei);
    std::vector<unsigned char, OhneInit<unsigned char>> puffer(kCodepageBlock + 2);
    unsigned char* const p = puffer.data();
    uint64_t anzahl = 0;
    size_t rest = 0;  // bytes of an unfinished sequence kept from the block before
    bool eof = false;
    while (!eof && !ausgabe_verloren()) {
        size_t n = std::fread(p + rest, 1, kCodepageBlock, a->ein_datei);
        if (n < kCodepageBlock) {
            if (std::ferror(a->ein_datei)) return melde_lesefehler(m, kCodepageMeldungen[614]);
            eof = true;
        }
        const size_t ende = rest + n;
        size_t i = 0;
        while (i < ende) {
            size_t k = ascii_lauf(p + i, ende - i);
            if (k > 0) {
                aus.schreibe(std::string_view(reinterpret_cast<const char*>(p + i), k));
                anzahl += k;
                i += k;
                continue;
            }
            const unsigned char b = p[i];
            size_t laenge = b >= 0xC1 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : 1;
            if (i + laenge > ende) break;  // completed by the next block, or cut off by the end
            int w = laenge == 2   ? rueck.zwei(b, p[i + 1])
                    : laenge == 3 ? rueck.drei(b, p[i + 1], p[i + 2])
                                  : -1;
            if (w >= 0) aus.schreibe(static_cast<char>(w));
            else if (laenge == 1) aus.schreibe("ERR");
            else unbekannt(aus, p + i, laenge);
            ++anzahl;
            i += laenge;
        }
        rest = ende - i;  // at most two bytes
        std::memmove(p, p + i, rest);
    }
    if (!aus.leere()) return melde_schreibfehler(m, kCodepageMeldungen[630]);
    melde_anzahl(m, anzahl);
    return 0;
}

}  // namespace

uint32_t str2cp(const char* s) {
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    const size_t n = std::strlen(s);
    auto folge = [&](size_t von) {
        for (size_t i = von; i < n; ++i)
            if (u[i] < 0x80 || u[i] > 0xBF) return false;
        return true;
    };
    constexpr uint32_t kKeiner = 0xFFFFFFFFu;
    switch (n) {
        case 1: return u[0] < 0x80 ? u[0] : kKeiner;
        case 2:
            if (u[0] < 0xC0 || u[0] > 0xDF || !folge(1)) return kKeiner;
            return (u[0] - 0xC0u) * 0x40u + (u[1] - 0x80u);
        case 3:
            if (u[0] < 0xE0 || u[0] > 0xEF || !folge(1)) return kKeiner;
            return ((u[0] & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu);
        case 4:
            if (u[0] < 0xF0 || u[0] > 0xF4 || !folge(1)) return kKeiner;
            return ((u[0] & 0x07u) << 18) | ((u[1] & 0x3Fu) << 12) | ((u[2] & 0x3Fu) << 6) |
                   (u[3] & 0x3Fu);
        default: return kKeiner;
    }
}

int dos2win(Argumente* a) {
    if (a->invers != 0) {
        a->invers = 0;
        return win2dos(a);
    }
    return byte_abbild(a, dos2win_tab);
}

int win2dos(Argumente* a) {
    if (a->invers != 0) {
        a->invers = 0;
        return dos2win(a);
    }
    return byte_abbild(a, win2dos_tab);
}

int dos2utf(Argumente* a) { return nach_utf(a, dos_tab); }
int win2utf(Argumente* a) { return nach_utf(a, win_tab); }
int iso2utf(Argumente* a) { return nach_utf(a, iso_tab); }
int utf2dos(Argumente* a) { return utf2dos_win_iso(a, dos_tab); }
int utf2win(Argumente* a) { return utf2dos_win_iso(a, win_tab); }
int utf2iso(Argumente* a) { return utf2dos_win_iso(a, iso_tab); }

}  // namespace zebo
