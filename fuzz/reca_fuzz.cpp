// Fuzz target: the reca interpreter runs a program (up to the first NUL) over the lines of the
// rest. The run is shielded (no files, processes, network or sound), bounded in statements and
// held to the small memory budget of fuzz_modul.
#include <cstdint>
#include <sstream>
#include <string>

#include "reca/reca.h"
#include "fuzz_eingabe.h"
#include "fuzz_modul.h"

namespace {

constexpr int64_t kSchritte = 20000;

int reca_abgeschirmt(zebo::Argumente* a) {
    zebo::Reca r;
    r.lauf().abschirmen();
    r.setze_schritte(kSchritte);
    return r.berechne(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    fuzz_modul(reca_abgeschirmt, zebo::RECA, f.text, f.rest);
    return 0;
}
