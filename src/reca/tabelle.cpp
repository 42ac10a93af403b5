#include "reca/tabelle.h"

#include "base/streuwert.h"

namespace zebo {

size_t TabelleObj::platz(std::string_view k, uint64_t h, bool* da) const {
    const size_t maske = plaetze_.size() - 1;
    size_t i = static_cast<size_t>(h) & maske;
    size_t grab = SIZE_MAX;
    const uint64_t oben = h & ~uint64_t{UINT32_MAX};
    for (;; i = (i + 1) & maske) {
        const uint64_t p = plaetze_[i];
        if (p == kFrei) {
            *da = false;
            return grab != SIZE_MAX ? grab : i;
        }
        if (p == kGrab) {
            if (grab == SIZE_MAX) grab = i;
            continue;
        }
        if ((p & ~uint64_t{UINT32_MAX}) != oben) continue;
        const Eintrag& e = eintraege_[eintrag(p)];
        if (e.hash == h && std::string_view(e.schluessel.data(), e.schluessel.size()) == k) {
            *da = true;
            return i;
        }
    }
}

void TabelleObj::baue_neu(size_t n) {
    // The dead entries go; the live ones keep their order.
    if (anzahl_ < eintraege_.size()) {
        size_t z = 0;
        for (size_t i = 0; i < eintraege_.size(); ++i)
            if (eintraege_[i].lebt) {
                if (z != i) eintraege_[z] = std::move(eintraege_[i]);
                ++z;
            }
        eintraege_.resize(z);
    }
    Vektor<uint64_t> neu(n, kFrei);
    const size_t maske = n - 1;
    for (size_t j = 0; j < eintraege_.size(); ++j) {
        size_t i = static_cast<size_t>(eintraege_[j].hash) & maske;
        while (neu[i] != kFrei) i = (i + 1) & maske;
        neu[i] = belegung(j, eintraege_[j].hash);
    }
    plaetze_ = std::move(neu);
    belegt_ = eintraege_.size();
}

Wert* TabelleObj::finde(std::string_view k) {
    if (anzahl_ == 0) return nullptr;
    bool da;
    const size_t i = platz(k, streuwert(k), &da);
    return da ? &eintraege_[eintrag(plaetze_[i])].wert : nullptr;
}

Wert& TabelleObj::setze(std::string_view k) {
    // At most five eighths of the places are taken, counting removed keys.
    if ((belegt_ + 1) * 8 > plaetze_.size() * 5) {
        size_t n = plaetze_.empty() ? 16 : plaetze_.size();
        while ((anzahl_ + 1) * 8 > n * 3) n *= 2;
        baue_neu(n);
    }
    const uint64_t h = streuwert(k);
    bool da;
    const size_t i = platz(k, h, &da);
    if (da) return eintraege_[eintrag(plaetze_[i])].wert;
    if (eintraege_.size() >= UINT32_MAX - 1) throw BudgetErschoepft{};
    // The key is copied before the entry is added: a budget that does not reach leaves the
    // table as it was.
    Text schluessel(k.data(), k.size());
    Eintrag& e = eintraege_.emplace_back(Eintrag{std::move(schluessel), vorgabe, h, true});
    if (plaetze_[i] == kFrei) ++belegt_;
    plaetze_[i] = belegung(eintraege_.size() - 1, h);
    ++anzahl_;
    return e.wert;
}

size_t TabelleObj::suchlaenge(std::string_view k) const {
    if (plaetze_.empty()) return 0;
    const uint64_t h = streuwert(k);
    bool da;
    // Probing goes on place by place from where the hash points.
    return ((platz(k, h, &da) - static_cast<size_t>(h)) & (plaetze_.size() - 1)) + 1;
}

bool TabelleObj::entferne(std::string_view k) {
    if (anzahl_ == 0) return false;
    bool da;
    const size_t i = platz(k, streuwert(k), &da);
    if (!da) return false;
    Eintrag& e = eintraege_[eintrag(plaetze_[i])];
    e.lebt = false;
    e.schluessel = Text();
    e.wert.leere();
    plaetze_[i] = kGrab;
    --anzahl_;
    // Many dead entries: the table is built anew without them.
    if (eintraege_.size() > 32 && anzahl_ * 2 < eintraege_.size()) baue_neu(plaetze_.size());
    return true;
}

}  // namespace zebo
