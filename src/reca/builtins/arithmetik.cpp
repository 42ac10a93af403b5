// Arithmetic: "+" and "-" (with text concatenation), "*" and "/" (the quotient of integers is
// an exact fraction), and the summing builtin `add`. Integer overflow is reported and the
// evaluation goes on with LLONG_MAX.
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// TEXT and TEXTPTR both count as text, and text_von reads a TEXTPTR through its pointer, so the
// concatenation below treats both the same as its left or right text.
bool ist_text(const Wert& t) { return t.typ == TEXT || t.typ == TEXTPTR; }
const Text& text_von(const Wert& t) { return t.typ == TEXTPTR ? t.textptr()->lesen() : t.txt(); }

// Gives fractions the same double conversion as the rest of the evaluator, for the mixed sums and
// products with FZAHL.
double als_double(const Bruch& b) { return bruch_als_double(b); }

}  // namespace

// A number or byte written as text inside a concatenation.
bool als_teil(const Wert& t, Text* z) {
    // The longest int64 in decimal, LLONG_MIN, takes 20 characters, so this buffer always holds
    // what to_chars writes.
    char b[48];
    switch (t.typ) {
        case IZAHL: {
            auto r = std::to_chars(b, b + sizeof b, t.izahl);
            z->append(b, static_cast<size_t>(r.ptr - b));
            return true;
        }
        // Fractions and floats take the same text form as the evaluator's other output of scalars.
        case FZAHL:
        case RZAHL: {
            std::string s;
            skalar_text(t, &s);
            z->append(s.data(), s.size());
            return true;
        }
        // A byte joins the text as one raw character, not as its number; any type not listed gives
        // false, and the caller reports it.
        case BYTE: z->push_back(static_cast<char>(t.byte)); return true;
        case TEXT: z->append(t.txt()); return true;
        default: return false;
    }
}

// Declared ahead because plus hands its mixed cases to it before its definition.
static int plus_gemischt(Reca& reca, Wert& l, Wert& r, bool byte_minus, Wert* e);

// Serves "+" (selector 0) and "-" (selector 1); the right operand is evaluated first, and a
// missing left operand makes it a prefix sign.
int plus(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    const bool minus = sel == 1;
    if (!rechts) return melde(reca.meldungen, kRecaQuelle, 3306, "rechtsoperand fehlt bei plus\n");
    int64_t summe;
    Wert r;
    (void)reca.wert(rechts, &r);  // a failed operand shows up as a wrong type below
    // LLONG_MIN is left to the general way because its negation overflows. For 5 - 3, b is -3, the
    // left value then lands in r, and plus_mitpruef(5, -3) gives 2.
    if (r.typ == IZAHL && links && r.izahl != LLONG_MIN) {  // the common case: two integers
        const int64_t b = minus ? -r.izahl : r.izahl;
        (void)reca.wert(links, &r);
        if (r.typ == IZAHL) {
            reca.plus_mitpruef(r.izahl, b, &summe);
            e->setze_izahl(summe);
            return 0;
        }
        // Not an integer on the left: the general way, with the right operand as it was.
        Wert l = std::move(r);
        r.setze_izahl(b);
        return plus_gemischt(reca, l, r, false, e);
    }
    bool byte_minus = false;
    // For "-", the right operand is negated before the sum. LLONG_MIN as integer or numerator goes
    // through minus_mitpruef(0, x), which reports the overflow.
    if (minus) {
        switch (r.typ) {
            case IZAHL:
                if (r.izahl == LLONG_MIN)
                    reca.minus_mitpruef(0, r.izahl, &r.izahl);
                else
                    r.izahl = -r.izahl;
                break;
            case FZAHL: r.fzahl = -r.fzahl; break;
            case RZAHL: {
                Bruch b = r.rzahl();
                if (b.zaehler == LLONG_MIN)
                    reca.minus_mitpruef(0, b.zaehler, &b.zaehler);
                else
                    b.zaehler = -b.zaehler;
                r.setze_bruch(b);
                break;
            }
            // A byte cannot hold its negation: the flag carries the sign to plus_gemischt instead.
            case BYTE: byte_minus = true; break;
            default: break;
        }
    }
    // Without a left operand a number is added to 0, so "-x" becomes 0 + (-x); a text or byte with
    // a prefix sign is an error.
    Wert l;
    if (links) {
        (void)reca.wert(links, &l);
    } else {
        if (r.typ == TEXT || r.typ == BYTE)
            return melde(reca.meldungen, kRecaQuelle, 3319, "Text mit Praefix plusoperator\n");
        l.setze_izahl(0);
    }
    return plus_gemischt(reca, l, r, byte_minus, e);
}

