// Fields, an extension of the language: a text cut into an SVECTOR. "felder x" cuts at runs of
// blanks and tabs, leading and trailing ones ignored; "felder(x, t)" cuts at every occurrence
// of the separator text t, keeping empty fields. Either way a line end ("\n" or "\r\n") at the
// end of x is dropped first, and an empty text has no fields.
//
// "v felder x" and "v felder(x, t)" put the fields into the variable v instead (made an
// SVECTOR if it is none) and give their number: the form for every line, since v keeps its
// elements' buffers from line to line and a vector variable cannot be assigned anew.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zebo {
namespace {

constexpr std::string_view kQuelle = kRecaQuelle;

std::string_view ohne_zeilenende(std::string_view s) {
    if (!s.empty() && s.back() == '\n') {
        s.remove_suffix(1);
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    }
    return s;
}

// The fields of a line: the first kGemerkt are remembered from the one pass that counts them,
// so a line of ordinary length is read once; the fields of a longer one are found again.
constexpr size_t kGemerkt = 64;
struct Teile {
    struct Feld {
        const char* p;
        size_t n;
    };
    Feld feld[kGemerkt];  // left uninitialised: only the first n are read
    size_t n = 0;
    void nimm(std::string_view f) {
        if (n < kGemerkt) feld[n] = {f.data(), f.size()};
        ++n;
    }
};

// Calls f(field) for each field between runs of blanks and tabs. Sixteen bytes at a time where
// the machine has SSE2: a mask of their blanks, whose changes from blank to not blank and back
// are where fields start and end.
template <class F>
void an_leerraum(std::string_view s, F f) {
    const char* const p = s.data();
    const size_t laenge = s.size();
    size_t i = 0, anf = 0;
    bool im_feld = false;  // the byte before i is part of a field
    auto wechsel = [&](size_t stelle) {
        if (im_feld)
            f(std::string_view(p + anf, stelle - anf));
        else
            anf = stelle;
        im_feld = !im_feld;
    };
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    // The sixteen bytes at q, which stand at i; `gueltig`: the bits of the places to look at.
    auto blanks = [&](const char* q) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, blank), _mm_cmpeq_epi8(x, tab))));
    };
    // The blank mask of the bytes from i on (`gueltig`: the bits of those that belong to s).
    auto block = [&](uint32_t leer, uint32_t gueltig) {
        // Bit b: byte b differs in kind from the byte before it.
        uint32_t w = (leer ^ ((leer << 1) | (im_feld ? 0u : 1u))) & gueltig;
        for (; w != 0; w &= w - 1) wechsel(i + static_cast<size_t>(__builtin_ctz(w)));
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
    for (; i < laenge; ++i)
        if ((p[i] == ' ' || p[i] == '\t') == im_feld) wechsel(i);
    if (im_feld) f(std::string_view(p + anf, laenge - anf));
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

static int felder(Reca& reca, Term* links, Term* rechts, Wert* e) {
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
                    reca.meldungen, kQuelle, 6751,
                    " felder: der trenner muss ein text aus mindestens einem zeichen sein\n");
        } else {
            text = a.wert();
        }
    }
    if (text.typ != TEXT)
        return melde(reca.meldungen, kQuelle, 6752,
                     " felder: text erwartet, nicht typ " + std::to_string(text.typ) + "\n");
    const std::string_view s = ohne_zeilenende(text.sicht());
    Teile teile;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    auto merke = [&](std::string_view f) { teile.nimm(f); };
    if (mit_trenner)
        an_trenner(s, trenner.sicht(), merke);
    else
        an_leerraum(s, merke);
    const size_t n = teile.n;
    if (zaehle_schritte(reca, n)) return 1;
    Wert neu;
    SVektor* v = text_vektor_fuer(reca, links, n, &neu);
    if (!v) return 1;
    if (n <= kGemerkt) {
        for (size_t i = 0; i < n; ++i) (*v)[i].assign(teile.feld[i].p, teile.feld[i].n);
    } else {
        size_t i = 0;
        auto fuelle = [&](std::string_view f) { (*v)[i++].assign(f.data(), f.size()); };
        if (mit_trenner)
            an_trenner(s, trenner.sicht(), fuelle);
        else
            an_leerraum(s, fuelle);
    }
    if (links)
        e->setze_izahl(static_cast<int64_t>(n));
    else
        *e = std::move(neu);
    return 0;
}

// clang-format off
const Builtin kFelder[] = {
    {"felder", &felder, 0},
};
// clang-format on

std::span<const Builtin> builtins_felder() { return kFelder; }

}  // namespace zebo
