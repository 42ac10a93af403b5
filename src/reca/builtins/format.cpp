// Formatted text: `printf` formats one value, `split` cuts a text into an SVECTOR, `scanf`
// matches a text against a pattern compiled at parse time, `next` reads ahead in the input.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/parser.h"
#include "reca/builtins/tabellen.h"
#include "reca/builtins/umwandlung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// The stack buffer of one conversion; a longer result is made on the heap.
constexpr size_t kPuffer = 512;

// The five characters C's printf accepts as flags; zerlege collects them in any order between the
// '%' and the width.
bool ist_flagge(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

// Reads the run of decimal digits at *i and leaves *i on the first non-digit, so "12x" from 0
// gives 12 with *i at 2; no digits give 0, a value above kPrintfMax gives -1.
int lies_zahl(std::string_view f, size_t* i) {
    int n = 0;
    while (*i < f.size() && f[*i] >= '0' && f[*i] <= '9') {
        // Past kPrintfMax the value stops growing, but the loop still consumes the remaining
        // digits so that *i ends after the whole number.
        if (n <= kPrintfMax) n = n * 10 + (f[*i] - '0');
        ++*i;
    }
    return n > kPrintfMax ? -1 : n;
}

// False for a format with more than one conversion or one this builtin does not pass on.
bool zerlege(std::string_view f, Umwandlung* u) {
    // Scans the whole format: "%%" pairs are skipped, a '%' starts a conversion. For "Wert: %-8.2f
    // kg" it sets anf 6, flaggen "-", breite 8, genau 2, art 'f' and ende 12.
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        if (i + 1 < f.size() && f[i + 1] == '%') {
            ++i;
            continue;
        }
        // A conversion was already found, so the format holds a second one.
        if (u->art) return false;
        // anf keeps the position of the '%' so that printf_ can copy the text before it literally.
        u->anf = i++;
        while (i < f.size() && ist_flagge(f[i])) {
            // A repeated flag is stored once: "%--5d" keeps flaggen "-", which also keeps the spec
            // that formatiere builds short.
            if (u->flaggen.find(f[i]) == std::string::npos) u->flaggen.push_back(f[i]);
            ++i;
        }
        // A width is read only when a digit follows the flags; '0' was taken as a flag, so it
        // never starts the width.
        if (i < f.size() && f[i] >= '0' && f[i] <= '9' && (u->breite = lies_zahl(f, &i)) < 0)
            return false;
        // A '.' without digits gives precision 0, as "%.f" does in C.
        if (i < f.size() && f[i] == '.') {
            ++i;
            if ((u->genau = lies_zahl(f, &i)) < 0) return false;
        }
        while (i < f.size() && std::strchr("hlqjztL", f[i])) ++i;
        // A '*', an unknown letter or a format that ends inside the conversion all fail here.
        if (i == f.size() || !std::strchr("diouxXcsfFeEgGaA", f[i])) return false;
        u->art = f[i];
        // ende points one past the conversion letter; the text from there on is copied literally.
        u->ende = i + 1;
    }
    // A format without any conversion also passes, with u->art left unset.
    return true;
}


// Pads the converted text to the width: blanks in front, behind with "-", zeros after the
// sign with "0" (numbers only).
void haenge_breit_an(const Umwandlung& u, std::string_view s, bool zahl, Text* t) {
    // A negative width counts as no width.
    const size_t breite = u.breite > 0 ? static_cast<size_t>(u.breite) : 0;
    // A text at least as wide as the width is copied whole; the width never cuts.
    if (s.size() >= breite) {
        t->append(s.data(), s.size());
    } else if (u.flaggen.find('-') != std::string::npos) {
        t->append(s.data(), s.size());
        t->append(breite - s.size(), ' ');
    } else if (zahl && u.flaggen.find('0') != std::string::npos) {
        // Zeros go between the sign and the digits: "-42" under "%05d" gives "-" + "00" + "42" =
        // "-0042".
        const size_t vz = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
        t->append(s.data(), vz);
        t->append(breite - s.size(), '0');
        t->append(s.data() + vz, s.size() - vz);
    } else {
        t->append(breite - s.size(), ' ');
        t->append(s.data(), s.size());
    }
}

