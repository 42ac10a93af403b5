// utfsta: reads a file as UTF-8 text, classifies every character and lists each distinct
// character with its count, its bytes and up to four example lines (pieces of at most 4095
// bytes, so a long line inflates neither the listing nor the longest length). Single bytes are
// counted in a flat table, longer characters through a key index, so the number of distinct
// characters is unlimited; example lines are kept once each in one pool.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/zeilen.h"
#include "modules/module.h"
#include "modules/schluesselindex.h"

namespace zebo {

// clang-format off
constexpr Meldetext kUtfstaTexte[] = {
    {47, " keine Ein- Ausgabedateien\n"},
    {63, kLesefehler},
    {98, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kUtfstaMeldungen{"src\\utfsta", kUtfstaTexte};

namespace {

constexpr int kBeispiele = 4;

struct Zeichen {
    uint64_t anzahl = 0;
    unsigned char bytes[4] = {};
    uint8_t laenge = 0;
    uint64_t bsp_zeile[kBeispiele] = {};
    uint64_t bsp_ort[kBeispiele] = {};  // offsets into the line pool
    uint64_t bsp_laenge[kBeispiele] = {};

    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes), laenge};
    }
};

bool folgebyte(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// Length of the character starting at p (1 to 4); the bytes up to `ende` may be examined.
int zeichen_laenge(const unsigned char* p, const unsigned char* ende) {
    unsigned b = *p;
    int n = b >= 0xC2 && b <= 0xDF   ? 2
            : b >= 0xE0 && b <= 0xEF ? 3
            : b >= 0xF0 && b <= 0xF4 ? 4
                                     : 1;
    if (n == 1 || ende - p < n) return 1;
    for (int k = 1; k < n; ++k)
        if (!folgebyte(p[k])) return 1;
    return n;
}

class Utfsta {
public:
    // Counts and classifies one line; `text` is the line without its line end, `roh` the
    // whole line as read (with its line end). The line is taken in pieces of at most kStueck
    // bytes: each piece counts as a line and is what an example stores. A character that
    // straddles two pieces is classified once, whole, with the piece it begins in.
    void zeile(std::string_view text, std::string_view roh) {
        const auto* const anfang = reinterpret_cast<const unsigned char*>(text.data());
        const auto* const ende = anfang + text.size();
        const unsigned char* p = anfang;
        size_t von = 0;
        do {
            roh_ = roh.substr(von, kStueck);
            ++zeile_anz_;
            laengste_ = std::max<uint64_t>(laengste_, roh_.size());
            char_anz_ += roh_.size();
            ort_ = kKeinOrt;
            const unsigned char* grenze = anfang + std::min(text.size(), von + roh_.size());
            while (p < grenze) p += zeichen(p, ende);
            von += kStueck;
        } while (von < roh.size());
    }

    // The totals to the messages, the table to the output; false after a failed write.
    bool ende(Ausgabe* aus, std::ostream* m) {
        uint64_t klasse[7] = {};  // ascii, latin, utf81, utf82, utf83, utf84, stz
        std::vector<const Zeichen*> liste;
        for (int b = 0; b < 256; ++b) {
            Zeichen& z = einzeln_[b];
            if (z.anzahl == 0) continue;
            z.bytes[0] = static_cast<unsigned char>(b);
            z.laenge = 1;
            int k = b < 0x20 ? 6 : b < 0x80 ? 0 : (b == 0xC0 || b == 0xC1) ? 2 : 1;
            klasse[k] += z.anzahl;
            liste.push_back(&z);
        }
        for (const Zeichen& z : mehrbyte_) {
            klasse[z.laenge + 1] += z.anzahl;
            liste.push_back(&z);
        }
        std::sort(liste.begin(), liste.end(),
                  [](const Zeichen* x, const Zeichen* y) { return x->text() < y->text(); });

        const char* const namen[] = {"zeile_anz ", "laengste  ", "char _anz ", "ascii_ges ",
                                     "latin_ges ", "utf81_ges ", "utf82_ges ", "utf83_ges ",
                                     "utf84_ges ", "stz  _ges ", "tab  _ges "};
        const uint64_t werte[] = {zeile_anz_, laengste_, char_anz_, klasse[0], klasse[1],
                                  klasse[2],  klasse[3], klasse[4], klasse[5], klasse[6],
                                  liste.size()};
        char puffer[64];
        for (size_t i = 0; i < std::size(werte); ++i) {
            std::snprintf(puffer, sizeof puffer, "%s%10" PRIu64 "\n", namen[i], werte[i]);
            melde_zaehlung(m, puffer);
        }

        static const char kHex[] = "0123456789abcdef";
        for (const Zeichen* z : liste) {
            aus->schreibe("--------------------------\n");
            int n = std::snprintf(puffer, sizeof puffer, "%" PRIu64 " ", z->anzahl);
            aus->schreibe(std::string_view(puffer, static_cast<size_t>(n)));
            for (int k = 0; k < z->laenge; ++k) {
                aus->schreibe(kHex[z->bytes[k] >> 4]);
                aus->schreibe(kHex[z->bytes[k] & 15]);
            }
            aus->schreibe(' ');
            aus->schreibe(z->text());
            aus->schreibe('\n');
            for (uint64_t k = 0; k < std::min<uint64_t>(z->anzahl, kBeispiele); ++k) {
                n = std::snprintf(puffer, sizeof puffer, "%" PRIu64 " ", z->bsp_zeile[k]);
                aus->schreibe(std::string_view(puffer, static_cast<size_t>(n)));
                std::string_view zeile(pool_.data() + z->bsp_ort[k], z->bsp_laenge[k]);
                aus->schreibe(zeile);
                // The last line of a file may lack its line feed; the listing keeps its lines.
                if (zeile.empty() || zeile.back() != '\n') aus->schreibe('\n');
            }
        }
        return aus->leere();
    }

private:
    static constexpr uint64_t kKeinOrt = ~uint64_t{0};
    static constexpr size_t kStueck = 4095;

    // Classifies the character at p (the bytes up to `ende` may belong to it); its length.
    int zeichen(const unsigned char* p, const unsigned char* ende) {
        if (*p < 0xC2) {  // always a single byte: control, ASCII, C0/C1 or stray byte
            Zeichen& z = einzeln_[*p];
            if (++z.anzahl <= kBeispiele) beispiel(&z);
            return 1;
        }
        int n = zeichen_laenge(p, ende);
        Zeichen* z;
        if (n == 1) {
            z = &einzeln_[*p];
        } else {
            uint64_t key = 0;
            for (int k = 0; k < n; ++k) key = key << 8 | p[k];
            bool neu;
            uint32_t nr = index_.nummer(key, &neu);
            if (neu) {
                mehrbyte_.emplace_back();
                std::copy(p, p + n, mehrbyte_.back().bytes);
                mehrbyte_.back().laenge = static_cast<uint8_t>(n);
            }
            z = &mehrbyte_[nr];
        }
        if (++z->anzahl <= kBeispiele) beispiel(z);
        return n;
    }

    // Stores the current line as the next example of `z`; the line goes into the pool once.
    void beispiel(Zeichen* z) {
        if (ort_ == kKeinOrt) {
            ort_ = pool_.size();
            pool_.insert(pool_.end(), roh_.begin(), roh_.end());
        }
        size_t k = static_cast<size_t>(z->anzahl - 1);
        z->bsp_zeile[k] = zeile_anz_;
        z->bsp_ort[k] = ort_;
        z->bsp_laenge[k] = roh_.size();
    }

    Zeichen einzeln_[256];
    std::vector<Zeichen> mehrbyte_;
    Schluesselindex index_;
    std::vector<char> pool_;
    std::string_view roh_;
    uint64_t ort_ = kKeinOrt;
    uint64_t zeile_anz_ = 0, laengste_ = 0, char_anz_ = 0;
};

}  // namespace

int utfsta(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kUtfstaMeldungen[47]);
    auto start = std::chrono::steady_clock::now();

    Utfsta sta;
    Zeilenleser leser(a->ein_datei);
    std::string_view z;
    int r;
    while ((r = leser.lies(&z)) == 0) {
        // The reader's view ends before the line end, which still follows it in the buffer.
        size_t roh_laenge = static_cast<size_t>(leser.zeilen_ende() - leser.zeilen_anfang());
        sta.zeile(z, std::string_view(z.data(), roh_laenge));
    }
    if (r < 0) return melde_lesefehler(m, kUtfstaMeldungen[63]);

    Ausgabe aus(a->aus_datei);
    if (!sta.ende(&aus, m)) return melde_schreibfehler(m, kUtfstaMeldungen[98]);

    auto sekunden = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "Verbrauch %lld:%2lld Minuten\n",
                  static_cast<long long>(sekunden / 60), static_cast<long long>(sekunden % 60));
    melde_zaehlung(m, puffer);
    return 0;
}

}  // namespace zebo
