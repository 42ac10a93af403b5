// recsort and titsort: sort the lines or the title records of a file by composite keys. Each
// record's key is built once into a fixed width; the sort sees only (key, offset) entries, and
// the records are written from the window of the input that holds them, in key order. An input
// larger than the memory budget is sorted window by window into runs of a temporary file, which
// are then merged. The sort is stable: equal keys keep the input order, in both directions.
#include "modules/sort.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <system_error>
#include <thread>

#include "base/ausgabe.h"
#include "base/escapes.h"
#include "base/fortschritt.h"
#include "base/kalender.h"
#include "base/meldung.h"
#include "base/speicher.h"
#include "base/temporaer.h"
#include "base/zeilen.h"
#include "modules/module.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src\\sort";
constexpr int32_t kMaxLen = 100000;           // one field's part of the key
constexpr int64_t kMaxSchluessel = 1000000;   // the whole key
constexpr size_t kTeilbar = size_t{4} << 20;  // smaller inputs are not worth a second thread
constexpr size_t kDirekt = size_t{1} << 20;   // the output's buffer

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }
bool ist_buchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char gross(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The number at the start of a text as atoi reads it (blanks, a sign, digits), its magnitude
// held to INT64_MAX.
int64_t zahl_am_anfang(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
    int64_t v = 0;
    for (; i < s.size() && ist_ziffer(s[i]); ++i) {
        int64_t d = s[i] - '0';
        v = v <= (INT64_MAX - d) / 10 ? v * 10 + d : INT64_MAX;
    }
    return minus ? -v : v;
}

// A keyword's decimal value, held to the 32-bit range.
int32_t dezimal(std::string_view s) {
    return static_cast<int32_t>(std::clamp<int64_t>(zahl_am_anfang(s), INT32_MIN, INT32_MAX));
}

// The numeric forms: at least eight digits at the start of the part, one 0x00 behind them when
// the part is wider; what does not fit is dropped.
void schreibe_ziffern(int64_t v, unsigned char* teil, int32_t len) {
    char puffer[32];
    int n = std::snprintf(puffer, sizeof puffer, "%08lld", static_cast<long long>(v));
    size_t k = std::min(static_cast<size_t>(n), static_cast<size_t>(len));
    std::memcpy(teil, puffer, k);
    if (k < static_cast<size_t>(len)) teil[k] = 0;
}

int64_t roem_wert(char c) {
    switch (gross(c)) {
        case 'I': return 1;
        case 'V': return 5;
        case 'X': return 10;
        case 'L': return 50;
        case 'C': return 100;
        case 'D': return 500;
        case 'M': return 1000;
        default: return 0;
    }
}

// Right to left: a numeral not below the last one added is added; a run of smaller ones to
// its left is valued the same way and subtracted. Each nested run holds only smaller numerals,
// so the nesting is at most seven deep.
int64_t roem_lauf(const char* a, size_t n) {
    int64_t summe = 0, letzter = 0;
    size_t i = n;
    while (i > 0) {
        int64_t v = roem_wert(a[i - 1]);
        if (v >= letzter) {
            summe += v;
            letzter = v;
            --i;
            continue;
        }
        size_t j = i;
        while (j > 0 && roem_wert(a[j - 1]) < letzter) --j;
        summe -= roem_lauf(a + j, i - j);
        i = j;
    }
    return summe;
}

// The keywords that switch one way of reading a field on.
struct Schalter {
    std::string_view lang, kurz;
    int32_t Sortfeld::* flag;
};
// clang-format off
constexpr Schalter kSchalter[] = {
    {"zahl",     "z",   &Sortfeld::zahl},
    {"roem",     "r",   &Sortfeld::roem},
    {"datum",    "d",   &Sortfeld::datum},
    {"signatur", "sig", &Sortfeld::signatur},
    {"ignore",   "i",   &Sortfeld::ignore},
};
// clang-format on

const Schalter* finde_schalter(std::string_view wort) {
    for (const Schalter& s : kSchalter)
        if (wort == s.lang || wort == s.kurz) return &s;
    return nullptr;
}

}  // namespace

int64_t Sort::roem(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && roem_wert(text[j]) > 0) ++j;
    return roem_lauf(text.data() + i, j - i);
}

void Sort::bilde_teil(const Sortfeld& f, std::string_view zeile, unsigned char* teil) const {
    std::string_view text;
    if (f.tab < 0) {
        size_t s = static_cast<size_t>(f.spalte) - 1;
        if (s < zeile.size()) text = zeile.substr(s);
    } else {
        const char* p = zeile.data();
        const char* ende = p + zeile.size();
        const char tab = static_cast<char>(f.tab);
        for (int32_t k = 1; k < f.spalte; ++k) {
            const void* q = std::memchr(p, tab, static_cast<size_t>(ende - p));
            if (!q) return;  // fewer cells: the part keeps its fill
            p = static_cast<const char*>(q) + 1;
        }
        const void* q = std::memchr(p, tab, static_cast<size_t>(ende - p));
        text =
            std::string_view(p, static_cast<size_t>((q ? static_cast<const char*>(q) : ende) - p));
    }
    const size_t len = static_cast<size_t>(f.len);
    if (f.zahl) {
        if (f.len >= 8) schreibe_ziffern(zahl_am_anfang(text), teil, f.len);
    } else if (f.datum) {
        int64_t tag = 0;
        Kalender().kal2int(text, &tag, "", nullptr);  // an unreadable date counts as day 0
        schreibe_ziffern(tag, teil, f.len);
    } else if (f.roem) {
        size_t i = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && roem_wert(text[j]) > 0 && roem_wert(text[j]) <= 10) ++j;
        schreibe_ziffern(roem(text.substr(i, j - i)), teil, f.len);
    } else if (f.signatur) {
        size_t pos = 0;
        for (size_t i = 0; i < text.size() && pos < len;) {
            char c = text[i];
            if (ist_buchstabe(c) || c == ' ') {
                teil[pos++] = static_cast<unsigned char>(c);
                ++i;
            } else if (ist_ziffer(c)) {
                if (len - pos < 9) break;
                size_t j = i;
                while (j < text.size() && text[j] == '0') ++j;  // leading zeros carry no value
                size_t k = j;
                while (k < text.size() && ist_ziffer(text[k])) ++k;
                size_t stellen = k - j;
                if (stellen <= 8) {
                    std::memset(teil + pos, '0', 8 - stellen);
                    std::memcpy(teil + pos + 8 - stellen, text.data() + j, stellen);
                } else {
                    std::memcpy(teil + pos, text.data() + j, 8);  // the first eight digits
                }
                pos += 8;
                i = k;
            } else {
                ++i;
            }
        }
        for (size_t i = 0; i < len; ++i)
            teil[i] = static_cast<unsigned char>(gross(static_cast<char>(teil[i])));
    } else {
        size_t n = std::min(len, text.size());
        if (n > 0) std::memcpy(teil, text.data(), n);
        std::memset(teil + n, ' ', len - n);
        if (f.ignore)
            for (size_t i = 0; i < n; ++i)
                teil[i] = static_cast<unsigned char>(gross(static_cast<char>(teil[i])));
    }
}

