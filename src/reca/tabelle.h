// The keyed table of reca: texts mapped to values, with a default value that a missing key
// reads as (so counting needs no test first). Keys are kept in the order they were first set;
// lookups are hashed (open addressing over the entries), so a key costs the same on the first
// line and on the millionth. The hash has a random key per run (base/streuwert.h): no input
// can be chosen that piles its keys into one place. Every byte is counted against the memory
// budget.
#pragma once

#include <cstdint>
#include <string_view>

#include "reca/wert.h"

namespace zebo {

struct TabelleObj final : Objekt {
    TabelleObj() : Objekt(TABELLE) {}

    // What a key that was never set reads as.
    Wert vorgabe;

    // The value of key k, or null when it is not set.
    Wert* finde(std::string_view k);
    // The value of key k; a new key is set to the default first.
    Wert& setze(std::string_view k);
    // Removes key k: false when it was not set.
    bool entferne(std::string_view k);
    size_t anzahl() const { return anzahl_; }
    // The places a lookup of k passes, its own included (for the tests of the hash).
    size_t suchlaenge(std::string_view k) const;
    // Calls f(key) for every key in the order they were first set.
    template <class F>
    void fuer_jeden(F f) const {
        for (const Eintrag& e : eintraege_)
            if (e.lebt) f(e.schluessel);
    }
    // The same with the value: f(key, value).
    template <class F>
    void fuer_jedes_paar(F f) const {
        for (const Eintrag& e : eintraege_)
            if (e.lebt) f(e.schluessel, e.wert);
    }

private:
    struct Eintrag {
        Text schluessel;
        Wert wert;
        uint64_t hash = 0;
        bool lebt = true;
    };
    // A place holds in its low half 0 (free), kGrab (a removed key: probing goes on past it)
    // or 1 + the index of the entry, and in its high half the high half of the entry's hash,
    // so a probe passes other keys without reading their entries.
    static constexpr uint64_t kFrei = 0;
    static constexpr uint64_t kGrab = UINT32_MAX;
    static uint64_t belegung(size_t index, uint64_t h) {
        return (h & ~uint64_t{UINT32_MAX}) | static_cast<uint64_t>(index + 1);
    }
    static size_t eintrag(uint64_t platz) { return static_cast<uint32_t>(platz) - size_t{1}; }

    // The place of key k in plaetze_: where it is, or where it would go (then *da is false).
    size_t platz(std::string_view k, uint64_t h, bool* da) const;
    void baue_neu(size_t plaetze);

    Vektor<Eintrag> eintraege_;  // in the order first set; removed ones are dead
    Vektor<uint64_t> plaetze_;
    size_t anzahl_ = 0;          // live keys
    size_t belegt_ = 0;          // places that are not free (live and removed)
};

inline TabelleObj* Wert::tabelle() const {
    return typ == TABELLE ? static_cast<TabelleObj*>(obj) : nullptr;
}

// Types a table holds as values: numbers, truth values, bytes and texts. Vectors, lists and
// tables are refused, so no table can come to hold itself.
inline bool tabellenwert(uint32_t typ) {
    return typ == IZAHL || typ == FZAHL || typ == RZAHL || typ == BOOL || typ == BYTE ||
           typ == TEXT;
}

}  // namespace zebo