// The common conversions without the formatter of the C library: "%s", "%d" and "%f", "%e",
// "%g" of finite numbers, with the flags "-" and "0". False when the conversion is not one
// of them; *passt then is untouched.
bool formatiere_schnell(const Umwandlung& u, const Wert& w, Text* t, bool* passt) {
    // Any flag besides '-' and '0' (such as '+', ' ' or '#') is left to the C formatter.
    if (u.flaggen.find_first_not_of("-0") != std::string::npos) return false;
    char buf[kPuffer];
    std::to_chars_result r;
    switch (u.art) {
        case 's': {
            // A non-text value and a '0' flag on "%s" are left to the slow path.
            if (w.typ != TEXT || u.flaggen.find('0') != std::string::npos) return false;
            std::string_view s = w.sicht();
            // Both paths then give the same text for a value that holds a NUL byte.
            s = s.substr(0, std::min(s.size(), std::strlen(w.txt().c_str())));  // as C stops
            // The precision cuts the text: "%.3s" of "abcdef" gives "abc".
            if (u.genau >= 0 && static_cast<size_t>(u.genau) < s.size())
                s = s.substr(0, static_cast<size_t>(u.genau));
            haenge_breit_an(u, s, false, t);
            *passt = true;
            return true;
        }
        case 'd':
        case 'i':
            // A precision on an integer conversion is left to the C formatter.
            if (u.genau >= 0) return false;
            *passt = w.typ == IZAHL;
            if (!*passt) return true;
            r = std::to_chars(buf, buf + sizeof buf, w.izahl);
            break;
        case 'f':
        case 'e':
        case 'g': {
            double x;
            if (!als_double(w, &x)) {
                *passt = false;
                return true;
            }
            // Infinities and NaN go to the C formatter, so they are spelled as C spells them.
            if (!std::isfinite(x)) return false;
            const std::chars_format art = u.art == 'f'   ? std::chars_format::fixed
                                          : u.art == 'e' ? std::chars_format::scientific
                                                         : std::chars_format::general;
            // The precision defaults to 6, as in C.
            r = std::to_chars(buf, buf + sizeof buf, x, art, u.genau < 0 ? 6 : u.genau);
            break;
        }
        default: return false;
    }
    // A result that does not fit kPuffer bytes makes to_chars fail; the C path then formats it on
    // the heap.
    if (r.ec != std::errc()) return false;
    // Numbers pass zahl = true so that a '0' flag pads after the sign.
    haenge_breit_an(u, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), true, t);
    *passt = true;
    return true;
}

// Appends what the C formatter makes of one value by the checked conversion spez, however
// long; its length, or -1.
template <typename T>
int c_format(Text* t, const char* spez, T x) {
    // snprintf returns the full length even when it cuts. A result of 600 characters does not fit
    // the 512-byte buffer, so t grows by 601 bytes for the text and the NUL snprintf writes. The
    // second call formats straight into that tail, and the resize drops the NUL.
    char buf[kPuffer];
    const int n = std::snprintf(buf, sizeof buf, spez, x);
    // A negative result is an encoding error; nothing is appended.
    if (n < 0) return n;
    if (static_cast<size_t>(n) < sizeof buf) {
        t->append(buf, static_cast<size_t>(n));
    } else {
        const size_t alt = t->size();
        // setze_groesse throws BudgetErschoepft when the size is beyond what the text can hold.
        setze_groesse(t, alt + static_cast<size_t>(n) + 1, '\0');
        std::snprintf(t->data() + alt, static_cast<size_t>(n) + 1, spez, x);
        t->resize(alt + static_cast<size_t>(n));
    }
    return n;
}

}  // namespace

// Copies literal format text and turns each "%%" into one '%': "100%% sicher" gives "100% sicher".
// A lone '%' is copied as it stands.
void haenge_literal_an(Text* t, std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        t->push_back(s[i]);
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') ++i;
    }
}