int Sort::init(const char* text) {
    felder.clear();
    sortrec_len = 0;
    Sortfeld feld;
    bool hat_feld = false;
    // A field takes over the separator of the field before it, so that the cells of one
    // table need it written once: "s=1,t=\\;;s=2,z" reads the second cell as a number.
    auto fertig = [&] {
        if (hat_feld) felder.push_back(feld);
        int32_t tab = feld.tab;
        feld = Sortfeld();
        feld.tab = tab;
        hat_feld = false;
    };
    const char* p = text;
    std::string wert;
    for (;;) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        if (p[0] == '/' && p[1] == '/') {
            while (*p && *p != '\n') ++p;
            continue;
        }
        if (*p == '\0') break;
        if (*p == ';') {
            fertig();
            ++p;
            continue;
        }
        if (*p < 'a' || *p > 'z') return melde(meldungen, kQuelle, 508, "fehler\n");
        const char* wort_anfang = p;
        while (*p >= 'a' && *p <= 'z') ++p;
        const std::string_view wort(wort_anfang, static_cast<size_t>(p - wort_anfang));
        bool hat_wert = false;
        wert.clear();
        if (*p == '=') {
            hat_wert = true;
            ++p;
            while (*p && *p != ' ' && *p != ';' && *p != ',' && *p != '\t' && *p != '\r' &&
                   *p != '\n') {
                if (*p == '\\') {
                    char bytes[4];
                    if (get_backslash(&p, bytes, meldungen) < 0) {
                        wert.push_back(*p++);  // the backslash itself stays
                    } else {
                        wert.push_back(bytes[0]);
                    }
                } else {
                    wert.push_back(*p++);
                }
            }
        }
        if (wort == "spalte" || wort == "s") {
            feld.spalte = dezimal(wert);
            if (feld.spalte < 1)
                return melde(meldungen, kQuelle, 511, " spalte muss mindestens 1 sein\n");
            hat_feld = true;
        } else if (wort == "len" || wort == "l") {
            feld.len = dezimal(wert);
            if (feld.len < 1 || feld.len > kMaxLen)
                return melde(meldungen, kQuelle, 512, " len muss zwischen 1 und 100000 liegen\n");
            hat_feld = true;
        } else if (wort == "tab" || wort == "t") {
            feld.tab = wert.empty() ? 0 : static_cast<unsigned char>(wert[0]);
            hat_feld = true;
        } else if (const Schalter* sch = finde_schalter(wort)) {
            feld.*(sch->flag) = 1;
            hat_feld = true;
        } else if (wort == "kat" || wort == "k") {
            feld.kat = wert;
            hat_feld = true;
        } else if (wort == "auf") {
            auf = hat_wert ? dezimal(wert) : 1;
        } else if (wort == "ab") {
            auf = hat_wert ? (dezimal(wert) == 0 ? 1 : 0) : 0;
        } else if (wort == "sk") {
            sortkontrolle_fn = hat_wert ? wert : "stdout";
        } else {
            return melde(meldungen, kQuelle, 503, "__fehler\n");
        }
    }
    fertig();
    int64_t summe = 0;
    for (const Sortfeld& f : felder) summe += f.len;
    if (summe > kMaxSchluessel)
        return melde(meldungen, kQuelle, 513, " schluessel laenger als 1000000 bytes\n");
    sortrec_len = static_cast<int32_t>(summe);
    return 0;
}

