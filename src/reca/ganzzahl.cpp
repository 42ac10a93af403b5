// The integer forms of the comparisons and of "+" and "-", and the parser's choice of them.
#include "reca/ganzzahl.h"

#include "reca/builtins/tabellen.h"

namespace zebo {

namespace {

// Tries the integer comparison first; when an operand holds no integer it falls back to the
// general handler, `gleich` for V_GLEICH and `vergleich` for the other five. Example: variable 3
// against literal 5 with V_KLEINER gives c = -1; bit 0 of 0b0001 is set, so the result is true
// (1).
template <bool kLiteral>
int vergleich_form(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    int64_t b;
    if (!ganzzahl_vergleich<kLiteral>(reca, links, rechts, sel, &b))
        return sel == V_GLEICH ? gleich(reca, sel, links, rechts, e)
                               : vergleich(reca, sel, links, rechts, e);
    e->typ = BOOL;
    e->izahl = b;
    return 0;
}

// Works like vergleich_form for "+" and "-". `plus` also takes over on overflow and when LLONG_MIN
// is subtracted, so the general way reports those.
template <bool kLiteral>
int plus_form(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    int64_t n;
    if (!ganzzahl_summe<kLiteral>(reca, links, rechts, sel, &n))
        return plus(reca, sel, links, rechts, e);
    e->typ = IZAHL;
    e->izahl = n;
    return 0;
}

}  // namespace

int vergleich_ganz(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    return vergleich_form<false>(reca, sel, links, rechts, e);
}
int vergleich_ganz_lit(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    return vergleich_form<true>(reca, sel, links, rechts, e);
}
int plus_ganz(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    return plus_form<false>(reca, sel, links, rechts, e);
}
int plus_ganz_lit(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    return plus_form<true>(reca, sel, links, rechts, e);
}

namespace {

// Selector 0 is "+", so a "-" ends the chain.
bool ist_plus(const Term* t) {
    return t->typ == OPERATOR && t->izahl == 0 &&
           (t->oper == &plus || t->oper == &plus_ganz || t->oper == &plus_ganz_lit);
}

// "v = v + x", "v = v + x + y" ...: an assignment whose right side is a chain of "+" that
// begins with the variable assigned to.
bool haengt_an(const Term* t) {
    if (t->izahl != 0 || !t->links || t->links->typ != VARIABLE || !t->rechts) return false;
    const Term* r = t->rechts;
    if (!ist_plus(r)) return false;
    while (ist_plus(r)) r = r->links;
    return r && r->typ == VARIABLE && r->izahl == t->links->izahl && r->lokal == t->links->lokal;
}

}  // namespace

void ganzzahlform(Term* t) {
    if (t->oper == &zuweisung) {
        if (haengt_an(t)) t->oper = &zuweisung_anhaengen;
        return;
    }
    const auto ganz = [](const Term* o) { return o && (o->typ == IZAHL || o->typ == VARIABLE); };
    if (t->typ != OPERATOR || !ganz(t->links) || !ganz(t->rechts)) return;
    // The literal form skips the check for subtracting LLONG_MIN, so such a literal is given the
    // general integer form instead.
    const bool literal = t->links->typ == VARIABLE && t->rechts->typ == IZAHL;
    if (t->oper == &vergleich || t->oper == &gleich)
        t->oper = literal ? &vergleich_ganz_lit : &vergleich_ganz;
    else if (t->oper == &plus)
        t->oper = literal && t->rechts->wert.izahl != INT64_MIN ? &plus_ganz_lit : &plus_ganz;
}

}  // namespace zebo