// The sum of evaluated operands, the right one negated already for "-" (a byte to be
// subtracted is marked by byte_minus instead).
static int plus_gemischt(Reca& reca, Wert& l, Wert& r, bool byte_minus, Wert* e) {
    if (ist_text(l) || ist_text(r)) {
        // A byte subtracted from a text is written as the character of its negation.
        if (byte_minus) r.byte = static_cast<uint8_t>(-static_cast<int>(r.byte));
        // The sum goes into a text object of its own: the operands may share theirs with
        // variables, which must keep what they held.
        Wert summe;
        summe.setze_text("");
        Text& s = summe.text_schreibbar();
        if (ist_text(l)) {
            const Text& lt = text_von(l);
            // Reserves room for the left text plus the right text, or plus 24 bytes for a number
            // written out.
            s.reserve(lt.size() + (r.typ == TEXT ? r.txt().size() : 24));
            s.append(lt);
            if (!als_teil(r, &s))
                return melde(reca.meldungen, kRecaQuelle, 3332, "rechtsoperand fehlt bei plus\n");
        } else {
            const Text& rt = text_von(r);
            s.reserve(rt.size() + 24);
            // With a non-text on the left, its text form comes first and the right text follows
            // it.
            if (!als_teil(l, &s))
                return melde(reca.meldungen, kRecaQuelle, 3344,
                             "linksoperand bei plus hat typ " + std::to_string(l.typ) + "\n");
            s += rt;
        }
        *e = std::move(summe);
        return 0;
    }

    // The byte's value with its sign: byte 200 under "-" gives -200; 0 when the right operand is
    // not a byte.
    const int64_t bw = r.typ == BYTE ? (byte_minus ? -int64_t{r.byte} : int64_t{r.byte}) : 0;
    switch (l.typ) {
        case IZAHL:
            switch (r.typ) {
                case IZAHL:
                    // Only the type is set here, because plus_mitpruef writes the sum straight
                    // into e->izahl.
                    e->typ = IZAHL;
                    reca.plus_mitpruef(l.izahl, r.izahl, &e->izahl);
                    return 0;
                case BYTE:
                    e->typ = IZAHL;
                    reca.plus_mitpruef(l.izahl, bw, &e->izahl);
                    return 0;
                case FZAHL: e->setze_fzahl(static_cast<double>(l.izahl) + r.fzahl); return 0;
                case RZAHL: {
                    // i + z/n becomes (i*n + z)/n, each step checked: 2 + 1/3 gives (6 + 1)/3 =
                    // 7/3.
                    int64_t p, s;
                    reca.mal_mitpruef(l.izahl, r.rzahl().nenner, &p);
                    reca.plus_mitpruef(p, r.rzahl().zaehler, &s);
                    e->setze_bruch(Bruch(s, r.rzahl().nenner));
                    return 0;
                }
                default:
                    return melde(reca.meldungen, kRecaQuelle, 3364,
                                 " operanden fehler bei plus \n");
            }
        case BYTE:
            if (r.typ == IZAHL) {
                e->typ = IZAHL;
                reca.plus_mitpruef(l.byte, r.izahl, &e->izahl);
                return 0;
            }
            if (r.typ == BYTE) {
                // Two bytes sum to between -255 and 510, so this sum needs no overflow check.
                e->setze_izahl(int64_t{l.byte} + bw);
                return 0;
            }
            return melde(reca.meldungen, kRecaQuelle, 3369, " operanden fehler bei plus \n");
        case FZAHL:
            switch (r.typ) {
                case IZAHL: e->setze_fzahl(l.fzahl + static_cast<double>(r.izahl)); return 0;
                case FZAHL: e->setze_fzahl(l.fzahl + r.fzahl); return 0;
                case RZAHL: e->setze_fzahl(l.fzahl + als_double(r.rzahl())); return 0;
                default:
                    return melde(reca.meldungen, kRecaQuelle, 3375,
                                 " operanden fehler bei plus \n");
            }
        case RZAHL:
            switch (r.typ) {
                case IZAHL: {
                    int64_t p, s;
                    reca.mal_mitpruef(r.izahl, l.rzahl().nenner, &p);
                    reca.plus_mitpruef(l.rzahl().zaehler, p, &s);
                    e->setze_bruch(Bruch(s, l.rzahl().nenner));
                    return 0;
                }
                case FZAHL: e->setze_fzahl(als_double(l.rzahl()) + r.fzahl); return 0;
                // a/b + c/d = (a*d + c*b)/(b*d): 1/2 + 1/3 gives ad 3, cb 2, bd 6, so 5/6.
                case RZAHL: {
                    int64_t ad, cb, bd, s;
                    reca.mal_mitpruef(l.rzahl().zaehler, r.rzahl().nenner, &ad);
                    reca.mal_mitpruef(r.rzahl().zaehler, l.rzahl().nenner, &cb);
                    reca.mal_mitpruef(l.rzahl().nenner, r.rzahl().nenner, &bd);
                    reca.plus_mitpruef(ad, cb, &s);
                    e->setze_bruch(Bruch(s, bd));
                    return 0;
                }
                default:
                    return melde(reca.meldungen, kRecaQuelle, 3401,
                                 " operanden fehler bei plus \n");
            }
        // Any other left type falls to the message that names its type number.
        default: break;
    }
    return melde(reca.meldungen, kRecaQuelle, 3403,
                 " operanden fehler bei plus " + std::to_string(l.typ) + "\n");
}

