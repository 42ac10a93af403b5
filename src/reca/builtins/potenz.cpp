// Powers, roots, logarithms and remainders: the operators "**", "^", `hoch` and `tief` give an
// exact integer or fraction where the result is one, `pow`, `potenz`, `wurzel`, `log`, `mod`
// and `abs` work in double precision with integer results where both operands are integers.
#include <cerrno>
#include <climits>
#include <cmath>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

// clang-format off
constexpr Meldetext kPotenzTexte[] = {
    {3236, " UEBERLAUF BEI HOCH {} ** {}\n"},
    {3644, " pow benoetigt rechtsargument\n"},
    {3666, " operanden fehler bei hoch \n"},
    {3671, "larg keine zahl {}\n"},
    {3673, "rarg keine zahl {}\n"},
    {3803, " potenz ohne operanden \n"},
    {3812, "unzulaessiger typ\n"},
    {3816, "unzulaessiger typ\n"},
    {3824, " operanden fehler bei hoch \n"},
    {3842, "unzulaessiger typ\n"},
    {3846, "unzulaessiger typ\n"},
    {3854, " operanden fehler bei mal \n"},
    {3855, "\n"},
    {3856, "\n"},
    {3874, " operanden fehler bei mal \n"},
    {3880, " Division durch NULL\n"},
    {3885, "unzulaessiger typ\n"},
    {3889, "unzulaessiger typ\n"},
    {3897, " kein gueltiger absaufruf\n"},
    {3898, "\n"},
    {3913, "unzulaessiger typ\n"},
};
// clang-format on
extern constexpr Meldungstabelle kPotenzMeldungen{kRecaQuelle, kPotenzTexte};

namespace {

bool ist_zahl(const Wert& w) { return w.typ == IZAHL || w.typ == RZAHL || w.typ == FZAHL; }

// b^n for n >= 0, exact while it fits into 64 bits. Beyond that the overflow is reported like
// those of "+" and "*", and the power is LLONG_MAX like theirs.
int64_t ganze_potenz(Reca& reca, int64_t b, int64_t n) {
    int64_t r = 1, x = b;
    uint64_t k = static_cast<uint64_t>(n);
    bool ueber = false;
    while (k && !ueber) {
        if (k & 1) ueber = __builtin_mul_overflow(r, x, &r);
        k >>= 1;
        if (k && !ueber) ueber = __builtin_mul_overflow(x, x, &x);
    }
    if (!ueber) return r;
    melde(reca, kPotenzMeldungen[3236], b, n);
    return LLONG_MAX;
}

// Whether t^(1/q) is taken as exact: t below 2^31 and the truncated root raised to q gives t
// again. *wurzel gets the root.
bool exakte_wurzel(double t, int64_t q, bool wurzel32, int64_t* wurzel) {
    const double r = std::pow(t, 1.0 / static_cast<double>(q));
    int64_t w = izahl_aus_double(r);
    if (wurzel32) w = static_cast<int32_t>(w < INT32_MIN ? INT32_MIN : w > INT32_MAX ? INT32_MAX : w);
    *wurzel = w;
    if (!(t < 2147483648.0) || t < 0) return false;
    return static_cast<int64_t>(t) ==
           izahl_aus_double(std::pow(static_cast<double>(w), static_cast<double>(q)));
}

}  // namespace

// "**", "^", hoch, tief.
int hoch(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!links || !rechts)
        return melde(reca, kPotenzMeldungen[3666]);
    Wert b, x;
    (void)reca.wert(links, &b);  // a failed operand shows up as a wrong type
    (void)reca.wert(rechts, &x);
    if (!ist_zahl(b)) return melde(reca, kPotenzMeldungen[3671], static_cast<int64_t>(b.typ));
    if (!ist_zahl(x)) return melde(reca, kPotenzMeldungen[3673], static_cast<int64_t>(x.typ));
    if (x.typ == IZAHL && x.izahl == 0) {
        e->setze_izahl(1);
        return 0;
    }
    double bd = 0, xd = 0;
    als_double(b, &bd);
    als_double(x, &xd);
    if (b.typ == FZAHL || x.typ == FZAHL) {
        e->setze_fzahl(std::pow(bd, xd));
        return 0;
    }
    if (x.typ == IZAHL) {
        const int64_t n = x.izahl;
        // |n| of LLONG_MIN does not fit; such a power is 0 or 1 in magnitude anyway and goes
        // the way of the double.
        const int64_t m = n < 0 ? (n == LLONG_MIN ? LLONG_MAX : -n) : n;
        if (b.typ == IZAHL) {
            const int64_t p = ganze_potenz(reca, b.izahl, m);
            if (n >= 0)
                e->setze_izahl(p);
            else
                e->setze_bruch(Bruch(1, p));
            return 0;
        }
        const Bruch& q = b.rzahl();
        const int64_t z = ganze_potenz(reca, q.zaehler, m),
                      nn = ganze_potenz(reca, q.nenner, m);
        e->setze_bruch(n >= 0 ? Bruch(z, nn) : Bruch(nn, z));
        return 0;
    }
    // A fractional exponent p/q: exact where the root is.
    const int64_t p = x.rzahl().zaehler, q = x.rzahl().nenner;
    const double ap = std::fabs(static_cast<double>(p));
    if (b.typ == IZAHL) {
        if (b.izahl < 0) {
            e->setze_text("nan");
            return 0;
        }
        int64_t r;
        if (exakte_wurzel(std::pow(static_cast<double>(b.izahl), ap), q, false, &r)) {
            if (p >= 0)
                e->setze_izahl(r);
            else
                e->setze_bruch(Bruch(1, r));
        } else {
            e->setze_fzahl(std::pow(bd, xd));
        }
        return 0;
    }
    const Bruch& a = b.rzahl();
    if (a.zaehler < 0) {
        e->setze_text("nan");
        return 0;
    }
    int64_t ru, rv;
    const bool u = exakte_wurzel(std::pow(static_cast<double>(a.zaehler), ap), q, true, &ru);
    const bool v = exakte_wurzel(std::pow(static_cast<double>(a.nenner), ap), q, true, &rv);
    if (u && v)
        e->setze_bruch(p >= 0 ? Bruch(ru, rv) : Bruch(rv, ru));
    else
        e->setze_fzahl(std::pow(bd, xd));
    return 0;
}

