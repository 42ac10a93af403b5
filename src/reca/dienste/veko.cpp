// Pedigrees and kinship coefficients. A coefficient is the sum, over the common ancestors k of
// the two members (a member counting as its own ancestor), of t(i,k) * t(j,k) * d(k): t(x,k)
// is k's share in x (1 for x itself, half of each parent's share otherwise) and d(k) is what
// k's coefficient with itself, 1, leaves after its ancestors' shares: 1 for a founder, 3/4
// with one parent in the table, (1 - f(father, mother)) / 2 with two. This sum obeys the
// recursion over the parents of the younger member.
//
// A query walks up from both members at once, their shares flowing to the parents of each
// member that leaves the walk, and stops as soon as the rest is known: when the shares of one
// of the two are used up, or when all that is left stands on one member m (whose coefficient
// with itself, 1, then gives the rest: t_i(m) * t_j(m)). A member leaves only when none of its
// descendants is still on the way, so its shares are complete; parents and children near each
// other in a chain or a tree meet within a few steps.
#include "reca/dienste/veko.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "base/meldung.h"

namespace zebo {
namespace {

constexpr std::string_view kVekoQuelle = "src/reca";
using Dyade = Veko::Dyade;
constexpr int32_t kMaxExponent = 120;  // z / 2^e with e up to here stays within 128 bits
// The order of a walk (Veko::folge_): the rank of the earliest child, then this bit for a
// founder, then the member's own rank.
constexpr uint64_t kGruender = uint64_t{1} << 31;
constexpr uint64_t kRangMaske = kGruender - 1;
// A walk whose way grows wider than this many members is given up for the sum over all
// ancestors: its order costs more than the early end can save where lines cross that much.
constexpr size_t kBreit = 32;
// Veko::d_stand_: d is known, and exactly.
constexpr uint8_t kBekannt = 1, kExakt = 2;

int bits(GrossU b) {
    const uint64_t hi = static_cast<uint64_t>(b >> 64), lo = static_cast<uint64_t>(b);
    return hi ? 128 - __builtin_clzll(hi) : lo ? 64 - __builtin_clzll(lo) : 0;
}
GrossU betrag(Gross z) { return z < 0 ? GrossU{0} - static_cast<GrossU>(z) : static_cast<GrossU>(z); }

// The arithmetic of the walks for both number kinds; `ungenau` records a dyadic result that
// would not fit, after which the query is done again in long double.
struct Rechnung {
    bool ungenau = false;

