// The random key of the tables' hash, drawn once per run.
#include "base/streuwert.h"

#include <sys/random.h>
#include <time.h>
#include <unistd.h>

namespace zebo {
namespace streu_detail {

Streuschluessel schluessel;
bool gezogen = false;

namespace {

uint64_t misch(uint64_t x) {  // splitmix64's finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

void ziehe() {
    uint64_t k[2];
    size_t da = 0;
    while (da < sizeof k) {
        const ssize_t n =
            ::getrandom(reinterpret_cast<char*>(k) + da, sizeof k - da, GRND_NONBLOCK);
        if (n <= 0) break;
        da += static_cast<size_t>(n);
    }
    if (da < sizeof k) {
        // No random source (a very old kernel, a strict sandbox): what differs from run to run
        // and is not read from the input, the clock, the process and where it was loaded.
        timespec t{};
        ::clock_gettime(CLOCK_REALTIME, &t);
        const uint64_t a = misch(static_cast<uint64_t>(t.tv_nsec) ^
                                 (static_cast<uint64_t>(t.tv_sec) << 32) ^
                                 static_cast<uint64_t>(::getpid()));
        k[0] = misch(a ^ reinterpret_cast<uintptr_t>(&schluessel));
        k[1] = misch(k[0] ^ reinterpret_cast<uintptr_t>(&t));
    }
    schluessel = {k[0], k[1]};
    gezogen = true;
}

}  // namespace streu_detail
}  // namespace zebo