static int pow_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    std::vector<Term>* liste = rechts && rechts->typ == TERMLIST ? rechts->termlist() : nullptr;
    if (links || !liste || liste->size() != 2)
        return melde(reca, kPotenzMeldungen[3644]);
    double z[2];
    for (size_t i = 0; i < 2; ++i) {
        Wert w;
        if (reca.wert(&(*liste)[i], &w)) return 1;
        if (!als_double(w, &z[i])) z[i] = std::nan("");  // no number: no power either
    }
    errno = 0;
    const double r = std::pow(z[0], z[1]);
    const bool fehler = errno != 0;
    errno = 0;
    if (fehler)
        e->setze_text("NaN");
    else
        e->setze_fzahl(r);
    return 0;
}

static int potenz(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!links && !rechts)
        return melde(reca, kPotenzMeldungen[3803]);
    Wert b, x;
    double bd, xd = 2.0;
    (void)reca.wert(links ? links : rechts, &b);
    if (!als_double(b, &bd)) return melde(reca, kPotenzMeldungen[3812]);
    if (links && rechts) {
        (void)reca.wert(rechts, &x);
        if (!als_double(x, &xd))
            return melde(reca, kPotenzMeldungen[3816]);
    }
    e->setze_fzahl(std::pow(bd, xd));
    return 0;
}

static int wurzel(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!rechts) return melde(reca, kPotenzMeldungen[3824]);
    Wert index, radikand;
    if (links)
        (void)reca.wert(links, &index);
    else
        index.setze_izahl(2);
    (void)reca.wert(rechts, &radikand);
    double i, r;
    if (!als_double(index, &i))
        return melde(reca, kPotenzMeldungen[3842]);
    if (!als_double(radikand, &r))
        return melde(reca, kPotenzMeldungen[3846]);
    const double w = std::pow(r, 1.0 / i);
    if (index.typ == IZAHL && radikand.typ == IZAHL)
        e->setze_izahl(izahl_aus_double(w));  // the floating root, truncated
    else
        e->setze_fzahl(w);
    return 0;
}

static int log_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!links || !rechts)
        return melde(reca, kPotenzMeldungen[3854]);
    Wert b, x;
    if (reca.wert(links, &b)) return melde(reca, kPotenzMeldungen[3855]);
    if (reca.wert(rechts, &x)) return melde(reca, kPotenzMeldungen[3856]);
    double bd = 0, xd = 0;  // anything but a number counts as 0
    als_double(b, &bd);
    als_double(x, &xd);
    e->setze_fzahl(std::log(xd) / std::log(bd));
    return 0;
}

static int mod_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Wert a, b;
    (void)reca.wert(links, &a);
    (void)reca.wert(rechts, &b);
    if (!links || !rechts)
        return melde(reca, kPotenzMeldungen[3874]);
    if (a.typ == IZAHL && b.typ == IZAHL) {
        if (b.izahl == 0) {
            melde(reca, kPotenzMeldungen[3880]);
            return 0;  // reported like a division; the operator succeeds with no value
        }
        e->setze_izahl(b.izahl == -1 ? 0 : a.izahl % b.izahl);
        return 0;
    }
    double x = 0, y = 0;
    if (!als_double(a, &x)) return melde(reca, kPotenzMeldungen[3885]);
    if (!als_double(b, &y)) return melde(reca, kPotenzMeldungen[3889]);
    e->setze_fzahl(std::fmod(x, y));
    return 0;
}

static int abs_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts)
        return melde(reca, kPotenzMeldungen[3897]);
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca, kPotenzMeldungen[3898]);
    if (w.typ == IZAHL)
        e->setze_izahl(w.izahl < 0 && w.izahl != LLONG_MIN ? -w.izahl : w.izahl);
    else if (w.typ == FZAHL)
        e->setze_fzahl(std::fabs(w.fzahl));
    else
        return melde(reca, kPotenzMeldungen[3913]);
    return 0;
}

// Powers, roots, logarithms and remainders (also the operators ** and ^).
// clang-format off
const Builtin kPotenz[] = {
    {"hoch",          &hoch,            0},
    {"tief",          &hoch,            1},
    {"potenz",        &potenz,          0},
    {"wurzel",        &wurzel,          0},
    {"pow",           &pow_,            0},
    {"log",           &log_,            0},
    {"mod",           &mod_,            0},
    {"abs",           &abs_,            0},
};
// clang-format on

std::span<const Builtin> builtins_potenz() { return kPotenz; }

}  // namespace zebo