namespace {

// The fraction z/n of a product, reduced; false when it does not fit into 64 bits.
bool bruch_aus(Gross z, Gross n, Bruch* b) {
    // Bruch::aus_gross reports through its flag whether the fraction fits; the fraction is stored
    // either way.
    bool exakt;
    *b = Bruch::aus_gross(z, n, &exakt);
    return exakt;
}

}  // namespace

// Serves "*" (selector 0) and "/" (selector 1); both operands are required, and both are evaluated
// before any type is looked at.
int mal(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    if (!links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 3409, " rechtsoperand fehler bei mal \n");
    const bool durch = sel == 1;
    Wert l, r;
    (void)reca.wert(links, &l);
    (void)reca.wert(rechts, &r);
    if (!durch && l.typ == IZAHL && r.typ == IZAHL) {  // the common case: two integers
        int64_t p;
        reca.mal_mitpruef(l.izahl, r.izahl, &p);
        e->setze_izahl(p);
        return 0;
    }
    // The divisor as a fraction in 128 bits, so that 1 / LLONG_MIN needs no negation.
    Gross rz = 0, rn = 1;
    // For "/" an integer divisor n becomes the fraction 1/n, so 6 / 4 is multiplied as 6 * 1 over
    // 4, and bruch_aus reduces it to 3/2.
    uint32_t rtyp = r.typ;  // the type the right operand takes part as
    // A float divisor takes part as its reciprocal: x / 4.0 becomes x * 0.25.
    double rf = rtyp == FZAHL ? r.fzahl : 0;
    if (durch) {
        if (r.typ == IZAHL) {
            // The result stays as it came in, NONE on entry for a handler.
            if (r.izahl == 0) {
                melde(reca.meldungen, kRecaQuelle, 3417, " Division durch NULL\n");
                return 0;  // reported, but the operator succeeds with no value
            }
            rz = 1;
            rn = r.izahl;
            rtyp = RZAHL;
        } else if (r.typ == RZAHL) {
            if (r.rzahl().zaehler == 0) {
                melde(reca.meldungen, kRecaQuelle, 3428, " Division durch NULL\n");
                return 0;  // reported, but the operator succeeds with no value
            }
            // Dividing by a/b multiplies by b/a, so numerator and denominator change places.
            rz = r.rzahl().nenner;
            rn = r.rzahl().zaehler;
        } else if (r.typ == FZAHL) {
            rf = 1 / r.fzahl;
        }
        // The sign moves into the numerator so the denominator stays positive; in Gross the
        // negation cannot overflow, so 1/(-3) becomes -1/3.
        if (rtyp == RZAHL && rn < 0) {
            rz = -rz;
            rn = -rn;
        }
    } else if (r.typ == RZAHL) {
        rz = r.rzahl().zaehler;
        rn = r.rzahl().nenner;
    }
    // The message number follows the signs of the left operand and the right fraction's numerator;
    // the text shows both operands.
    auto ueberlauf = [&]() {
        bool neg_l = l.typ == RZAHL ? l.rzahl().zaehler < 0 : l.izahl < 0;
        bool neg_r = (rz < 0);
        int nr = !neg_l ? (!neg_r ? 3270 : 3277) : (!neg_r ? 3287 : 3294);
        std::string t = " UEBERLAUF BEI MAL ";
        skalar_text(l, &t);
        t += " * ";
        skalar_text(r, &t);
        t += "\n";
        melde(reca.meldungen, kRecaQuelle, nr, t);
    };
    // Products of fractions are exact in 128 bits; a result beyond 64 bits is reported and
    // kept as the nearest fraction that fits.
    auto bruch_ergebnis = [&](Gross z, Gross n) {
        Bruch b;
        if (!bruch_aus(z, n, &b)) ueberlauf();
        e->setze_bruch(b);
        return 0;
    };

    switch (l.typ) {
        // A BOOL on the left is multiplied through its izahl field, like an integer.
        case IZAHL:
        case BOOL:
            switch (rtyp) {
                case IZAHL:
                case BOOL: {
                    int64_t p;
                    reca.mal_mitpruef(l.izahl, r.izahl, &p);
                    e->setze_izahl(p);
                    return 0;
                }
                // The integer times the fraction rz/rn, exact in Gross: 6 * (1/4) gives 6/4 before
                // reduction.
                case RZAHL: return bruch_ergebnis(static_cast<Gross>(l.izahl) * rz, rn);
                case FZAHL: e->setze_fzahl(static_cast<double>(l.izahl) * rf); return 0;
                default:
                    return melde(reca.meldungen, kRecaQuelle, 3455, " operanden fehler bei *\n");
            }
        case RZAHL:
            switch (rtyp) {
                case RZAHL:
                    return bruch_ergebnis(static_cast<Gross>(l.rzahl().zaehler) * rz,
                                          static_cast<Gross>(l.rzahl().nenner) * rn);
                case FZAHL: e->setze_fzahl(als_double(l.rzahl()) * rf); return 0;
                case IZAHL:
                    return bruch_ergebnis(static_cast<Gross>(l.rzahl().zaehler) * r.izahl,
                                          l.rzahl().nenner);
                default:
                    return melde(reca.meldungen, kRecaQuelle, 3491, " operanden fehler bei *\n");
            }
        case FZAHL:
            switch (rtyp) {
                // A float times a fraction is computed as rz * x / rn in doubles.
                case RZAHL:
                    e->setze_fzahl(rn == 0 ? static_cast<double>(rz) * l.fzahl * HUGE_VAL
                                           : static_cast<double>(rz) * l.fzahl /
                                                 static_cast<double>(rn));
                    return 0;
                case FZAHL: {
                    double p = l.fzahl * rf;
                    // An infinite product is reported and kept as the largest finite double with
                    // the product's sign.
                    if (std::isinf(p)) {
                        std::string t;
                        t += " operanden fehler bei ";
                        haenge_double_an(&t, l.fzahl);
                        t += "*";
                        haenge_double_an(&t, rf);
                        melde(reca.meldungen, kRecaQuelle, 3467, t + "\n");
                        p = std::copysign(DBL_MAX, p);
                    }
                    e->setze_fzahl(p);
                    return 0;
                }
                case IZAHL: e->setze_fzahl(l.fzahl * static_cast<double>(r.izahl)); return 0;
                default:
                    return melde(reca.meldungen, kRecaQuelle, 3472, " operanden fehler bei *\n");
            }
        default: break;
    }
    return melde(reca.meldungen, kRecaQuelle, 3494, " operanden fehler bei mal\n");
}

