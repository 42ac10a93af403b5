// Pedigrees and kinship coefficients. A coefficient is the sum, over the common ancestors k of
// the two members (a member counting as its own ancestor), of t(i,k) * t(j,k) * d(k): t(x,k)
// is k's share in x (1 for x itself, half of each parent's share otherwise) and d(k) is what
// k's coefficient with itself, 1, leaves after its ancestors' shares. This sum obeys the
// recursion over the parents of the younger member and is computed walking each ancestry once.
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
constexpr int32_t kExakteGenerationen = 60;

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

}  // namespace

void Veko::tausche(Veko& neu) {
    std::swap(daten_, neu.daten_);
    std::swap(glieder_, neu.glieder_);
    std::swap(nach_name_, neu.nach_name_);
    std::swap(gueltig_, neu.gueltig_);
    std::swap(d_, neu.d_);
    std::swap(d_lang_, neu.d_lang_);
    std::swap(d_bekannt_, neu.d_bekannt_);
    std::swap(marke_, neu.marke_);
    std::swap(lauf_, neu.lauf_);
    std::swap(t_dyade_, neu.t_dyade_);
    std::swap(t_lang_, neu.t_lang_);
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
    d_bekannt_.assign(n, 0);
    marke_.assign(n, 0);
    lauf_ = 0;
    t_dyade_.assign(n, Dyade{});
    t_lang_.assign(n, 0);
    gueltig_ = true;
    return 0;
}

// Generations by a depth-first walk over the parents, which also finds a member that is its
// own ancestor. A member without a father in the table has no parents here (generation 0).
int Veko::generationen(std::ostream* err) {
    const size_t n = glieder_.size();
    Vektor<uint8_t> zustand(n, 0);  // 0 not seen, 1 on the walk's path, 2 done
    stapel_.clear();
    for (size_t start = 0; start < n; ++start) {
        if (zustand[start]) continue;
        stapel_.push_back(static_cast<int32_t>(start));
        while (!stapel_.empty()) {
            const int32_t v = stapel_.back();
            if (v < 0) {  // all parents done
                stapel_.pop_back();
                Glied& g = glieder_[static_cast<size_t>(~v)];
                g.generation = 0;
                if (g.vater >= 0) {
                    int32_t m = glieder_[static_cast<size_t>(g.vater)].generation;
                    if (g.mutter >= 0)
                        m = std::max(m, glieder_[static_cast<size_t>(g.mutter)].generation);
                    g.generation = m + 1;
                }
                zustand[static_cast<size_t>(~v)] = 2;
                continue;
            }
            if (zustand[static_cast<size_t>(v)]) {
                stapel_.pop_back();
                continue;
            }
            zustand[static_cast<size_t>(v)] = 1;
            stapel_.back() = ~v;
            const Glied& g = glieder_[static_cast<size_t>(v)];
            if (g.vater < 0) continue;
            for (int32_t p : {g.vater, g.mutter}) {
                if (p < 0) continue;
                if (zustand[static_cast<size_t>(p)] == 1)
                    return melde(err, kVekoQuelle, 6204,
                                 " veko: stammbaum mit zyklus: " + std::string(name(p)) +
                                     " ist sein eigener vorfahr\n");
                if (zustand[static_cast<size_t>(p)] == 0) stapel_.push_back(p);
            }
        }
    }
    return 0;
}

