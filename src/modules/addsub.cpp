// addsub: the parameter language ("subanf=3;addend='x y'") and the copy between the cuts.
#include "modules/addsub.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/abbruch.h"
#include "base/escapes.h"
#include "base/meldung.h"
#include "base/speicher.h"
#include "base/temporaer.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kAddsubTexte[] = {
    {42, " Fehler \n"},
    {44, " keine Eingabedatei angegeben\n"},
    {46, kLesefehler},
    {49, " len <= 0 \n"},
    {56, kLesefehler},
    {58, " eingabedatei vorzeitig zu ende\n"},
    {62, kSchreibfehler},
    {64, " temporaere datei fuer die letzten {} bytes im ordner {} nicht anlegbar: {}\n"},
    {66, " fehler der temporaeren datei fuer die letzten {} bytes: {}\n"},
    {76, " fehler\n"},
    {82, " fehler\n"},
    {87, " fehler\n"},
    {88, " zahl zu gross\n"},
    {96, " fehler\n"},
    {97, " zahl zu gross\n"},
    {102, " fehler .{}.\n"},
    {116, "quotierung nicht paarig\n"},
    {123, "quotierung nicht paarig\n"},
    {135, "quotierung nicht paarig\n"},
    {149, "backslash fehler\n"},
    {162, "backslash fehler\n"},
};
// clang-format on
extern constexpr Meldungstabelle kAddsubMeldungen{"src\\addsub", kAddsubTexte};

namespace {

// Each read of the input and each copy back from the temporary file moves at most this 1 MiB
// block.
constexpr size_t kAddsubBlock = size_t{1} << 20;
// Up to this many bytes cut off the end are held back in memory (within the budget).
constexpr uint64_t kHaltenMax = uint64_t{64} << 20;

bool beginnt(const char* p, std::string_view wort) {
    return std::strncmp(p, wort.data(), wort.size()) == 0;
}

}  // namespace

// Reads the decimal digits at *p into *ziel and moves *p past them, changing neither on failure:
// no digit reports `fehler`, a value beyond int64_t reports `zu_gross` and then `fehler`.
int Addsub::get_zahl(const char** p, int64_t* ziel, Meldestelle<0> fehler,
                     Meldestelle<0> zu_gross) {
    const char* s = *p;
    if (*s < '0' || *s > '9') return melde(meldungen, fehler);
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        // "9223372036854775808" fails here, on adding its last 8 to 9223372036854775800.
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, *s - '0', &v)) {
            melde(meldungen, zu_gross);
            return melde(meldungen, fehler);
        }
    }
    *ziel = v;
    *p = s;
    return 0;
}

// A value is either quoted, up to the same quote, or bare, up to ';' or the end; escapes go
// through get_backslash in both. `ende` only picks addend's message numbers over addanf's.
int Addsub::get_text(const char** p, std::string* ziel, bool ende) {
    const char* s = *p;
    ziel->clear();
    char bytes[4];
    if (*s == '\'' || *s == '"') {
        const char quote = *s++;
        for (;;) {
            // The text ended inside the quotes: reported as 116 for both parameters.
            if (*s == '\0')
                return melde(meldungen, kAddsubMeldungen[116]);
            if (*s == quote) {
                ++s;
                break;
            }
            if (*s == '\\') {
                int n = get_backslash(&s, bytes, meldungen);
                if (n < 0)
                    return ende ? melde(meldungen, kAddsubMeldungen[135])
                                : melde(meldungen, kAddsubMeldungen[123]);
                ziel->append(bytes, static_cast<size_t>(n));
            } else {
                ziel->push_back(*s++);
            }
        }
    } else {
        while (*s != '\0' && *s != ';') {
            if (*s == '\\') {
                int n = get_backslash(&s, bytes, meldungen);
                if (n < 0)
                    return ende ? melde(meldungen, kAddsubMeldungen[162])
                                : melde(meldungen, kAddsubMeldungen[149]);
                ziel->append(bytes, static_cast<size_t>(n));
            } else {
                ziel->push_back(*s++);
            }
        }
        if (*s == ';') ++s;
    }
    *p = s;
    return 0;
}