    Dyade norm(Gross z, int32_t e) {
        if (z == 0) return {};
        const GrossU b = betrag(z);
        const uint64_t lo = static_cast<uint64_t>(b);
        const int tz = lo ? __builtin_ctzll(lo) : 64 + __builtin_ctzll(static_cast<uint64_t>(b >> 64));
        const int s = std::min(tz, e);
        z >>= s;
        e -= s;
        if (e > kMaxExponent) {
            ungenau = true;
            z >>= (e - kMaxExponent);
            e = kMaxExponent;
        }
        return {z, e};
    }
    Dyade eins(Dyade) { return {1, 0}; }
    long double eins(long double) { return 1; }
    Dyade halb(Dyade a) { return a.z == 0 ? a : norm(a.z, a.e + 1); }
    long double halb(long double a) { return a / 2; }
    Dyade plus(Dyade a, Dyade b) {
        if (a.e < b.e) std::swap(a, b);
        const int32_t s = a.e - b.e;
        if (b.z != 0 && bits(betrag(b.z)) + s > 125) {
            ungenau = true;
            return a;
        }
        Gross z;
        if (__builtin_add_overflow(a.z, b.z * (Gross{1} << s), &z)) {
            ungenau = true;
            return a;
        }
        return norm(z, a.e);
    }
    long double plus(long double a, long double b) { return a + b; }
    Dyade minus(Dyade a, Dyade b) { return plus(a, Dyade{-b.z, b.e}); }
    long double minus(long double a, long double b) { return a - b; }
    Dyade mal(Dyade a, Dyade b) {
        Gross z;
        if (__builtin_mul_overflow(a.z, b.z, &z)) {
            ungenau = true;
            return {};
        }
        return norm(z, a.e + b.e);
    }
    long double mal(long double a, long double b) { return a * b; }
    static bool null(Dyade a) { return a.z == 0; }
    static bool null(long double a) { return a == 0; }
};

Rechnung rechnung;  // the interpreter runs single-threaded

long double lang(Dyade d) { return std::ldexp(static_cast<long double>(d.z), -d.e); }

}  // namespace

void Veko::tausche(Veko& neu) {
    std::swap(daten_, neu.daten_);
    std::swap(glieder_, neu.glieder_);
    std::swap(nach_name_, neu.nach_name_);
    std::swap(gueltig_, neu.gueltig_);
    std::swap(rang_, neu.rang_);
    std::swap(mit_rang_, neu.mit_rang_);
    std::swap(folge_, neu.folge_);
    std::swap(d_, neu.d_);
    std::swap(d_lang_, neu.d_lang_);
    std::swap(d_stand_, neu.d_stand_);
    std::swap(paare_, neu.paare_);
    std::swap(marke_, neu.marke_);
    std::swap(lauf_, neu.lauf_);
    std::swap(a_dyade_, neu.a_dyade_);
    std::swap(b_dyade_, neu.b_dyade_);
    std::swap(a_lang_, neu.a_lang_);
    std::swap(b_lang_, neu.b_lang_);
}

int64_t Veko::nummer(std::string_view name) const {
    auto it = std::lower_bound(nach_name_.begin(), nach_name_.end(), name,
                               [&](int32_t k, std::string_view n) { return this->name(k) < n; });
    return it != nach_name_.end() && this->name(*it) == name ? *it : -1;
}

std::string_view Veko::name(int64_t i) const {
    if (i < 0 || i >= anzahl()) return {};
    const Glied& g = glieder_[static_cast<size_t>(i)];
    return std::string_view(daten_).substr(g.pos, g.laenge);
}

int Veko::init(std::string_view datei, std::ostream* err) {
    gueltig_ = false;
    const std::string pfad(datei);
    FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f)
        return melde(err, kVekoQuelle, 6201,
                     " veko: stammbaum " + pfad + " nicht lesbar: " + std::strerror(errno) + "\n");
    daten_.clear();
    for (;;) {
        const size_t alt = daten_.size();
        daten_.resize(alt + (1 << 16));
        const size_t n = std::fread(daten_.data() + alt, 1, 1 << 16, f);
        daten_.resize(alt + n);
        if (n == 0) break;
    }
    const bool lesefehler = std::ferror(f) != 0;
    const int e = errno;
    std::fclose(f);
    if (lesefehler)
        return melde(err, kVekoQuelle, 6202,
                     " veko: stammbaum " + pfad + " nicht lesbar: " + std::strerror(e) + "\n");

    // One member per line: name, father, mother separated by tabs; a line feed (and a carriage
    // return before it) ends the line, further fields are ignored.
    struct Eltern {
        std::string_view vater, mutter;
    };
    Vektor<Eltern> eltern;
    glieder_.clear();
    const std::string_view text(daten_);
    for (size_t a = 0; a < text.size();) {
        size_t ende = text.find('\n', a);
        if (ende == std::string_view::npos) ende = text.size();
        std::string_view zeile = text.substr(a, ende - a);
        if (!zeile.empty() && zeile.back() == '\r' && ende < text.size()) zeile.remove_suffix(1);
        std::string_view feld[3];
        for (int k = 0; k < 3 && !zeile.empty(); ++k) {
            const size_t tab = zeile.find('\t');
            feld[k] = zeile.substr(0, tab);
            zeile = tab == std::string_view::npos ? std::string_view() : zeile.substr(tab + 1);
        }
        Glied g;
        g.pos = static_cast<uint64_t>(feld[0].data() - text.data());
        g.laenge = static_cast<uint32_t>(feld[0].size());
        if (feld[0].empty()) g.pos = 0;
        glieder_.push_back(g);
        eltern.push_back({feld[1], feld[2]});
        a = ende + 1;
    }
    if (glieder_.size() > INT32_MAX)
        return melde(err, kVekoQuelle, 6203, " veko: stammbaum " + pfad + " hat zu viele zeilen\n");
    nach_name_.resize(glieder_.size());
    for (size_t k = 0; k < nach_name_.size(); ++k) nach_name_[k] = static_cast<int32_t>(k);
    std::stable_sort(nach_name_.begin(), nach_name_.end(),
                     [&](int32_t x, int32_t y) { return name(x) < name(y); });
    // A parent is the last line of that name.
    auto letzte = [&](std::string_view n) -> int32_t {
        if (n.empty()) return -1;
        auto it = std::upper_bound(nach_name_.begin(), nach_name_.end(), n,
                                   [&](std::string_view m, int32_t k) { return m < name(k); });
        return it != nach_name_.begin() && name(*(it - 1)) == n ? *(it - 1) : -1;
    };
    for (size_t k = 0; k < glieder_.size(); ++k) {
        glieder_[k].vater = letzte(eltern[k].vater);
        glieder_[k].mutter = letzte(eltern[k].mutter);
    }
    if (generationen(err)) return 1;
    const size_t n = glieder_.size();
    d_.assign(n, Dyade{});
    d_lang_.assign(n, 0);
    d_stand_.assign(n, 0);
    paare_.clear();
    marke_.assign(n, 0);
    lauf_ = 0;
    a_dyade_.assign(n, Dyade{});
    b_dyade_.assign(n, Dyade{});
    a_lang_.assign(n, 0);
    b_lang_.assign(n, 0);
    gueltig_ = true;
    return 0;
}

