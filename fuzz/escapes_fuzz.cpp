// Fuzz target: the backslash escapes, the code point encoder and the comment skipper over a
// whole text, as the control languages walk it.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "base/escapes.h"
#include "fuzz_eingabe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    const std::string& text = f.text;
    std::ostringstream m;
    char bytes[8];
    const char* p = text.c_str();
    while (*p) {
        if (zebo::weisse_zeichen(&p) != 0) break;
        if (*p == '\\') {
            if (zebo::get_backslash(&p, bytes, &m) < 0) ++p;
        } else if (*p) {
            if (zebo::hexwert(*p) >= 0) (void)zebo::codepos2char(p, bytes);
            ++p;
        }
    }
    return 0;
}
