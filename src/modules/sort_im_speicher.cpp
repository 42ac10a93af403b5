// The in-memory sorter of the sort. Entries hold the first 8 * K key bytes as big-endian words
// (compared as integers) and, for longer keys (L), the row of the key's tail in a table.
#include "modules/sort_im_speicher.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "base/fortschritt.h"
#include "modules/sort_satz.h"

namespace zebo::sortierung {
namespace {

constexpr size_t kTeilbar = size_t{4} << 20;  // smaller inputs are not worth a second thread

template <int K, bool L>
struct Eintrag;
template <int K>
struct Eintrag<K, false> {
    uint64_t w[K];
    uint64_t off;
};
template <int K>
struct Eintrag<K, true> {
    uint64_t w[K];
    uint64_t off;
    uint64_t nr;  // row of the key's tail in the run's table
};

inline uint64_t lade_be(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}
inline void speichere_be(uint64_t v, unsigned char* p) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

// The entries of one part of the input (one thread's share), with the key tails of long keys.
// A run is either sorted, or its keys are numbered (`gruppiert`): entry i has the key with
// number nummer[i], and vertreter[k] is the first entry with key number k.
template <int K, bool L>
struct Lauf {
    std::vector<Eintrag<K, L>> e;
    std::vector<unsigned char> rest;
    std::vector<uint32_t> nummer;
    std::vector<uint32_t> vertreter;
    bool gruppiert = false;
    bool speicher_fehlt = false;
};

template <int K, bool L>
class Sortierer {
public:
    using E = Eintrag<K, L>;

    Sortierer(const Sort& s, const char* basis, uint64_t groesse, bool titel)
        : s_(s),
          basis_(basis),
          titel_(titel),
          packe_(titel && groesse < (uint64_t{1} << (64 - kLaengenBits))),
          rest_len_(L ? static_cast<size_t>(s.sortrec_len) - 8 * K : 0),
          breite_(std::max<size_t>(static_cast<size_t>(s.sortrec_len), 8 * K)),
          fuellung_(rest_len_, titel ? ' ' : 0) {}

    // Builds the entries of the records in [p, e) and, with `sortieren`, orders them.
    void baue(const char* p, const char* e, Lauf<K, L>* lauf, bool sortieren) {
        try {
            std::vector<unsigned char> key(breite_);
            if (titel_) {
                std::vector<std::string_view> zeilen;
                jeder_titel(basis_, p, e, &zeilen,
                            [&](uint64_t off, const std::vector<std::string_view>& z,
                                uint64_t roh) {
                                titel_schluessel(s_, z, key.data(), breite_);
                                neu(ref(off, roh), key.data(), lauf);
                            });
            } else {
                size_t zeilen = static_cast<size_t>(std::count(p, e, '\n'));
                if (p < e && e[-1] != '\n') ++zeilen;
                lauf->e.reserve(zeilen);
                std::string zeile;
                while (p < e) {
                    const char* weiter;
                    std::string_view z = zeile_bei(p, e, &weiter);
                    zeilen_schluessel(s_, z, &zeile, key.data(), breite_);
                    neu(static_cast<uint64_t>(p - basis_), key.data(), lauf);
                    p = weiter;
                }
            }
            if (sortieren) ordne(lauf);
        } catch (const std::bad_alloc&) {
            lauf->speicher_fehlt = true;
        }
    }

    // Orders a run: numbers its keys when few are distinct, else sorts it.
    void ordne(Lauf<K, L>* lauf) const {
        lauf->gruppiert = nummeriere(lauf);
        if (!lauf->gruppiert) sortiere_lauf(lauf);
    }

    void sortiere_lauf(Lauf<K, L>* lauf) const {
        const unsigned char* t = lauf->rest.data();
        std::sort(lauf->e.begin(), lauf->e.end(),
                  [&](const E& a, const E& b) { return kleiner(a, t, b, t); });
    }

