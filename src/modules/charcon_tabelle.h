// The conversion table of charcon and the loop that applies it to a block of input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "base/ausgabe.h"

namespace zebo {

struct CharconAnw {
    std::string alt, neu;
};

// One entry per first byte of a search string. Kind 0: no statement starts with the byte;
// kind 1: exactly one statement, one byte to one byte; kind 2: a chain of statements in the
// order of the control text, the first that fits wins.
struct Kstr_elt {
    int art = 0;
    unsigned char alt_byte = 0, neu_byte = 0;
    std::vector<CharconAnw> kette;
};

struct CharconTabelle {
    Kstr_elt eintrag[256];
    size_t max_len = 1;  // longest search string: the look-ahead the loop keeps
};

int get_konst_charcon(std::string* out, const char** cursor, std::ostream* msg);
int get_anw(std::string* alt, std::string* neu, const char** cursor, std::ostream* msg);
void put_anw(const std::string& key, const std::string& value, CharconTabelle* t);
int init_charcon(const char* text, CharconTabelle* t, int invers, std::ostream* msg);

// Applies a table to blocks of input and writes the result. Picks the fastest loop the table
// allows: a plain copy, a byte map, a memchr hunt for the single byte that starts all search
// strings, or the general per-byte dispatch.
class CharconLauf {
public:
    CharconLauf(const CharconTabelle& t, FILE* aus) : t_(t), aus_(aus) {
        int ketten = 0, einzel = 0;
        for (int b = 0; b < 256; ++b) {
            const Kstr_elt& e = t.eintrag[b];
            abbild_[b] = static_cast<unsigned char>(e.art == 1 ? e.neu_byte : b);
            einzel_[b] = e.art == 1;
            kette_[b] = e.art == 2;
            if (e.art == 2) {
                ++ketten;
                kettenbyte_ = static_cast<unsigned char>(b);
            }
            einzel += e.art == 1;
            if (e.art == 1) einzelne_.push_back(static_cast<unsigned char>(b));
        }
        if (einzelne_.size() > 4) einzelne_.clear();
        modus_ = ketten == 0 ? (einzel == 0 ? KOPIE : ABBILD)
                             : (ketten == 1 && einzel == 0 ? JAGD : ALLGEMEIN);
    }

    // Converts from `pos` while pos < grenze; a search string may look up to `end`. Returns
    // the new position (at or past grenze).
    size_t konvertiere(const char* buf, size_t pos, size_t grenze, size_t end) {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(buf);
        while (pos < grenze) {
            switch (modus_) {
                case KOPIE:
                    aus_.schreibe(std::string_view(buf + pos, grenze - pos));
                    return grenze;
                case ABBILD: {
                    size_t n = std::min<size_t>(grenze - pos, 1 << 16);
                    unsigned char* o = reinterpret_cast<unsigned char*>(aus_.platz(n));
                    const unsigned char* e = u + pos;
                    uint64_t k = 0;
                    size_t i = 0;
                    for (; i + 8 <= n; i += 8) {  // eight lookups, one store
                        uint64_t w = 0;
                        for (int j = 7; j >= 0; --j) {
                            unsigned char b = e[i + static_cast<size_t>(j)];
                            w = (w << 8) | abbild_[b];
                            k += einzel_[b];
                        }
                        std::memcpy(o + i, &w, 8);
                    }
                    for (; i < n; ++i) {
                        o[i] = abbild_[e[i]];
                        k += einzel_[e[i]];
                    }
                    aus_.gefuellt(n);
                    konvertiert_ += k;
                    pos += n;
                    break;
                }
                case JAGD: {
                    const void* p = std::memchr(buf + pos, kettenbyte_, grenze - pos);
                    size_t bis = p ? static_cast<size_t>(static_cast<const char*>(p) - buf) : grenze;
                    aus_.schreibe(std::string_view(buf + pos, bis - pos));
                    pos = bis;
                    if (pos < grenze) pos = kette(buf, pos, end);
                    break;
                }
                case ALLGEMEIN: {
                    size_t n = std::min<size_t>(grenze - pos, 1 << 16);
                    unsigned char* o = reinterpret_cast<unsigned char*>(aus_.platz(n));
                    size_t i = 0;
                    uint64_t k = 0;
                    for (; i < n; ++i) {
                        unsigned char b = u[pos + i];
                        if (kette_[b]) break;
                        o[i] = abbild_[b];
                        k += einzel_[b];
                    }
                    aus_.gefuellt(i);
                    konvertiert_ += k;
                    pos += i;
                    if (i < n) pos = kette(buf, pos, end);
                    break;
                }
            }
        }
        return pos;
    }