bool formatiere(const Umwandlung& u, const Wert& w, Text* t) {
    bool passt;
    // Once the fast path has decided, its passt is the answer; otherwise a C conversion spec is
    // built in spez.
    if (formatiere_schnell(u, w, t, &passt)) return passt;
    char spez[32];
    char* p = spez;
    *p++ = '%';
    for (char c : u.flaggen) *p++ = c;
    // Width and precision are written back as zerlege read them, after the flags.
    if (u.breite >= 0) p += std::snprintf(p, 8, "%d", u.breite);
    if (u.genau >= 0) p += std::snprintf(p, 8, ".%d", u.genau);
    int n;
    switch (u.art) {
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            // The integer conversions take only an IZAHL; a float is refused, not truncated.
            if (w.typ != IZAHL) return false;
            *p++ = 'l';
            *p++ = 'l';
            *p++ = u.art;
            *p = '\0';
            // "ll" is always added so that the spec matches the long long argument, whatever
            // modifier the format had.
            n = c_format(t, spez, static_cast<long long>(w.izahl));
            break;
        case 'c':
            if (w.typ != IZAHL) return false;
            *p++ = 'c';
            *p = '\0';
            // Only the low byte is printed: 321 & 0xFF = 65, the letter 'A'.
            n = c_format(t, spez, static_cast<int>(w.izahl & 0xFF));
            break;
        case 's': {
            std::string zahl;
            // A number becomes the text skalar_text makes of it, so "%s" also takes numbers.
            if (w.typ != TEXT && !skalar_text(w, &zahl)) return false;
            // Reached for a text only with a flag the fast path leaves out. Without width and
            // precision, the text is appended whole, bytes after a NUL included.
            if (w.typ == TEXT && u.breite < 0 && u.genau < 0) {
                t->append(w.sicht().data(), w.sicht().size());
                return true;
            }
            *p++ = 's';
            *p = '\0';
            n = c_format(t, spez, w.typ == TEXT ? w.txt().c_str() : zahl.c_str());
            break;
        }
        // zerlege admits only the letters of its list, so the letters that reach here are the
        // floating ones: F, E, G, a, A and the f, e, g the fast path declined.
        default: {  // the floating conversions
            double x;
            if (!als_double(w, &x)) return false;
            *p++ = u.art;
            *p = '\0';
            n = c_format(t, spez, x);
            break;
        }
    }
    // A negative n means snprintf failed.
    return n >= 0;
}

// printf: one value as text, by a format with at most one conversion, or plain.
static int printf_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // printf_ works with or without a left operand, but it needs a right one.
    if (!rechts) return melde(reca.meldungen, kRecaQuelle, 4780, " printf rechtoperant fehlt\n");
    Wert r;
    // The right operand is evaluated before the left, but a failure in it is reported only after
    // the left one has been checked.
    const bool r_fehler = reca.wert(rechts, &r) != 0;
    // Without a format, a text comes back as it is and a number as the text skalar_text makes of
    // it.
    if (!links) {
        if (r_fehler || (r.typ != IZAHL && r.typ != FZAHL && r.typ != RZAHL && r.typ != TEXT))
            return melde(reca.meldungen, kRecaQuelle, 4789, " printf rechtsargument fehler\n");
        if (r.typ == TEXT) {
            *e = std::move(r);
            return 0;
        }
        // The result becomes a text first, so that text_schreibbar can be filled in place.
        e->setze_text("");
        std::string s;
        skalar_text(r, &s);
        e->text_schreibbar().assign(s.data(), s.size());
        return 0;
    }
    Wert f;
    if (reca.wert(links, &f) || f.typ != TEXT)
        return melde(reca.meldungen, kRecaQuelle, 4794, " printf linksargument != text\n");
    if (r_fehler || (r.typ != IZAHL && r.typ != FZAHL && r.typ != RZAHL && r.typ != TEXT))
        return melde(reca.meldungen, kRecaQuelle, 4810, " kein gueltiger rechtsoperand\n");
    const std::string_view format = f.sicht();
    Umwandlung u;
    if (!zerlege(format, &u))
        return melde(reca.meldungen, kRecaQuelle, 4812,
                     " printf format ungueltig: genau eine umwandlung "
                     "(d i o u x X c s f F e E g G a A) ohne * erlaubt\n");
    // The output is built straight into e's text buffer.
    e->setze_text("");
    Text& t = e->text_schreibbar();
    // Without a conversion the whole format is copied literally, with "%%" made into '%'.
    if (!u.art) {
        haenge_literal_an(&t, format);
    } else {
        // The text before the '%', the formatted value, then the rest: "Summe: %5d EUR" with 42
        // gives "Summe:    42 EUR".
        haenge_literal_an(&t, format.substr(0, u.anf));
        if (!formatiere(u, r, &t))
            return melde(reca.meldungen, kRecaQuelle, 4814,
                         " printf format passt nicht zum wert\n");
        haenge_literal_an(&t, format.substr(u.ende));
    }
    return 0;
}

