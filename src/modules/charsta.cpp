// charsta: counts every byte value of a file and finds its longest line. The input is read in
// large blocks; line ends are found with memchr, the bytes counted in four interleaved tables
// so that runs of one byte value do not wait on one counter.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

#include "base/abbruch.h"
#include "base/ausgabe.h"
#include "base/meldung.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kCharstaTexte[] = {
    {42, " keine Ein- Ausgabedateien\n"},
    {61, kLesefehler},
    {82, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kCharstaMeldungen{"src\\charsta", kCharstaTexte};

namespace {

constexpr size_t kCharstaBlock = size_t{1} << 20;  // below 2^32, so block counters cannot overflow

}  // namespace

int charsta(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kCharstaMeldungen[42]);
    if (a->modul == UTFSTA || std::strcmp(a->steuerung, "typ=utfsta") == 0) return utfsta(a);

    uint64_t anzahl[256] = {};
    uint64_t bytes = 0, zeilen = 0;
    uint64_t laenge = 0;  // of the current line so far
    uint64_t laengste = 0, laengste_nr = 0;

    std::vector<unsigned char> puffer(kCharstaBlock);
    while (!ausgabe_verloren()) {
        size_t n = std::fread(puffer.data(), 1, puffer.size(), a->ein_datei);
        if (n == 0) {
            if (std::ferror(a->ein_datei)) return melde_lesefehler(m, kCharstaMeldungen[61]);
            break;
        }
        const unsigned char* p = puffer.data();
        uint32_t z[4][256] = {};
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            ++z[0][p[i]];
            ++z[1][p[i + 1]];
            ++z[2][p[i + 2]];
            ++z[3][p[i + 3]];
        }
        for (; i < n; ++i) ++z[0][p[i]];
        for (int b = 0; b < 256; ++b) anzahl[b] += uint64_t{z[0][b]} + z[1][b] + z[2][b] + z[3][b];
        bytes += n;

        // A line's length includes its line feed; the first of equally long lines wins.
        const unsigned char* anfang = p;
        const unsigned char* ende = p + n;
        while (const void* lf = std::memchr(anfang, '\n', static_cast<size_t>(ende - anfang))) {
            const unsigned char* q = static_cast<const unsigned char*>(lf);
            laenge += static_cast<uint64_t>(q - anfang) + 1;
            ++zeilen;
            if (laenge > laengste) {
                laengste = laenge;
                laengste_nr = zeilen;
            }
            laenge = 0;
            anfang = q + 1;
        }
        laenge += static_cast<uint64_t>(ende - anfang);
    }

    Ausgabe aus(a->aus_datei, 64 * 256);
    char zeile[96];
    for (int b = 0; b < 256; ++b) {
        if (anzahl[b] == 0) continue;
        int n = std::snprintf(zeile, sizeof zeile, "x%02X=%03d='%c' kommt %10" PRIu64 " mal vor\n",
                              b, b, b < 0x20 ? '.' : static_cast<char>(b), anzahl[b]);
        aus.schreibe(std::string_view(zeile, static_cast<size_t>(n)));
    }
    if (!aus.leere()) return melde_schreibfehler(m, kCharstaMeldungen[82]);

    std::snprintf(zeile, sizeof zeile,
                  "%10" PRIu64 " Bytes  eingelesen\n%10" PRIu64 " Zeilen eingelesen\n", bytes,
                  zeilen);
    melde_zaehlung(m, zeile, "Die ", laengste_nr, ". Zeile ist mit ", laengste,
                   " Bytes die laengste\n");
    return 0;
}

}  // namespace zebo
