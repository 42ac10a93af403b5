// The comparisons' table, and the integer forms of the comparisons and of "+" and "-": the
// parser gives a node whose operands are integer literals or variables a form of its own,
// which reads them where they stand and goes the general way when one holds no integer.
#pragma once

#include <cstdint>
#include <string_view>

#include "reca/builtins/tabellen.h"
#include "reca/reca.h"

namespace zebo {

// The comparison operators; the selector of their node is the row of kVergleiche.
enum Vergleichsart : int64_t {
    V_GLEICH = 0,
    V_UNGLEICH = 1,
    V_KLEINER = 2,
    V_KL_GL = 3,
    V_GROESSER = 4,
    V_GR_GL = 5,
};

// One row an operator: its name in messages, the three-way results that make it true (bit
// c + 1 for c = -1, 0, 1, and 2 for an unordered pair: a NaN), and its message numbers for
// missing operands, a failed left or right operand, and operands that do not compare ("=="
// takes none for a failed operand: it is a pair that does not compare).
struct Vergleichsregel {
    std::string_view name;
    uint8_t wahr;
    int nr_fehlt, nr_links, nr_rechts, nr_typ;
};
// clang-format off
inline constexpr Vergleichsregel kVergleiche[] = {
    //  name        wahr    fehlt links rechts typ
    {"gleich",   0b0010, 2430,    0,    0, 2454},
    {"ungleich", 0b1101, 2459, 2460, 2461, 2481},
    {"kleiner",  0b0001, 2487, 2488, 2489, 2510},
    {"kl_gl",    0b0011, 2516, 2517, 2518, 2539},
    {"groesser", 0b0100, 2545, 2546, 2547, 2568},
    {"gr_gl",    0b0110, 2574, 2575, 2576, 2597},
};
// clang-format on

// Whether comparison `art` holds for the three-way result c (-1, 0, 1, or 2 unordered).
inline bool vergleich_wahr(int64_t art, int c) {
    return (kVergleiche[art].wahr >> (c + 1)) & 1;
}

// The handlers (builtins/vergleich.cpp, builtins/arithmetik.cpp, reca/ganzzahl.cpp): "==",
// which normalises its operands and orders none, and the other five comparisons, each with
// the selector V_GLEICH ... V_GR_GL, and the integer forms of all six; the integer forms of
// "+" and "-" (selector 1 "-"), whose general form is `plus`. A form named _lit has a variable
// on the left and an integer literal on the right (for "+" and "-" one other than LLONG_MIN);
// the other takes each operand an integer literal or a variable.
int gleich(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int vergleich(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int vergleich_ganz(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int vergleich_ganz_lit(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int plus_ganz(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);
int plus_ganz_lit(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e);

// Gives a binary node of the parser its integer form when it has one, and "s = s + x" its
// form that appends to s where it is (zuweisung_anhaengen).
void ganzzahlform(Term* t);
inline void waehle_ganzzahlform(Term* t) {
    if (t->oper == &vergleich || t->oper == &gleich || t->oper == &plus || t->oper == &zuweisung)
        ganzzahlform(t);
}

// The integers of the operands of an integer form into *x and *y; false when one holds none.
template <bool kLiteral>
inline bool ganze_operanden(const Reca& reca, const Term* links, const Term* rechts, int64_t* x,
                            int64_t* y) {
    const int64_t* a = reca.ganzzahl(links);
    if (!a) return false;
    if constexpr (kLiteral) {
        *y = rechts->wert.izahl;
    } else {
        const int64_t* b = reca.ganzzahl(rechts);
        if (!b) return false;
        *y = *b;
    }
    *x = *a;
    return true;
}

// The truth of an integer comparison (its operands and selector) into *b; false when an
// operand holds no integer (the node then goes the general way).
template <bool kLiteral>
inline bool ganzzahl_vergleich(const Reca& reca, const Term* links, const Term* rechts,
                               int64_t art, int64_t* b) {
    int64_t x, y;
    if (!ganze_operanden<kLiteral>(reca, links, rechts, &x, &y)) return false;
    *b = vergleich_wahr(art, (x > y) - (x < y));
    return true;
}

// The sum of an integer "+" or "-" (selector 1 "-") into *n; false when an operand holds no
// integer, and for a sum that overflows or subtracts LLONG_MIN (the general way reports
// that).
template <bool kLiteral>
inline bool ganzzahl_summe(const Reca& reca, const Term* links, const Term* rechts,
                           int64_t minus, int64_t* n) {
    int64_t x, y;
    if (!ganze_operanden<kLiteral>(reca, links, rechts, &x, &y)) return false;
    if (!kLiteral && y == INT64_MIN) return false;
    return !__builtin_add_overflow(x, minus == 1 ? -y : y, n);
}

// An integer read without evaluating: a literal, an integer variable, or an integer sum.
inline bool ganzzahl_ohne_auswertung(const Reca& reca, const Term* t, int64_t* n) {
    if (const int64_t* z = reca.ganzzahl(t)) {
        *n = *z;
        return true;
    }
    if (t->typ != OPERATOR) return false;
    if (t->oper == &plus_ganz_lit)
        return ganzzahl_summe<true>(reca, t->links, t->rechts, t->izahl, n);
    return t->oper == &plus_ganz && ganzzahl_summe<false>(reca, t->links, t->rechts, t->izahl, n);
}

}  // namespace zebo
