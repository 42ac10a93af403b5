// What the builtins share in reading their operands: the step count of their loops, and the
// argument reader, which walks an operand list once and writes the builtin's own messages.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "reca/builtins/gemeinsam.h"
#include "reca/reca.h"

namespace zebo {

// Counts n steps at once, for a loop inside a builtin whose rounds do plain work (a sum over a
// vector, a fill): 0, or 1 after the message when the budget does not reach that far.
inline int zaehle_schritte(Reca& reca, uint64_t n) { return reca.schritte_zaehlen(n); }

// The wording of a builtin's message about its operands. The name is the builtin in whose
// words it is written, which is not always the builtin that writes it (svg_kreis reports some
// failures as svg_punkt does); the record states that once, where the builtin lists its
// messages.
enum Wortlaut : uint8_t {
    W_LEER,       // "\n" (after the message of a failed evaluation)
    W_TEXT,       // the name is the whole text
    W_OPERANDEN,  // " operanden fehler bei NAME \n"
    W_LARG,       // " NAME larg fehler \n"
    W_RARG,       // " NAME rarg fehler\n"
    W_LINKS,      // " NAME fehler: linkes Argument?\n"
    W_FEHLER,     // " NAME fehler\n"
    W_ARG,        // " NAME arg fehler\n"
    W_ARG_TYP,    // " NAME arg fehler 'EXTRA'\n" (the type code of the element)
    W_ARG_ZAHL,   // " NAME arg fehler EXTRA\n" (a count)
    W_TYP_ARG,    // " EXTRA NAME arg fehler\n"
};
struct Meldung {
    int nr = 0;
    std::string_view name = {};
    Wortlaut wortlaut = W_LEER;
};

// Writes a message: 1 (the status of the failed builtin).
int melde(Reca& reca, const Meldung& m, std::string_view extra = {});
int melde(Reca& reca, const Meldung& m, int64_t extra);

// The start of a builtin that reaches outside the interpreter with a text on the right (a
// path, a url, a command): the shield (message nr), the operands it must have (nr + 1, in the
// words of `text`), the right one evaluated as a TEXT into *w (nr + 2, the same words).
// 0, or 1 after the message.
int aussen_mit_text(Reca& reca, Term* links, Term* rechts, Stelle soll, int nr,
                    std::string_view text, Wert* w);

// A number the drawings take: IZAHL, RZAHL or FZAHL, finite (no viewer reads inf or nan).
inline bool als_endliche_zahl(const Wert& w, double* d) {
    return als_double(w, d) && std::isfinite(*d);
}

// Reads the operand list of a builtin once, in order: each read states what the element must
// be and writes the builtin's message when it is not. Every element read counts one step. The
// right operand may also be a single value (no list): wert() holds it. For example
//   Argleser a(reca);
//   if (a.nur_rechts(links, rechts, {8421, "logo_strecke", W_FEHLER}) ||
//       a.lies(rechts, {8422}) || a.zahl(&laenge, {8424, "logo_strecke", W_ARG}))
//       return 1;
class Argleser {
public:
    explicit Argleser(Reca& r) : reca(r) {}

    // No left operand and a right one that is not empty: 0, or 1 after the message.
    int nur_rechts(const Term* links, const Term* rechts, const Meldung& m) {
        return links || Reca::fehlt(rechts) ? melde(reca, m) : 0;
    }
    // Evaluates the right operand: 0, or 1 after the message.
    int lies(Term* rechts, const Meldung& m);
    const Wert& wert() const { return r_; }
    // The elements when the operand is a list; null otherwise.
    std::vector<Term>* liste() const { return l_; }
    size_t groesse() const { return l_ ? l_->size() : 0; }
    size_t stelle() const { return i_; }
    bool ende() const { return i_ >= groesse(); }
    // The next element is an empty place ("(1, , 2)").
    bool leer() const { return !ende() && Reca::fehlt(&(*l_)[i_]); }
    void uebergehe() { ++i_; }

    // The next element evaluated: 0, or 1 after the message when there is none or its
    // evaluation fails.
    int naechstes(Wert* x, const Meldung& m);
    // The next element as a number (IZAHL, RZAHL, FZAHL): 0, or 1 after the message.
    int zahl(double* d, const Meldung& m);
    // The next element as a TEXT: 0, or 1 after the message.
    int text(Wert* x, const Meldung& m);
    // The rest of the list: numbers into z[*n ...] up to max (one more: `zuviel`), any other
    // element through option(x), which is false for one it does not take (`fremd`, with the
    // element's type code). A failed evaluation: `auswertung`.
    template <class Option>
    int zahlen(double* z, int max, int* n, const Meldung& auswertung, const Meldung& zuviel,
               const Meldung& fremd, Option option) {
        Wert x;
        while (!ende()) {
            if (naechstes(&x, auswertung)) return 1;
            double d;
            if (als_endliche_zahl(x, &d)) {
                if (*n >= max) return melde(reca, zuviel);
                z[(*n)++] = d;
            } else if (!option(x)) {
                return melde(reca, fremd, x.typ);
            }
        }
        return 0;
    }

    Reca& reca;

private:
    Wert r_;
    std::vector<Term>* l_ = nullptr;
    size_t i_ = 0;
};

}  // namespace zebo
