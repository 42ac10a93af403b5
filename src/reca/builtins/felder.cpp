// Fields, an extension of the language: a text cut into an SVECTOR. "felder x" cuts at runs of
// blanks and tabs, leading and trailing ones ignored; "felder(x, t)" cuts at every occurrence
// of the separator text t, keeping empty fields. Either way a line end ("\n" or "\r\n") at the
// end of x is dropped first, and an empty text has no fields.
//
// "v felder x" and "v felder(x, t)" put the fields into the variable v instead (made an
// SVECTOR if it is none) and give their number: the form for every line, since a vector
// variable cannot be assigned anew. The fields are views into the text, which the vector holds
// (SVektorObj): cutting a line copies none of its bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/muster.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zebo {
namespace {

std::string_view ohne_zeilenende(std::string_view s) {
    if (!s.empty() && s.back() == '\n') {
        s.remove_suffix(1);
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    }
    return s;
}

// The fields of a line, as offsets into it: the first kGemerkt are remembered from the one
// pass that counts them, so a line of ordinary length is read once; the fields of a longer one
// are found again. Field k is [anf[k], ende[k]).
constexpr size_t kGemerkt = 64;
struct Teile {
    size_t anf[kGemerkt];   // left uninitialised: only the first n are read
    size_t ende[kGemerkt];  // the same
    size_t n = 0, geschlossen = 0;
    void beginnt(size_t stelle) {
        if (n < kGemerkt) anf[n] = stelle;
        ++n;
    }
    void endet(size_t stelle) {
        if (geschlossen < kGemerkt) ende[geschlossen] = stelle;
        ++geschlossen;
    }
};

// Calls beginnt(offset) where each field between runs of blanks and tabs starts and
// endet(offset) just past where it ends: the k-th call of endet closes the field of the k-th
// call of beginnt. Sixteen bytes at a time where the machine has SSE2: a mask of their blanks,
// from which one mask of the bytes that start a field and one of those that end one (the
// blanks after a field) follow.
template <class Teile_>
void an_leerraum(std::string_view s, Teile_* t) {
    const char* const p = s.data();
    const size_t laenge = s.size();
    size_t i = 0;
    bool im_feld = false;  // the byte before i is part of a field
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    auto blanks = [&](const char* q) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(x, tab))));
    };
    // The blank mask of the bytes from i on (`gueltig`: the bits of those that belong to s).
    // Within a block every start comes before the end of its field, so the starts are taken
    // first.
    auto block = [&](uint32_t leer, uint32_t gueltig) {
        const uint32_t davor = (leer << 1) | (im_feld ? 0u : 1u);  // bit b: byte b - 1 blank
        for (uint32_t w = ~leer & davor & gueltig; w != 0; w &= w - 1)
            t->beginnt(i + static_cast<size_t>(__builtin_ctz(w)));
        for (uint32_t w = leer & ~davor & gueltig; w != 0; w &= w - 1)
            t->endet(i + static_cast<size_t>(__builtin_ctz(w)));
        const uint32_t letzte = 31u - static_cast<uint32_t>(__builtin_clz(gueltig));
        im_feld = !((leer >> letzte) & 1u);
    };
    for (; i + 16 <= laenge; i += 16) block(blanks(p + i), 0xFFFFu);
    if (i < laenge) {
        const size_t r = laenge - i;
        if (laenge >= 16) {
            // The last sixteen bytes of s, of which the first 16 - r are done.
            block(blanks(p + laenge - 16) >> (16 - r), (1u << r) - 1);
        } else {
            char kurz[16];
            std::memset(kurz, ' ', sizeof kurz);
            std::memcpy(kurz, p, r);
            block(blanks(kurz), (1u << r) - 1);
        }
        i = laenge;
    }
#endif
    for (; i < laenge; ++i) {
        const bool leer = p[i] == ' ' || p[i] == '\t';
        if (leer == im_feld) {
            if (im_feld)
                t->endet(i);
            else
                t->beginnt(i);
            im_feld = !im_feld;
        }
    }
    if (im_feld) t->endet(laenge);
}

// Calls f(field) for each field between occurrences of the one-byte separator t, sixteen bytes
// at a time where the machine has SSE2.
template <class F>
void an_zeichen(std::string_view s, char t, F f) {
    if (s.empty()) return;
    const char* const p = s.data();
    const size_t laenge = s.size();
    size_t i = 0, anf = 0;
#if defined(__SSE2__)
    const __m128i trenner = _mm_set1_epi8(t);
    for (; i + 16 <= laenge; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        uint32_t w = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, trenner)));
        for (; w != 0; w &= w - 1) {
            const size_t stelle = i + static_cast<size_t>(__builtin_ctz(w));
            f(std::string_view(p + anf, stelle - anf));
            anf = stelle + 1;
        }
    }
#endif
    for (; i < laenge; ++i)
        if (p[i] == t) {
            f(std::string_view(p + anf, i - anf));
            anf = i + 1;
        }
    f(std::string_view(p + anf, laenge - anf));
}

// Calls f(field) for each field between occurrences of the separator (not empty).
template <class F>
void an_trenner(std::string_view s, std::string_view trenner, F f) {
    if (trenner.size() == 1) return an_zeichen(s, trenner[0], f);
    if (s.empty()) return;
    size_t anf = 0;
    for (;;) {
        const size_t t = s.find(trenner, anf);
        f(s.substr(anf, t == std::string_view::npos ? std::string_view::npos : t - anf));
        if (t == std::string_view::npos) return;
        anf = t + trenner.size();
    }
}

}  // namespace

