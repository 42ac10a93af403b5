// Fuzz target: a selection query (up to the first NUL) and an input (the rest), judged line by
// line, as titles, and through the block search of recsel.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "base/tit.h"
#include "modules/select.h"
#include "fuzz_eingabe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    const std::string& text = f.text;
    std::string eingabe(f.rest);
    std::ostringstream m;
    zebo::Select s;
    if (s.init(text.c_str(), &m) != 0) return 0;
    (void)s.zeige();
    if (eingabe.empty()) return 0;

    FILE* ein = fmemopen(eingabe.data(), eingabe.size(), "rb");
    FILE* aus = std::fopen("/dev/null", "wb");
    if (ein && aus) {
        zebo::Tit t(ein, &m, 16);
        while (t.get_tit() == 0) (void)s.work_tit(t);
        std::rewind(ein);
        zebo::Argumente a;
        a.ein_datei = ein;
        a.aus_datei = aus;
        a.meldungen = &m;
        a.steuerung = text.c_str();
        zebo::Select r;
        (void)r.recsel(&a);
    }
    if (ein) std::fclose(ein);
    if (aus) std::fclose(aus);
    return 0;
}
