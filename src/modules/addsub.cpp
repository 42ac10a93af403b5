// addsub: the parameter language ("subanf=3;addend='x y'") and the copy between the cuts.
#include "modules/addsub.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/escapes.h"
#include "base/meldung.h"
#include "modules/module.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src\\addsub";
constexpr size_t kBlock = size_t{1} << 20;

bool beginnt(const char* p, std::string_view wort) {
    return std::strncmp(p, wort.data(), wort.size()) == 0;
}

}  // namespace

int Addsub::get_zahl(const char** p, int64_t* ziel, int nr) {
    const char* s = *p;
    if (*s < '0' || *s > '9') return melde(meldungen, kQuelle, nr, " fehler\n");
    int64_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, *s - '0', &v)) {
            melde(meldungen, kQuelle, nr + 1, " zahl zu gross\n");
            return melde(meldungen, kQuelle, nr, " fehler\n");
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
            if (*s == '\0') return melde(meldungen, kQuelle, 116, "quotierung nicht paarig\n");
            if (*s == quote) {
                ++s;
                break;
            }
            if (*s == '\\') {
                int n = get_backslash(&s, bytes, meldungen);
                if (n < 0)
                    return melde(meldungen, kQuelle, ende ? 135 : 123, "quotierung nicht paarig\n");
                ziel->append(bytes, static_cast<size_t>(n));
            } else {
                ziel->push_back(*s++);
            }
        }
    } else {
        while (*s != '\0' && *s != ';') {
            if (*s == '\\') {
                int n = get_backslash(&s, bytes, meldungen);
                if (n < 0) return melde(meldungen, kQuelle, ende ? 162 : 149, "backslash fehler\n");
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
            *meldungen << kQuelle << 102 << " fehler ." << p << ".\n";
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
            if (get_text(&p, &text, false) != 0) return melde(meldungen, kQuelle, 76, " fehler\n");
            addanf = std::move(text);
        } else if (beginnt(p, "addend=")) {
            p += 7;
            if (get_text(&p, &text, true) != 0) return melde(meldungen, kQuelle, 82, " fehler\n");
            addend = std::move(text);
        } else {
            *meldungen << kQuelle << 102 << " fehler ." << p << ".\n";
            return 1;
        }
    }
}

int Addsub::work(Argumente* a) {
    meldungen = a->meldungen;
    if (init(a->steuerung) != 0) return melde(meldungen, kQuelle, 42, " Fehler \n");
    FILE* ein = a->ein_datei;
    if (!ein) return melde(meldungen, kQuelle, 44, " keine Eingabedatei angegeben\n");

    if (::fseeko(ein, 0, SEEK_END) != 0) return melde_lesefehler(meldungen, kQuelle, 46);
    const off_t groesse = ::ftello(ein);
    if (groesse < 0) return melde_lesefehler(meldungen, kQuelle, 46);
    int64_t schnitt = 0, laenge = 0;
    if (__builtin_add_overflow(subanf, subend, &schnitt) ||
        __builtin_sub_overflow(static_cast<int64_t>(groesse), schnitt, &laenge) || laenge < 0)
        return melde(meldungen, kQuelle, 49, " len <= 0 \n");
    if (::fseeko(ein, static_cast<off_t>(subanf), SEEK_SET) != 0)
        return melde_lesefehler(meldungen, kQuelle, 46);

    FILE* aus = a->aus_datei;
    auto schreibe = [aus](const void* p, size_t n) {
        return n == 0 || std::fwrite(p, 1, n, aus) == n;
    };
    if (addanf && !schreibe(addanf->data(), addanf->size()))
        return melde_schreibfehler(meldungen, kQuelle, 62);
    std::vector<char> puffer(kBlock);
    for (int64_t offen = laenge; offen > 0;) {
        size_t gewollt = offen < static_cast<int64_t>(kBlock) ? static_cast<size_t>(offen) : kBlock;
        size_t n = std::fread(puffer.data(), 1, gewollt, ein);
        if (n < gewollt) {
            if (std::ferror(ein)) return melde_lesefehler(meldungen, kQuelle, 56);
            // The file shrank while it was copied: the count would be a lie.
            return melde(meldungen, kQuelle, 58, " eingabedatei vorzeitig zu ende\n");
        }
        if (!schreibe(puffer.data(), n)) return melde_schreibfehler(meldungen, kQuelle, 62);
        offen -= static_cast<int64_t>(n);
    }
    if ((addend && !schreibe(addend->data(), addend->size())) || std::fflush(aus) != 0)
        return melde_schreibfehler(meldungen, kQuelle, 62);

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
