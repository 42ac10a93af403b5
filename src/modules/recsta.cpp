// recsta: extracts a field from every line and writes each run of equal consecutive fields
// once, with its length. katsta: counts the lines per four-byte category tag. Both stream
// their input: recsta keeps only the current run, katsta one entry per category.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/ausgabe.h"
#include "base/escapes.h"
#include "base/meldung.h"
#include "base/zeilen.h"
#include "modules/module.h"
#include "modules/recsta.h"
#include "modules/schluesselindex.h"

namespace zebo {

// clang-format off
constexpr Meldetext kRecstaTexte[] = {
    {134, " keine Ein-/Ausgabe Dateien\n"},
    {140, kLesefehler},
    {145, kSchreibfehler},
    {167, " keine Ein-/Ausgabe Dateien\n"},
    {378, "fehler in sortfeld\n{}\n"},
    {399, "fehler in sortfeld\n{}\n"},
    {407, "fehler in sortfeld\n{}\n"},
    {426, "fehler in sortfeld\n{}\n"},
    {455, kLesefehler},
    {470, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kRecstaMeldungen{"src\\recsta", kRecstaTexte};

namespace {


// Separators between the items of the control text: blank, comma, tab, carriage return and line
// feed.
bool trennt(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// Reads a decimal number of at most 9 digits' worth; false when there is none or it is too
// large to be a column or a length.
bool zahl(const char** p, int32_t* wert) {
    const char* q = *p;
    int64_t w = 0;
    while (*q >= '0' && *q <= '9') {
        w = w * 10 + (*q - '0');
        // Stops as soon as the value passes nine digits' worth, so the int64_t never overflows and
        // the result always fits an int32_t; leading zeros do not count against the limit.
        if (w > 999999999) return false;
        ++q;
    }
    if (q == *p) return false;
    *wert = static_cast<int32_t>(w);
    *p = q;
    return true;
}


}  // namespace

// Parses the items t=, s=, l=, anz=, i and z in any order, starting from the defaults Zaehlfeld{}
// and anz 1, and returns 0 at the end of the text. Items need no separator between them, so
// "s=3l=5" sets both. An error message quotes the rest of the text from the start of the failing
// item; an unknown item reuses the anz= message.
int init_sortfeld(const char* text, Zaehlfeld* feld, int32_t* anz, std::ostream* m) {
    *feld = Zaehlfeld{};
    *anz = 1;
    const char* p = text;
    for (;;) {
        while (trennt(*p)) ++p;
        if (*p == '\0') return 0;
        const char* teil = p;
        if (p[0] == 't' && p[1] == '=') {
            p += 2;
            if (*p == '\0') return melde(m, kRecstaMeldungen[378], teil);
            // The separator is a single byte, or a backslash followed by two hex digits ("t=\3B"
            // gives 0x3B), by t for tab, by s for blank, or by any other byte, which stands for
            // itself.
            if (*p != '\\') {
                feld->trenner = static_cast<unsigned char>(*p++);
                continue;
            }
            ++p;
            if (*p == '\0') return melde(m, kRecstaMeldungen[378], teil);
            if (hexwert(p[0]) >= 0 && hexwert(p[1]) >= 0) {
                feld->trenner = hexwert(p[0]) * 16 + hexwert(p[1]);
                p += 2;
            } else {
                feld->trenner = *p == 't' ? '\t' : *p == 's' ? ' ' : static_cast<unsigned char>(*p);
                ++p;
            }
        } else if (p[0] == 's' && p[1] == '=') {
            p += 2;
            int32_t s;
            // A column counts from 1; 0 would point before the line.
            if (!zahl(&p, &s) || s < 1) return melde(m, kRecstaMeldungen[399], teil);
            feld->spalte = s - 1;
        } else if (p[0] == 'l' && p[1] == '=') {
            p += 2;
            // l=0 is accepted and, as get_feld tests laenge > 0, means no length limit.
            if (!zahl(&p, &feld->laenge)) return melde(m, kRecstaMeldungen[407], teil);
        } else if (std::strncmp(p, "anz=", 4) == 0) {
            p += 4;
            // anz=0 makes recsta write the fields without their run lengths.
            if (!zahl(&p, anz)) return melde(m, kRecstaMeldungen[426], teil);
        } else if (*p == 'i') {
            feld->i = 1;
            ++p;
        } else if (*p == 'z') {
            feld->z = 1;
            ++p;
        } else {
            return melde(m, kRecstaMeldungen[426], teil);
        }
    }
}

// With a separator, spalte counts separators to skip: for "a;b;c", t=; and s=2, anfang becomes 2
// and ende 3, giving "b". With fewer columns than asked, anfang reaches the line's end and the
// field is empty. Without a separator, spalte is a byte offset and the field runs to the end of
// the line.
std::string_view get_feld(std::string_view zeile, const Zaehlfeld& feld) {
    size_t anfang, ende;
    if (feld.trenner != 0) {
        const char t = static_cast<char>(feld.trenner);
        anfang = 0;
        for (int32_t k = 0; k < feld.spalte && anfang < zeile.size(); ++k) {
            size_t s = zeile.find(t, anfang);
            anfang = s == std::string_view::npos ? zeile.size() : s + 1;
        }
        // find yields npos when no separator follows, which min clamps to the end of the line.
        ende = std::min(zeile.find(t, anfang), zeile.size());
    } else {
        anfang = std::min(static_cast<size_t>(feld.spalte), zeile.size());
        ende = zeile.size();
    }
    if (feld.laenge > 0) ende = std::min(ende, anfang + static_cast<size_t>(feld.laenge));
    return zeile.substr(anfang, ende - anfang);
}

int recsta(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kRecstaMeldungen[167]);
    Zaehlfeld feld;
    int32_t anz;
    if (init_sortfeld(a->steuerung, &feld, &anz, m) != 0) return 1;

    Ausgabe aus(a->aus_datei);
    uint64_t ein = 0, raus = 0, lauf = 0;
    std::string vorher;  // the field of the current run
    // Writes the current run: its length right-aligned in six places unless anz is 0, then its
    // field.
    auto schreibe_lauf = [&] {
        if (anz != 0) {
            char zahl_text[32];
            int n = std::snprintf(zahl_text, sizeof zahl_text, "%6" PRIu64 ": ", lauf);
            aus.schreibe(std::string_view(zahl_text, static_cast<size_t>(n)));
        }
        aus.schreibe(vorher);
        aus.schreibe('\n');
        ++raus;
    };

    Zeilenleser leser(a->ein_datei);
    std::string_view zeile;
    int r;
    while ((r = leser.lies(&zeile)) == 0) {
        std::string_view f = get_feld(zeile, feld);
        // The first line always starts a run, even when its field is empty and so equals the
        // initial vorher.
        if (ein++ > 0 && f == vorher) {
            ++lauf;
            continue;
        }
        if (lauf > 0) schreibe_lauf();
        // Copied, since vorher must outlive the view of the current line.
        vorher.assign(f);
        lauf = 1;
        // A write failure stops the reading; the final leere() call then reports it.
        if (aus.fehler()) break;
    }
    // A read error returns before the pending run is written.
    if (r < 0) return melde_lesefehler(m, kRecstaMeldungen[455]);
    // Empty input leaves lauf at 0, so nothing is written.
    if (lauf > 0) schreibe_lauf();
    if (!aus.leere()) return melde_schreibfehler(m, kRecstaMeldungen[470]);

    melde_zaehlung(m, ein, " recin  eingelesen\n", raus, " recout ausgegeben\n");
    return 0;
}

int katsta(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kRecstaMeldungen[134]);

    // A category of up to four bytes packed with its length: ordering the keys orders the
    // categories bytewise, a shorter one before every longer one it begins.
    struct Kategorie {
        uint64_t key;
        uint64_t anzahl;
        std::string probe;
    };
    std::vector<Kategorie> kat;
    Schluesselindex index;
    uint64_t ein = 0;
    // Keys use only 40 bits, so this start value never equals a real key.
    uint64_t letzter_key = ~uint64_t{0};  // title files repeat a tag line after line
    uint32_t letzte_nr = 0;

    Zeilenleser leser(a->ein_datei);
    std::string_view zeile;
    int r;
    while ((r = leser.lies(&zeile)) == 0) {
        ++ein;
        size_t n = std::min<size_t>(zeile.size(), 4);
        uint64_t key = 0;
        for (size_t k = 0; k < 4; ++k)
            key = key << 8 | (k < n ? static_cast<unsigned char>(zeile[k]) : 0u);
        // The length byte goes last: "AB" gives 0x4142000002 and "ABC" 0x4142430003, so a real
        // zero byte and padding stay distinct.
        key = key << 8 | n;
        if (key != letzter_key) {
            bool neu;
            // kat[letzte_nr] relies on new keys getting the next number in the order they are
            // pushed here.
            letzte_nr = index.nummer(key, &neu);
            letzter_key = key;
            // The sample is the first 70 bytes of the category's first line.
            if (neu) kat.push_back({key, 0, std::string(zeile.substr(0, 70))});
        }
        ++kat[letzte_nr].anzahl;
    }
    if (r < 0) return melde_lesefehler(m, kRecstaMeldungen[140]);

    // Sorting breaks the link between index numbers and positions, which is harmless because the
    // index is not used afterwards.
    std::sort(kat.begin(), kat.end(),
              [](const Kategorie& x, const Kategorie& y) { return x.key < y.key; });
    Ausgabe aus(a->aus_datei);
    for (const Kategorie& k : kat) {
        char zahl_text[32];
        int n = std::snprintf(zahl_text, sizeof zahl_text, "%9" PRIu64 ": ", k.anzahl);
        aus.schreibe(std::string_view(zahl_text, static_cast<size_t>(n)));
        aus.schreibe(k.probe);
        aus.schreibe('\n');
    }
    if (!aus.leere()) return melde_schreibfehler(m, kRecstaMeldungen[145]);

    melde_zaehlung(m, "recin_anz = ", ein, "\n", "kat_anz   = ", kat.size(), "\n");
    return 0;
}

}  // namespace zebo
