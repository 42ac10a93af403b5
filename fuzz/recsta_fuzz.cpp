// Fuzz target: a recsta field description (up to the first NUL) and lines (the rest): each
// line's field is cut as recsta does, then recsta and katsta run over the lines.
#include <cstdint>
#include <sstream>
#include <string_view>

#include "modules/module.h"
#include "modules/recsta.h"
#include "fuzz_eingabe.h"
#include "fuzz_modul.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    std::ostringstream m;
    zebo::Zaehlfeld feld;
    int32_t anz = 0;
    if (zebo::init_sortfeld(f.text.c_str(), &feld, &anz, &m) == 0) {
        std::string_view rest = f.rest;
        size_t summe = 0;
        while (!rest.empty()) {
            size_t lf = rest.find('\n');
            summe += zebo::get_feld(rest.substr(0, lf), feld).size();
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        }
        (void)summe;
    }
    fuzz_modul(zebo::recsta, zebo::RECSTA, f.text, f.rest);
    fuzz_modul(zebo::katsta, zebo::KATSTA, f.text, f.rest);
    return 0;
}
