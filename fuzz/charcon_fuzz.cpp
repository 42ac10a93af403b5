// Fuzz target: a charcon control text (up to the first NUL) and an input (the rest) run
// through the table reader and the conversion loop.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "modules/charcon_tabelle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* p = reinterpret_cast<const char*>(data);
    const char* nul = static_cast<const char*>(std::memchr(p, 0, size));
    std::string text(p, nul ? static_cast<size_t>(nul - p) : size);
    std::string eingabe = nul ? std::string(nul + 1, p + size) : std::string();
    std::ostringstream m;
    zebo::CharconTabelle t;
    for (int invers = 0; invers < 2; ++invers) {
        if (zebo::init_charcon(text.c_str(), &t, invers, &m) != 0) return 0;
        FILE* aus = std::fopen("/dev/null", "wb");
        if (!aus) return 0;
        {
            zebo::CharconLauf lauf(t, aus);
            size_t pos = 0;
            while (pos < eingabe.size()) pos = lauf.konvertiere(eingabe.data(), pos, eingabe.size(), eingabe.size());
            lauf.ende();
        }
        std::fclose(aus);
    }
    return 0;
}
