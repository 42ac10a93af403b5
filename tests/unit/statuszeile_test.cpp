// The text of the status line of long runs.
#include "frontend/statuszeile.h"

#include <gtest/gtest.h>

namespace zebo {
namespace {

// Each case gives the expected line; at position 0 only the elapsed time shows, truncated to whole
// seconds (12.4 gives 0:12).
TEST(Statuszeile, Text) {
    // Rates are in bytes per second and shown in MiB/s with one decimal, so 100 * MiB prints as
    // 100.0.
    constexpr double MiB = 1024.0 * 1024.0;
    struct Fall {
        // Above 1, the pass number is named after the module.
        int durchgang;
        // The percentage is truncated, so 999 of 1000 shows 99.
        uint64_t position, groesse;
        // The remaining time is (groesse - position) / rate: 300 MiB at 100 MiB/s gives 0:03, and
        // 40 GiB at 1 MiB/s gives 11:22:40. Longer times stop at 99:59:59. A zero rate leaves out
        // both the rate and the remaining time.
        double rate, gesamt;
        const char* text;
    };
    // clang-format off
    const Fall faelle[] = {
        {1, 0, 1000, 0, 12.4, "zebo recsort: laeuft seit 0:12"},
        {1, 500, 1000, 0, 3, "zebo recsort:  50 % der Eingabe"},
        {1, 100 << 20, 400 << 20, 100 * MiB, 2, "zebo recsort:  25 % der Eingabe, 100.0 MiB/s, noch 0:03"},
        {2, 999, 1000, 1, 9, "zebo recsort (Durchgang 2):  99 % der Eingabe, 0.0 MiB/s, noch 0:01"},
        {1, 1000, 1000, 5 * MiB, 4, "zebo recsort: 100 % der Eingabe, 5.0 MiB/s, noch 0:00"},
        {1, 1, uint64_t{40} << 30, 1 * MiB, 1, "zebo recsort:   0 % der Eingabe, 1.0 MiB/s, noch 11:22:40"},
        {1, 1, uint64_t{1} << 50, 1, 1, "zebo recsort:   0 % der Eingabe, 0.0 MiB/s, noch 99:59:59"},
    };
    // clang-format on
    for (const Fall& f : faelle)
        EXPECT_EQ(Statuszeile::text("recsort", f.durchgang, f.position, f.groesse, f.rate, f.gesamt),
                  f.text);
}

}  // namespace
}  // namespace zebo