namespace {

// One line at p (end e): its text without the line feed and one CR before it, and where the
// next line begins.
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

inline std::string_view zeile_bei(const char* p, const char* e, const char** weiter) {
    const char* lf = finde_lf(p, e);
    const char* z = lf ? lf : e;
    *weiter = lf ? lf + 1 : e;
    size_t n = static_cast<size_t>(z - p);
    if (n > 0 && p[n - 1] == '\r') --n;
    return std::string_view(p, n);
}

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

// The key of a line (its text without the line end) into key[0, breite): the fill 0x00, then
// each field's part. A field sees the text followed by two line feeds.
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

// The key of a title from its lines: the fill is blank; a field with `kat` reads the first line
// beginning with it (and stays blank without one), a field without reads the first line.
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

template <int K, bool L>
struct Eintrag;
template <int K>
struct Eintrag<K, false> {
    uint64_t w[K];
    uint64_t off;
};
template <int K>
struct Eintrag<K, true> {
    uint64_t w[K];
    uint64_t off;
    uint64_t nr;  // row of the key's tail in the run's table
};

inline uint64_t lade_be(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}
inline void speichere_be(uint64_t v, unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

// The entries of one part of the input (one thread's share), with the key tails of long keys.
// A run is either sorted, or its keys are numbered (`gruppiert`): entry i has the key with
// number nummer[i], and vertreter[k] is the first entry with key number k.
template <int K, bool L>
struct Lauf {
    std::vector<Eintrag<K, L>> e;
    std::vector<unsigned char> rest;
    std::vector<uint32_t> nummer;
    std::vector<uint32_t> vertreter;
    bool gruppiert = false;
    bool speicher_fehlt = false;
};

template <int K, bool L>
class Sortierer {
public:
    using E = Eintrag<K, L>;

    Sortierer(const Sort& s, const char* basis, uint64_t groesse, bool titel)
        : s_(s),
          basis_(basis),
          titel_(titel),
          packe_(titel && groesse < (uint64_t{1} << (64 - kLaengenBits))),
          rest_len_(L ? static_cast<size_t>(s.sortrec_len) - 8 * K : 0),
          breite_(std::max<size_t>(static_cast<size_t>(s.sortrec_len), 8 * K)),
          fuellung_(rest_len_, titel ? ' ' : 0) {}

    // Builds the entries of the records in [p, e) and, with `sortieren`, orders them.
    void baue(const char* p, const char* e, Lauf<K, L>* lauf, bool sortieren) {
        try {
            std::vector<unsigned char> key(breite_);
            if (titel_) {
                std::vector<std::string_view> zeilen;
                jeder_titel(basis_, p, e, &zeilen,
                            [&](uint64_t off, const std::vector<std::string_view>& z,
                                uint64_t roh) {
                                titel_schluessel(s_, z, key.data(), breite_);
                                neu(ref(off, roh), key.data(), lauf);
                            });
            } else {
                size_t zeilen = static_cast<size_t>(std::count(p, e, '\n'));
                if (p < e && e[-1] != '\n') ++zeilen;
                lauf->e.reserve(zeilen);
                std::string zeile;
                while (p < e) {
                    const char* weiter;
                    std::string_view z = zeile_bei(p, e, &weiter);
                    zeilen_schluessel(s_, z, &zeile, key.data(), breite_);
                    neu(static_cast<uint64_t>(p - basis_), key.data(), lauf);
                    p = weiter;
                }
            }
            if (sortieren) ordne(lauf);
        } catch (const std::bad_alloc&) {
            lauf->speicher_fehlt = true;
        }
    }

    // Orders a run: numbers its keys when few are distinct, else sorts it.
    void ordne(Lauf<K, L>* lauf) const {
        lauf->gruppiert = nummeriere(lauf);
        if (!lauf->gruppiert) sortiere_lauf(lauf);
    }

    void sortiere_lauf(Lauf<K, L>* lauf) const {
        const unsigned char* t = lauf->rest.data();
        std::sort(lauf->e.begin(), lauf->e.end(),
                  [&](const E& a, const E& b) { return kleiner(a, t, b, t); });
    }

    // Keys often repeat (categories, years, words of a text). Then each distinct key gets a
    // number through a hash table, and the records are later placed by one counting pass over
    // the ranks of the few distinct keys: stable, and linear in the number of records. Gives
    // up (false) as soon as more than a quarter of the keys are distinct.
    bool nummeriere(Lauf<K, L>* lauf) const {
        {
            const std::vector<E>& e = lauf->e;
            const unsigned char* t = lauf->rest.data();
            const size_t n = e.size();
            if (n < 4096 || n >= UINT32_MAX) return false;
            const size_t grenze = n / 4;
            constexpr uint32_t kLeer = UINT32_MAX;
            size_t maske = 4095;
            std::vector<uint32_t> tabelle(maske + 1, kLeer);  // slot -> key number
            std::vector<uint32_t>& vertreter = lauf->vertreter;
            std::vector<uint32_t>& nummer = lauf->nummer;
            nummer.resize(n);
            for (size_t i = 0; i < n; ++i) {
                size_t slot = streu(e[i], t) & maske;
                while (tabelle[slot] != kLeer && !gleich(e[vertreter[tabelle[slot]]], t, e[i], t))
                    slot = (slot + 1) & maske;
                uint32_t nr = tabelle[slot];
                if (nr == kLeer) {
                    if (vertreter.size() >= grenze) {
                        std::vector<uint32_t>().swap(nummer);
                        std::vector<uint32_t>().swap(vertreter);
                        return false;
                    }
                    nr = static_cast<uint32_t>(vertreter.size());
                    tabelle[slot] = nr;
                    vertreter.push_back(static_cast<uint32_t>(i));
                    if (vertreter.size() * 2 > maske) {  // keep the table at most half full
                        maske = maske * 2 + 1;
                        tabelle.assign(maske + 1, kLeer);
                        for (uint32_t v = 0; v < vertreter.size(); ++v) {
                            size_t frei = streu(e[vertreter[v]], t) & maske;
                            while (tabelle[frei] != kLeer) frei = (frei + 1) & maske;
                            tabelle[frei] = v;
                        }
                    }
                }
                nummer[i] = nr;
            }
            return true;
        }
    }

    uint64_t streu(const E& x, const unsigned char* t) const {
        uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (int k = 0; k < K; ++k) h = (h ^ x.w[k]) * 0xBF58476D1CE4E5B9ULL;
        if constexpr (L) {
            if (x.nr != kNurFuellung) {
                const unsigned char* r = rest(x, t);
                for (size_t i = 0; i < rest_len_; ++i) h = (h ^ r[i]) * 0x100000001B3ULL;
            }
        }
        return h ^ (h >> 31);
    }
    bool gleich(const E& a, const unsigned char* ta, const E& b, const unsigned char* tb) const {
        for (int k = 0; k < K; ++k)
            if (a.w[k] != b.w[k]) return false;
        if constexpr (L) {
            if (a.nr != kNurFuellung || b.nr != kNurFuellung)
                return std::memcmp(rest(a, ta), rest(b, tb), rest_len_) == 0;
        }
        return true;
    }

    // Where the record of an entry's offset value starts, and its writing.
    const char* anfang(uint64_t off) const { return basis_ + (packe_ ? off >> kLaengenBits : off); }
    void schreibe(Ausgabe* aus, const char* ende, uint64_t off) const {
        if (packe_) {
            size_t roh = static_cast<size_t>(off & ((uint64_t{1} << kLaengenBits) - 1));
            off >>= kLaengenBits;
            if (roh > 0) {  // the title as it stands, and its closing empty line
                schreibe_mit_lf(aus, std::string_view(basis_ + off, roh));
                return;
            }
        }
        schreibe_satz(aus, basis_, ende, off, titel_);
    }

    bool kleiner(const E& a, const unsigned char* ta, const E& b, const unsigned char* tb) const {
        int c = 0;
        for (int k = 0; k < K; ++k) {
            if (a.w[k] != b.w[k]) {
                c = a.w[k] < b.w[k] ? -1 : 1;
                break;
            }
        }
        if constexpr (L) {
            if (c == 0 && (a.nr != kNurFuellung || b.nr != kNurFuellung))
                c = std::memcmp(rest(a, ta), rest(b, tb), rest_len_);
        }
        if (c != 0) return s_.auf == 1 ? c < 0 : c > 0;
        return a.off < b.off;
    }

    // The key of an entry as bytes (sortrec_len of them).
    void schluessel(const E& x, const Lauf<K, L>& lauf, unsigned char* out) const {
        unsigned char w[8 * K];
        for (int k = 0; k < K; ++k) speichere_be(x.w[k], w + 8 * k);
        size_t n = std::min<size_t>(8 * K, static_cast<size_t>(s_.sortrec_len));
        std::memcpy(out, w, n);
        if constexpr (L) std::memcpy(out + n, rest(x, lauf.rest.data()), rest_len_);
    }

private:
    // Long keys are mostly short texts padded with the fill: such a tail is not stored, and
    // two of them compare equal without looking.
    static constexpr uint64_t kNurFuellung = UINT64_MAX;

    const unsigned char* rest(const E& x, const unsigned char* tabelle) const {
        return x.nr == kNurFuellung ? fuellung_.data() : tabelle + x.nr * rest_len_;
    }

    // Titles carry their length (when it can be copied as it is) in the low bits of the
    // offset; the order of these values is still the order of the offsets.
    static constexpr int kLaengenBits = 24;
    uint64_t ref(uint64_t off, uint64_t roh) const {
        if (!packe_) return off;
        return off << kLaengenBits | (roh < (uint64_t{1} << kLaengenBits) ? roh : 0);
    }

    void neu(uint64_t off, const unsigned char* key, Lauf<K, L>* lauf) {
        E x;
        for (int k = 0; k < K; ++k) x.w[k] = lade_be(key + 8 * k);
        x.off = off;
        if constexpr (L) {
            const unsigned char* r = key + 8 * K;
            if (std::memcmp(r, fuellung_.data(), rest_len_) == 0) {
                x.nr = kNurFuellung;
            } else {
                x.nr = lauf->rest.size() / rest_len_;
                lauf->rest.insert(lauf->rest.end(), r, r + rest_len_);
            }
        }
        lauf->e.push_back(x);
    }

    const Sort& s_;
    const char* basis_;
    bool titel_;
    bool packe_;
    size_t rest_len_;
    size_t breite_;
    std::vector<unsigned char> fuellung_;
};

// A key for the control file: its bytes up to the first 0x00, padded with blanks to the key
// width, on the left (rechts = true) or on the right.
void schreibe_kontrolle(Ausgabe* aus, const unsigned char* key, size_t len, bool rechts) {
    const void* null = std::memchr(key, 0, len);
    size_t n = null ? static_cast<size_t>(static_cast<const unsigned char*>(null) - key) : len;
    if (rechts)
        for (size_t i = n; i < len; ++i) aus->schreibe(' ');
    aus->schreibe(std::string_view(reinterpret_cast<const char*>(key), n));
    if (!rechts)
        for (size_t i = n; i < len; ++i) aus->schreibe(' ');
    aus->schreibe('\n');
}

inline void vorausladen(const char* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
}

// Writes numbered runs: the distinct keys of all runs are ranked together, then one counting
// pass over the runs in input order puts every record's offset in its place.
template <int K, bool L>
void platziere(const Sortierer<K, L>& sortierer, Lauf<K, L>* lauf, int laeufe, const char* ende,
               Ausgabe* aus) {
    struct Ref {
        uint32_t lauf;
        uint32_t v;
    };
    std::vector<Ref> alle;
    for (int k = 0; k < laeufe; ++k)
        for (uint32_t v = 0; v < lauf[k].vertreter.size(); ++v)
            alle.push_back({static_cast<uint32_t>(k), v});
    auto eintrag = [&](const Ref& x) -> const Eintrag<K, L>& {
        return lauf[x.lauf].e[lauf[x.lauf].vertreter[x.v]];
    };
    auto tabelle = [&](const Ref& x) { return lauf[x.lauf].rest.data(); };
    std::sort(alle.begin(), alle.end(), [&](const Ref& a, const Ref& b) {
        return sortierer.kleiner(eintrag(a), tabelle(a), eintrag(b), tabelle(b));
    });
    // Equal keys of different runs share a rank; vertreter[v] becomes the rank of key v.
    std::vector<uint32_t> rang(alle.size());
    uint32_t g = 0;
    for (size_t i = 0; i < alle.size(); ++i) {
        if (i > 0 && !sortierer.gleich(eintrag(alle[i - 1]), tabelle(alle[i - 1]), eintrag(alle[i]),
                                       tabelle(alle[i])))
            ++g;
        rang[i] = g;
    }
    for (size_t i = 0; i < alle.size(); ++i) lauf[alle[i].lauf].vertreter[alle[i].v] = rang[i];
    std::vector<uint64_t> anfang(static_cast<size_t>(g) + 2, 0);
    size_t n = 0;
    for (int k = 0; k < laeufe; ++k) {
        n += lauf[k].e.size();
        for (uint32_t nr : lauf[k].nummer) ++anfang[lauf[k].vertreter[nr] + 1];
    }
    for (size_t i = 1; i < anfang.size(); ++i) anfang[i] += anfang[i - 1];
    std::vector<uint64_t> folge(n);
    for (int k = 0; k < laeufe; ++k) {
        const Lauf<K, L>& l = lauf[k];
        for (size_t i = 0; i < l.e.size(); ++i)
            folge[anfang[l.vertreter[l.nummer[i]]]++] = l.e[i].off;
        lauf[k] = Lauf<K, L>();  // the entries are no longer needed
    }
    for (size_t i = 0; i < n; ++i) {
        if (i + 32 < n) vorausladen(sortierer.anfang(folge[i + 32]));
        sortierer.schreibe(aus, ende, folge[i]);
        melde_fortschritt(aus->geschrieben());  // the output is the input, rearranged
    }
}

struct Ergebnis {
    uint64_t anzahl = 0;
    int status = 0;  // 3: too little memory for the keys
};

// Builds, sorts and writes the records of [basis, basis + groesse); the part is split at a
// record boundary for a second thread when it is large and no key file asks for the input
// order of the keys. With `kontrolle` the keys go there as well: in input order for lines,
// in sorted order for titles.
template <int K, bool L>
Ergebnis sortiere(const Sort& s, const char* basis, size_t groesse, Ausgabe* aus,
                  Ausgabe* kontrolle, bool titel) {
    Ergebnis r;
    Sortierer<K, L> sortierer(s, basis, groesse, titel);
    const char* ende = basis + groesse;
    const bool kontrolle_vorher = kontrolle && !titel;
    const char* grenze = ende;
    if (!kontrolle_vorher && groesse >= kTeilbar && std::thread::hardware_concurrency() > 1) {
        const char* mitte = basis + groesse / 2;
        if (titel) {
            grenze = titel_grenze(mitte, ende);
        } else {
            const void* lf = std::memchr(mitte, '\n', static_cast<size_t>(ende - mitte));
            if (lf) grenze = static_cast<const char*>(lf) + 1;
        }
    }
    Lauf<K, L> lauf[2];
    bool zwei = grenze < ende;
    if (zwei) {
        bool getrennt = false;
        try {
            std::thread t([&] { sortierer.baue(grenze, ende, &lauf[1], true); });
            sortierer.baue(basis, grenze, &lauf[0], true);
            t.join();
            getrennt = true;
        } catch (const std::system_error&) {
        }
        if (!getrennt) {  // no thread to be had: one after the other
            lauf[0] = Lauf<K, L>();
            lauf[1] = Lauf<K, L>();
            sortierer.baue(basis, grenze, &lauf[0], true);
            sortierer.baue(grenze, ende, &lauf[1], true);
        }
    } else {
        sortierer.baue(basis, ende, &lauf[0], !kontrolle_vorher);
    }
    if (lauf[0].speicher_fehlt || lauf[1].speicher_fehlt) {
        r.status = 3;  // nothing written yet
        return r;
    }

    std::vector<unsigned char> key(static_cast<size_t>(s.sortrec_len) + 1);
    Ausgabe* kontroll_aus = kontrolle;
    if (kontrolle_vorher) {
        for (const auto& x : lauf[0].e) {
            sortierer.schluessel(x, lauf[0], key.data());
            schreibe_kontrolle(kontroll_aus, key.data(), static_cast<size_t>(s.sortrec_len),
                               false);
        }
        sortierer.ordne(&lauf[0]);
    }
    r.anzahl = lauf[0].e.size() + lauf[1].e.size();

    const int laeufe = zwei ? 2 : 1;
    bool platzieren = !(kontroll_aus && titel);
    for (int k = 0; k < laeufe; ++k) platzieren = platzieren && lauf[k].gruppiert;
    if (platzieren) {
        platziere(sortierer, lauf, laeufe, ende, aus);
    } else {
        for (int k = 0; k < laeufe; ++k)
            if (lauf[k].gruppiert) sortierer.sortiere_lauf(&lauf[k]);
        // Merge the two sorted runs while writing.
        size_t i = 0, j = 0;
        const size_t n0 = lauf[0].e.size(), n1 = lauf[1].e.size();
        const unsigned char* t0 = lauf[0].rest.data();
        const unsigned char* t1 = lauf[1].rest.data();
        while (i < n0 || j < n1) {
            bool erster =
                j == n1 || (i < n0 && !sortierer.kleiner(lauf[1].e[j], t1, lauf[0].e[i], t0));
            size_t& k = erster ? i : j;
            const auto& lk = lauf[erster ? 0 : 1];
            // The output visits the input in key order, that is at random: ask for a record
            // a few steps ahead.
            if (k + 16 < lk.e.size()) vorausladen(sortierer.anfang(lk.e[k + 16].off));
            const auto& x = lk.e[k++];
            sortierer.schreibe(aus, ende, x.off);
            melde_fortschritt(aus->geschrieben());
            if (kontroll_aus && titel) {
                sortierer.schluessel(x, lk, key.data());
                schreibe_kontrolle(kontroll_aus, key.data(),
                                   static_cast<size_t>(s.sortrec_len), true);
            }
        }
    }
    return r;
}

Ergebnis sortiere_alle(const Sort& s, const char* basis, size_t groesse, Ausgabe* aus,
                       Ausgabe* kontrolle, bool titel) {
    const int32_t b = s.sortrec_len;
    if (b <= 8) return sortiere<1, false>(s, basis, groesse, aus, kontrolle, titel);
    if (b <= 16) return sortiere<2, false>(s, basis, groesse, aus, kontrolle, titel);
    if (b <= 24) return sortiere<3, false>(s, basis, groesse, aus, kontrolle, titel);
    if (b <= 32) return sortiere<4, false>(s, basis, groesse, aus, kontrolle, titel);
    return sortiere<4, true>(s, basis, groesse, aus, kontrolle, titel);
}

// What one record costs in memory beside its text while a part is sorted: its entry, the key
// tail of long keys, and the numbers and places of the counting pass.
size_t bedarf_je_satz(const Sort& s) {
    size_t len = static_cast<size_t>(s.sortrec_len);
    size_t k = std::min<size_t>((len + 7) / 8, 4);
    size_t eintrag = 8 * std::max<size_t>(k, 1) + 8 + (len > 32 ? 8 : 0);
    return eintrag + 16 + (len > 32 ? len - 32 : 0);
}

// Memory for a window that may grow to the size of one huge record: taken straight from the
// kernel with huge pages asked for (faulting pages in one by one costs more than the reading),
// and grown by remapping, so that growing copies nothing and never holds two blocks at once.
class Speicherblock {
public:
    Speicherblock() = default;
    Speicherblock(const Speicherblock&) = delete;
    Speicherblock& operator=(const Speicherblock&) = delete;
    ~Speicherblock() { gib_frei(); }

    // Room for n bytes; the bytes held stay. A smaller n gives the memory behind it back.
    // Throws std::bad_alloc.
    void setze(size_t n) {
        if (n == kap_ || n == 0) return;
        void* m = p_ ? ::mremap(p_, kap_, n, MREMAP_MAYMOVE)
                     : ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                              -1, 0);
        if (m == MAP_FAILED) {
            if (n < kap_) return;  // the larger block stays
            throw std::bad_alloc();
        }
        ::madvise(m, n, MADV_HUGEPAGE);
        p_ = static_cast<char*>(m);
        kap_ = n;
    }
    void gib_frei() {
        if (p_) ::munmap(p_, kap_);
        p_ = nullptr;
        kap_ = 0;
    }
    char* daten() const { return p_; }
    size_t groesse() const { return kap_; }

private:
    char* p_ = nullptr;
    size_t kap_ = 0;
};

// The input, read forward in windows; nothing is mapped or read twice, so a pipe serves as
// well as a file, and a file that shrinks meanwhile is noticed instead of faulting.
class Fenster {
public:
    explicit Fenster(FILE* f) : f_(f) {
        struct stat st;
        int fd = ::fileno(f);
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            off_t pos = ::lseek(fd, 0, SEEK_CUR);
            if (pos >= 0 && st.st_size >= pos) {
                erwartet_ = static_cast<uint64_t>(st.st_size - pos);
                groesse_ = st.st_size;
            }
        }
    }
    // Reads until the window holds `bis` bytes or the input ends; false on a read error.
    bool fuelle(size_t bis) {
        bool fehler = false;
        while (n_ < bis && !eof_) {
            // A file of known size gets its window at once; a pipe's grows with what came.
            size_t stueck = erwartet_ != UINT64_MAX
                                ? bis - n_
                                : std::min(bis - n_, std::max<size_t>(n_, size_t{1} << 20));
            if (n_ + stueck > buf_.groesse())
                buf_.setze(std::max(n_ + stueck, std::min(bis, buf_.groesse() * 2)));
            size_t k = lies_block(f_, buf_.daten() + n_, stueck, &eof_, &fehler);
            n_ += k;
            gelesen_ += k;
            if (fehler) return false;
        }
        return true;
    }
    // Drops the first n bytes (the records done); the rest moves to the front. The memory
    // beyond `behalte` bytes (or the rest, if longer) goes back: a huge record has passed.
    void verwerfe(size_t n, size_t behalte) {
        std::memmove(buf_.daten(), buf_.daten() + n, n_ - n);
        n_ -= n;
        if (buf_.groesse() > std::max(behalte, n_)) buf_.setze(std::max(behalte, n_));
    }
    // Returns the window's memory (for the merge, which reads no more input).
    void gib_frei() {
        buf_.gib_frei();
        n_ = 0;
    }
    const char* daten() const { return buf_.daten(); }
    size_t groesse() const { return n_; }
    bool ende() const { return eof_; }
    // The bytes still to come as the file's size promised at the start, or UINT64_MAX.
    uint64_t erwartet() const { return erwartet_; }
    // True when the input ended early because the file was cut meanwhile (some files of the
    // kernel promise more than they hold; they have not shrunk).
    bool gekuerzt() const {
        struct stat st;
        return eof_ && erwartet_ != UINT64_MAX && gelesen_ < erwartet_ &&
               ::fstat(::fileno(f_), &st) == 0 && st.st_size < groesse_;
    }

private:
    FILE* f_;
    Speicherblock buf_;
    size_t n_ = 0;
    uint64_t gelesen_ = 0;
    uint64_t erwartet_ = UINT64_MAX;
    off_t groesse_ = 0;  // the file's size at the start
    bool eof_ = false;
};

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