// Each call starts with no cuts and no added text, so an empty control text is valid; a name given
// twice keeps its last value. Example: "subanf=3;addend='x y'" sets subanf 3 and addend "x y".
int Addsub::init(const char* steuerung) {
    addanf.reset();
    addend.reset();
    subanf = subend = 0;
    const char* p = steuerung;
    for (;;) {
        if (weisse_zeichen(&p) != 0) {
            return melde(meldungen, kAddsubMeldungen[102], p);
        }
        if (*p == '\0') return 0;
        if (*p == ';') {
            ++p;
            continue;
        }
        std::string text;
        // Names match exactly, with no space before '='; p += 7 skips the name together with its
        // '='.
        if (beginnt(p, "subanf=")) {
            p += 7;
            // Anything after a number other than white space or ';' ends at message 102, as in
            // "subanf=3x".
            if (get_zahl(&p, &subanf, kAddsubMeldungen[87], kAddsubMeldungen[88]) != 0) return 1;
        } else if (beginnt(p, "subend=")) {
            p += 7;
            if (get_zahl(&p, &subend, kAddsubMeldungen[96], kAddsubMeldungen[97]) != 0) return 1;
        } else if (beginnt(p, "addanf=")) {
            p += 7;
            if (get_text(&p, &text, false) != 0)
                return melde(meldungen, kAddsubMeldungen[76]);
            addanf = std::move(text);
        } else if (beginnt(p, "addend=")) {
            p += 7;
            if (get_text(&p, &text, true) != 0)
                return melde(meldungen, kAddsubMeldungen[82]);
            addend = std::move(text);
        } else {
            return melde(meldungen, kAddsubMeldungen[102], p);
        }
    }
}

Rueckhalt::~Rueckhalt() {
    if (fd_ >= 0) ::close(fd_);
}

// Keeps the last h_ bytes passed in, in a ring in memory or in the temporary file, and writes
// whatever is pushed out to `aus`, oldest first; anfang_ indexes the oldest held byte. Returns 1
// on a failed write, 2 on a failed temporary file with errno set. Example: h_ 5, 3 held, 4 new:
// the 2 oldest go out and 5 stay.
int Rueckhalt::nimm(const char* p, size_t n, FILE* aus) {
    auto schreibe = [aus](const char* q, size_t k) { return std::fwrite(q, 1, k, aus) == k; };
    // What falls out: the oldest held bytes first, then the oldest of the new ones.
    uint64_t raus = fuellung_ + n > h_ ? fuellung_ + n - h_ : 0;
    while (raus > 0 && fuellung_ > 0) {
        // k stops at the ring's end, so one copy never wraps; the next turn goes on from index 0.
        size_t k = static_cast<size_t>(std::min({raus, fuellung_, h_ - anfang_}));
        const char* q;
        if (fd_ < 0) {
            q = speicher_.data() + anfang_;
        } else {
            block_.resize(kAddsubBlock);
            k = std::min(k, block_.size());
            // pread at the ring offset, so the file's own position does not matter.
            const ssize_t r = ::pread(fd_, block_.data(), k, static_cast<off_t>(anfang_));
            if (r != static_cast<ssize_t>(k)) {
                if (r >= 0) errno = EIO;  // the file lost what was written to it
                return 2;
            }
            q = block_.data();
        }
        if (!schreibe(q, k)) return 1;
        anfang_ = anfang_ + k == h_ ? 0 : anfang_ + k;
        fuellung_ -= k;
        raus -= k;
    }
    // The rest falls straight from the front of the new bytes and is never stored; with h_ 0 every
    // byte passes here.
    if (raus > 0) {
        if (!schreibe(p, static_cast<size_t>(raus))) return 1;
        p += raus;
        n -= static_cast<size_t>(raus);
    }
    // The rest is held; it fits, as no more than h bytes are left.
    while (n > 0) {
        // h_ 8, anfang_ 6, fuellung_ 3 gives 1; fuellung_ 2 gives 0.
        const uint64_t ende =
            anfang_ + fuellung_ < h_ ? anfang_ + fuellung_ : anfang_ + fuellung_ - h_;
        const size_t k = static_cast<size_t>(std::min<uint64_t>(n, h_ - ende));
        if (fd_ < 0) {
            // Memory grows with the bytes held; until it is h long they stand unwrapped.
            if (speicher_.size() < ende + k)
                speicher_.resize(static_cast<size_t>(
                    std::min<uint64_t>(h_, std::max<uint64_t>(ende + k, 2 * speicher_.size()))));
            std::memcpy(speicher_.data() + ende, p, k);
        } else if (const ssize_t r = ::pwrite(fd_, p, k, static_cast<off_t>(ende));
                   r != static_cast<ssize_t>(k)) {
            if (r >= 0) errno = ENOSPC;
            return 2;
        }
        fuellung_ += k;
        p += k;
        n -= k;
    }
    return 0;
}