// Takes only a right operand: a list literal is used as it stands, anything else is evaluated and
// must give a TERMLIST.
static int add(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca.meldungen, kRecaQuelle, 3212, " operanden fehler bei add \n");
    Wert liste;
    const Wert* l = rechts ? &rechts->wert : nullptr;
    if (rechts && rechts->typ != TERMLIST) {
        if (reca.wert(rechts, &liste)) return melde(reca.meldungen, kRecaQuelle, 3221, "\n");
        l = &liste;
    }
    if (!l || l->typ != TERMLIST)
        return melde(reca.meldungen, kRecaQuelle, 3213,
                     " add erwartet eine liste als rechten operanden\n");
    int64_t summe = 0;
    Wert w;
    // Operator and variable elements are evaluated; other elements use their stored value. Only
    // integers are summed and any other type is passed over, so add [1, x, "a"] with x = 2 gives
    // 3.
    for (Term& el : *l->termlist()) {
        // A non-zero reca.schritt() ends the sum with 1 and no message of its own.
        if (reca.schritt()) return 1;
        const Wert* x = &el.wert;
        if (el.typ == OPERATOR || el.typ == VARIABLE) {
            if (reca.wert(&el, &w)) return melde(reca.meldungen, kRecaQuelle, 3221, "\n");
            x = &w;
        }
        // Each addition is checked, so an overflowing sum is reported and goes on with LLONG_MAX.
        if (x->typ == IZAHL) reca.plus_mitpruef(summe, x->izahl, &summe);
    }
    e->setze_izahl(summe);
    return 0;
}

// Sums of lists.
// clang-format off
const Builtin kArithmetik[] = {
    {"add",           &add,             0},
};
// clang-format on

std::span<const Builtin> builtins_arithmetik() { return kArithmetik; }

}  // namespace zebo