// The same, quicker where every line of the window may be a record of its own: then only the
// end of the last whole record is looked for. *anzahl is then at least 1, not the number.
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

// A sorted run in the temporary file: its records in output form, from `von` to `bis`.
struct Abschnitt {
    uint64_t von, bis;
};

// Reads one run back, a record at a time, and holds the key of the record in hand.
class Laufleser {
public:
    Laufleser(int fd, Abschnitt a, size_t block, size_t breite)
        : fd_(fd), pos_(a.von), bis_(a.bis), key_(breite) {
        buf_.setze(block);
    }

    // 1: the next record in satz() and its key in key(); 0: the run is done; -1: read error.
    int naechster(const Sort& s, bool titel) {
        size_t gesucht = 0;  // bytes of a long record already searched for its end
        for (;;) {
            const char* p = buf_.daten() + beg_;
            const char* e = buf_.daten() + end_;
            const char* von = p + (gesucht > 0 ? gesucht - 1 : 0);  // "\n\n" may straddle
            const char* ende = titel ? titel_ende(von, e) : finde_lf(von, e);
            if (ende && !titel) ++ende;
            if (!ende && pos_ == bis_ && p < e) ende = e;  // cannot happen with runs we wrote
            if (ende) {
                satz_ = std::string_view(p, static_cast<size_t>(ende - p));
                beg_ = static_cast<size_t>(ende - buf_.daten());
                bilde_schluessel(s, titel);
                return 1;
            }
            if (pos_ == bis_) return 0;
            gesucht = end_ - beg_;
            std::memmove(buf_.daten(), p, end_ - beg_);
            end_ -= beg_;
            beg_ = 0;
            if (end_ == buf_.groesse()) buf_.setze(end_ + end_ / 4);  // a record beyond the block
            size_t n = static_cast<size_t>(std::min<uint64_t>(buf_.groesse() - end_, bis_ - pos_));
            ssize_t r;
            do {
                r = ::pread(fd_, buf_.daten() + end_, n, static_cast<off_t>(pos_));
            } while (r < 0 && errno == EINTR);
            if (r <= 0) {
                if (r == 0) errno = EIO;
                return -1;
            }
            end_ += static_cast<size_t>(r);
            pos_ += static_cast<uint64_t>(r);
        }
    }
    std::string_view satz() const { return satz_; }
    const unsigned char* key() const { return key_.data(); }

private:
    // A title in output form ends with its empty line: the first "\n\n".
    static const char* titel_ende(const char* p, const char* e) {
        while (const char* lf = finde_lf(p, e)) {
            if (lf + 1 < e && lf[1] == '\n') return lf + 2;
            p = lf + 1;
        }
        return nullptr;
    }
    // The lines of a record in output form are split at each line feed exactly: the output
    // has dropped the carriage returns that reading drops.
    void bilde_schluessel(const Sort& s, bool titel) {
        std::string_view rumpf = satz_.substr(0, satz_.size() - (satz_.back() == '\n' ? 1 : 0));
        if (!titel) {
            zeilen_schluessel(s, rumpf, &zeile_, key_.data(), key_.size());
            return;
        }
        zeilen_.clear();
        while (!rumpf.empty()) {
            size_t lf = rumpf.find('\n');
            zeilen_.push_back(rumpf.substr(0, lf));
            rumpf.remove_prefix(lf == std::string_view::npos ? rumpf.size() : lf + 1);
        }
        titel_schluessel(s, zeilen_, key_.data(), key_.size());
    }

