// What only the interpreter's own files (the evaluator and the parser) need of it: the inline
// parts of the call path and of the nesting guard.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reca/reca.h"

namespace zebo {

// Slots for a frame of n variables; they never move while the frame lives. The free slots of
// the current block run from slot_frei_ to slot_ende_ (both null before the first call).
inline Var* Reca::neue_slots(uint32_t n) {
    if (n <= static_cast<size_t>(slot_ende_ - slot_frei_)) {
        Var* p = slot_frei_;
        slot_frei_ += n;
        return p;
    }
    return neue_slots_block(n);
}

// The guard against runaway nesting: a counter and the depth of the machine stack. True (after
// a message) when the nesting has grown too deep.
inline bool Reca::zu_tief(int nr) {
    const uintptr_t hier = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (__builtin_expect(hier >= stapel_limit_ && tiefe_ <= kMaxTiefe && !zu_tief_, 1))
        return false;
    return zu_tief_melden(nr);
}

}  // namespace zebo
