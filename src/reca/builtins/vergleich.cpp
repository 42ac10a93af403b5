// Comparison ("==", "!=", "<", "<=", ">", ">="), logic ("&&", "||", "!") and the sixteen
// bitwise functions with `not`.
#include <cstring>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/ganzzahl.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// Three-way results; UNGEORDNET for a comparison with NaN.
constexpr int UNGEORDNET = 2;

// These three-way helpers give -1, 0 or 1 for less, equal or greater.
int dreiweg_i(int64_t a, int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }
int dreiweg_g(Gross a, Gross b) { return a < b ? -1 : a > b ? 1 : 0; }
// With NaN on either side none of <, > or == holds, so the result is UNGEORDNET; for example,
// (NaN, 1) gives 2.
int dreiweg_f(double a, double b) { return a < b ? -1 : a > b ? 1 : a == b ? 0 : UNGEORDNET; }

// True only for a text of exactly one byte.
bool ein_zeichen(const Wert& t) { return t.typ == TEXT && t.txt().size() == 1; }
// The byte is read as signed 8-bit, so bytes 128 to 255 compare as -128 to -1; byte 0xFF counts as
// -1.
int64_t zeichen(const Wert& t) { return static_cast<int8_t>(t.txt()[0]); }

// Compares by the table of the order comparisons; false for a pair it does not accept.
// Products of fractions are formed in 128 bits, so they are exact.
bool ordne(const Wert& a, const Wert& b, int* c) {
    // This fast path handles the most direct pair before the switch, with the same result as the
    // IZAHL case inside it.
    if (a.typ == IZAHL && b.typ == IZAHL) {
        *c = dreiweg_i(a.izahl, b.izahl);
        return true;
    }
    switch (a.typ) {
        case IZAHL:
            switch (b.typ) {
                case IZAHL: *c = dreiweg_i(a.izahl, b.izahl); return true;
                case FZAHL: *c = dreiweg_f(static_cast<double>(a.izahl), b.fzahl); return true;
                // An integer a against z/n is compared as a*n against z. For example, 1 against
                // 3/2 compares 2 with 3 and gives -1.
                case RZAHL:
                    *c = dreiweg_g(static_cast<Gross>(a.izahl) * b.rzahl().nenner, b.rzahl().zaehler);
                    return true;
                // A byte compares by its numeric value, 0 to 255.
                case BYTE: *c = dreiweg_i(a.izahl, b.byte); return true;
                case TEXT:
                    if (!ein_zeichen(b)) return false;
                    *c = dreiweg_i(a.izahl, zeichen(b));
                    return true;
                default: return false;
            }
        // A float is compared only with integers and floats; fractions, bytes and texts are
        // refused.
        case FZAHL:
            if (b.typ == IZAHL)
                *c = dreiweg_f(a.fzahl, static_cast<double>(b.izahl));
            else if (b.typ == FZAHL)
                *c = dreiweg_f(a.fzahl, b.fzahl);
            else
                return false;
            return true;
        case RZAHL:
            if (b.typ == IZAHL)
                *c = dreiweg_g(a.rzahl().zaehler, static_cast<Gross>(b.izahl) * a.rzahl().nenner);
            else if (b.typ == RZAHL)
                *c = dreiweg_g(static_cast<Gross>(a.rzahl().zaehler) * b.rzahl().nenner,
                               static_cast<Gross>(b.rzahl().zaehler) * a.rzahl().nenner);
            else
                return false;
            return true;
        case BYTE:
            if (b.typ == IZAHL)
                *c = dreiweg_i(a.byte, b.izahl);
            else if (ein_zeichen(b))
                *c = dreiweg_i(a.byte, zeichen(b));
            else
                return false;
            return true;
        // A text is compared with an integer only when it is one character, and with another text
        // in every other case.
        case TEXT:
            if (b.typ == IZAHL && ein_zeichen(a)) {
                *c = dreiweg_i(zeichen(a), b.izahl);
                return true;
            }
            if (b.typ != TEXT) return false;
            // For two one-character texts the signed values from zeichen are compared.
            if (ein_zeichen(a) && ein_zeichen(b)) {
                *c = dreiweg_i(zeichen(a), zeichen(b));
                return true;
            }
            {
                // Otherwise the common prefix decides, then the length: "ab" is less than "abc",
                // and "b" is greater than "abc".
                const Text& x = a.txt();
                const Text& y = b.txt();
                size_t n = x.size() < y.size() ? x.size() : y.size();
                // With an empty text, n is 0 and memcmp is skipped, so the lengths alone decide.
                int m = n ? std::memcmp(x.data(), y.data(), n) : 0;  // unsigned bytes
                *c = m < 0   ? -1
                     : m > 0 ? 1
                             : dreiweg_i(static_cast<int64_t>(x.size()),
                                         static_cast<int64_t>(y.size()));
            }
            return true;
        default: return false;
    }
}

