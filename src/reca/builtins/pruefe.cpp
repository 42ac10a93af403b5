// The argument reader of the builtins and the wordings of their operand messages.
#include "reca/builtins/pruefe.h"

#include <initializer_list>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"

namespace zebo {
namespace {


}  // namespace

// Puts the record's name, and extra where the wording has a place for it, into fixed words, then
// writes that text under the record's number. The result is whatever the table's melde returns.
int melde(Reca& reca, const Meldung& m, std::string_view extra) {
    const std::string_view n = m.name;
    std::string t;
    switch (m.wortlaut) {
        case W_LEER: t = "\n"; break;
        case W_TEXT: t = n; break;
        case W_OPERANDEN: t = verbinde({" operanden fehler bei ", n, " \n"}); break;
        case W_LARG: t = verbinde({" ", n, " larg fehler \n"}); break;
        case W_RARG: t = verbinde({" ", n, " rarg fehler\n"}); break;
        case W_LINKS: t = verbinde({" ", n, " fehler: linkes Argument?\n"}); break;
        case W_FEHLER: t = verbinde({" ", n, " fehler\n"}); break;
        case W_ARG: t = verbinde({" ", n, " arg fehler\n"}); break;
        case W_ARG_TYP: t = verbinde({" ", n, " arg fehler '", extra, "'\n"}); break;
        case W_ARG_ZAHL: t = verbinde({" ", n, " arg fehler ", extra, "\n"}); break;
        case W_TYP_ARG: t = verbinde({" ", extra, " ", n, " arg fehler\n"}); break;
    }
    return melde(reca.meldungen, kRecaQuelle, m.nr, t);
}

// The number is written out in decimal (12 becomes "12") and then placed like a text extra.
int melde(Reca& reca, const Meldung& m, int64_t extra) {
    return melde(reca, m, std::to_string(extra));
}

// The right operand is evaluated once. Its element list, or null for a single value, is then read
// from index 0 by naechstes.
int Argleser::lies(Term* rechts, const Lesemeldung& m) {
    if (reca.wert(rechts, &r_)) return melde(reca, m);
    l_ = r_.termlist();
    i_ = 0;
    return 0;
}

int Argleser::naechstes(Wert* x, const Lesemeldung& m) {
    if (ende()) return melde(reca, m);
    // One step is counted before each element is evaluated. When that fails, 1 is returned without
    // writing m.
    if (reca.schritt()) return 1;
    // The index moves on before the evaluation, so an element that fails is still passed over.
    if (reca.wert(&(*l_)[i_++], x)) return melde(reca, m);
    return 0;
}

// The three messages are numbered from nr: with nr 6800, the shield is 6800, missing operands
// 6801, and a right operand that is not TEXT 6802.
int aussen_mit_text(Reca& reca, Term* links, Term* rechts, Stelle soll, int nr,
                    std::string_view text, Wert* w) {
    // The shield is checked first, so a shielded run evaluates no operand.
    if (reca.abgeschirmt(nr) || reca.operanden(links, rechts, soll, nr + 1, text)) return 1;
    return reca.operand(rechts, w, {TEXT}, nr + 2, text);
}

int aussen_mit_text(Reca& reca, Term* links, Term* rechts, Stelle soll, Meldestelle<0> schirm,
                    Meldestelle<0> fehlen, Meldestelle<0> kein_text, Wert* w) {
    if (abgeschirmt(reca, schirm) || operanden(reca, links, rechts, soll, fehlen)) return 1;
    return operand(reca, rechts, w, {TEXT}, kein_text);
}

int Argleser::zahl(double* d, const Lesemeldung& m) {
    Wert x;
    if (naechstes(&x, m)) return 1;
    // A value that als_double rejects, and likewise inf or nan, is reported under m.
    return als_endliche_zahl(x, d) ? 0 : melde(reca, m);
}

int Argleser::text(Wert* x, const Lesemeldung& m) {
    if (naechstes(x, m)) return 1;
    // Any type other than TEXT writes m, and x still holds the value read.
    return x->typ == TEXT ? 0 : melde(reca, m);
}

}  // namespace zebo