// split: the pieces of a text between the separator bytes, into an SVECTOR variable that
// keeps its elements' buffers from line to line.
static int split(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // The left operand must be a variable, which receives the pieces. The right one is either a
    // separator alone, which splits the current line, or a list of separator and text.
    if (!links || links->typ != VARIABLE || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 4818, " split arg fehler\n");
    const std::vector<Term>* liste = rechts->typ == TERMLIST ? rechts->termlist() : nullptr;
    if (liste && liste->size() != 2)
        return melde(reca.meldungen, kRecaQuelle, 4818, " split arg fehler\n");
    Wert trenner, text;
    // The separator is one byte: a BYTE, or the first byte of a text.
    auto trennbyte = [](const Wert& w, char* c) {
        if (w.typ == BYTE)
            *c = static_cast<char>(w.byte);
        else if (w.typ == TEXT)
            *c = w.txt().c_str()[0];  // an empty separator is the NUL byte
        else
            return false;
        return true;
    };
    char c;
    if (liste) {
        // const_cast: wert takes a non-const Term, and the list holds the Terms by value.
        if (reca.wert(const_cast<Term*>(&(*liste)[0]), &trenner) || !trennbyte(trenner, &c))
            return melde(reca.meldungen, kRecaQuelle, 4829, " split benoetigt rarg\n");
        if (reca.wert(const_cast<Term*>(&(*liste)[1]), &text) || text.typ != TEXT)
            return melde(reca.meldungen, kRecaQuelle, 4831, " split benoetigt rarg\n");
    } else {
        if (reca.wert(rechts, &trenner) || !trennbyte(trenner, &c))
            return melde(reca.meldungen, kRecaQuelle, 4840, " split benoetigt rarg\n");
        // Without a text the global line variable is split; if it holds no text, an empty text is
        // split, which gives one empty piece.
        const Var& zeile = reca.globale(SLOT_ZEILE);
        if (zeile.typ() == VTEXT)
            text = zeile.wert;
        else
            text.setze_text("");
    }
    Var* v = reca.variable(links);
    if (!v) return 1;
    // Any value other than an SVECTOR is replaced by an empty one, and its old content is dropped.
    if (v->typ() != VSVECTOR) {
        neuer_vektor(&v->wert, SVECTOR, 0);
    }
    // One pass over the bytes (fields are short: a loop beats a call per field); the
    // elements keep their buffers, the vector grows only when a line has more pieces.
    SVektor& teile = *v->svector();
    const std::string_view s = text.sicht();
    // n counts the pieces written so far and da is the vector's current size; elements left over
    // from an earlier, longer line are cut after the loop.
    size_t n = 0, da = teile.size();
    const char* anf = s.data();
    const char* const ende = s.data() + s.size();
    const char* p = anf;
    // The piece [anf, t) becomes element n; the elements keep their buffers.
#define ZEBO_STUECK(t)                                                \
    do {                                                              \
        if (n == da) setze_text_anzahl(&teile, da = n + 1);           \
        Text& stueck = teile[n++];                                   \
        stueck.clear();                                               \
        stueck.append(anf, static_cast<size_t>((t) - anf));           \
    } while (0)
#ifdef __SSE2__
    // Sixteen bytes at a time: a mask of the separators in the block.
    const __m128i trenn16 = _mm_set1_epi8(c);
    // Each 16-byte block is loaded unaligned and compared byte by byte; movemask sets one bit per
    // separator byte, bit k for p[k].
    for (; ende - p >= 16; p += 16) {
        unsigned maske = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), trenn16)));
        while (maske) {
            // The lowest set bit is the leftmost separator, so pieces come out in order: maske
            // 0b10010 gives offsets 1, then 4.
            const char* t = p + __builtin_ctz(maske);
            ZEBO_STUECK(t);
            anf = t + 1;
            // Clears the lowest set bit, which moves on to the next separator in the block.
            maske &= maske - 1;
        }
    }
#endif
    // Finishes the last bytes, fewer than 16, or every byte when SSE2 is not there.
    for (; p != ende; ++p) {
        if (*p == c) {
            ZEBO_STUECK(p);
            anf = p + 1;
        }
    }
    // The piece after the last separator is always added, so k separators give k + 1 pieces:
    // "a,,b" split on ',' gives "a", "" and "b".
    ZEBO_STUECK(ende);