// "==" first brings one-character texts, whole fractions, truth values and bytes to integers.
void normalisiere(Wert* t) {
    // The checks run in order. The text "A" becomes 65, 4/1 becomes 4, true keeps its izahl as
    // IZAHL 1, and a byte becomes its value.
    if (ein_zeichen(*t))
        t->setze_izahl(zeichen(*t));
    else if (t->typ == RZAHL && t->rzahl().nenner == 1)
        t->setze_izahl(t->rzahl().zaehler);
    else if (t->typ == BOOL)
        t->typ = IZAHL;
    else if (t->typ == BYTE)
        t->setze_izahl(t->byte);
}

// Converts a fraction to single precision. "==" compares integers and floats with fractions at
// that precision.
float einfach(const Bruch& b) { return bruch_als_float(b); }

// Operators, variables and calls need evaluating; any other term carries its value in t->wert.
bool ist_knoten(const Term* t) {
    return t->typ == OPERATOR || t->typ == VARIABLE || t->typ == AUFRUF;
}

// A literal, or a variable whose value reads back as it is stored: its value without a copy.
// Null for anything that must be evaluated.
const Wert* direkt(const Reca* r, const Term* t) {
    // A literal is used where it stands. A variable is used directly only if it is found by its
    // fast slot.
    if (!ist_knoten(t)) return &t->wert;
    if (t->typ != VARIABLE) return nullptr;
    const Var* v = r->schneller_slot(t);
    if (!v) return nullptr;
    switch (v->typ()) {
        case VIZAHL:
        case VRZAHL:
        case VFZAHL:
        case VTEXT:
        // Only these plain kinds are read in place. Every other kind returns null, so the caller
        // evaluates the term.
        case VBYTE: return &v->wert;
        default: return nullptr;
    }
}

// The operand as these handlers take it: a node is evaluated into *platz, a literal is used
// as it stands. 0, or 1 after the handler's bare "\n" message.
[[gnu::always_inline]] inline int auswerten(Reca* r, Term* t, Wert* platz, const Wert** aus,
                                           int nr) {
    *aus = &t->wert;
    // A literal leaves *aus pointing at the term's own value, and platz is not touched.
    if (!ist_knoten(t)) return 0;
    if (r->wert(t, platz)) return melde(r->meldungen, kRecaQuelle, nr, "\n");
    *aus = platz;
    return 0;
}

}  // namespace

// "==": both operands evaluated; a failed one is a pair that does not compare.
int gleich(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // The type is set before any check, so *e is BOOL even when a message follows.
    e->typ = BOOL;
    if (!links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 2430, " operanden fehlen bei gleich \n");
    Wert a, b;
    (void)reca.wert(links, &a);
    (void)reca.wert(rechts, &b);
    bool gl;
    // Two texts are compared whole here, because the chain below has no branch for texts longer
    // than one character.
    if (a.typ == TEXT && b.typ == TEXT) {
        gl = a.txt() == b.txt();
    } else {
        normalisiere(&a);
        normalisiere(&b);
        const Wert* x = &a;
        const Wert* y = &b;
        // After this, for example, "A" == 65 is tested as IZAHL 65 against IZAHL 65 and is true,
        // and 2 == 2/1 is true once 2/1 has been normalised to 2.
        if (x->typ > y->typ) std::swap(x, y);  // each mixed pair in one order
        if (x->typ == IZAHL && y->typ == IZAHL)
            gl = x->izahl == y->izahl;
        else if (x->typ == IZAHL && y->typ == FZAHL)
            gl = static_cast<double>(x->izahl) == y->fzahl;
        else if (x->typ == FZAHL && y->typ == FZAHL)
            gl = x->fzahl == y->fzahl;
        else if (x->typ == IZAHL && y->typ == RZAHL)
            gl = static_cast<float>(x->izahl) == einfach(y->rzahl());
        else if (x->typ == RZAHL && y->typ == RZAHL)
            gl = x->rzahl() == y->rzahl();
        else if (x->typ == RZAHL && y->typ == FZAHL)
            gl = static_cast<double>(einfach(x->rzahl())) == y->fzahl;
        else
            return melde(reca.meldungen, kRecaQuelle, 2454, " Operanden fehler bei gleich \n");
    }
    // The truth value is stored as 0 or 1 in izahl.
    e->izahl = gl;
    return 0;
}

