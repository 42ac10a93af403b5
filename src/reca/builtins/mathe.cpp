// Elementary functions (`sin` ... `sqrt` through `trigon`), binomial coefficients, the
// greatest common divisor, the correlation of two float vectors, and pseudo-random numbers.
#include <climits>
#include <cmath>
#include <ctime>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

inline constexpr std::string_view kBinoText = " operanden fehler bei bino \n";
inline constexpr std::string_view kBikoText = "biko operanden fehler\n";

// clang-format off
constexpr Meldetext kMatheTexte[] = {
    {3617, " Operanden fehler bei trigon\n"},
    {3623, " Operanden fehler\n"},
    {3926, kBinoText}, {3927, "\n"}, {3928, "\n"}, {3930, kBinoText},
    {3932, " bino: n < 0: {}\n"},
    {3938, kBikoText}, {3939, kBikoText}, {3940, kBikoText}, {3941, kBikoText},
    {3943, "biko {} < {}\n"},
    {3946, kBikoText}, {3947, kBikoText}, {3948, kBikoText}, {3949, kBikoText},
    {3951, "biko {} < {}\n"},
    {3953, kBikoText},
    {3961, kBinoText}, {3962, "\n"}, {3963, "\n"}, {3965, kBinoText},
    {3985, " operanden fehler bei korrel \n"},
    {3994, " operanden fehler bei korrel \n"},
    {4550, " Operation srand ohne Linksargumente aufrufen! \n"},
    {4552, "\n"},
    {4560, "\n"},
    {4561, "\n"},
};
// clang-format on
extern constexpr Meldungstabelle kMatheMeldungen{kRecaQuelle, kMatheTexte};

namespace {

// C(n, k) for 0 <= k <= n by the product formula; each partial product C(n-k+i, i) is
// exact in 128 bits and never larger than the result, so false (too large for 64 bits) comes
// after at most 64 steps.
bool binom(int64_t n, int64_t k, int64_t* out) {
    if (k > n - k) k = n - k;
    Gross r = 1;
    for (int64_t i = 1; i <= k; ++i) {
        r = r * static_cast<Gross>(n - k + i) / i;
        if (r > LLONG_MAX) return false;
    }
    *out = static_cast<int64_t>(r);
    return true;
}

// The generator of rand and srand: the range 0 ... 32767 and a seed as an unsigned 32-bit
// number, the same sequence for the same seed on every platform.
uint32_t zufall_zustand = 1;
int zufall() {
    zufall_zustand = zufall_zustand * 214013u + 2531011u;
    return static_cast<int>((zufall_zustand >> 16) & 0x7FFF);
}

// The binomial coefficient of bino and biko, n >= 0 and 0 <= k <= n. Too large for 64 bits,
// it is reported as the overflow of the addition of the two coefficients it is the sum of,
// and gives LLONG_MAX like every overflowing sum.
int binomial(Reca* reca, int64_t n, int64_t k, Wert* e) {
    int64_t r;
    if (!binom(n, k, &r)) {
        int64_t a = LLONG_MAX, b = LLONG_MAX;
        binom(n - 1, k - 1, &a);
        binom(n - 1, k, &b);
        reca->ueberlauf(a, b, false, &r);
    }
    e->setze_izahl(r);
    return 0;
}

}  // namespace

static int trigon(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts) return melde(reca, kMatheMeldungen[3617]);
    Wert w;
    double x;
    if (reca.wert(rechts, &w) || !als_double(w, &x))
        return melde(reca, kMatheMeldungen[3623]);
    double r;
    switch (sel) {
        case 0: r = std::sin(x); break;
        case 1: r = std::cos(x); break;
        case 2: r = std::tan(x); break;
        case 3: r = std::asin(x); break;
        case 4: r = std::acos(x); break;
        case 5: r = std::atan(x); break;
        case 6: r = std::log(x) / 0.6931471805599453; break;
        case 7: r = std::log10(x); break;
        case 8: r = std::log(x); break;
        case 9: r = std::exp(x); break;
        default: r = std::sqrt(x); break;
    }
    e->setze_fzahl(r);
    return 0;
}

static int bino(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr Meldestelle<0> kPaar[] = {kMatheMeldungen[3927], kMatheMeldungen[3928],
                                               kMatheMeldungen[3930], kMatheMeldungen[3930]};
    e->setze_izahl(0);
    Wert n, k;
    if (!links || !rechts) return melde(reca, kMatheMeldungen[3926]);
    if (zwei_izahlen(reca, links, rechts, kPaar, &n, &k)) return 1;
    if (n.izahl < 0) return melde(reca, kMatheMeldungen[3932], n.izahl);
    if (k.izahl < 0 || k.izahl > n.izahl) return 0;  // no way to choose: 0
    return binomial(&reca, n.izahl, k.izahl, e);
}