    // Keys often repeat (categories, years, words of a text). Then each distinct key gets a
    // number through a hash table, and the records are later placed by one counting pass over
    // the ranks of the few distinct keys: stable, and linear in the number of records. Gives
    // up (false) as soon as more than a quarter of the keys are distinct.
    bool nummeriere(Lauf<K, L>* lauf) const {
        {
            const std::vector<E>& e = lauf->e;
            const unsigned char* t = lauf->rest.data();
            const size_t n = e.size();
            if (n < 4096 || n >= UINT32_MAX) return false;
            const size_t grenze = n / 4;
            constexpr uint32_t kLeer = UINT32_MAX;
            size_t maske = 4095;
            std::vector<uint32_t> tabelle(maske + 1, kLeer);  // slot -> key number
            std::vector<uint32_t>& vertreter = lauf->vertreter;
            std::vector<uint32_t>& nummer = lauf->nummer;
            nummer.resize(n);
            for (size_t i = 0; i < n; ++i) {
                size_t slot = streu(e[i], t) & maske;
                while (tabelle[slot] != kLeer && !gleich(e[vertreter[tabelle[slot]]], t, e[i], t))
                    slot = (slot + 1) & maske;
                uint32_t nr = tabelle[slot];
                if (nr == kLeer) {
                    if (vertreter.size() >= grenze) {
                        std::vector<uint32_t>().swap(nummer);
                        std::vector<uint32_t>().swap(vertreter);
                        return false;
                    }
                    nr = static_cast<uint32_t>(vertreter.size());
                    tabelle[slot] = nr;
                    vertreter.push_back(static_cast<uint32_t>(i));
                    if (vertreter.size() * 2 > maske) {  // keep the table at most half full
                        maske = maske * 2 + 1;
                        tabelle.assign(maske + 1, kLeer);
                        for (uint32_t v = 0; v < vertreter.size(); ++v) {
                            size_t frei = streu(e[vertreter[v]], t) & maske;
                            while (tabelle[frei] != kLeer) frei = (frei + 1) & maske;
                            tabelle[frei] = v;
                        }
                    }
                }
                nummer[i] = nr;
            }
            return true;
        }
    }

    uint64_t streu(const E& x, const unsigned char* t) const {
        uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (int k = 0; k < K; ++k) h = (h ^ x.w[k]) * 0xBF58476D1CE4E5B9ULL;
        if constexpr (L) {
            if (x.nr != kNurFuellung) {
                const unsigned char* r = rest(x, t);
                for (size_t i = 0; i < rest_len_; ++i) h = (h ^ r[i]) * 0x100000001B3ULL;
            }
        }
        return h ^ (h >> 31);
    }
    bool gleich(const E& a, const unsigned char* ta, const E& b, const unsigned char* tb) const {
        for (int k = 0; k < K; ++k)
            if (a.w[k] != b.w[k]) return false;
        if constexpr (L) {
            if (a.nr != kNurFuellung || b.nr != kNurFuellung)
                return std::memcmp(rest(a, ta), rest(b, tb), rest_len_) == 0;
        }
        return true;
    }

    // Where the record of an entry's offset value starts, and its writing.
    const char* anfang(uint64_t off) const { return basis_ + (packe_ ? off >> kLaengenBits : off); }
    void schreibe(Ausgabe* aus, const char* ende, uint64_t off) const {
        if (packe_) {
            size_t roh = static_cast<size_t>(off & ((uint64_t{1} << kLaengenBits) - 1));
            off >>= kLaengenBits;
            if (roh > 0) {  // the title as it stands, and its closing empty line
                schreibe_mit_lf(aus, std::string_view(basis_ + off, roh));
                return;
            }
        }
        schreibe_satz(aus, basis_, ende, off, titel_);
    }

    bool kleiner(const E& a, const unsigned char* ta, const E& b, const unsigned char* tb) const {
        int c = 0;
        for (int k = 0; k < K; ++k) {
            if (a.w[k] != b.w[k]) {
                c = a.w[k] < b.w[k] ? -1 : 1;
                break;
            }
        }
        if constexpr (L) {
            if (c == 0 && (a.nr != kNurFuellung || b.nr != kNurFuellung))
                c = std::memcmp(rest(a, ta), rest(b, tb), rest_len_);
        }
        if (c != 0) return s_.auf == 1 ? c < 0 : c > 0;
        return a.off < b.off;
    }

    // The key of an entry as bytes (sortrec_len of them).
    void schluessel(const E& x, const Lauf<K, L>& lauf, unsigned char* out) const {
        unsigned char w[8 * K];
        for (int k = 0; k < K; ++k) speichere_be(x.w[k], w + 8 * k);
        size_t n = std::min<size_t>(8 * K, static_cast<size_t>(s_.sortrec_len));
        std::memcpy(out, w, n);
        if constexpr (L) std::memcpy(out + n, rest(x, lauf.rest.data()), rest_len_);
    }

private:
    // Long keys are mostly short texts padded with the fill: such a tail is not stored, and
    // two of them compare equal without looking.
    static constexpr uint64_t kNurFuellung = UINT64_MAX;

    const unsigned char* rest(const E& x, const unsigned char* tabelle) const {
        return x.nr == kNurFuellung ? fuellung_.data() : tabelle + x.nr * rest_len_;
    }

    // Titles carry their length (when it can be copied as it is) in the low bits of the
    // offset; the order of these values is still the order of the offsets.
    static constexpr int kLaengenBits = 24;
    uint64_t ref(uint64_t off, uint64_t roh) const {
        if (!packe_) return off;
        return off << kLaengenBits | (roh < (uint64_t{1} << kLaengenBits) ? roh : 0);
    }

