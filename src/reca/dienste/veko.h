// A pedigree (one member per line: name, father, mother, separated by tabs) and the exact
// kinship coefficients of its members. A coefficient is 1 for a member with itself, 0 for two
// founders, and otherwise the mean of the coefficients of the older member with the parents of
// the younger one. It is computed through the contributions of the common ancestors, each
// member's share of its own variance kept once computed, so a query costs about the number of
// ancestors of the two members, whatever their depth.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "base/bruch.h"
#include "reca/wert.h"

namespace zebo {

class Veko final : public Objekt {
public:
    Veko() : Objekt(VEKOOBJ) {}

    // Reads the pedigree file. 0, or 1 after a message (file unreadable, a member its own
    // ancestor); the table then holds the names that were read, but answers no coefficient.
    int init(std::string_view datei, std::ostream* err);
    int64_t anzahl() const { return static_cast<int64_t>(glieder_.size()); }
    bool gueltig() const { return gueltig_; }
    // Takes over the pedigree of `neu` (vkinit), which gets this one.
    void tausche(Veko& neu);
    // Father and mother of member i, -1 when not in the table (an empty name is no parent).
    int32_t vater(int64_t i) const { return glieder_[static_cast<size_t>(i)].vater; }
    int32_t mutter(int64_t i) const { return glieder_[static_cast<size_t>(i)].mutter; }
    // 0 for a member without a father in the table, else 1 + the larger generation of father
    // and mother.
    int32_t gener(int64_t i) const { return glieder_[static_cast<size_t>(i)].generation; }
    // The first line with that name, or -1.
    int64_t nummer(std::string_view name) const;
    // The name of member i, empty outside the table.
    std::string_view name(int64_t i) const;
    // The coefficient of members i and j; -1 when either lies outside the table. Exact up to
    // 60 generations and a denominator of 2^62; beyond, *exakt becomes false and the nearest
    // fraction is given.
    Bruch veko(int64_t i, int64_t j, bool* exakt);

    // A dyadic rational z / 2^e, z odd or zero: every coefficient has a power of 2 below.
    struct Dyade {
        Gross z = 0;
        int32_t e = 0;
    };

private:
    struct Glied {
        uint64_t pos = 0;  // the name in daten_
        uint32_t laenge = 0;
        int32_t vater = -1, mutter = -1, generation = 0;
    };
    int generationen(std::ostream* err);
    // Members of the ancestry of x (x included) into reihe_, each after all its ancestors.
    void vorfahren(int32_t x);
    template <class Z>
    Z koeffizient(int32_t i, int32_t j);
    template <class Z>
    Z& anteil(int32_t k);
    template <class Z>
    void beitraege(int32_t x, Vektor<Z>* t);

    Text daten_;
    Vektor<Glied> glieder_;
    Vektor<int32_t> nach_name_;  // member indices sorted by name, equal names by index
    bool gueltig_ = false;
    // Each member's own share of variance (its coefficient with itself, less what its
    // ancestors explain), once computed: exact, and as long double for deeper pedigrees.
    Vektor<Dyade> d_;
    Vektor<long double> d_lang_;
    Vektor<uint8_t> d_bekannt_;  // bit 0 exact known, bit 1 long double known
    // Scratch of the walks, reused by every query.
    Vektor<uint32_t> marke_;
    uint32_t lauf_ = 0;
    Vektor<int32_t> reihe_, stapel_;
    Vektor<Dyade> t_dyade_;
    Vektor<long double> t_lang_;
    Vektor<int32_t> reihe_i_;
};

}  // namespace zebo
