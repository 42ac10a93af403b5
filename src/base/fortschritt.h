// How far a module has got through its input, for the status line of long runs (shown by the
// front end on a terminal). The front end reads the position of the input's descriptor by
// itself; a module that does not read its input through the descriptor (a mapped file) reports
// here how many bytes of the input it has dealt with. One relaxed store: cheap enough per
// record.
#pragma once

#include <atomic>
#include <cstdint>

namespace zebo {

// -1: the module reports nothing, the descriptor's position counts.
inline std::atomic<int64_t> fortschritt_gemeldet{-1};

inline void melde_fortschritt(uint64_t bytes) {
    fortschritt_gemeldet.store(static_cast<int64_t>(bytes), std::memory_order_relaxed);
}

}  // namespace zebo