void Veko::vorfahren(int32_t x) {
    if (++lauf_ == 0) {
        std::fill(marke_.begin(), marke_.end(), 0);
        lauf_ = 1;
    }
    reihe_.clear();
    stapel_.clear();
    stapel_.push_back(x);
    while (!stapel_.empty()) {
        const int32_t v = stapel_.back();
        if (v < 0) {
            stapel_.pop_back();
            reihe_.push_back(~v);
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
            if (p >= 0 && marke_[static_cast<size_t>(p)] != lauf_) stapel_.push_back(p);
    }
}

template <>
Dyade& Veko::anteil<Dyade>(int32_t k) {
    return d_[static_cast<size_t>(k)];
}
template <>
long double& Veko::anteil<long double>(int32_t k) {
    return d_lang_[static_cast<size_t>(k)];
}

// The shares t(x, k) of x's ancestors into *t, over reihe_ (marked by the current walk).
template <class Z>
void Veko::beitraege(int32_t x, Vektor<Z>* t) {
    vorfahren(x);
    for (int32_t k : reihe_) (*t)[static_cast<size_t>(k)] = Z{};
    (*t)[static_cast<size_t>(x)] = rechnung.eins(Z{});
    for (size_t r = reihe_.size(); r-- > 0;) {
        const int32_t k = reihe_[r];
        const Glied& g = glieder_[static_cast<size_t>(k)];
        if (g.vater < 0) continue;
        const Z h = rechnung.halb((*t)[static_cast<size_t>(k)]);
        for (int32_t p : {g.vater, g.mutter})
            if (p >= 0) (*t)[static_cast<size_t>(p)] = rechnung.plus((*t)[static_cast<size_t>(p)], h);
    }
}

template <class Z>
Z Veko::koeffizient(int32_t i, int32_t j) {
    constexpr uint8_t bit = std::is_same_v<Z, Dyade> ? 1 : 2;
    Vektor<Z>& t = [&]() -> Vektor<Z>& {
        if constexpr (std::is_same_v<Z, Dyade>) return t_dyade_;
        else return t_lang_;
    }();
    // The own shares of all ancestors of both, each after those of its own ancestors.
    for (int32_t x : {i, j}) {
        vorfahren(x);
        reihe_i_.assign(reihe_.begin(), reihe_.end());
        for (int32_t k : reihe_i_) {
            if (d_bekannt_[static_cast<size_t>(k)] & bit) continue;
            beitraege<Z>(k, &t);
            Z s{};
            for (int32_t l : reihe_)
                if (l != k) {
                    const Z tl = t[static_cast<size_t>(l)];
                    if (!Rechnung::null(tl))
                        s = rechnung.plus(s, rechnung.mal(rechnung.mal(tl, tl), anteil<Z>(l)));
                }
            anteil<Z>(k) = rechnung.minus(rechnung.eins(Z{}), s);
            d_bekannt_[static_cast<size_t>(k)] |= bit;
        }
    }
    // The shares in i, kept aside, then those in j; the sum runs over the common ancestors.
    beitraege<Z>(i, &t);
    reihe_i_.assign(reihe_.begin(), reihe_.end());
    Vektor<Z> ti;
    ti.reserve(reihe_i_.size());
    for (int32_t k : reihe_i_) ti.push_back(t[static_cast<size_t>(k)]);
    beitraege<Z>(j, &t);
    Z summe{};
    for (size_t r = 0; r < reihe_i_.size(); ++r) {
        const int32_t k = reihe_i_[r];
        if (marke_[static_cast<size_t>(k)] != lauf_) continue;
        summe = rechnung.plus(
            summe, rechnung.mal(rechnung.mal(ti[r], t[static_cast<size_t>(k)]), anteil<Z>(k)));
    }
    return summe;
}

Bruch Veko::veko(int64_t i, int64_t j, bool* exakt) {
    *exakt = true;
    if (i < 0 || j < 0 || i >= anzahl() || j >= anzahl()) return Bruch(-1, 1);
    if (i == j) return Bruch(1, 1);
    const auto a = static_cast<int32_t>(i), b = static_cast<int32_t>(j);
    if (gener(a) <= kExakteGenerationen && gener(b) <= kExakteGenerationen) {
        rechnung.ungenau = false;
        const Dyade d = koeffizient<Dyade>(a, b);
        if (!rechnung.ungenau) return Bruch::aus_gross(d.z, Gross{1} << d.e, exakt);
    }
    *exakt = false;
    const long double v = koeffizient<long double>(a, b);
    constexpr int64_t kNenner = int64_t{1} << 62;
    return Bruch::aus_gross(static_cast<Gross>(std::llroundl(v * kNenner)), kNenner);
}

}  // namespace zebo
