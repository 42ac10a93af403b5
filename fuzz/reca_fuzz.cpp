// Fuzz target: the reca interpreter runs a program (up to the first NUL) over the lines of the
// rest. The run is shielded (no files, processes, network or sound), bounded in statements and
// held to a small memory budget below the fuzzer's own limit, so that a budget stop is a
// message and not a crash.
#include <cstdint>
#include <sstream>
#include <string>

#include "base/speicher.h"
#include "reca/reca.h"
#include "fuzz_eingabe.h"
#include "fuzz_modul.h"

namespace {

constexpr uint64_t kBudget = uint64_t{32} << 20;
constexpr int64_t kSchritte = 20000;

int reca_abgeschirmt(zebo::Argumente* a) {
    zebo::Reca r;
    r.abschirmung = true;
    r.schritte = kSchritte;
    return r.berechne(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zebo::setze_speicher_budget(kBudget);
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    fuzz_modul(reca_abgeschirmt, zebo::RECA, f.text, f.rest);
    return 0;
}