// Writes addanf once per run, just before the first copied byte or at the end, so a run refused
// for a short input writes nothing.
bool Addsub::anfang(FILE* aus) {
    if (anfang_geschrieben_) return true;
    anfang_geschrieben_ = true;
    return !addanf || addanf->empty() ||
           std::fwrite(addanf->data(), 1, addanf->size(), aus) == addanf->size();
}

// The first pass only counts what is left after subanf; the second, from the same position, copies
// all but the last subend of it: 10 MiB left with subend 3 MiB copies 7 MiB.
int Addsub::kopiere_gezaehlt(FILE* ein, FILE* aus, int64_t* laenge) {
    std::vector<char> puffer(kAddsubBlock);
    const off_t start = ::ftello(ein);
    int64_t rest = 0;
    size_t n;
    while (!ausgabe_verloren() && (n = std::fread(puffer.data(), 1, puffer.size(), ein)) > 0)
        rest += static_cast<int64_t>(n);
    if (std::ferror(ein) || start < 0) return melde_lesefehler(meldungen, kAddsubMeldungen[56]);
    if (ausgabe_verloren()) return 1;  // the run frame says why
    // Fewer bytes than subend: refused before anything, addanf included, is written.
    if (rest < subend) return melde(meldungen, kAddsubMeldungen[49]);
    if (::fseeko(ein, start, SEEK_SET) != 0)
        return melde_lesefehler(meldungen, kAddsubMeldungen[46]);
    if (!anfang(aus)) return melde_schreibfehler(meldungen, kAddsubMeldungen[62]);
    // The first pass's count decides, so bytes added to the file since then are left out.
    for (int64_t offen = rest - subend; offen > 0;) {
        size_t gewollt = offen < static_cast<int64_t>(puffer.size()) ? static_cast<size_t>(offen)
                                                                     : puffer.size();
        n = std::fread(puffer.data(), 1, gewollt, ein);
        if (n < gewollt) {
            if (std::ferror(ein)) return melde_lesefehler(meldungen, kAddsubMeldungen[56]);
            // The file shrank while it was copied: the count would be a lie.
            return melde(meldungen, kAddsubMeldungen[58]);
        }
        if (std::fwrite(puffer.data(), 1, n, aus) != n)
            return melde_schreibfehler(meldungen, kAddsubMeldungen[62]);
        offen -= static_cast<int64_t>(n);
        *laenge += static_cast<int64_t>(n);
    }
    return 0;
}