    int fd_;
    uint64_t pos_, bis_;
    Speicherblock buf_;
    size_t beg_ = 0, end_ = 0;
    std::string_view satz_;
    std::vector<unsigned char> key_;
    std::string zeile_;
    std::vector<std::string_view> zeilen_;
};

// Merges runs of the file `fd` into `aus`; on equal keys the earlier run comes first, so the
// merge is stable as the runs are in input order. With `kontrolle`, every record's key goes
// there too (titsort's key file, right-aligned). 0, or -1 after a read error.
int mische(const Sort& s, bool titel, int fd, const Abschnitt* teile, size_t n, size_t block,
           Ausgabe* aus, Ausgabe* kontrolle) {
    const size_t len = static_cast<size_t>(s.sortrec_len);
    std::vector<std::unique_ptr<Laufleser>> leser;
    std::vector<uint32_t> haufen;
    for (size_t i = 0; i < n; ++i) {
        leser.push_back(std::make_unique<Laufleser>(fd, teile[i], block, std::max<size_t>(len, 1)));
        int r = leser.back()->naechster(s, titel);
        if (r < 0) return -1;
        if (r > 0) haufen.push_back(static_cast<uint32_t>(i));
    }
    // The heap's top is the record that comes first.
    auto spaeter = [&](uint32_t a, uint32_t b) {
        int c = std::memcmp(leser[a]->key(), leser[b]->key(), len);
        if (c != 0) return s.auf == 1 ? c > 0 : c < 0;
        return a > b;
    };
    std::make_heap(haufen.begin(), haufen.end(), spaeter);
    while (!haufen.empty()) {
        std::pop_heap(haufen.begin(), haufen.end(), spaeter);
        Laufleser& l = *leser[haufen.back()];
        aus->schreibe(l.satz());
        if (kontrolle) schreibe_kontrolle(kontrolle, l.key(), len, true);
        int r = l.naechster(s, titel);
        if (r < 0) return -1;
        if (r == 0)
            haufen.pop_back();
        else
            std::push_heap(haufen.begin(), haufen.end(), spaeter);
    }
    return 0;
}

