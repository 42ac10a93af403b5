// Fuzz target: a reccon/muscon control text (up to the first NUL) and an input (the rest)
// run through both modules.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "modules/convert.h"
#include "fuzz_eingabe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe fe = teile_fuzz_eingabe(data, size);
    const std::string& text = fe.text;
    for (uint32_t modul : {zebo::RECCON, zebo::MUSCON}) {
        FILE* f = std::tmpfile();
        if (!f) return 0;
        std::fwrite(fe.rest.data(), 1, fe.rest.size(), f);
        std::rewind(f);
        std::ostringstream aus, m;
        zebo::Argumente a;
        a.ein_datei = f;
        a.aus_strom = &aus;
        a.meldungen = &m;
        a.steuerung = text.c_str();
        zebo::Convert c(0);
        if (modul == zebo::RECCON) c.reccon(&a);
        else c.muscon(&a);
        std::fclose(f);
    }
    return 0;
}