// A regular file whose tail is too large for memory is read twice; any other input is read once,
// its tail held by a Rueckhalt in memory or in a temporary file.
int Addsub::work(Argumente* a) {
    meldungen = a->meldungen;
    anfang_geschrieben_ = false;
    if (init(a->steuerung) != 0) return melde(meldungen, kAddsubMeldungen[42]);
    FILE* ein = a->ein_datei;
    if (!ein) return melde(meldungen, kAddsubMeldungen[44]);
    FILE* aus = a->aus_datei;

    // The input is read once, as it comes, and its bytes go out as soon as they are known not
    // to be among the last subend: a pipe streams through. The size a file reports is not
    // trusted (files under /proc report 0 and have content); the input is read to its end.
    int64_t schnitt = 0;
    // A sum of the two cuts beyond int64_t is refused before the input is touched.
    if (__builtin_add_overflow(subanf, subend, &schnitt))
        return melde(meldungen, kAddsubMeldungen[49]);
    struct stat st;
    const bool datei =
        ::fstat(::fileno(ein), &st) == 0 && S_ISREG(st.st_mode) && ::ftello(ein) >= 0;
    uint64_t ueberspringen = static_cast<uint64_t>(subanf);
    // Seeking to subanf-1 and reading one byte proves the skipped bytes exist and leaves the
    // position at subanf: a 2-byte file with subanf 3 hits EOF and gets 49.
    if (subanf > 0 && datei) {  // a file is positioned, and the bytes to leave out must exist
        if (::fseeko(ein, static_cast<off_t>(subanf - 1), SEEK_SET) != 0) {
            // Beyond what any file can hold: those bytes are not there.
            if (errno == EINVAL) return melde(meldungen, kAddsubMeldungen[49]);
            return melde_lesefehler(meldungen, kAddsubMeldungen[46]);
        }
        if (std::fgetc(ein) == EOF) {
            if (std::ferror(ein)) return melde_lesefehler(meldungen, kAddsubMeldungen[46]);
            return melde(meldungen, kAddsubMeldungen[49]);
        }
        // For a stream the read loop drops the subanf bytes instead.
        ueberspringen = 0;
    }
    // Held back in memory up to half the budget; beyond, a file is read twice, and the bytes
    // of a stream are held in a temporary file.
    const uint64_t im_speicher = std::min<uint64_t>(kHaltenMax, speicher_budget() / 2);
    const uint64_t h = static_cast<uint64_t>(subend);
    int64_t laenge = 0;
    // A budget of 40 MiB allows 20 MiB, so a subend of 30 MiB reads a file twice and holds a
    // pipe's tail in a temporary file.
    if (h > im_speicher && datei) {
        if (int r = kopiere_gezaehlt(ein, aus, &laenge)) return r;
    } else {
        const int fd = h > im_speicher ? anonyme_temp_datei() : -1;
        if (h > im_speicher && fd < 0) {
            // errno is kept first, as temp_ordner() runs among the arguments.
            const int e = errno;
            return melde(meldungen, kAddsubMeldungen[64], h, temp_ordner(), std::strerror(e));
        }
        Rueckhalt halt(h, fd);
        std::vector<char> block(kAddsubBlock);
        uint64_t genommen = 0;
        size_t n;
        while (!ausgabe_verloren() && (n = std::fread(block.data(), 1, block.size(), ein)) > 0) {
            const char* p = block.data();
            // A subanf of 1.5 MiB drops the whole first block and half of the second.
            const size_t weg = static_cast<size_t>(std::min<uint64_t>(ueberspringen, n));
            ueberspringen -= weg;
            p += weg;
            n -= weg;
            if (n == 0) continue;
            if (halt.gehalten() + n > h && !anfang(aus))
                return melde_schreibfehler(meldungen, kAddsubMeldungen[62]);
            const int r = halt.nimm(p, n, aus);
            if (r == 1) return melde_schreibfehler(meldungen, kAddsubMeldungen[62]);
            if (r == 2) {
                return melde(meldungen, kAddsubMeldungen[66], h, std::strerror(errno));
            }
            genommen += n;
        }
        if (std::ferror(ein)) return melde_lesefehler(meldungen, kAddsubMeldungen[56]);
        if (ausgabe_verloren()) return 1;  // the run frame says why
        // Too short for subanf or subend: no byte ever fell out of the ring, so nothing has been
        // written.
        if (ueberspringen > 0 || halt.gehalten() < h)
            return melde(meldungen, kAddsubMeldungen[49]);
        // 100 bytes taken with subend 10 count 90.
        laenge = static_cast<int64_t>(genommen - halt.gehalten());
    }
    // Here anfang writes addanf when no byte was copied, as for an input of exactly subanf plus
    // subend bytes; the flush brings out a buffered write error before the count is reported.
    if (!anfang(aus) ||
        (addend && !addend->empty() &&
         std::fwrite(addend->data(), 1, addend->size(), aus) != addend->size()) ||
        std::fflush(aus) != 0)
        return melde_schreibfehler(meldungen, kAddsubMeldungen[62]);

    char zeile[64];
    std::snprintf(zeile, sizeof zeile, "ADDSUB hat %10lld Bytes kopiert \n",
                  static_cast<long long>(laenge));
    melde_zaehlung(meldungen, zeile);
    return 0;
}

int addsub(Argumente* a) {
    Addsub lauf;
    return lauf.work(a);
}

}  // namespace zebo