static int biko(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    e->setze_izahl(0);
    // biko(n, k) and n biko k: the same reads under numbers of their own.
    static constexpr Meldestelle<0> kListe[] = {kMatheMeldungen[3938], kMatheMeldungen[3939],
                                                kMatheMeldungen[3940], kMatheMeldungen[3941]};
    static constexpr Meldestelle<0> kPaar[] = {kMatheMeldungen[3946], kMatheMeldungen[3947],
                                               kMatheMeldungen[3948], kMatheMeldungen[3949]};
    Wert n, k;
    std::vector<Term>* liste = !links && rechts ? rechts->termlist() : nullptr;
    if (!links ? !liste || liste->size() != 2 : !rechts) return melde(reca, kMatheMeldungen[3953]);
    if (!links ? zwei_izahlen(reca, &(*liste)[0], &(*liste)[1], kListe, &n, &k)
               : zwei_izahlen(reca, links, rechts, kPaar, &n, &k))
        return 1;
    if (n.izahl < 0 || k.izahl < 0 || n.izahl < k.izahl)
        return !links ? melde(reca, kMatheMeldungen[3943], n.izahl, k.izahl)
                      : melde(reca, kMatheMeldungen[3951], n.izahl, k.izahl);
    return binomial(&reca, n.izahl, k.izahl, e);
}

// ggt: of the magnitudes, so that negative operands end as well (ggt(-4, 6) = 2).
static int ggt(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr Meldestelle<0> kPaar[] = {kMatheMeldungen[3962], kMatheMeldungen[3963],
                                               kMatheMeldungen[3965], kMatheMeldungen[3965]};
    Wert a, b;
    if (!links || !rechts) return melde(reca, kMatheMeldungen[3961]);
    if (zwei_izahlen(reca, links, rechts, kPaar, &a, &b)) return 1;
    e->setze_izahl(reca.Ggt(a.izahl, b.izahl));
    return 0;
}

static int korrel(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!links || !rechts) return melde(reca, kMatheMeldungen[3985]);
    const Var* vx = links->typ == VARIABLE ? reca.variable(links) : nullptr;
    const Var* vy = rechts->typ == VARIABLE ? reca.variable(rechts) : nullptr;
    if (!vx || !vy || vx->typ() != VFVECTOR || vy->typ() != VFVECTOR ||
        vx->fvector()->size() != vy->fvector()->size())
        return melde(reca, kMatheMeldungen[3994]);
    const FVektor& x = *vx->fvector();
    const FVektor& y = *vy->fvector();
    if (zaehle_schritte(reca, 2 * x.size())) return 1;
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= n;
    my /= n;
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    e->setze_fzahl(sxy / std::sqrt(sxx * syy));
    return 0;
}

static int srand_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, kMatheMeldungen[4550]);
    Wert w;
    if (reca.wert(rechts, &w)) return melde(reca, kMatheMeldungen[4552]);
    zufall_zustand = w.typ == IZAHL ? static_cast<uint32_t>(static_cast<uint64_t>(w.izahl))
                                    : static_cast<uint32_t>(std::time(nullptr));
    e->setze_izahl(1);
    return 0;
}

// rand: r mod (high - low + 1) + low. An empty range (high - low + 1 = 0) gives low.
static int rand_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Wert l, r;
    if (reca.wert(links, &l)) return melde(reca, kMatheMeldungen[4560]);
    if (reca.wert(rechts, &r)) return melde(reca, kMatheMeldungen[4561]);
    const int64_t tief = l.typ == IZAHL ? static_cast<int32_t>(static_cast<uint32_t>(l.izahl)) : 0;
    const int64_t hoch =
        r.typ == IZAHL ? static_cast<int32_t>(static_cast<uint32_t>(r.izahl)) : 32767;
    const int64_t spanne = hoch - tief + 1;
    const int64_t z = zufall();
    e->setze_izahl(spanne == 0 ? tief : z % spanne + tief);
    return 0;
}

// Trigonometric and exponential functions, binomials, ggt, correlation, random numbers.
// clang-format off
const Builtin kMathe[] = {
    {"sin",           &trigon,          0},
    {"cos",           &trigon,          1},
    {"tan",           &trigon,          2},
    {"asin",          &trigon,          3},
    {"acos",          &trigon,          4},
    {"atan",          &trigon,          5},
    {"ld",            &trigon,          6},
    {"lg",            &trigon,          7},
    {"ln",            &trigon,          8},
    {"exp",           &trigon,          9},
    {"sqrt",          &trigon,         10},
    {"ggt",           &ggt,             0},
    {"bino",          &bino,            0},
    {"biko",          &biko,            0},
    {"korrel",        &korrel,          0},
    {"srand",         &srand_,          0},
    {"rand",          &rand_,           0},
};
// clang-format on

std::span<const Builtin> builtins_mathe() { return kMathe; }

}  // namespace zebo