    // True when the table holds single bytes only: no look-ahead is needed, and blocks can be
    // converted in place with abbild().
    bool nur_bytes() const { return modus_ == KOPIE || modus_ == ABBILD; }

    // Converts a block in place through the byte map and writes it without a further copy.
    void abbild(char* p, size_t n) {
        if (modus_ == ABBILD) {
            unsigned char* u = reinterpret_cast<unsigned char*>(p);
            if (!einzelne_.empty()) {
                // Few converted bytes: counting them in passes of their own, and replacing by
                // compare and select instead of a table lookup, lets the compiler handle
                // sixteen or more bytes per step.
                for (unsigned char b : einzelne_) konvertiert_ += zaehle(u, n, b);
                switch (einzelne_.size()) {
                    case 1: ersetze<1>(u, n); break;
                    case 2: ersetze<2>(u, n); break;
                    case 3: ersetze<3>(u, n); break;
                    default: ersetze<4>(u, n); break;
                }
            } else {
                uint64_t k = 0;
                for (size_t i = 0; i < n; ++i) {
                    k += einzel_[u[i]];
                    u[i] = abbild_[u[i]];
                }
                konvertiert_ += k;
            }
        }
        aus_.schreibe_direkt(std::string_view(p, n));
    }

    bool fehler() const { return aus_.fehler(); }
    bool ende() { return aus_.leere(); }
    uint64_t konvertiert() const { return konvertiert_; }
    uint64_t ausgegeben() const { return aus_.geschrieben(); }

private:
    enum Modus { KOPIE, ABBILD, JAGD, ALLGEMEIN };

    // Replaces the N converted bytes at once: every byte is compared with the original, so
    // "a=b;b=c" turns "ab" into "bc", as the table does.
    template <size_t N>
    void ersetze(unsigned char* u, size_t n) const {
        unsigned char von[N], nach[N];
        for (size_t k = 0; k < N; ++k) {
            von[k] = einzelne_[k];
            nach[k] = abbild_[einzelne_[k]];
        }
        for (size_t i = 0; i < n; ++i) {
            const unsigned char x = u[i];
            unsigned char y = x;
            for (size_t k = 0; k < N; ++k) {  // branch-free select, so it vectorizes
                const auto m = static_cast<unsigned char>(-static_cast<int>(x == von[k]));
                y = static_cast<unsigned char>((m & nach[k]) | (~m & y));
            }
            u[i] = y;
        }
    }

    // Occurrences of b in p[0..n), counted in runs of 255 with a byte counter, so that the
    // compiler can count sixteen or more bytes per step.
    static uint64_t zaehle(const unsigned char* p, size_t n, unsigned char b) {
        uint64_t k = 0;
        for (size_t i = 0; i < n; i += 255) {
            const size_t e = std::min(n, i + 255);
            uint8_t c = 0;
            for (size_t j = i; j < e; ++j) c = static_cast<uint8_t>(c + (p[j] == b));
            k += c;
        }
        return k;
    }

    // The chain of the byte at pos: the first statement that fits before `end` and matches.
    size_t kette(const char* buf, size_t pos, size_t end) {
        for (const CharconAnw& a : t_.eintrag[static_cast<unsigned char>(buf[pos])].kette) {
            if (a.alt.size() <= end - pos && std::memcmp(buf + pos, a.alt.data(), a.alt.size()) == 0) {
                aus_.schreibe(a.neu);
                ++konvertiert_;
                return pos + a.alt.size();
            }
        }
        aus_.schreibe(buf[pos]);
        return pos + 1;
    }

    const CharconTabelle& t_;
    Ausgabe aus_;
    Modus modus_;
    unsigned char abbild_[256];
    unsigned char einzel_[256];
    bool kette_[256];
    unsigned char kettenbyte_ = 0;
    std::vector<unsigned char> einzelne_;  // the converted bytes, when there are at most four
    uint64_t konvertiert_ = 0;
};

}  // namespace zebo
