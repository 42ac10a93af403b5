// Melodies: `melodie1` reads every note of a text absolutely, `melodie` each note in the octave
// closest to the note before it. The notes are computed first, then played in order through the
// run's sound output (reca/ton.h), each reported as "j: frequency".
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/dienste/ton.h"

namespace zebo {

// clang-format off
constexpr Meldetext kMelodieTexte[] = {
    {6501, kAbgeschirmt},
    {6502, " ERR: melodie hat Linksargument!\n"},
    {6503, " melodie benoetigt rechtsargument\n"},
    {6504, " melodie benoetigt rechts text\n"},
};
// clang-format on
extern constexpr Meldungstabelle kMelodieMeldungen{kRecaQuelle, kMelodieTexte};

namespace {

const double kHalbton = std::pow(2.0, 0.08333333333333333);

// Semitones of a note letter above c, or -1 for any other character.
int tonklasse(char c) {
    switch (c) {
        case 'c': return 0;
        case 'd': return 2;
        case 'e': return 4;
        case 'f': return 5;
        case 'g': return 7;
        case 'a': return 9;
        case 'b': return 11;
        default: return -1;
    }
}

// One word of the melody text, read from left to right.
struct Wort {
    std::string_view s;
    size_t i = 0;

    bool folgt(std::string_view t) const { return s.substr(i, t.size()) == t; }
    // "is" and "es" in any number: the semitones they add up to.
    int64_t vorzeichen() {
        int64_t n = 0;
        for (;;) {
            if (folgt("is")) ++n;
            else if (folgt("es")) --n;
            else return n;
            i += 2;
        }
    }
    // Apostrophes and commas: the octaves they add up to.
    int64_t oktaven() {
        int64_t n = 0;
        for (; i < s.size() && (s[i] == '\'' || s[i] == ','); ++i) n += s[i] == '\'' ? 1 : -1;
        return n;
    }
    // Note value and dot: 1500 / value milliseconds, half as long again with a dot. A missing
    // value or the value 0 is a whole note.
    int32_t dauer() {
        int64_t wert = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            wert = std::min<int64_t>(wert * 10 + (s[i] - '0'), INT32_MAX);
        int32_t d = static_cast<int32_t>(1500 / (wert == 0 ? 1 : wert));
        if (i < s.size() && s[i] == '.') d = static_cast<int32_t>(d * 1.5);
        return d;
    }
};

// A frequency as the note list keeps it: truncated to an even whole number of Hz (beyond the
// 32-bit range the largest even one).
int32_t gerade_frequenz(double f) {
    if (!(f > 0)) return 0;
    if (f >= INT32_MAX) return INT32_MAX - 1;
    return static_cast<int32_t>(f) / 2 * 2;
}

double mal_halbtoene(double f, int64_t n) {
    for (; n > 0 && f < HUGE_VAL; --n) f *= kHalbton;
    for (; n < 0 && f > 0; ++n) f /= kHalbton;
    return f;
}

double mal_oktaven(double f, int64_t n) {
    return std::ldexp(f, static_cast<int>(std::clamp<int64_t>(n, -4000, 4000)));
}

// Calls f on each word of the text: split at single blanks after tabs, carriage returns and
// line feeds became blanks (a backslash would become X, which starts no note).
template <class F>
void fuer_worte(std::string_view text, F f) {
    size_t a = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
            text[i] != '\n')
            continue;
        f(text.substr(a, i - a));
        a = i + 1;
    }
}

void absolut(std::string_view text, Vektor<Ton>* noten) {
    static constexpr int kVonA[12] = {-9, 0, -7, 0, -5, -4, 0, -2, 0, 0, 0, 2};
    fuer_worte(text, [&](std::string_view w) {
        if (w.empty() || tonklasse(w[0]) < 0) return;
        Wort wort{w, 1};
        double f = 220 * std::pow(2.0, kVonA[tonklasse(w[0])] / 12.0);
        f = mal_halbtoene(f, wort.vorzeichen());
        f = mal_oktaven(f, wort.oktaven());
        const int32_t fr = gerade_frequenz(f);
        noten->push_back({fr, wort.dauer()});
    });
}

void relativ(std::string_view text, Vektor<Ton>* noten) {
    bool erstes = true;
    int vorher = 0;
    int64_t oktave = 0;
    fuer_worte(text, [&](std::string_view w) {
        if (erstes) {  // the reference: its letter and its octave marks, never played
            erstes = false;
            vorher = w.empty() ? 0 : std::max(tonklasse(w[0]), 0);
            Wort wort{w, w.empty() ? 0u : 1u};
            wort.vorzeichen();
            oktave = wort.oktaven();
            return;
        }
        if (w.empty() || tonklasse(w[0]) < 0) return;
        const int p = tonklasse(w[0]);
        if (p - vorher > 6) --oktave;
        if (p - vorher < -6) ++oktave;
        vorher = p;
        Wort wort{w, 1};
        const int64_t marken = wort.oktaven();
        oktave = std::clamp<int64_t>(oktave + std::clamp<int64_t>(marken, -100000, 100000),
                                     -100000, 100000);
        double f = mal_oktaven(220 * std::pow(2.0, p / 12.0), oktave);
        f = mal_halbtoene(f, wort.vorzeichen());
        const int32_t fr = gerade_frequenz(f);
        noten->push_back({fr, wort.dauer()});
    });
}

}  // namespace

// Both builtins check alike, compute the note list, and play it to the end before they return.
static int melodie_spielen(Reca* r, Term* links, Term* rechts, bool relativ_lesen) {
    if (abgeschirmt(*r, kMelodieMeldungen[6501])) return 1;
    if (links) return melde(*r, kMelodieMeldungen[6502]);
    if (!rechts) return melde(*r, kMelodieMeldungen[6503]);
    Wert t;
    if (operand(*r, rechts, &t, {TEXT}, kMelodieMeldungen[6504])) return 1;
    Vektor<Ton> noten;
    if (relativ_lesen) relativ(t.sicht(), &noten);
    else absolut(t.sicht(), &noten);
    return r->lauf().ton().spiele(noten.data(), noten.size(), r->meldungen);
}

static int melodie(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (melodie_spielen(&reca, links, rechts, true)) return 1;
    e->setze_izahl(0);
    return 0;
}

static int melodie1(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (melodie_spielen(&reca, links, rechts, false)) return 1;
    e->setze_izahl(0);
    return 0;
}

// Melodies.
// clang-format off
const Builtin kMelodie[] = {
    {"melodie",       &melodie,         0},
    {"melodie1",      &melodie1,        0},
};
// clang-format on

std::span<const Builtin> builtins_melodie() { return kMelodie; }

}  // namespace zebo
