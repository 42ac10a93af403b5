// A pedigree (one member per line: name, father, mother, separated by tabs) and the exact
// kinship coefficients of its members. A coefficient is 1 for a member with itself, 0 for two
// founders, and otherwise the mean of the coefficients of the older member with the parents of
// the younger one. It is computed by walking up from both members at once until the rest is
// known, so a query costs about the members between the two where their lines meet soon (in
// chains and trees), and at most about the ancestors of both.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <unordered_map>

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
    // a denominator of 2^62 (and shares of 2^-120 on the way); beyond, *exakt becomes false
    // and the nearest fraction is given.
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
    // Computes d for i, j and their ancestors where it is not known yet.
    void ergaenze(int32_t i, int32_t j);
    // The sum over the common ancestors of i and j (i != j): walking up from both, or, where
    // the walk grows wide, over all ancestors of each.
    template <class Z>
    Z summe(int32_t i, int32_t j);
    // The walk; false when it grew wide and was given up.
    template <class Z>
    bool weg(int32_t i, int32_t j, Z* summe);
    // x's ancestors (x included) into *reihe, each after its own, marked by a new lauf_, and
    // their shares in x into t.
    template <class Z>
    void anteile_von(int32_t x, Vektor<int32_t>* reihe, Vektor<Z>& t);
    // Adds member k's part, a * b * d(k), to *summe.
    template <class Z>
    void beitrag(size_t k, Z a, Z b, Z* summe);
    // The members reached from `von` over the parents (those themselves included), each after
    // its own ancestors, into *reihe, marked by a new lauf_; with `ohne_d` only those whose d
    // is not known yet (the way up ends at one that is).
    void vorfahren(std::initializer_list<int32_t> von, bool ohne_d, Vektor<int32_t>* reihe);
    void neuer_lauf();
    template <class Z>
    Vektor<Z>& anteile(int seite);

    Text daten_;
    Vektor<Glied> glieder_;
    Vektor<int32_t> nach_name_;  // member indices sorted by name, equal names by index
    bool gueltig_ = false;
    // The ranks: each member after its ancestors. A walk takes the member whose earliest
    // child comes last (founders first among equals), so that no member leaves it before a
    // descendant that is still on the way.
    Vektor<int32_t> rang_, mit_rang_;
    Vektor<uint64_t> folge_;  // member -> its place in that order
    // Each member's own share of variance, d, once a query needed it: exact (when it is) and
    // as long double.
    Vektor<Dyade> d_;
    Vektor<long double> d_lang_;
    Vektor<uint8_t> d_stand_;  // kBekannt, kExakt
    // Father and mother -> a child of theirs whose d was walked for; its siblings share it.
    std::unordered_map<uint64_t, int32_t, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       Gezaehlt<std::pair<const uint64_t, int32_t>>>
        paare_;
    // Scratch of the walks, reused by every query.
    Vektor<uint32_t> marke_;
    uint32_t lauf_ = 0;
    Vektor<uint64_t> haufen_;
    Vektor<int32_t> stapel_, fehlend_, reihe_i_, reihe_j_;
    Vektor<Dyade> a_dyade_, b_dyade_;
    Vektor<long double> a_lang_, b_lang_;
};

}  // namespace zebo
