// Fuzz target: a sort key text (up to the first NUL) and lines (the rest): every line's key is
// built as recsort and as titsort would, and each line is read as a date and written back.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/kalender.h"
#include "modules/sort.h"
#include "fuzz_eingabe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe fe = teile_fuzz_eingabe(data, size);
    const std::string& text = fe.text;
    std::string_view rest = fe.rest;
    std::ostringstream m;
    zebo::Sort s(&m);
    bool keys = s.init(text.c_str()) == 0;
    std::vector<unsigned char> key(keys ? static_cast<size_t>(s.sortrec_len) : 0);
    zebo::Kalender kal;
    while (!rest.empty()) {
        size_t lf = rest.find('\n');
        std::string_view zeile = rest.substr(0, lf);
        rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
        if (keys) {
            std::string mit_lf(zeile);
            mit_lf += "\n\n";
            size_t pos = 0;
            for (const zebo::Sortfeld& f : s.felder) {
                s.bilde_teil(f, mit_lf, key.data() + pos);
                s.bilde_teil(f, zeile, key.data() + pos);
                pos += static_cast<size_t>(f.len);
            }
        }
        int64_t tag = 0;
        kal.kal2int(zeile, &tag, text, &m);
        std::string datum;
        if (kal.int2kal(tag, &datum, text.substr(0, 8), &m) == 0) {
            int64_t zurueck = 0;
            kal.kal2int(datum, &zurueck, "", &m);
        }
        (void)zebo::Sort::roem(zeile);
    }
    return 0;
}
