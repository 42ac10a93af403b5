// The integer forms of the comparisons and of "+" and "-", and the parser's choice of them.
#include "reca/ganzzahl.h"

#include "reca/builtins/tabellen.h"

namespace zebo {

int vergleich_ganz(Reca& reca, Term* links, Term* rechts, Wert* e) {
    int64_t b;
    if (!ganzzahl_vergleich(reca, links, rechts, e->izahl, &b))
        return vergleich(reca, links, rechts, e);
    e->typ = BOOL;
    e->izahl = b;
    return 0;
}

int plus_ganz(Reca& reca, Term* links, Term* rechts, Wert* e) {
    int64_t n;
    if (!ganzzahl_summe(reca, links, rechts, e->izahl, &n)) return plus(reca, links, rechts, e);
    e->typ = IZAHL;
    e->izahl = n;
    return 0;
}

void waehle_ganzzahlform(Term* t) {
    const auto ganz = [](const Term* o) { return o && (o->typ == IZAHL || o->typ == VARIABLE); };
    if (t->typ != OPERATOR || !ganz(t->links) || !ganz(t->rechts)) return;
    if (t->oper == &vergleich)
        t->oper = &vergleich_ganz;
    else if (t->oper == &plus)
        t->oper = &plus_ganz;
}

}  // namespace zebo