#undef ZEBO_STUECK
    // The pieces count as steps of the run, which can stop it here.
    if (zaehle_schritte(reca, n)) return 1;
    // Shrinks the vector when this line had fewer pieces than the last one.
    if (da != n) setze_text_anzahl(&teile, n);
    e->setze_izahl(static_cast<int64_t>(n));
    return 0;
}

// scanf: matches the subject against the compiled pattern, storing each field as it is
// taken; BOOL 1 when every element matched.
int scanf_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // The right operand must be a pattern the parser has already compiled into Mus elements.
    if (!rechts || rechts->typ != MUSTER || !rechts->muster)
        return melde(reca.meldungen, kRecaQuelle, 4944, " scanf rarg fehlt\n");
    Wert subjekt;
    if (links) {
        if (reca.wert(links, &subjekt)) return melde(reca.meldungen, kRecaQuelle, 4952, "\n");
        if (subjekt.typ != TEXT)
            return melde(reca.meldungen, kRecaQuelle, 4956, " scanf larg != text\n");
    } else {
        // Without a left operand the current line is matched.
        const Var& zeile = reca.globale(SLOT_ZEILE);
        if (zeile.typ() == VTEXT)
            subjekt = zeile.wert;
        else
            subjekt.setze_text("");
    }
    std::string_view s = subjekt.sicht();
    // Matching stops at the first NUL byte of the subject.
    s = s.substr(0, std::min(s.size(), std::strlen(subjekt.txt().c_str())));
    const std::vector<Mus>& muster = *rechts->muster;
    // The result stays false on every early return; only a full match sets it true.
    e->setze_bool(false);

    // Stores a field's value; false after the message when its variable holds a vector.
    auto speichere = [&](const Mus& m, std::string_view wert_text, int* fehler) {
        // The field's target is a global slot when that index is in range, otherwise a local slot
        // of the current frame. A field with neither stores nothing, but it still matches.
        Var* v = nullptr;
        if (m.global >= 0 && static_cast<size_t>(m.global) < reca.anzahl_globale())
            v = &reca.globale(static_cast<size_t>(m.global));
        else if (m.lokal >= 0 && reca.rahmen().slots &&
                 static_cast<uint32_t>(m.lokal) < reca.rahmen().anzahl)
            v = &reca.rahmen().slots[m.lokal];
        if (!v) return true;
        if (v->ist_vektor()) {
            *fehler =
                melde(reca.meldungen, kRecaQuelle, 4987,
                      "fehler: vektor noch nicht frei " + std::string(reca.name_von(v)) + "\n");
            return false;
        }
        v->wert.setze_text(wert_text);
        return true;
    };
    // A set is looked up by the byte's unsigned value, so bytes above 127 index it without going
    // negative.
    auto im_satz = [](const Mus& m, char c) { return (*m.menge)[static_cast<uint8_t>(c)]; };
    // Gives the length of the run of set bytes starting at von; it is 0 when s[von] is not in the
    // set.
    auto lauf = [&](const Mus& m, size_t von) {
        size_t i = von;
        while (i < s.size() && im_satz(m, s[i])) ++i;
        return i - von;
    };

    size_t pos = 0;
    int fehler = 0;
    for (size_t k = 0; k < muster.size(); ++k) {
        const Mus& m = muster[k];
        // rest is the number of bytes not yet matched; the element kinds below check it before
        // they take bytes.
        const size_t rest = s.size() - pos;
        // A literal element must match exactly at pos.
        if (m.art == 0) {
            if (rest < m.text.size() || s.compare(pos, m.text.size(), m.text) != 0) return 0;
            pos += m.text.size();
            continue;
        }
        size_t n;
        // A set with a width needs at least that many set bytes, and it takes exactly that many,
        // even from a longer run.
        if (m.menge && m.breite >= 1) {
            const size_t w = static_cast<size_t>(m.breite);
            if (rest < w || lauf(m, pos) < w) return 0;
            n = w;
        } else if (m.menge) {
            n = lauf(m, pos);
            if (n == 0 && m.breite == -1) return 0;
        } else if (m.breite >= 1) {
            n = static_cast<size_t>(m.breite);
            if (rest < n) return 0;
        } else if (k + 1 == muster.size()) {
            n = rest;
        } else {
            // A search field: its value runs up to what the next element matches.
            const Mus& naechst = muster[k + 1];
            if (naechst.art == 0) {
                // The value ends at the first occurrence of the next literal, and both are
                // consumed. Field, ":", field on "ab:cd" stores "ab", moves pos to 3, and the last
                // field takes "cd".
                size_t f = s.find(naechst.text, pos);
                if (f == std::string_view::npos) return 0;
                if (!speichere(m, s.substr(pos, f - pos), &fehler)) return fehler;
                pos = f + naechst.text.size();
                ++k;
                continue;
            }
            if (naechst.menge) {
                // Bytes outside the next field's set belong to this field; the first set byte
                // starts the next field, whose run is capped at its width. Both fields are stored
                // here.
                size_t f = pos;
                while (f < s.size() && !im_satz(naechst, s[f])) ++f;
                // No byte of the next set follows, so the match fails.
                if (f == s.size()) return 0;
                size_t l = lauf(naechst, f);
                if (naechst.breite > 0 && l > static_cast<size_t>(naechst.breite))
                    l = static_cast<size_t>(naechst.breite);
                if (!speichere(m, s.substr(pos, f - pos), &fehler) ||
                    !speichere(naechst, s.substr(f, l), &fehler))
                    return fehler;
                pos = f + l;
                ++k;
                continue;
            }
            n = 0;  // followed by a field without a set: it takes nothing
        }
        if (!speichere(m, s.substr(pos, n), &fehler)) return fehler;
        pos += n;
    }
    e->setze_bool(true);
    return 0;
}

