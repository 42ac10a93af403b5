// Record framing of the sort: the lines and title records of a block of the input, their
// keys, their writing in output form, and where a block may be cut between two records.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/ausgabe.h"
#include "modules/sort.h"

namespace zebo::sortierung {

constexpr size_t kDirekt = size_t{1} << 20;  // the output's buffer

// The first line feed in [p, e), or null. Most lines are short: eight bytes at a time find
// their end faster than a call to memchr, which takes over for long lines.
inline const char* finde_lf(const char* p, const char* e) {
    if constexpr (std::endian::native == std::endian::little) {
        const char* kurz = e - p > 64 ? p + 64 : e;
        for (; kurz - p >= 8; p += 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            uint64_t x = v ^ 0x0A0A0A0A0A0A0A0AULL;  // a zero byte where a line feed is
            uint64_t t = (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
            if (t) return p + (std::countr_zero(t) >> 3);
        }
        if (kurz < e) {
            return static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(e - p)));
        }
    }
    for (; p < e; ++p)
        if (*p == '\n') return p;
    return nullptr;
}

// One line at p (end e): its text without the line feed and one CR before it, and where the
// next line begins.
inline std::string_view zeile_bei(const char* p, const char* e, const char** weiter) {
    const char* lf = finde_lf(p, e);
    const char* z = lf ? lf : e;
    *weiter = lf ? lf + 1 : e;
    size_t n = static_cast<size_t>(z - p);
    if (n > 0 && p[n - 1] == '\r') --n;
    return std::string_view(p, n);
}

// The key of a line (its text without the line end) into key[0, breite): the fill 0x00, then
// each field's part. A field sees the text followed by two line feeds; `zeile` is the caller's
// buffer for that copy.
void zeilen_schluessel(const Sort& s, std::string_view z, std::string* zeile, unsigned char* key,
                       size_t breite);

// The key of a title from its lines: the fill is blank; a field with `kat` reads the first line
// beginning with it (and stays blank without one), a field without reads the first line.
void titel_schluessel(const Sort& s, const std::vector<std::string_view>& z, unsigned char* key,
                      size_t breite);

// Titles are runs of non-empty lines; any number of empty lines (a line of only CR is empty)
// separates two of them. Calls f(offset, lines, roh) for each title in [p, e); `roh` is the
// title's length in the file when its bytes are already what the output holds (every line
// ends in a bare line feed), else 0.
template <class F>
void jeder_titel(const char* basis, const char* p, const char* e,
                 std::vector<std::string_view>* zeilen, F&& f) {
    while (p < e) {
        const char* weiter;
        std::string_view z = zeile_bei(p, e, &weiter);
        if (z.empty()) {
            p = weiter;
            continue;
        }
        const char* anfang = p;
        bool roh = true;
        zeilen->clear();
        while (!z.empty()) {
            zeilen->push_back(z);
            roh = roh && weiter == z.data() + z.size() + 1;
            p = weiter;
            if (p >= e) break;
            z = zeile_bei(p, e, &weiter);
        }
        f(static_cast<uint64_t>(anfang - basis), *zeilen,
          roh ? static_cast<uint64_t>(p - anfang) : uint64_t{0});
    }
}

// Writes a text and a line feed. A text as long as the output's buffer goes out directly, so
// that the buffer never grows to the size of one huge record.
inline void schreibe_mit_lf(Ausgabe* aus, std::string_view z) {
    if (z.size() >= kDirekt) {
        aus->schreibe(z);
        aus->schreibe('\n');
        return;
    }
    char* ziel = aus->platz(z.size() + 1);
    if (!z.empty()) std::memcpy(ziel, z.data(), z.size());
    ziel[z.size()] = '\n';
    aus->gefuellt(z.size() + 1);
}

// Writes one record from the input window: a line, or a title and its closing empty line.
inline void schreibe_satz(Ausgabe* aus, const char* basis, const char* ende, uint64_t off,
                          bool titel) {
    const char* p = basis + off;
    const char* weiter;
    if (!titel) {
        schreibe_mit_lf(aus, zeile_bei(p, ende, &weiter));
        return;
    }
    for (;;) {
        std::string_view z = p < ende ? zeile_bei(p, ende, &weiter) : std::string_view();
        schreibe_mit_lf(aus, z);
        if (z.empty()) return;
        p = weiter;
    }
}

// Where a title begins at or after `mitte`, or `e` when none does.
const char* titel_grenze(const char* mitte, const char* e);

// The whole records at the start of [p, p + n), at most `hoechstens` of them: their length in
// bytes (with the empty lines around titles). *anzahl is 0 when no record is whole (a record
// that the window cuts is not whole unless the input ends there, `ende`), else at least 1.
size_t schnitt(const char* p, size_t n, bool ende, uint64_t hoechstens, bool titel,
               uint64_t* anzahl);

}  // namespace zebo::sortierung