// Generations by a depth-first walk over the parents, which also finds a member that is its
// own ancestor, and gives each member its rank as it is done (after its parents). A member
// without a father in the table has no parents here (generation 0).
int Veko::generationen(std::ostream* err) {
    const size_t n = glieder_.size();
    Vektor<uint8_t> zustand(n, 0);  // 0 not seen, 1 on the walk's path, 2 done
    Vektor<int32_t> stapel;
    rang_.assign(n, 0);
    mit_rang_.clear();
    for (size_t start = 0; start < n; ++start) {
        if (zustand[start]) continue;
        stapel.push_back(static_cast<int32_t>(start));
        while (!stapel.empty()) {
            const int32_t v = stapel.back();
            if (v < 0) {  // all parents done
                stapel.pop_back();
                Glied& g = glieder_[static_cast<size_t>(~v)];
                g.generation = 0;
                if (g.vater >= 0) {
                    int32_t m = glieder_[static_cast<size_t>(g.vater)].generation;
                    if (g.mutter >= 0)
                        m = std::max(m, glieder_[static_cast<size_t>(g.mutter)].generation);
                    g.generation = m + 1;
                }
                zustand[static_cast<size_t>(~v)] = 2;
                rang_[static_cast<size_t>(~v)] = static_cast<int32_t>(mit_rang_.size());
                mit_rang_.push_back(~v);
                continue;
            }
            if (zustand[static_cast<size_t>(v)]) {
                stapel.pop_back();
                continue;
            }
            zustand[static_cast<size_t>(v)] = 1;
            stapel.back() = ~v;
            const Glied& g = glieder_[static_cast<size_t>(v)];
            if (g.vater < 0) continue;
            for (int32_t p : {g.vater, g.mutter}) {
                if (p < 0) continue;
                if (zustand[static_cast<size_t>(p)] == 1)
                    return melde(err, kVekoQuelle, 6204,
                                 " veko: stammbaum mit zyklus: " + std::string(name(p)) +
                                     " ist sein eigener vorfahr\n");
                if (zustand[static_cast<size_t>(p)] == 0) stapel.push_back(p);
            }
        }
    }
    // The order of a walk: by the rank of the earliest child (a member without children last
    // of all), founders first among equals, then by rank.
    Vektor<int32_t> erstes_kind(n, static_cast<int32_t>(n));
    for (size_t k = 0; k < n; ++k) {
        const Glied& g = glieder_[k];
        if (g.vater < 0) continue;
        for (int32_t p : {g.vater, g.mutter})
            if (p >= 0)
                erstes_kind[static_cast<size_t>(p)] =
                    std::min(erstes_kind[static_cast<size_t>(p)], rang_[k]);
    }
    folge_.resize(n);
    for (size_t k = 0; k < n; ++k)
        folge_[k] = uint64_t{static_cast<uint32_t>(erstes_kind[k])} << 32 |
                    (glieder_[k].vater < 0 ? kGruender : 0) | static_cast<uint32_t>(rang_[k]);
    return 0;
}

