// Fuzz target: the hexdump range ("beg=dez;len=dez", up to the first NUL) over the rest.
#include <cstdint>

#include "modules/module.h"
#include "fuzz_eingabe.h"
#include "fuzz_modul.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    fuzz_modul(zebo::hexdump, zebo::HEXDUMP, f.text, f.rest);
    return 0;
}