// next: reads ahead n lines of the input file; the last one becomes "&".
static int next(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // next takes no left operand; the right one, if there is one, gives the number of lines.
    if (links) return melde(reca.meldungen, kRecaQuelle, 5281, " operanden fehler bei next \n");
    e->setze_bool(false);
    int64_t n = 1;
    // Without a right operand exactly one line is read.
    if (!reca.fehlt(rechts)) {
        Wert r;
        if (reca.wert(rechts, &r)) return melde(reca.meldungen, kRecaQuelle, 5294, " fehler\n");
        if (r.typ != IZAHL) return melde(reca.meldungen, kRecaQuelle, 5295, " fehler\n");
        n = r.izahl;
    }
    if (!reca.lauf().eingabe())
        return melde(reca.meldungen, kRecaQuelle, 5290, " next braucht eine Eingabedatei\n");
    Var& zeile = reca.globale(SLOT_ZEILE);
    // A line text shared with another value is replaced by a fresh one, so that the write in place
    // below does not change that value.
    if (zeile.typ() != VTEXT || zeile.wert.obj->refs > 1) zeile.wert.setze_text("");
    Text& text = zeile.text_schreibbar();
    text.clear();
    Var& pos = reca.globale(SLOT_POS);
    // Every line is read into the same buffer, so only the last remains in "&". Before each read,
    // POS gets the input position of that line.
    for (int64_t i = 0; i < n; ++i) {
        // Each line counts as a step, which can stop the run.
        if (reca.schritt()) return 1;
        pos.wert.setze_izahl(reca.lauf().eingabe()->position());
        int r = reca.lauf().eingabe()->zeile(&text);
        if (r < 0) return melde_lesefehler(reca.meldungen, kRecaQuelle, 5298);
        // At the end of the input "&" is emptied and the result stays false, and ZNR does not
        // advance.
        if (r == 1) {
            text.clear();
            return 0;
        }
    }
    // A ZNR that holds no integer restarts at 0. It then advances by n with an overflow check; for
    // n <= 0 nothing is read, "&" is empty and the result is true.
    Var& znr = reca.globale(SLOT_ZNR);
    if (znr.typ() != VIZAHL) {
        znr.wert.setze_izahl(0);
    }
    reca.plus_mitpruef(znr.wert.izahl, n, &znr.wert.izahl);
    e->setze_bool(true);
    return 0;
}

// Formatted text.
// clang-format off
const Builtin kFormat[] = {
    {"printf",        &printf_,         0},
    {"scanf",         &scanf_,          0},
    {"next",          &next,            0},
    {"split",         &split,           0},
};
// clang-format on

std::span<const Builtin> builtins_format() { return kFormat; }

}  // namespace zebo
