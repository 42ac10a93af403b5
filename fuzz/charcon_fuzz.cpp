// Fuzz target: a charcon control text (up to the first NUL) and an input (the rest) run
// through the table reader and the conversion loop.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "modules/charcon_tabelle.h"
#include "fuzz_eingabe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    const std::string& text = f.text;
    std::string eingabe(f.rest);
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