static int felder(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    const Meldung operanden{6750, "felder", W_OPERANDEN};
    if (Reca::fehlt(rechts) || (links && links->typ != VARIABLE)) return melde(reca, operanden);
    Wert text, trenner;
    bool mit_trenner = false;
    // The usual operand, a text variable ("f felder &"), is taken from its slot.
    const Var* quelle = rechts->typ == VARIABLE ? reca.schneller_slot(rechts) : nullptr;
    if (quelle && quelle->wert.typ == TEXT) {
        text = quelle->wert;
    } else {
        Argleser a(reca);
        if (a.lies(rechts, operanden)) return 1;
        mit_trenner = a.liste() != nullptr;
        if (mit_trenner) {
            if (a.groesse() != 2) return melde(reca, operanden);
            if (a.naechstes(&text, operanden) || a.naechstes(&trenner, operanden)) return 1;
            if (trenner.typ != TEXT || trenner.txt().empty())
                return melde(
                    reca.meldungen, kRecaQuelle, 6751,
                    " felder: der trenner muss ein text aus mindestens einem zeichen sein\n");
        } else {
            text = a.wert();
        }
    }
    if (text.typ != TEXT)
        return melde(reca.meldungen, kRecaQuelle, 6752,
                     " felder: text erwartet, nicht typ " + std::to_string(text.typ) + "\n");
    const std::string_view s = ohne_zeilenende(text.sicht());
    Teile teile;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    if (mit_trenner) {
        an_trenner(s, trenner.sicht(), [&](std::string_view f) {
            teile.beginnt(static_cast<size_t>(f.data() - s.data()));
            teile.endet(static_cast<size_t>(f.data() - s.data()) + f.size());
        });
    } else {
        an_leerraum(s, &teile);
    }
    const size_t n = teile.n;
    if (zaehle_schritte(reca, n)) return 1;
    Wert neu;
    // A variable that holds a text vector already is taken from its slot.
    const Var* ziel = links ? reca.schneller_slot(links) : nullptr;
    SVektorObj* v = ziel ? ziel->wert.svektor_obj() : nullptr;
    if (!v && !(v = text_vektor_obj(reca, links, &neu))) return 1;
    // The fields stay where they are: views into the text, which the vector holds.
    Vektor<std::string_view>& stuecke = v->stuecke;
    if (n <= kGemerkt) {
        stuecke.resize(n);
        for (size_t i = 0; i < n; ++i)
            stuecke[i] = {s.data() + teile.anf[i], teile.ende[i] - teile.anf[i]};
    } else {
        stuecke.clear();
        stuecke.reserve(n);
        if (mit_trenner) {
            an_trenner(s, trenner.sicht(), [&](std::string_view f) { stuecke.push_back(f); });
        } else {
            struct Alle {
                Vektor<std::string_view>* v;
                std::string_view s;
                size_t geschlossen = 0;
                void beginnt(size_t stelle) { v->push_back(s.substr(stelle, 0)); }
                void endet(size_t stelle) {
                    std::string_view& f = (*v)[geschlossen++];
                    f = s.substr(static_cast<size_t>(f.data() - s.data()),
                                 stelle - static_cast<size_t>(f.data() - s.data()));
                }
            } alle{&stuecke, s};
            an_leerraum(s, &alle);
        }
    }
    v->quelle = std::move(text);
    if (links)
        e->setze_izahl(static_cast<int64_t>(n));
    else
        *e = std::move(neu);
    return 0;
}

// teile(x, m), v teile(x, m): the fields between the matches of the pattern m, empty ones
// kept, as awk's split with a regular expression cuts.
static int teile(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    const Meldung operanden{6760, "teile", W_OPERANDEN};
    if (Reca::fehlt(rechts) || (links && links->typ != VARIABLE)) return melde(reca, operanden);
    Wert text, muster;
    // The usual operands, a text variable and a literal pattern ("f teile(&, ";+")"), are
    // read where they stand.
    const std::vector<Term>* l = rechts->typ == TERMLIST ? rechts->termlist() : nullptr;
    const Var* quelle = l && l->size() == 2 && (*l)[0].typ == VARIABLE && (*l)[1].typ == TEXT
                            ? reca.schneller_slot(&(*l)[0])
                            : nullptr;
    if (quelle && quelle->wert.typ == TEXT) {
        text = quelle->wert;
        muster = (*l)[1].wert;
    } else {
        Argleser a(reca);
        if (a.lies(rechts, operanden)) return 1;
        if (a.groesse() != 2) return melde(reca, operanden);
        if (a.naechstes(&text, operanden) || a.naechstes(&muster, operanden)) return 1;
    }
    if (text.typ != TEXT || muster.typ != TEXT)
        return melde(reca.meldungen, kRecaQuelle, 6761,
                     " teile: text und muster muessen texte sein\n");
    Wert neu;
    const Var* ziel = links ? reca.schneller_slot(links) : nullptr;
    SVektorObj* v = ziel ? ziel->wert.svektor_obj() : nullptr;
    if (!v && !(v = text_vektor_obj(reca, links, &neu))) return 1;
    if (teile_an_muster(reca, muster, ohne_zeilenende(text.sicht()), &v->stuecke)) return 1;
    const size_t n = v->stuecke.size();
    if (zaehle_schritte(reca, n)) return 1;
    v->quelle = std::move(text);
    if (links)
        e->setze_izahl(static_cast<int64_t>(n));
    else
        *e = std::move(neu);
    return 0;
}

// clang-format off
const Builtin kFelder[] = {
    {"felder", &felder, 0},
    {"teile",  &teile,  0},
};
// clang-format on

std::span<const Builtin> builtins_felder() { return kFelder; }

}  // namespace zebo
