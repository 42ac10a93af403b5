// What the builtins share in reading their operands: the step count of their loops, and the
// argument reader, which walks an operand list once and writes the builtin's own messages.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/meldung.h"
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

// Writes a row of the file's table (base/meldung.h) with its values: 1. The form of the
// converted builtin files: melde(reca, kLogoMeldungen[8441]).
template <class... Werte>
int melde(Reca& reca, Meldestelle<sizeof...(Werte)> s, const Werte&... werte) {
    return melde(reca.meldungen, s, werte...);
}

// The operand checks of Reca (operanden, operand, benannte_variable, abgeschirmt) with a row of
// the file's table, in the converted files.
inline int operanden(Reca& reca, const Term* links, const Term* rechts, Stelle soll,
                     Meldestelle<0> m) {
    return reca.operanden(links, rechts, soll, m.nr(), m.text());
}
inline int operand(Reca& reca, Term* t, Wert* w, Typen typen, Meldestelle<0> m) {
    return reca.operand(t, w, typen, m.nr(), m.text());
}
inline Var* benannte_variable(Reca& reca, Term* t, Meldestelle<0> m) {
    return reca.benannte_variable(t, m.nr(), m.text());
}
// The run may not reach outside (files, processes, the network, the sound device): 1 after
// the message, whose row has this text; 0 otherwise.
inline constexpr std::string_view kAbgeschirmt =
    " in diesem Lauf abgeschirmt: kein Zugriff nach aussen\n";
inline int abgeschirmt(Reca& reca, Meldestelle<0> m) {
    return reca.lauf().abgeschirmt() ? melde(reca, m) : 0;
}

// What the argument reader writes when an element is not what it must be: a row of the
// file's table that takes no value (kLogoMeldungen[8424]), or, in the files not yet converted,
// a record written from a name and a wording ({8424, "logo_strecke", W_ARG}).
struct Lesemeldung : Meldung {
    constexpr Lesemeldung(const Meldung& m) : Meldung(m) {}
    constexpr Lesemeldung(int n, std::string_view wer = {}, Wortlaut w = W_LEER)
        : Meldung{n, wer, w} {}
    consteval Lesemeldung(Meldungsbezug b) : Meldung{b.zeile->nr, b.zeile->text, W_TEXT} {
        if (b.tabelle->quelle() != kRecaQuelle) meldungstabelle_hat_die_nummer_nicht();
        if (platzhalter(b.zeile->text) != 0) meldung_nimmt_andere_anzahl_werte();
    }
};

// The start of a builtin that reaches outside the interpreter with a text on the right (a
// path, a url, a command): the shield (message nr), the operands it must have (nr + 1, in the
// words of `text`), the right one evaluated as a TEXT into *w (nr + 2, the same words).
// 0, or 1 after the message.
int aussen_mit_text(Reca& reca, Term* links, Term* rechts, Stelle soll, int nr,
                    std::string_view text, Wert* w);
// The same with the rows of the three messages.
int aussen_mit_text(Reca& reca, Term* links, Term* rechts, Stelle soll, Meldestelle<0> schirm,
                    Meldestelle<0> operanden, Meldestelle<0> kein_text, Wert* w);

// Two operands evaluated in order, then both checked to be IZAHLs, each failure under its
// row: {a not evaluated, b not evaluated, a no IZAHL, b no IZAHL}. 0, or 1 after the message.
// Inlined: it is the hot part of bino, biko and ggt.
[[gnu::always_inline]] inline int zwei_izahlen(Reca& reca, Term* a, Term* b,
                                               const Meldestelle<0> (&m)[4], Wert* wa,
                                               Wert* wb) {
    if (reca.wert(a, wa)) return melde(reca, m[0]);
    if (reca.wert(b, wb)) return melde(reca, m[1]);
    if (wa->typ != IZAHL) return melde(reca, m[2]);
    if (wb->typ != IZAHL) return melde(reca, m[3]);
    return 0;
}

// A number the drawings take: IZAHL, RZAHL or FZAHL, finite (no viewer reads inf or nan).
inline bool als_endliche_zahl(const Wert& w, double* d) {
    return als_double(w, d) && std::isfinite(*d);
}

// Reads the operand list of a builtin once, in order: each read states what the element must
// be and writes the builtin's message when it is not. Every element read counts one step. The
// right operand may also be a single value (no list): wert() holds it. For example
//   Argleser a(reca);
//   if (a.nur_rechts(links, rechts, kLogoMeldungen[8421]) || a.lies(rechts, kLogoMeldungen[8422]) ||
//       a.zahl(&laenge, kLogoMeldungen[8424]))
//       return 1;
class Argleser {
public:
    explicit Argleser(Reca& r) : reca(r) {}

    // No left operand and a right one that is not empty: 0, or 1 after the message.
    int nur_rechts(const Term* links, const Term* rechts, const Lesemeldung& m) {
        return links || Reca::fehlt(rechts) ? melde(reca, m) : 0;
    }
    // Evaluates the right operand: 0, or 1 after the message.
    int lies(Term* rechts, const Lesemeldung& m);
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
    int naechstes(Wert* x, const Lesemeldung& m);
    // The next element as a number (IZAHL, RZAHL, FZAHL): 0, or 1 after the message.
    int zahl(double* d, const Lesemeldung& m);
    // The next element as a TEXT: 0, or 1 after the message.
    int text(Wert* x, const Lesemeldung& m);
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