// "!=" and the order comparisons, by the row of kVergleiche the selector names: operands,
// pair test and three-way result.
int vergleich(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    // The selector picks the row directly.
    const int64_t art = sel;
    const Vergleichsregel& v = kVergleiche[art];
    if (!links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, v.nr_fehlt,
                     std::string(" operanden fehlen bei ").append(v.name) + " \n");
    int c;
    // Two operands that evaluate to nothing new (literals, plain variables) are compared where
    // they stand: neither can change the other while it is read.
    const Wert* a = direkt(&reca, links);
    // The right operand is looked at only when the left one can be used directly.
    const Wert* b = a ? direkt(&reca, rechts) : nullptr;
    // Evaluation is the fallback when either operand needs evaluating or the pair is not accepted
    // as it stands. A literal pair that fails ordne fails again below and is reported.
    if (!a || !b || !ordne(*a, *b, &c)) {
        Wert la, ra;
        if (auswerten(&reca, links, &la, &a, v.nr_links) ||
            auswerten(&reca, rechts, &ra, &b, v.nr_rechts))
            return 1;
        if (!ordne(*a, *b, &c)) {
            std::string text = std::string(" Operanden fehler bei ").append(v.name) + " ";
            // For this one comparison the message also carries the two type numbers.
            if (art == V_KLEINER) text += std::to_string(a->typ) + " " + std::to_string(b->typ);
            return melde(reca.meldungen, kRecaQuelle, v.nr_typ, text + "\n");
        }
    }
    e->typ = BOOL;
    e->izahl = vergleich_wahr(art, c);
    return 0;
}

namespace {

// Holds the message numbers and texts for one operator: operand missing, left evaluation, left
// type, right evaluation and right type.
struct Logik {
    int fehlt, links_wert, links_typ, rechts_wert, rechts_typ;
    const char* text_fehlt;
    const char* text_typ;
};
// clang-format off
constexpr Logik kUnd  = {2605, 2606, 2608, 2611, 2613, " operanden fehler bei UND \n",
                         " Operanden fehler bei UND\n"};
constexpr Logik kOder = {2623, 2624, 2626, 2629, 2631, " operanden fehler bei ODER\n",
                         " Operanden fehler bei ODERn"};
// clang-format on

}  // namespace

// "&&" and "||" with short circuit: `bei` is the left value that decides alone.
static int logik(Reca* r, const Logik& l, bool oder, Term* links, Term* rechts, Wert* e) {
    // Messages go to the stream of the interpreter passed in.
    std::ostream* m = r->meldungen;
    e->typ = BOOL;
    if (!links || !rechts) return melde(m, kRecaQuelle, l.fehlt, l.text_fehlt);
    Wert la;
    const Wert* a;
    if (auswerten(r, links, &la, &a, l.links_wert)) return 1;
    if (a->typ != BOOL && a->typ != IZAHL) return melde(m, kRecaQuelle, l.links_typ, l.text_typ);
    // "&&" with a left value of 0 gives false, and "||" with a nonzero left value gives true,
    // without evaluating the right operand. For example, 0 && x never evaluates x.
    if (oder ? a->izahl != 0 : a->izahl == 0) {
        e->izahl = oder;
        return 0;
    }
    Wert ra;
    const Wert* b;
    if (auswerten(r, rechts, &ra, &b, l.rechts_wert)) return 1;
    if (b->typ != BOOL && b->typ != IZAHL) return melde(m, kRecaQuelle, l.rechts_typ, l.text_typ);
    // Any nonzero integer counts as true: 1 && 5 is true.
    e->izahl = b->izahl != 0;
    return 0;
}

