// The number that the start of a text reads as, as awk's `x + 0` reads a field: blanks
// skipped, a sign, digits, a decimal part and an exponent. Without a point or an exponent the
// number is an integer while it fits 64 bits, a double beyond; a text that starts with no number
// reads as the integer 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace zebo {

struct TextZahl {
    bool ganz = true;  // integer (i) or double (d)
    int64_t i = 0;
    double d = 0;
};

TextZahl text_zahl(std::string_view s);

}  // namespace zebo
