// Arithmetic: "+" and "-" (with text concatenation), "*" and "/" (the quotient of integers is
// an exact fraction), and the summing builtin `add`. Integer overflow is reported and the
// evaluation goes on with LLONG_MAX.
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "base/meldung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";

bool ist_text(const Term& t) { return t.typ == TEXT || t.typ == TEXTPTR; }
const std::string& text_von(const Term& t) {
    static const std::string leer;
    if (t.typ == TEXTPTR) return t.textptr() ? *t.textptr() : leer;
    return t.txt();
}

// A number or byte written as text inside a concatenation.
bool als_teil(const Term& t, std::string* z) {
    switch (t.typ) {
        case IZAHL:
        case FZAHL:
        case RZAHL:
        case BYTE:
        case TEXT: return skalar_text(t, z);
        default: return false;
    }
}

double als_double(const Bruch& b) { return bruch_als_double(b); }

}  // namespace

int Reca::plus(Term* links, Term* rechts, Term* e) {
    const bool minus = e->izahl == 1;
    if (!rechts) return melde(meldungen, kQuelle, 3306, "rechtsoperand fehlt bei plus\n");
    Term r;
    (void)wert(rechts, &r);  // a failed operand shows up as a wrong type below
    bool byte_minus = false;
    if (minus) {
        switch (r.typ) {
            case IZAHL:
                if (r.izahl == LLONG_MIN)
                    minus_mitpruef(0, r.izahl, &r.izahl);
                else
                    r.izahl = -r.izahl;
                break;
            case FZAHL: r.fzahl = -r.fzahl; break;
            case RZAHL:
                if (r.rzahl.zaehler == LLONG_MIN)
                    minus_mitpruef(0, r.rzahl.zaehler, &r.rzahl.zaehler);
                else
                    r.rzahl.zaehler = -r.rzahl.zaehler;
                break;
            case BYTE: byte_minus = true; break;
            default: break;
        }
    }
    Term l;
    if (links) {
        (void)wert(links, &l);
    } else {
        if (r.typ == TEXT || r.typ == BYTE)
            return melde(meldungen, kQuelle, 3319, "Text mit Praefix plusoperator\n");
        l.typ = IZAHL;
        l.izahl = 0;
    }

    if (ist_text(l) || ist_text(r)) {
        // A byte subtracted from a text is written as the character of its negation.
        if (byte_minus) r.byte = static_cast<uint8_t>(-static_cast<int>(r.byte));
        const Term& rr = r;
        std::string s = nimm_puffer();
        if (ist_text(l)) {
            const std::string& lt = text_von(l);
            s.reserve(lt.size() + (rr.typ == TEXT ? rr.txt().size() : 24));
            s.append(lt);
            if (!als_teil(rr, &s))
                return melde(meldungen, kQuelle, 3332, "rechtsoperand fehlt bei plus\n");
        } else {
            const std::string& rt = text_von(r);
            s.reserve(rt.size() + 24);
            if (!als_teil(l, &s))
                return melde(meldungen, kQuelle, 3344,
                             "linksoperand bei plus hat typ " + std::to_string(l.typ) + "\n");
            s += rt;
        }
        e->setze_text(std::move(s));
        return 0;
    }

    const int64_t bw = r.typ == BYTE ? (byte_minus ? -int64_t{r.byte} : int64_t{r.byte}) : 0;
    switch (l.typ) {
        case IZAHL:
            switch (r.typ) {
                case IZAHL:
                    e->typ = IZAHL;
                    plus_mitpruef(l.izahl, r.izahl, &e->izahl);
                    return 0;
                case BYTE:
                    e->typ = IZAHL;
                    plus_mitpruef(l.izahl, bw, &e->izahl);
                    return 0;
                case FZAHL:
                    e->typ = FZAHL;
                    e->fzahl = static_cast<double>(l.izahl) + r.fzahl;
                    return 0;
                case RZAHL: {
                    int64_t p, s;
                    int ue = mal_mitpruef(l.izahl, r.rzahl.nenner, &p);
                    ue |= plus_mitpruef(p, r.rzahl.zaehler, &s);
                    e->typ = RZAHL;
                    e->rzahl = Bruch(s, r.rzahl.nenner);
                    if (ue) e->izahl = LLONG_MAX;
                    return 0;
                }
                default: return melde(meldungen, kQuelle, 3364, " operanden fehler bei plus \n");
            }
        case BYTE:
            if (r.typ == IZAHL) {
                e->typ = IZAHL;
                plus_mitpruef(l.byte, r.izahl, &e->izahl);
                return 0;
            }
            if (r.typ == BYTE) {
                e->typ = IZAHL;
                e->izahl = int64_t{l.byte} + bw;
                return 0;
            }
            return melde(meldungen, kQuelle, 3369, " operanden fehler bei plus \n");
        case FZAHL:
            e->typ = FZAHL;
            switch (r.typ) {
                case IZAHL: e->fzahl = l.fzahl + static_cast<double>(r.izahl); return 0;
                case FZAHL: e->fzahl = l.fzahl + r.fzahl; return 0;
                case RZAHL: e->fzahl = l.fzahl + als_double(r.rzahl); return 0;
                default:
                    e->typ = NONE;
                    return melde(meldungen, kQuelle, 3375, " operanden fehler bei plus \n");
            }
        case RZAHL:
            switch (r.typ) {
                case IZAHL: {
                    int64_t p, s;
                    int ue = mal_mitpruef(r.izahl, l.rzahl.nenner, &p);
                    ue |= plus_mitpruef(l.rzahl.zaehler, p, &s);
                    e->typ = RZAHL;
                    e->rzahl = Bruch(s, l.rzahl.nenner);
                    if (ue) e->izahl = LLONG_MAX;
                    return 0;
                }
                case FZAHL:
                    e->typ = FZAHL;
                    e->fzahl = als_double(l.rzahl) + r.fzahl;
                    return 0;
                case RZAHL: {
                    int64_t ad, cb, bd, s;
                    int ue = mal_mitpruef(l.rzahl.zaehler, r.rzahl.nenner, &ad);
                    ue |= mal_mitpruef(r.rzahl.zaehler, l.rzahl.nenner, &cb);
                    ue |= mal_mitpruef(l.rzahl.nenner, r.rzahl.nenner, &bd);
                    ue |= plus_mitpruef(ad, cb, &s);
                    e->typ = RZAHL;
                    e->rzahl = Bruch(s, bd);
                    if (ue) e->izahl = LLONG_MAX;
                    return 0;
                }
                default: return melde(meldungen, kQuelle, 3401, " operanden fehler bei plus \n");
            }
        default: break;
    }
    return melde(meldungen, kQuelle, 3403,
                 " operanden fehler bei plus " + std::to_string(l.typ) + "\n");
}

