// charcon: converts a file byte-sequence by byte-sequence after a table of "alt=neu"
// statements. The input is raw bytes, read in one large block with a look-ahead as long as the
// longest search string, so that search strings may hold line ends and any byte.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "base/ausgabe.h"
#include "base/escapes.h"
#include "base/meldung.h"
#include "base/rohpuffer.h"
#include "base/zeilen.h"
#include "modules/charcon_tabelle.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kCharconTexte[] = {
    {190, " Charcon benoetigt mind. Eingabedatei        \n"},
    {208, "init fehler\n"},
    {214, kLesefehler},
    {230, kSchreibfehler},
    {391, " quotierung nicht paarig {}\n"},
    {397, "Backslash fehler\n"},
    {416, "Backslash fehler\n"},
    {430, " kein = nach dem suchstring \"{}\"\n"},
};
// clang-format on
extern constexpr Meldungstabelle kCharconMeldungen{"src\\charcon", kCharconTexte};

namespace {

constexpr size_t kPuffer = 1000000;
constexpr size_t kCharconStueck = size_t{1} << 15;

bool trenner(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Reads one string (a sequence of quoted and unquoted elements) up to "=", ";" or the end.
int get_konst_charcon(std::string* out, const char** cursor, std::ostream* msg) {
    const char* p = *cursor;
    out->clear();
    char bytes[4];
    for (;;) {
        while (trenner(*p)) ++p;
        char c = *p;
        if (c == '\0' || c == '=' || c == ';') break;
        if (c == '\'' || c == '"') {
            const char quote = c;
            ++p;
            for (;;) {
                if (*p == '\0') {
                    // The last character of the control text, as the message has always shown it.
                    char letztes = p > *cursor ? p[-1] : quote;
                    melde(msg, kCharconMeldungen[391], letztes);
                    return -1;
                }
                if (*p == quote) {
                    ++p;
                    break;
                }
                if (*p == '\\') {
                    int n = get_backslash(&p, bytes, msg);
                    if (n < 0) return -melde(msg, kCharconMeldungen[397]);
                    out->append(bytes, static_cast<size_t>(n));
                } else {
                    out->push_back(*p++);
                }
            }
        } else {
            while (*p && !trenner(*p) && *p != '=' && *p != ';' && *p != '\'' && *p != '"') {
                if (*p == '\\') {
                    int n = get_backslash(&p, bytes, msg);
                    if (n < 0) return -melde(msg, kCharconMeldungen[416]);
                    out->append(bytes, static_cast<size_t>(n));
                } else {
                    out->push_back(*p++);
                }
            }
        }
    }
    *cursor = p;
    return 0;
}

// Reads the next statement: 0 with both strings, 1 when only blanks and comments remain,
// above 1 when a string is faulty.
int get_anw(std::string* alt, std::string* neu, const char** cursor, std::ostream* msg) {
    const char* p = *cursor;
    for (;;) {
        while (trenner(*p)) ++p;
        if (*p != ';') break;
        const char* lf = std::strchr(p, '\n');
        p = lf ? lf + 1 : p + 1;  // a comment reaches to the next line feed
    }
    if (*p == '\0') {
        *cursor = p;
        return 1;
    }
    if (get_konst_charcon(alt, &p, msg) != 0) return 2;
    if (*p == '\0') {
        melde(msg, kCharconMeldungen[430], *alt);
        return 3;
    }
    ++p;  // the character that ended the old string, normally "="
    if (get_konst_charcon(neu, &p, msg) != 0) return 2;
    *cursor = p;
    return 0;
}

void put_anw(const std::string& key, const std::string& value, CharconTabelle* t) {
    Kstr_elt& e = t->eintrag[static_cast<unsigned char>(key[0])];
    if (e.art == 0 && key.size() == 1 && value.size() == 1) {
        e.art = 1;
        e.alt_byte = static_cast<unsigned char>(key[0]);
        e.neu_byte = static_cast<unsigned char>(value[0]);
        return;
    }
    if (e.art == 1) {  // a second statement with this first byte: the entry becomes a chain
        e.kette.push_back({std::string(1, static_cast<char>(e.alt_byte)),
                           std::string(1, static_cast<char>(e.neu_byte))});
    }
    e.art = 2;
    e.kette.push_back({key, value});
}

int init_charcon(const char* text, CharconTabelle* t, int invers, std::ostream* msg) {
    *t = CharconTabelle();
    std::string alt, neu;
    const char* p = text;
    for (;;) {
        int r = get_anw(&alt, &neu, &p, msg);
        if (r == 1) return 0;
        if (r != 0) return 1;
        if (invers) std::swap(alt, neu);
        // A statement with an empty search string could never be applied: it is left out.
        if (alt.empty()) continue;
        t->max_len = std::max(t->max_len, alt.size());
        put_anw(alt, neu, t);
    }
}

int charcon(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kCharconMeldungen[190]);
    CharconTabelle t;
    if (init_charcon(a->steuerung, &t, a->invers, m) != 0)
        return melde(m, kCharconMeldungen[208]);

    // The buffer always holds more than the look-ahead, however long a search string is.
    Rohpuffer puffer(std::max(kPuffer, 2 * t.max_len + 1));
    CharconLauf lauf(t, a->aus_datei);
    // A table of single bytes needs no look-ahead: it reads pieces that stay in the cache.
    const size_t stueck = lauf.nur_bytes() ? kCharconStueck : puffer.size();
    FILE* ein = a->ein_datei;
    bool eof = false, lesefehler = false;
    size_t end = lies_block(ein, puffer.data(), stueck, &eof, &lesefehler);
    if (lesefehler) return melde_lesefehler(m, kCharconMeldungen[214]);
    if (end == 0) {
        *m << "Eingabedatei ist leer!\n";
        return 1;
    }

    uint64_t eingabe = end;
    size_t pos = 0;
    while (lauf.nur_bytes()) {
        lauf.abbild(puffer.data(), end);
        if (lauf.fehler()) return melde_schreibfehler(m, kCharconMeldungen[230]);
        if (eof) {
            pos = end;
            break;
        }
        end = lies_block(ein, puffer.data(), stueck, &eof, &lesefehler);
        if (lesefehler) return melde_lesefehler(m, kCharconMeldungen[214]);
        eingabe += end;
    }
    for (;;) {
        if (pos == end && eof) break;
        if (!eof && end - pos < t.max_len) {
            std::memmove(puffer.data(), puffer.data() + pos, end - pos);
            end -= pos;
            pos = 0;
            size_t gewollt = puffer.size() - end;
            size_t n = lies_block(ein, puffer.data() + end, gewollt, &eof, &lesefehler);
            if (lesefehler) return melde_lesefehler(m, kCharconMeldungen[214]);
            end += n;
            eingabe += n;
            continue;
        }
        // Everything up to `grenze` can be converted without looking past the data.
        size_t grenze = eof ? end : end - t.max_len + 1;
        pos = lauf.konvertiere(puffer.data(), pos, grenze, end);
        if (lauf.fehler()) return melde_schreibfehler(m, kCharconMeldungen[230]);
    }
    if (!lauf.ende()) return melde_schreibfehler(m, kCharconMeldungen[230]);

    char zeile[160];
    std::snprintf(zeile, sizeof zeile,
                  "eingabe_anz %10llu\n"
                  "CHARCON hat %10llu Strings konvertiert\n"
                  "ausgabe_anz %10llu\n",
                  static_cast<unsigned long long>(eingabe),
                  static_cast<unsigned long long>(lauf.konvertiert()),
                  static_cast<unsigned long long>(lauf.ausgegeben()));
    melde_zaehlung(m, zeile);
    return 0;
}

}  // namespace zebo