constexpr size_t kFaecher = 64;  // runs merged at once

// A temporary file for runs, written through one large buffer and read back by position.
struct Laufdatei {
    FILE* f = nullptr;
    std::unique_ptr<Ausgabe> aus;
    ~Laufdatei() {
        aus.reset();
        if (f) std::fclose(f);
    }
    bool oeffne() {
        int fd = anonyme_temp_datei();
        if (fd < 0) return false;
        f = ::fdopen(fd, "w+b");
        if (!f) {
            ::close(fd);
            return false;
        }
        aus = std::make_unique<Ausgabe>(f);
        return true;
    }
};

int melde_speicher(std::ostream* m) {
    return melde(m, kQuelle, 234, " zu wenig speicher fuer die schluessel\n");
}

// The messages of the temporary files; each returns 1.
int melde_temp(std::ostream* m, int nr, const char* was) {
    int e = errno;
    *m << kQuelle << nr << " " << was << " temporaere datei: " << std::strerror(e) << "\n";
    return 1;
}

// Sorts the whole input into `aus`. When the records and their entries fit in the memory
// budget, that is one sort in memory; else parts that fit are sorted into runs of a temporary
// file and merged, in several passes when there are more runs than kFaecher. 0, or 1 after a
// message.
int sortiere_eingabe(const Sort& s, Argumente* a, bool titel, int nr_lesen, Ausgabe* aus,
                     Ausgabe* kontrolle, uint64_t* anzahl) {
    std::ostream* m = a->meldungen;
    const uint64_t budget = speicher_budget();
    const uint64_t je_satz = bedarf_je_satz(s);
    // Half the budget for the text of a part, the rest for its entries.
    const size_t fenster = static_cast<size_t>(std::min<uint64_t>(budget / 2, SIZE_MAX / 4)) + 1;
    const uint64_t hoechstens = std::max<uint64_t>((budget - budget / 2) / je_satz, 1);
    Fenster ein(a->ein_datei);
    size_t ziel = fenster;
    if (ein.erwartet() < ziel) ziel = static_cast<size_t>(ein.erwartet()) + 1;  // to see the end
    Laufdatei laeufe;
    std::vector<Abschnitt> teile;
    size_t ohne_lf = 0;  // a line longer than the window: how far it has been searched
    for (;;) {
        if (!ein.fuelle(ziel)) return melde_lesefehler(m, kQuelle, nr_lesen);
        if (ein.gekuerzt())
            return melde(m, kQuelle, nr_lesen,
                         " lesefehler eingabe: die datei wurde beim lesen kuerzer\n");
        uint64_t n = 0;
        const char* p = ein.daten();
        if (ohne_lf > 0 && !ein.ende() &&
            !std::memchr(p + ohne_lf, '\n', ein.groesse() - ohne_lf)) {
            ohne_lf = ein.groesse();
            ziel = ein.groesse() + ein.groesse() / 4 + 1;
            continue;
        }
        ohne_lf = 0;
        size_t g = schnitt(p, ein.groesse(), ein.ende(), hoechstens, titel, &n);
        if (n == 0) {
            if (g > 0) {  // empty lines between titles
                ein.verwerfe(g, fenster);
                continue;
            }
            if (ein.ende()) break;
            // A record larger than the window: it grows by a quarter, so that the record
            // takes not much more than its own size.
            ziel = std::max(ziel, ein.groesse() + ein.groesse() / 4 + 1);
            if (!titel) ohne_lf = ein.groesse();
            continue;
        }
        bool alles = ein.ende() && g == ein.groesse();
        if (alles && teile.empty()) {  // everything fits: sorted in memory straight to the output
            Ergebnis r = sortiere_alle(s, p, g, aus, kontrolle, titel);
            *anzahl += r.anzahl;
            if (r.status == 3) return melde_speicher(m);
            return 0;
        }
        if (!laeufe.f && !laeufe.oeffne()) return melde_temp(m, 235, "nicht anlegbare");
        uint64_t von = laeufe.aus->geschrieben();
        Ergebnis r = sortiere_alle(s, p, g, laeufe.aus.get(), titel ? nullptr : kontrolle, titel);
        *anzahl += r.anzahl;
        if (r.status == 3) return melde_speicher(m);
        if (laeufe.aus->fehler()) return melde_temp(m, 236, "schreibfehler");
        teile.push_back({von, laeufe.aus->geschrieben()});
        ein.verwerfe(g, fenster);
        ziel = std::max(fenster, ein.groesse() + 1);
        if (alles) break;
    }
    ein.gib_frei();
    if (teile.empty()) return 0;
    if (!laeufe.aus->leere()) return melde_temp(m, 236, "schreibfehler");

    const size_t block = static_cast<size_t>(
        std::clamp<uint64_t>(budget / 2 / kFaecher, 4096, size_t{1} << 20));
    while (teile.size() > kFaecher) {  // a pass: each group of kFaecher runs becomes one
        Laufdatei neu;
        if (!neu.oeffne()) return melde_temp(m, 235, "nicht anlegbare");
        std::vector<Abschnitt> neue;
        for (size_t i = 0; i < teile.size(); i += kFaecher) {
            uint64_t von = neu.aus->geschrieben();
            if (mische(s, titel, ::fileno(laeufe.f), teile.data() + i,
                       std::min(kFaecher, teile.size() - i), block, neu.aus.get(), nullptr) != 0)
                return melde_temp(m, 237, "lesefehler");
            if (neu.aus->fehler()) return melde_temp(m, 236, "schreibfehler");
            neue.push_back({von, neu.aus->geschrieben()});
        }
        if (!neu.aus->leere()) return melde_temp(m, 236, "schreibfehler");
        std::swap(laeufe.f, neu.f);
        std::swap(laeufe.aus, neu.aus);
        teile.swap(neue);
    }
    if (mische(s, titel, ::fileno(laeufe.f), teile.data(), teile.size(), block, aus,
               titel ? kontrolle : nullptr) != 0)
        return melde_temp(m, 237, "lesefehler");
    return 0;
}