namespace {

// The fraction z/n of a product, reduced; false when it does not fit into 64 bits.
bool bruch_aus(Gross z, Gross n, Bruch* b) {
    bool exakt;
    *b = Bruch::aus_gross(z, n, &exakt);
    return exakt;
}

}  // namespace

int Reca::mal(Term* links, Term* rechts, Term* e) {
    if (!links || !rechts)
        return melde(meldungen, kQuelle, 3409, " rechtsoperand fehler bei mal \n");
    Term l, r;
    (void)wert(links, &l);
    (void)wert(rechts, &r);
    const Term l_vorher = l, r_vorher = r;
    // The divisor as a fraction in 128 bits, so that 1 / LLONG_MIN needs no negation.
    Gross rz = 0, rn = 1;
    bool r_bruch = false;
    if (e->izahl == 1) {
        if (r.typ == IZAHL) {
            if (r.izahl == 0) {
                e->izahl = LLONG_MAX;
                melde(meldungen, kQuelle, 3417, " Division durch NULL\n");
                return 0;  // reported, but the operator succeeds with no value
            }
            rz = 1;
            rn = r.izahl;
            r_bruch = true;
        } else if (r.typ == RZAHL) {
            if (r.rzahl.zaehler == 0) {
                e->izahl = LLONG_MAX;
                melde(meldungen, kQuelle, 3428, " Division durch NULL\n");
                return 0;  // reported, but the operator succeeds with no value
            }
            rz = r.rzahl.nenner;
            rn = r.rzahl.zaehler;
            r_bruch = true;
        } else if (r.typ == FZAHL) {
            r.fzahl = 1 / r.fzahl;
        }
        if (r_bruch) {
            r.typ = RZAHL;
            if (rn < 0) {
                rz = -rz;
                rn = -rn;
            }
        }
    } else if (r.typ == RZAHL) {
        rz = r.rzahl.zaehler;
        rn = r.rzahl.nenner;
    }
    auto ueberlauf = [&]() {
        bool neg_l = l_vorher.typ == RZAHL ? l_vorher.rzahl.zaehler < 0 : l_vorher.izahl < 0;
        bool neg_r = (rz < 0);
        int nr = !neg_l ? (!neg_r ? 3270 : 3277) : (!neg_r ? 3287 : 3294);
        std::string t = " UEBERLAUF BEI MAL ";
        skalar_text(l_vorher, &t);
        t += " * ";
        skalar_text(r_vorher, &t);
        t += "\n";
        melde(meldungen, kQuelle, nr, t);
        e->izahl = LLONG_MAX;
    };
    // Products of fractions are exact in 128 bits; a result beyond 64 bits is reported and
    // kept as the nearest fraction that fits.
    auto bruch_ergebnis = [&](Gross z, Gross n) {
        e->typ = RZAHL;
        if (!bruch_aus(z, n, &e->rzahl)) ueberlauf();
        return 0;
    };

    switch (l.typ) {
        case IZAHL:
        case BOOL:
            switch (r.typ) {
                case IZAHL:
                case BOOL:
                    e->typ = IZAHL;
                    mal_mitpruef(l.izahl, r.izahl, &e->izahl);
                    return 0;
                case RZAHL: return bruch_ergebnis(static_cast<Gross>(l.izahl) * rz, rn);
                case FZAHL:
                    e->typ = FZAHL;
                    e->fzahl = static_cast<double>(l.izahl) * r.fzahl;
                    return 0;
                default: return melde(meldungen, kQuelle, 3455, " operanden fehler bei *\n");
            }
        case RZAHL:
            switch (r.typ) {
                case RZAHL:
                    return bruch_ergebnis(static_cast<Gross>(l.rzahl.zaehler) * rz,
                                          static_cast<Gross>(l.rzahl.nenner) * rn);
                case FZAHL:
                    e->typ = FZAHL;
                    e->fzahl = als_double(l.rzahl) * r.fzahl;
                    return 0;
                case IZAHL:
                    return bruch_ergebnis(static_cast<Gross>(l.rzahl.zaehler) * r.izahl,
                                          l.rzahl.nenner);
                default: return melde(meldungen, kQuelle, 3491, " operanden fehler bei *\n");
            }
        case FZAHL:
            e->typ = FZAHL;
            switch (r.typ) {
                case RZAHL:
                    e->fzahl = rn == 0
                                   ? static_cast<double>(rz) * l.fzahl * HUGE_VAL
                                   : static_cast<double>(rz) * l.fzahl / static_cast<double>(rn);
                    return 0;
                case FZAHL: {
                    double p = l.fzahl * r.fzahl;
                    if (std::isinf(p)) {
                        std::string t;
                        t += " operanden fehler bei ";
                        haenge_double_an(&t, l.fzahl);
                        t += "*";
                        haenge_double_an(&t, r.fzahl);
                        melde(meldungen, kQuelle, 3467, t + "\n");
                        p = std::copysign(DBL_MAX, p);
                    }
                    e->fzahl = p;
                    return 0;
                }
                case IZAHL: e->fzahl = l.fzahl * static_cast<double>(r.izahl); return 0;
                default: return melde(meldungen, kQuelle, 3472, " operanden fehler bei *\n");
            }
        default: break;
    }
    return melde(meldungen, kQuelle, 3494, " operanden fehler bei mal\n");
}

int Reca::add(Term* links, Term* rechts, Term* e) {
    if (links) return melde(meldungen, kQuelle, 3212, " operanden fehler bei add \n");
    Term liste;
    const Term* l = rechts;
    if (rechts && rechts->typ != TERMLIST) {
        if (wert(rechts, &liste)) return melde(meldungen, kQuelle, 3221, "\n");
        l = &liste;
    }
    if (!l || l->typ != TERMLIST || !l->termlist())
        return melde(meldungen, kQuelle, 3213, " add erwartet eine liste als rechten operanden\n");
    int64_t summe = 0;
    for (Term& el : *l->termlist()) {
        Term w;
        const Term* x = &el;
        if (el.typ == OPERATOR || el.typ == VARIABLE) {
            if (wert(&el, &w)) return melde(meldungen, kQuelle, 3221, "\n");
            x = &w;
        }
        if (x->typ == IZAHL) plus_mitpruef(summe, x->izahl, &summe);
    }
    e->typ = IZAHL;
    e->izahl = summe;
    return 0;
}

}  // namespace zebo
