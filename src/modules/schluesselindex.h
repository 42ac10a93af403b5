// A flat open-addressing index from 64-bit keys to dense numbers 0, 1, 2, ... in order of
// first appearance. The statistics modules count many short keys (characters, category tags)
// with it: one probe per lookup, no allocation per key, and no limit on the number of keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zebo {

class Schluesselindex {
public:
    // The number of `key`; a key not seen before gets anzahl() (before the call) and
    // *neu becomes true.
    uint32_t nummer(uint64_t key, bool* neu) {
        for (size_t i = platz(key);; i = (i + 1) & maske_) {
            Slot& s = slots_[i];
            if (s.belegt && s.key == key) {
                *neu = false;
                return s.nummer;
            }
            if (!s.belegt) {
                s = Slot{key, anzahl_, true};
                *neu = true;
                uint32_t n = anzahl_++;
                if (2 * static_cast<size_t>(anzahl_) > slots_.size()) wachse();
                return n;
            }
        }
    }
    uint32_t anzahl() const { return anzahl_; }

private:
    struct Slot {
        uint64_t key = 0;
        uint32_t nummer = 0;
        bool belegt = false;
    };

    size_t platz(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> schieben_) & maske_;
    }

    void wachse() {
        std::vector<Slot> alt(slots_.size() * 2);
        alt.swap(slots_);
        maske_ = slots_.size() - 1;
        --schieben_;
        for (const Slot& s : alt) {
            if (!s.belegt) continue;
            size_t i = platz(s.key);
            while (slots_[i].belegt) i = (i + 1) & maske_;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    size_t maske_ = 63;
    unsigned schieben_ = 58;  // 64 - log2(slots)
    uint32_t anzahl_ = 0;
};

}  // namespace zebo