// The shared part of both modules once the keys are parsed: sort, write, report.
int laufe(const Sort& s, Argumente* a, bool titel, int nr_lesen) {
    std::ostream* m = a->meldungen;
    FILE* kontrolle = nullptr;
    if (!s.sortkontrolle_fn.empty()) {
        // Opening the key file truncates it: it must be neither the input nor the output.
        struct stat k, x;
        if (::stat(s.sortkontrolle_fn.c_str(), &k) == 0) {
            for (FILE* f : {a->ein_datei, a->aus_datei}) {
                if (::fstat(::fileno(f), &x) == 0 && x.st_dev == k.st_dev && x.st_ino == k.st_ino) {
                    *m << kQuelle << 231 << " sortkontrolle-datei " << s.sortkontrolle_fn
                       << " ist die ein- oder ausgabedatei\n";
                    return 1;
                }
            }
        }
        kontrolle = std::fopen(s.sortkontrolle_fn.c_str(), "wb");
        if (!kontrolle) {
            *m << kQuelle << 232 << " sortkontrolle-datei " << s.sortkontrolle_fn
               << " nicht anlegbar: " << std::strerror(errno) << "\n";
            return 1;
        }
    }
    uint64_t anzahl = 0;
    int status;
    bool aus_ok, kontrolle_ok = true;
    {
        Ausgabe aus(a->aus_datei);
        std::unique_ptr<Ausgabe> kontroll_aus;
        if (kontrolle) kontroll_aus = std::make_unique<Ausgabe>(kontrolle, size_t{1} << 16);
        status = sortiere_eingabe(s, a, titel, nr_lesen, &aus, kontroll_aus.get(), &anzahl);
        aus_ok = aus.leere();
        if (kontroll_aus) kontrolle_ok = kontroll_aus->leere();
    }
    if (kontrolle && std::fclose(kontrolle) != 0) kontrolle_ok = false;
    if (status != 0) return status;
    if (!aus_ok) return melde_schreibfehler(m, kQuelle, nr_lesen + 1);
    if (!kontrolle_ok) {
        *m << kQuelle << 233 << " schreibfehler sortkontrolle-datei " << s.sortkontrolle_fn << "\n";
        return 1;
    }
    if (titel)
        *m << "TITSORT hat " << anzahl << " Titel sortiert \n";
    else
        *m << "RECSORT hat " << anzahl << " Zeilen sortiert \n";
    return 0;
}

}  // namespace

int Sort::recsort(Argumente* a) {
    meldungen = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(meldungen, kQuelle, 193, "RECSORT ein/aus file fehlen \n");
    if (init(a->steuerung) != 0) return melde(meldungen, kQuelle, 178, " Fehler \n");
    if (felder.empty()) {
        Sortfeld standard;
        standard.len = 80;
        felder.push_back(standard);
        sortrec_len = 80;
    }
    return laufe(*this, a, false, 200);
}

int Sort::titsort(Argumente* a) {
    meldungen = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(meldungen, kQuelle, 282, " Titsort benötigt Ein- und Ausgabedatei !!! \n");
    if (init(a->steuerung) != 0) return melde(meldungen, kQuelle, 291, " Fehler \n");
    if (felder.empty()) return melde(meldungen, kQuelle, 294, " was soll sortieren? \n");
    return laufe(*this, a, true, 300);
}

int recsort(Argumente* a) { return Sort(a->meldungen).recsort(a); }
int titsort(Argumente* a) { return Sort(a->meldungen).titsort(a); }

}  // namespace zebo
