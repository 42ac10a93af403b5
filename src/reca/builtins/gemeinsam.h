// Small helpers that several builtin files share: messages that end in a number, numbers as
// doubles, and growing containers of user data within the memory budget.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

// A message text of several pieces.
inline std::string verbinde(std::initializer_list<std::string_view> teile) {
    std::string s;
    for (std::string_view t : teile) s.append(t.data(), t.size());
    return s;
}

// The message text followed by a number and "\n" (type codes, indexes, sizes).
inline int melde_zahl(std::ostream* m, int nr, std::string_view text, int64_t zahl) {
    std::string t(text);
    t += std::to_string(zahl);
    t += '\n';
    return melde(m, kRecaQuelle, nr, t);
}

// IZAHL, RZAHL (numerator / denominator) and FZAHL as a double; false for anything else.
inline bool als_double(const Wert& w, double* x) {
    switch (w.typ) {
        case IZAHL: *x = static_cast<double>(w.izahl); return true;
        case RZAHL: *x = bruch_als_double(w.rzahl()); return true;
        case FZAHL: *x = w.fzahl; return true;
        default: return false;
    }
}

// Resizes a text of user data; a size beyond what it can address is the exhausted budget,
// like any other size too large for it.
inline void setze_groesse(Text* t, uint64_t n, char fuell) {
    if (n > t->max_size()) throw BudgetErschoepft{};
    t->resize(static_cast<size_t>(n), fuell);
}

// Vectors are made and resized in vektor.cpp alone: inlined elsewhere, their growing looks
// like a use after free to the compiler of this build (it is none).
// Resizes the vector a value holds (BVECTOR ... SVECTOR) to n elements, new ones by default.
void setze_vektor_groesse(const Wert& vektor, uint64_t n);
// The same for a text vector, n within its range.
void setze_text_anzahl(SVektor* v, size_t n);
// A new vector of the type (BVECTOR ... SVECTOR) with n default elements, into *w.
void neuer_vektor(Wert* w, uint32_t typ, uint64_t n);
// The text vector of n elements that a builtin fills ("v felder x"): the variable of `links`,
// made an SVECTOR when it holds none, whose elements keep their buffers from call to call;
// without `links` a new vector in *neu. Null after the message of a slot that is none.
SVektor* text_vektor_fuer(Reca& reca, Term* links, size_t n, Wert* neu);
// The text vector object the same way, its elements as they were (texts or views), for a
// builtin that puts views into it; without `links` an empty one in *neu.
SVektorObj* text_vektor_obj(Reca& reca, Term* links, Wert* neu);

}  // namespace zebo
