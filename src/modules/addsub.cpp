// addsub: the parameter language ("subanf=3;addend='x y'") and the copy between the cuts.
#include "modules/addsub.h"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/abbruch.h"
#include "base/escapes.h"
#include "base/meldung.h"
#include "modules/module.h"

namespace zebo {
namespace {

constexpr std::string_view kAddsubQuelle = "src\\addsub";
constexpr size_t kAddsubBlock = size_t{1} << 20;
// Up to this many bytes cut off the end are held back while the input streams through.
constexpr size_t kHaltenMax = size_t{16} << 20;

bool beginnt(const char* p, std::string_view wort) {
    return std::strncmp(p, wort.data(), wort.size()) == 0;
}

}  // namespace

int Addsub::get_zahl(const char** p, int64_t* ziel, int nr) {
    const char* s = *p;
    if (*s < '0' || *s > '9') return melde(meldungen, kAddsubQuelle, nr, " fehler\n");
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, *s - '0', &v)) {
            melde(meldungen, kAddsubQuelle, nr + 1, " zahl zu gross\n");
            return melde(meldungen, kAddsubQuelle, nr, " fehler\n");
        }
    }
    *ziel = v;
    *p = s;
    return 0;
}

int Addsub::get_text(const char** p, std::string* ziel, bool ende) {
    const char* s = *p;
    ziel->clear();
    char bytes[4];
    if (*s == '\'' || *s == '"') {
        const char quote = *s++;
        for (;;) {
            if (*s == '\0')
                return melde(meldungen, kAddsubQuelle, 116, "quotierung nicht paarig\n");
            if (*s == quote) {
                ++s;
                break;
            }
            if (*s == '\\') {
                int n = get_backslash(&s, bytes, meldungen);
                if (n < 0)
                    return melde(meldungen, kAddsubQuelle, ende ? 135 : 123,
                                 "quotierung nicht paarig\n");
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
                    return melde(meldungen, kAddsubQuelle, ende ? 162 : 149, "backslash fehler\n");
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

int Addsub::init(const char* steuerung) {
    addanf.reset();
    addend.reset();
    subanf = subend = 0;
    const char* p = steuerung;
    for (;;) {
        if (weisse_zeichen(&p) != 0) {
            *meldungen << kAddsubQuelle << 102 << " fehler ." << p << ".\n";
            return 1;
        }
        if (*p == '\0') return 0;
        if (*p == ';') {
            ++p;
            continue;
        }
        std::string text;
        if (beginnt(p, "subanf=")) {
            p += 7;
            if (get_zahl(&p, &subanf, 87) != 0) return 1;
        } else if (beginnt(p, "subend=")) {
            p += 7;
            if (get_zahl(&p, &subend, 96) != 0) return 1;
        } else if (beginnt(p, "addanf=")) {
            p += 7;
            if (get_text(&p, &text, false) != 0)
                return melde(meldungen, kAddsubQuelle, 76, " fehler\n");
            addanf = std::move(text);
        } else if (beginnt(p, "addend=")) {
            p += 7;
            if (get_text(&p, &text, true) != 0)
                return melde(meldungen, kAddsubQuelle, 82, " fehler\n");
            addend = std::move(text);
        } else {
            *meldungen << kAddsubQuelle << 102 << " fehler ." << p << ".\n";
            return 1;
        }
    }
}

int Addsub::work(Argumente* a) {
    meldungen = a->meldungen;
    if (init(a->steuerung) != 0) return melde(meldungen, kAddsubQuelle, 42, " Fehler \n");
    FILE* ein = a->ein_datei;
    if (!ein) return melde(meldungen, kAddsubQuelle, 44, " keine Eingabedatei angegeben\n");

    // The size a file reports is not trusted (files under /proc report 0 and have content):
    // the input is read to its end, and the last subend bytes are held back until it ends.
    int64_t schnitt = 0;
    if (__builtin_add_overflow(subanf, subend, &schnitt))
        return melde(meldungen, kAddsubQuelle, 49, " len <= 0 \n");
    if (subanf > 0) {  // the bytes to leave out must exist
        if (::fseeko(ein, static_cast<off_t>(subanf - 1), SEEK_SET) != 0) {
            // Beyond what any file can hold: those bytes are not there.
            if (errno == EINVAL) return melde(meldungen, kAddsubQuelle, 49, " len <= 0 \n");
            return melde_lesefehler(meldungen, kAddsubQuelle, 46);
        }
        if (std::fgetc(ein) == EOF) {
            if (std::ferror(ein)) return melde_lesefehler(meldungen, kAddsubQuelle, 46);
            return melde(meldungen, kAddsubQuelle, 49, " len <= 0 \n");
        }
    }
    FILE* aus = a->aus_datei;
    auto schreibe = [aus](const void* p, size_t n) {
        return n == 0 || std::fwrite(p, 1, n, aus) == n;
    };
    const bool halten = subend <= static_cast<int64_t>(kHaltenMax);
    const size_t h = halten ? static_cast<size_t>(subend) : 0;
    std::vector<char> puffer(h + std::max(kAddsubBlock, h));
    int64_t laenge = 0;
    bool anfang_geschrieben = false;
    auto anfang = [&] {
        if (anfang_geschrieben) return true;
        anfang_geschrieben = true;
        return !addanf || schreibe(addanf->data(), addanf->size());
    };
    if (halten) {
        size_t drin = 0;
        while (!ausgabe_verloren()) {
            size_t n = std::fread(puffer.data() + drin, 1, puffer.size() - drin, ein);
            if (n == 0) break;
            drin += n;
            if (drin <= h) continue;
            const size_t raus = drin - h;
            if (!anfang() || !schreibe(puffer.data(), raus))
                return melde_schreibfehler(meldungen, kAddsubQuelle, 62);
            std::memmove(puffer.data(), puffer.data() + raus, h);
            drin = h;
            laenge += static_cast<int64_t>(raus);
        }
        if (std::ferror(ein)) return melde_lesefehler(meldungen, kAddsubQuelle, 56);
        if (drin < h) return melde(meldungen, kAddsubQuelle, 49, " len <= 0 \n");
    } else {
        // A cut longer than any sensible buffer: count the rest first, then copy.
        const off_t start = ::ftello(ein);
        int64_t rest = 0;
        size_t n;
        while (!ausgabe_verloren() && (n = std::fread(puffer.data(), 1, puffer.size(), ein)) > 0)
            rest += static_cast<int64_t>(n);
        if (std::ferror(ein) || start < 0) return melde_lesefehler(meldungen, kAddsubQuelle, 56);
        if (rest < subend) return melde(meldungen, kAddsubQuelle, 49, " len <= 0 \n");
        if (::fseeko(ein, start, SEEK_SET) != 0)
            return melde_lesefehler(meldungen, kAddsubQuelle, 46);
        if (!anfang()) return melde_schreibfehler(meldungen, kAddsubQuelle, 62);
        for (int64_t offen = rest - subend; offen > 0;) {
            size_t gewollt = offen < static_cast<int64_t>(puffer.size())
                                 ? static_cast<size_t>(offen)
                                 : puffer.size();
            n = std::fread(puffer.data(), 1, gewollt, ein);
            if (n < gewollt) {
                if (std::ferror(ein)) return melde_lesefehler(meldungen, kAddsubQuelle, 56);
                // The file shrank while it was copied: the count would be a lie.
                return melde(meldungen, kAddsubQuelle, 58, " eingabedatei vorzeitig zu ende\n");
            }
            if (!schreibe(puffer.data(), n))
                return melde_schreibfehler(meldungen, kAddsubQuelle, 62);
            offen -= static_cast<int64_t>(n);
            laenge += static_cast<int64_t>(n);
        }
    }
    if (!anfang() || (addend && !schreibe(addend->data(), addend->size())) ||
        std::fflush(aus) != 0)
        return melde_schreibfehler(meldungen, kAddsubQuelle, 62);

    char zeile[64];
    std::snprintf(zeile, sizeof zeile, "ADDSUB hat %10lld Bytes kopiert \n",
                  static_cast<long long>(laenge));
    *meldungen << zeile;
    return 0;
}

int addsub(Argumente* a) {
    Addsub lauf;
    return lauf.work(a);
}

}  // namespace zebo