int und(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return logik(&reca, kUnd, false, links, rechts, e);
}
int oder(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return logik(&reca, kOder, true, links, rechts, e);
}

// Exactly one operand, on the right. An evaluation failure is ignored, and the type test then
// decides whether a message follows.
int nicht(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    e->typ = BOOL;
    if (links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 2641,
                     " logisches NICHT benoetigt rechts_operanden !!!\n");
    Wert w;
    (void)reca.wert(rechts, &w);
    // Only BOOL and IZAHL are taken; the result is true exactly when the value is 0.
    if (w.typ != BOOL && w.typ != IZAHL)
        return melde(reca.meldungen, kRecaQuelle, 2646, " Operanden fehler bei NICHT\n");
    e->izahl = w.izahl == 0;
    return 0;
}

// Both operands are evaluated and must be integers. The 4-bit selector is a truth table applied
// bit by bit across all 64 bits.
static int bl(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    if (!links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 4023, " operanden fehler bei bl \n");
    Wert la, ra;
    const Wert *a, *b;
    if (auswerten(&reca, links, &la, &a, 4024) || auswerten(&reca, rechts, &ra, &b, 4025)) return 1;
    if (a->typ != IZAHL || b->typ != IZAHL)
        return melde(reca.meldungen, kRecaQuelle, 4028, " operanden fehler bei bl \n");
    // The selector is checked only after both operands have been evaluated.
    if (sel < 0 || sel > 15)
        return melde(reca.meldungen, kRecaQuelle, 4047, " operanden fehler bei bl \n");
    // Result bit = bit number (p ? 0 : 2) + (q ? 0 : 1) of the selector.
    const uint64_t p = static_cast<uint64_t>(a->izahl);
    const uint64_t q = static_cast<uint64_t>(b->izahl);
    // Example for xor, selector 6: p = 12 (1100) and q = 10 (1010) give (p & ~q) | (~p & q) = 0110
    // = 6.
    uint64_t r = 0;
    if (sel & 1) r |= p & q;
    if (sel & 2) r |= p & ~q;
    if (sel & 4) r |= ~p & q;
    if (sel & 8) r |= ~p & ~q;
    e->typ = IZAHL;
    e->izahl = static_cast<int64_t>(r);
    return 0;
}

// The bitwise complement over all 64 bits: 0 gives -1, and 5 gives -6.
static int not_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    e->typ = IZAHL;
    if (links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 4056, " operanden fehler bei not \n");
    Wert ra;
    const Wert* b;
    if (auswerten(&reca, rechts, &ra, &b, 4057)) return 1;
    if (b->typ != IZAHL)
        return melde(reca.meldungen, kRecaQuelle, 4059, " operanden fehler bei not \n");
    e->izahl = ~b->izahl;
    return 0;
}

// The bitwise functions.
// clang-format off
const Builtin kVergleich[] = {
    {"bl_0",          &bl,              0},
    {"bl_1",          &bl,              1},
    {"bl_2",          &bl,              2},
    {"bl_3",          &bl,              3},
    {"bl_4",          &bl,              4},
    {"bl_5",          &bl,              5},
    {"bl_6",          &bl,              6},
    {"bl_7",          &bl,              7},
    {"bl_8",          &bl,              8},
    {"bl_9",          &bl,              9},
    {"bl_a",          &bl,             10},
    {"bl_10",         &bl,             10},
    {"bl_b",          &bl,             11},
    {"bl_11",         &bl,             11},
    {"bl_c",          &bl,             12},
    {"bl_12",         &bl,             12},
    {"bl_d",          &bl,             13},
    {"bl_13",         &bl,             13},
    {"bl_e",          &bl,             14},
    {"bl_14",         &bl,             14},
    {"bl_f",          &bl,             15},
    {"bl_15",         &bl,             15},
    {"not",           &not_,            0},
    {"and",           &bl,              1},
    {"nand",          &bl,             14},
    {"or",            &bl,              7},
    {"nor",           &bl,              8},
    {"xor",           &bl,              6},
    {"nxor",          &bl,              9},
};
// clang-format on

std::span<const Builtin> builtins_vergleich() { return kVergleich; }

}  // namespace zebo