template <>
Vektor<Dyade>& Veko::anteile<Dyade>(int seite) {
    return seite == 0 ? a_dyade_ : b_dyade_;
}
template <>
Vektor<long double>& Veko::anteile<long double>(int seite) {
    return seite == 0 ? a_lang_ : b_lang_;
}

void Veko::neuer_lauf() {
    if (++lauf_ == 0) {
        std::fill(marke_.begin(), marke_.end(), 0);
        lauf_ = 1;
    }
}

void Veko::vorfahren(std::initializer_list<int32_t> von, bool ohne_d, Vektor<int32_t>* reihe) {
    neuer_lauf();
    reihe->clear();
    stapel_.clear();
    auto gesucht = [&](int32_t p) {
        const auto q = static_cast<size_t>(p);
        return p >= 0 && marke_[q] != lauf_ && !(ohne_d && (d_stand_[q] & kBekannt));
    };
    for (int32_t x : von)
        if (gesucht(x)) stapel_.push_back(x);
    while (!stapel_.empty()) {
        const int32_t v = stapel_.back();
        if (v < 0) {
            stapel_.pop_back();
            reihe->push_back(~v);
            continue;
        }
        if (marke_[static_cast<size_t>(v)] == lauf_) {
            stapel_.pop_back();
            continue;
        }
        marke_[static_cast<size_t>(v)] = lauf_;
        stapel_.back() = ~v;
        const Glied& g = glieder_[static_cast<size_t>(v)];
        if (g.vater < 0) continue;
        for (int32_t p : {g.vater, g.mutter})
            if (gesucht(p)) stapel_.push_back(p);
    }
}

template <class Z>
void Veko::beitrag(size_t k, Z a, Z b, Z* summe) {
    if (Rechnung::null(a) || Rechnung::null(b)) return;
    if constexpr (std::is_same_v<Z, Dyade>) {
        if (!(d_stand_[k] & kExakt)) rechnung.ungenau = true;
        *summe = rechnung.plus(*summe, rechnung.mal(rechnung.mal(a, b), d_[k]));
    } else {
        *summe += a * b * d_lang_[k];
    }
}

template <class Z>
bool Veko::weg(int32_t i, int32_t j, Z* ergebnis) {
    Vektor<Z>& a = anteile<Z>(0);
    Vektor<Z>& b = anteile<Z>(1);
    neuer_lauf();
    haufen_.clear();
    int64_t mit_a = 0, mit_b = 0;  // members on the way holding a share of i, of j
    auto gib = [&](int32_t p, Z da, Z db) {
        const size_t q = static_cast<size_t>(p);
        if (marke_[q] != lauf_) {
            marke_[q] = lauf_;
            a[q] = Z{};
            b[q] = Z{};
            haufen_.push_back(folge_[q]);
            std::push_heap(haufen_.begin(), haufen_.end());
        }
        if (!Rechnung::null(da)) {
            mit_a += Rechnung::null(a[q]);
            a[q] = rechnung.plus(a[q], da);
        }
        if (!Rechnung::null(db)) {
            mit_b += Rechnung::null(b[q]);
            b[q] = rechnung.plus(b[q], db);
        }
    };
    gib(i, rechnung.eins(Z{}), Z{});
    gib(j, Z{}, rechnung.eins(Z{}));
    Z summe{};
    while (mit_a > 0 && mit_b > 0) {
        if (haufen_.size() > kBreit) return false;
        if (haufen_.size() == 1) {  // all the rest stands on this member
            const size_t x = static_cast<size_t>(mit_rang_[haufen_[0] & kRangMaske]);
            summe = rechnung.plus(summe, rechnung.mal(a[x], b[x]));
            break;
        }
        std::pop_heap(haufen_.begin(), haufen_.end());
        const auto x = static_cast<size_t>(mit_rang_[haufen_.back() & kRangMaske]);
        haufen_.pop_back();
        const Z ax = a[x], bx = b[x];
        mit_a -= !Rechnung::null(ax);
        mit_b -= !Rechnung::null(bx);
        beitrag(x, ax, bx, &summe);
        if (std::is_same_v<Z, Dyade> && rechnung.ungenau) break;  // done again in long double
        const Glied& g = glieder_[x];
        if (g.vater < 0) continue;
        const Z ha = rechnung.halb(ax), hb = rechnung.halb(bx);
        gib(g.vater, ha, hb);
        if (g.mutter >= 0) gib(g.mutter, ha, hb);
    }
    *ergebnis = summe;
    return true;
}

