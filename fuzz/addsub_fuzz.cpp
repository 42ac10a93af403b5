// Fuzz target: addsub parameters (up to the first NUL) and the copy of the rest between the
// cuts.
#include <cstdint>

#include "modules/module.h"
#include "fuzz_eingabe.h"
#include "fuzz_modul.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    fuzz_modul(zebo::addsub, zebo::ADDSUB, f.text, f.rest);
    return 0;
}
