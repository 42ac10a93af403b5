// Deterministic test data: a small xorshift source, the same sequence on every run.
#pragma once

#include <cstdint>

namespace zebo {

struct Zufall {
    uint64_t z;
    uint32_t operator()(uint32_t n) {
        z ^= z << 13;
        z ^= z >> 7;
        z ^= z << 17;
        return static_cast<uint32_t>(z % n);
    }
};

}  // namespace zebo
