// The sort keys: reading the control text into fields, and building one field's part of a
// record's fixed-width key (text, numbers, dates, Roman numerals, shelf marks).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "base/escapes.h"
#include "base/kalender.h"
#include "base/meldung.h"
#include "base/zeichenklasse.h"
#include "modules/sort.h"

namespace zebo {

// clang-format off
constexpr Meldetext kSortSchluesselTexte[] = {
    {503, "__fehler\n"},
    {508, "fehler\n"},
    {511, " spalte muss mindestens 1 sein\n"},
    {512, " len muss zwischen 1 und 100000 liegen\n"},
    {513, " schluessel laenger als 1000000 bytes\n"},
};
// clang-format on
extern constexpr Meldungstabelle kSortSchluesselMeldungen{kSortQuelle, kSortSchluesselTexte};

namespace {

constexpr int32_t kMaxLen = 100000;           // one field's part of the key
constexpr int64_t kMaxSchluessel = 1000000;   // the whole key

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
        if (*p < 'a' || *p > 'z') return melde(meldungen, kSortSchluesselMeldungen[508]);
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
                return melde(meldungen, kSortSchluesselMeldungen[511]);
            hat_feld = true;
        } else if (wort == "len" || wort == "l") {
            feld.len = dezimal(wert);
            if (feld.len < 1 || feld.len > kMaxLen)
                return melde(meldungen, kSortSchluesselMeldungen[512]);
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
            return melde(meldungen, kSortSchluesselMeldungen[503]);
        }
    }
    fertig();
    int64_t summe = 0;
    for (const Sortfeld& f : felder) summe += f.len;
    if (summe > kMaxSchluessel)
        return melde(meldungen, kSortSchluesselMeldungen[513]);
    sortrec_len = static_cast<int32_t>(summe);
    return 0;
}

}  // namespace zebo
