// Fields, an extension of the language: a text cut into an SVECTOR. "felder x" cuts at runs of
// blanks and tabs, leading and trailing ones ignored; "felder(x, t)" cuts at every occurrence
// of the separator text t, keeping empty fields. Either way a line end ("\n" or "\r\n") at the
// end of x is dropped first, and an empty text has no fields.
//
// "v felder x" and "v felder(x, t)" put the fields into the variable v instead (made an
// SVECTOR if it is none) and give their number: the form for every line, since v keeps its
// elements' buffers from line to line and a vector variable cannot be assigned anew.
#include <cstring>
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = kRecaQuelle;

bool leer(char c) { return c == ' ' || c == '\t'; }

std::string_view ohne_zeilenende(std::string_view s) {
    if (!s.empty() && s.back() == '\n') {
        s.remove_suffix(1);
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    }
    return s;
}

// Calls f(field) for each field between runs of blanks and tabs.
template <class F>
size_t an_leerraum(std::string_view s, F f) {
    size_t n = 0;
    const char* p = s.data();
    const char* const ende = p + s.size();
    for (;;) {
        while (p != ende && leer(*p)) ++p;
        if (p == ende) return n;
        const char* anf = p;
        while (p != ende && !leer(*p)) ++p;
        f(std::string_view(anf, static_cast<size_t>(p - anf)));
        ++n;
    }
}

// Calls f(field) for each field between occurrences of the separator (not empty).
template <class F>
size_t an_trenner(std::string_view s, std::string_view trenner, F f) {
    if (s.empty()) return 0;
    size_t n = 0, anf = 0;
    for (;;) {
        const size_t t = s.find(trenner, anf);
        f(s.substr(anf, t == std::string_view::npos ? std::string_view::npos : t - anf));
        ++n;
        if (t == std::string_view::npos) return n;
        anf = t + trenner.size();
    }
}

}  // namespace

static int felder(Reca& reca, Term* links, Term* rechts, Wert* e) {
    const Meldung operanden{6750, "felder", W_OPERANDEN};
    if (Reca::fehlt(rechts) || (links && links->typ != VARIABLE)) return melde(reca, operanden);
    Argleser a(reca);
    if (a.lies(rechts, operanden)) return 1;
    Wert text, trenner;
    const bool mit_trenner = a.liste() != nullptr;
    if (mit_trenner) {
        if (a.groesse() != 2) return melde(reca, operanden);
        if (a.naechstes(&text, operanden) || a.naechstes(&trenner, operanden)) return 1;
        if (trenner.typ != TEXT || trenner.txt().empty())
            return melde(reca.meldungen, kQuelle, 6751,
                         " felder: der trenner muss ein text aus mindestens einem zeichen sein\n");
    } else {
        text = a.wert();
    }
    if (text.typ != TEXT)
        return melde(reca.meldungen, kQuelle, 6752,
                     " felder: text erwartet, nicht typ " + std::to_string(text.typ) + "\n");
    const std::string_view s = ohne_zeilenende(text.sicht());
    auto zaehle = [](std::string_view) {};
    const size_t n = mit_trenner ? an_trenner(s, trenner.sicht(), zaehle) : an_leerraum(s, zaehle);
    if (zaehle_schritte(reca, n)) return 1;
    Wert neu;
    SVektor* v;
    if (links) {
        Var* ziel = reca.variable(links);
        if (!ziel) return 1;
        if (ziel->typ() != VSVECTOR) neuer_vektor(&ziel->wert, SVECTOR, 0);
        v = ziel->svector();
        setze_text_anzahl(v, n);
    } else {
        neuer_vektor(&neu, SVECTOR, n);
        v = neu.svector();
    }
    size_t i = 0;
    auto fuelle = [&](std::string_view f) { (*v)[i++].assign(f.data(), f.size()); };
    if (mit_trenner)
        an_trenner(s, trenner.sicht(), fuelle);
    else
        an_leerraum(s, fuelle);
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
