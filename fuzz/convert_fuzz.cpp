// Fuzz target: a reccon/muscon control text (up to the first NUL) and an input (the rest)
// run through both modules.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "modules/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* p = reinterpret_cast<const char*>(data);
    const char* nul = static_cast<const char*>(std::memchr(p, 0, size));
    std::string text(p, nul ? static_cast<size_t>(nul - p) : size);
    const char* ein = nul ? nul + 1 : p + size;
    for (uint32_t modul : {zebo::RECCON, zebo::MUSCON}) {
        FILE* f = std::tmpfile();
        if (!f) return 0;
        std::fwrite(ein, 1, static_cast<size_t>(p + size - ein), f);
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
