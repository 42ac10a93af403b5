// What the builtins share in reading their operands: the step count of their loops.
#pragma once

#include <cstdint>

#include "reca/reca.h"

namespace zebo {

// Counts n steps at once, for a loop inside a builtin whose rounds do plain work (a sum over a
// vector, a fill): 0, or 1 after the message when the budget does not reach that far.
inline int zaehle_schritte(Reca& reca, uint64_t n) {
    if (__builtin_expect(reca.schritte < 0, 1)) return 0;
    if (static_cast<uint64_t>(reca.schritte) < n) {
        reca.schritte = 0;
        return reca.schritt();
    }
    reca.schritte -= static_cast<int64_t>(n);
    return 0;
}

}  // namespace zebo