    void neu(uint64_t off, const unsigned char* key, Lauf<K, L>* lauf) {
        E x;
        for (int k = 0; k < K; ++k) x.w[k] = lade_be(key + 8 * k);
        x.off = off;
        if constexpr (L) {
            const unsigned char* r = key + 8 * K;
            if (std::memcmp(r, fuellung_.data(), rest_len_) == 0) {
                x.nr = kNurFuellung;
            } else {
                x.nr = lauf->rest.size() / rest_len_;
                lauf->rest.insert(lauf->rest.end(), r, r + rest_len_);
            }
        }
        lauf->e.push_back(x);
    }

    const Sort& s_;
    const char* basis_;
    bool titel_;
    bool packe_;
    size_t rest_len_;
    size_t breite_;
    std::vector<unsigned char> fuellung_;
};


inline void vorausladen(const char* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
}

// Writes numbered runs: the distinct keys of all runs are ranked together, then one counting
// pass over the runs in input order puts every record's offset in its place.
template <int K, bool L>
void platziere(const Sortierer<K, L>& sortierer, Lauf<K, L>* lauf, int laeufe, const char* ende,
               Ausgabe* aus) {
    struct Ref {
        uint32_t lauf;
        uint32_t v;
    };
    std::vector<Ref> alle;
    for (int k = 0; k < laeufe; ++k)
        for (uint32_t v = 0; v < lauf[k].vertreter.size(); ++v)
            alle.push_back({static_cast<uint32_t>(k), v});
    auto eintrag = [&](const Ref& x) -> const Eintrag<K, L>& {
        return lauf[x.lauf].e[lauf[x.lauf].vertreter[x.v]];
    };
    auto tabelle = [&](const Ref& x) { return lauf[x.lauf].rest.data(); };
    std::sort(alle.begin(), alle.end(), [&](const Ref& a, const Ref& b) {
        return sortierer.kleiner(eintrag(a), tabelle(a), eintrag(b), tabelle(b));
    });
    // Equal keys of different runs share a rank; vertreter[v] becomes the rank of key v.
    std::vector<uint32_t> rang(alle.size());
    uint32_t g = 0;
    for (size_t i = 0; i < alle.size(); ++i) {
        if (i > 0 && !sortierer.gleich(eintrag(alle[i - 1]), tabelle(alle[i - 1]), eintrag(alle[i]),
                                       tabelle(alle[i])))
            ++g;
        rang[i] = g;
    }
    for (size_t i = 0; i < alle.size(); ++i) lauf[alle[i].lauf].vertreter[alle[i].v] = rang[i];
    std::vector<uint64_t> anfang(static_cast<size_t>(g) + 2, 0);
    size_t n = 0;
    for (int k = 0; k < laeufe; ++k) {
        n += lauf[k].e.size();
        for (uint32_t nr : lauf[k].nummer) ++anfang[lauf[k].vertreter[nr] + 1];
    }
    for (size_t i = 1; i < anfang.size(); ++i) anfang[i] += anfang[i - 1];
    std::vector<uint64_t> folge(n);
    for (int k = 0; k < laeufe; ++k) {
        const Lauf<K, L>& l = lauf[k];
        for (size_t i = 0; i < l.e.size(); ++i)
            folge[anfang[l.vertreter[l.nummer[i]]]++] = l.e[i].off;
        lauf[k] = Lauf<K, L>();  // the entries are no longer needed
    }
    for (size_t i = 0; i < n; ++i) {
        if (i + 32 < n) vorausladen(sortierer.anfang(folge[i + 32]));
        sortierer.schreibe(aus, ende, folge[i]);
        melde_fortschritt(aus->geschrieben());  // the output is the input, rearranged
    }
}

template <int K, bool L>
Ergebnis sortiere(const Sort& s, const char* basis, size_t groesse, Ausgabe* aus,
                  Ausgabe* kontrolle, bool titel) {
    Ergebnis r;
    Sortierer<K, L> sortierer(s, basis, groesse, titel);
    const char* ende = basis + groesse;
    const bool kontrolle_vorher = kontrolle && !titel;
    const char* grenze = ende;
    if (!kontrolle_vorher && groesse >= kTeilbar && std::thread::hardware_concurrency() > 1) {
        const char* mitte = basis + groesse / 2;
        if (titel) {
            grenze = titel_grenze(mitte, ende);
        } else {
            const void* lf = std::memchr(mitte, '\n', static_cast<size_t>(ende - mitte));
            if (lf) grenze = static_cast<const char*>(lf) + 1;
        }
    }
    Lauf<K, L> lauf[2];
    bool zwei = grenze < ende;
    if (zwei) {
        bool getrennt = false;
        try {
            std::thread t([&] { sortierer.baue(grenze, ende, &lauf[1], true); });
            sortierer.baue(basis, grenze, &lauf[0], true);
            t.join();
            getrennt = true;
        } catch (const std::system_error&) {
        }
        if (!getrennt) {  // no thread to be had: one after the other
            lauf[0] = Lauf<K, L>();
            lauf[1] = Lauf<K, L>();
            sortierer.baue(basis, grenze, &lauf[0], true);
            sortierer.baue(grenze, ende, &lauf[1], true);
        }
    } else {
        sortierer.baue(basis, ende, &lauf[0], !kontrolle_vorher);
    }
    if (lauf[0].speicher_fehlt || lauf[1].speicher_fehlt) {
        r.status = 3;  // nothing written yet
        return r;
    }

    std::vector<unsigned char> key(static_cast<size_t>(s.sortrec_len) + 1);
    Ausgabe* kontroll_aus = kontrolle;
    if (kontrolle_vorher) {
        for (const auto& x : lauf[0].e) {
            sortierer.schluessel(x, lauf[0], key.data());
            schreibe_kontrolle(kontroll_aus, key.data(), static_cast<size_t>(s.sortrec_len),
                               false);
        }
        sortierer.ordne(&lauf[0]);
    }
    r.anzahl = lauf[0].e.size() + lauf[1].e.size();

    const int laeufe = zwei ? 2 : 1;
    bool platzieren = !(kontroll_aus && titel);
    for (int k = 0; k < laeufe; ++k) platzieren = platzieren && lauf[k].gruppiert;
    if (platzieren) {
        platziere(sortierer, lauf, laeufe, ende, aus);
    } else {
        for (int k = 0; k < laeufe; ++k)
            if (lauf[k].gruppiert) sortierer.sortiere_lauf(&lauf[k]);
        // Merge the two sorted runs while writing.
        size_t i = 0, j = 0;
        const size_t n0 = lauf[0].e.size(), n1 = lauf[1].e.size();
        const unsigned char* t0 = lauf[0].rest.data();
        const unsigned char* t1 = lauf[1].rest.data();
        while (i < n0 || j < n1) {
            bool erster =
                j == n1 || (i < n0 && !sortierer.kleiner(lauf[1].e[j], t1, lauf[0].e[i], t0));
            size_t& k = erster ? i : j;
            const auto& lk = lauf[erster ? 0 : 1];
            // The output visits the input in key order, that is at random: ask for a record
            // a few steps ahead.
            if (k + 16 < lk.e.size()) vorausladen(sortierer.anfang(lk.e[k + 16].off));
            const auto& x = lk.e[k++];
            sortierer.schreibe(aus, ende, x.off);
            melde_fortschritt(aus->geschrieben());
            if (kontroll_aus && titel) {
                sortierer.schluessel(x, lk, key.data());
                schreibe_kontrolle(kontroll_aus, key.data(),
                                   static_cast<size_t>(s.sortrec_len), true);
            }
        }
    }
    return r;
}

}  // namespace

void schreibe_kontrolle(Ausgabe* aus, const unsigned char* key, size_t len, bool rechts) {
    const void* null = std::memchr(key, 0, len);
    size_t n = null ? static_cast<size_t>(static_cast<const unsigned char*>(null) - key) : len;
    if (rechts)
        for (size_t i = n; i < len; ++i) aus->schreibe(' ');
    aus->schreibe(std::string_view(reinterpret_cast<const char*>(key), n));
    if (!rechts)
        for (size_t i = n; i < len; ++i) aus->schreibe(' ');
    aus->schreibe('\n');
}

Ergebnis sortiere_alle(const Sort& s, const char* basis, size_t groesse, Ausgabe* aus,
                       Ausgabe* kontrolle, bool titel) {
    const int32_t b = s.sortrec_len;
    if (b <= 8) return sortiere<1, false>(s, basis, groesse, aus, kontrolle, titel);
    if (b <= 16) return sortiere<2, false>(s, basis, groesse, aus, kontrolle, titel);
    if (b <= 24) return sortiere<3, false>(s, basis, groesse, aus, kontrolle, titel);
    if (b <= 32) return sortiere<4, false>(s, basis, groesse, aus, kontrolle, titel);
    return sortiere<4, true>(s, basis, groesse, aus, kontrolle, titel);
}

size_t bedarf_je_satz(const Sort& s) {
    size_t len = static_cast<size_t>(s.sortrec_len);
    size_t k = std::min<size_t>((len + 7) / 8, 4);
    size_t eintrag = 8 * std::max<size_t>(k, 1) + 8 + (len > 32 ? 8 : 0);
    return eintrag + 16 + (len > 32 ? len - 32 : 0);
}

}  // namespace zebo::sortierung
