// Record framing of the sort: keys of lines and titles, and cutting a window of the input
// after its last whole record.
#include "modules/sort_satz.h"

#include <algorithm>

namespace zebo::sortierung {
namespace {

constexpr size_t kLangeZeile = size_t{1} << 16;

// How much of a long line the fields read: up to the end of each field's text, where that is
// known without reading on (plain text at a byte position or in a cell that goes on behind
// it); the whole line where a conversion reads as far as the text goes.
size_t gelesener_teil(const Sort& s, std::string_view z) {
    size_t reicht = 0;
    for (const Sortfeld& f : s.felder) {
        if (f.zahl || f.datum || f.roem || f.signatur || f.tab == '\n') return z.size();
        size_t anfang = static_cast<size_t>(f.spalte) - 1;
        if (f.tab >= 0) {
            anfang = 0;
            for (int32_t k = 1; k < f.spalte; ++k) {
                size_t t = z.find(static_cast<char>(f.tab), anfang);
                if (t == std::string_view::npos) return z.size();  // fewer cells: searched it all
                anfang = t + 1;
            }
        }
        reicht = std::max(reicht, anfang + static_cast<size_t>(f.len));
        if (reicht >= z.size()) return z.size();
    }
    return reicht;
}

// The whole records at the start of [p, e), at most `hoechstens` of them: their length in
// bytes (with the empty lines around titles), their number in *anzahl. A record that the
// window cuts is not whole unless the input ends there.
size_t schnitt_einzeln(const char* p, const char* e, bool ende, uint64_t hoechstens, bool titel,
                       uint64_t* anzahl) {
    const char* anfang = p;
    const char* fertig = p;
    *anzahl = 0;
    while (p < e && *anzahl < hoechstens) {
        const char* lf = finde_lf(p, e);
        if (!titel) {
            if (!lf && !ende) break;
            p = fertig = lf ? lf + 1 : e;
            ++*anzahl;
            continue;
        }
        // A title: empty lines before it, then lines up to an empty one or the end.
        const char* weiter;
        if (!lf && !ende) break;
        std::string_view z = zeile_bei(p, e, &weiter);
        if (z.empty()) {
            p = fertig = weiter;
            continue;
        }
        for (;;) {
            p = weiter;
            if (p >= e) {
                if (!ende) return static_cast<size_t>(fertig - anfang);
                break;
            }
            if (!finde_lf(p, e) && !ende) return static_cast<size_t>(fertig - anfang);
            z = zeile_bei(p, e, &weiter);
            if (z.empty()) {
                p = weiter;
                break;
            }
        }
        fertig = p;
        ++*anzahl;
    }
    return static_cast<size_t>(fertig - anfang);
}

}  // namespace

void zeilen_schluessel(const Sort& s, std::string_view z, std::string* zeile, unsigned char* key,
                       size_t breite) {
    if (z.size() > kLangeZeile) z = z.substr(0, gelesener_teil(s, z));
    zeile->reserve(z.size() + 2);
    zeile->assign(z);
    zeile->append("\n\n");
    std::memset(key, 0, breite);
    size_t pos = 0;
    for (const Sortfeld& f : s.felder) {
        s.bilde_teil(f, *zeile, key + pos);
        pos += static_cast<size_t>(f.len);
    }
}

void titel_schluessel(const Sort& s, const std::vector<std::string_view>& z, unsigned char* key,
                      size_t breite) {
    std::memset(key, ' ', breite);
    size_t pos = 0;
    for (const Sortfeld& f : s.felder) {
        const std::string_view* zeile = nullptr;
        if (f.kat.empty()) {
            zeile = &z[0];
        } else {
            for (const std::string_view& kz : z)
                if (kz.starts_with(f.kat)) {
                    zeile = &kz;
                    break;
                }
        }
        if (zeile) s.bilde_teil(f, *zeile, key + pos);
        pos += static_cast<size_t>(f.len);
    }
}

const char* titel_grenze(const char* mitte, const char* e) {
    const char* lf = finde_lf(mitte, e);
    if (!lf) return e;
    const char* p = lf + 1;
    bool nach_leerer = false;
    while (p < e) {
        const char* weiter;
        std::string_view z = zeile_bei(p, e, &weiter);
        if (z.empty())
            nach_leerer = true;
        else if (nach_leerer)
            return p;
        p = weiter;
    }
    return e;
}

// Quicker than record by record where every line of the window may be a record of its own:
// then only the end of the last whole record is looked for.

size_t schnitt(const char* p, size_t n, bool ende, uint64_t hoechstens, bool titel,
               uint64_t* anzahl) {
    if (n > 0 && static_cast<uint64_t>(std::count(p, p + n, '\n')) < hoechstens) {
        if (ende) {
            *anzahl = 1;
            return n;
        }
        if (!titel) {
            const void* lf = ::memrchr(p, '\n', n);
            *anzahl = lf ? 1 : 0;
            return lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) + 1 : 0;
        }
    }
    return schnitt_einzeln(p, p + n, ende, hoechstens, titel, anzahl);
}

}  // namespace zebo::sortierung