template <class Z>
void Veko::anteile_von(int32_t x, Vektor<int32_t>* reihe, Vektor<Z>& t) {
    vorfahren({x}, false, reihe);
    for (int32_t k : *reihe) t[static_cast<size_t>(k)] = Z{};
    t[static_cast<size_t>(x)] = rechnung.eins(Z{});
    for (size_t r = reihe->size(); r-- > 0;) {
        const Glied& g = glieder_[static_cast<size_t>((*reihe)[r])];
        if (g.vater < 0) continue;
        const Z h = rechnung.halb(t[static_cast<size_t>((*reihe)[r])]);
        for (int32_t p : {g.vater, g.mutter})
            if (p >= 0) t[static_cast<size_t>(p)] = rechnung.plus(t[static_cast<size_t>(p)], h);
    }
}

template <class Z>
Z Veko::summe(int32_t i, int32_t j) {
    Z s{};
    if (weg<Z>(i, j, &s)) return s;
    Vektor<Z>& a = anteile<Z>(0);
    Vektor<Z>& b = anteile<Z>(1);
    anteile_von<Z>(i, &reihe_i_, a);
    anteile_von<Z>(j, &reihe_j_, b);
    for (const int32_t k : reihe_i_) {
        const auto x = static_cast<size_t>(k);
        if (marke_[x] == lauf_) beitrag(x, a[x], b[x], &s);  // also an ancestor of j
    }
    return s;
}

void Veko::ergaenze(int32_t i, int32_t j) {
    vorfahren({i, j}, true, &fehlend_);
    for (const int32_t k : fehlend_) {
        const Glied& g = glieder_[static_cast<size_t>(k)];
        Dyade d{1, 0};
        long double d_lang = 1;
        bool exakt = true;
        if (g.vater >= 0 && g.mutter < 0) {
            d = {3, 2};
            d_lang = 0.75L;
        } else if (g.vater >= 0 && g.vater == g.mutter) {
            d = {};
            d_lang = 0;
        } else if (g.vater >= 0) {
            const uint64_t paar =
                uint64_t{static_cast<uint32_t>(g.vater)} << 32 | static_cast<uint32_t>(g.mutter);
            auto it = paare_.find(paar);
            if (it != paare_.end()) {
                const auto geschwister = static_cast<size_t>(it->second);
                d = d_[geschwister];
                d_lang = d_lang_[geschwister];
                exakt = d_stand_[geschwister] & kExakt;
            } else {
                rechnung.ungenau = false;
                const Dyade f = summe<Dyade>(g.vater, g.mutter);
                if (!rechnung.ungenau) d = rechnung.halb(rechnung.minus(Dyade{1, 0}, f));
                exakt = !rechnung.ungenau;
                d_lang = (1 - (exakt ? lang(f) : summe<long double>(g.vater, g.mutter))) / 2;
                paare_.emplace(paar, k);
            }
        }
        d_[static_cast<size_t>(k)] = d;
        d_lang_[static_cast<size_t>(k)] = d_lang;
        d_stand_[static_cast<size_t>(k)] = exakt ? kBekannt | kExakt : kBekannt;
    }
}

Bruch Veko::veko(int64_t i, int64_t j, bool* exakt) {
    *exakt = true;
    if (i < 0 || j < 0 || i >= anzahl() || j >= anzahl()) return Bruch(-1, 1);
    if (i == j) return Bruch(1, 1);
    const auto a = static_cast<int32_t>(i), b = static_cast<int32_t>(j);
    ergaenze(a, b);
    rechnung.ungenau = false;
    const Dyade d = summe<Dyade>(a, b);
    if (!rechnung.ungenau) return Bruch::aus_gross(d.z, Gross{1} << d.e, exakt);
    *exakt = false;
    const long double v = summe<long double>(a, b);
    constexpr int64_t kNenner = int64_t{1} << 62;
    return Bruch::aus_gross(static_cast<Gross>(std::llroundl(v * kNenner)), kNenner);
}

}  // namespace zebo
