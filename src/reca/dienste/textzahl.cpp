#include "reca/dienste/textzahl.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zebo {
namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }
bool leer(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

TextZahl text_zahl(std::string_view s) {
    TextZahl z;
    size_t i = 0;
    while (i < s.size() && leer(s[i])) ++i;
    const size_t anfang = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t ziffern = i;
    while (i < s.size() && ziffer(s[i])) ++i;
    bool ganz = true;
    size_t nach = 0;  // digits after the point
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && ziffer(s[j])) ++j;
        nach = j - i - 1;
        if (i > ziffern || nach > 0) {
            ganz = false;
            i = j;
        }
    }
    if (i == ziffern) return z;  // no digit before or after a point: 0
    // An exponent counts only with a digit after its sign.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && ziffer(s[j])) {
            while (j < s.size() && ziffer(s[j])) ++j;
            ganz = false;
            i = j;
        }
    }
    const std::string_view zahl = s.substr(anfang, i - anfang);
    if (ganz) {
        // from_chars takes no "+"; the sign is read here.
        const bool minus = zahl[0] == '-';
        const std::string_view betrag = zahl.substr(zahl[0] == '+' || minus ? 1 : 0);
        uint64_t u = 0;
        const auto r = std::from_chars(betrag.data(), betrag.data() + betrag.size(), u);
        const uint64_t grenze = minus ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
        if (r.ec == std::errc() && u <= grenze) {
            z.i = minus ? (u == grenze ? INT64_MIN : -static_cast<int64_t>(u))
                        : static_cast<int64_t>(u);
            return z;
        }
    }
    // A double: strtod reads the same characters (they were checked above); beyond its range
    // it gives the infinity of the sign, as awk does.
    const std::string kopie(zahl);
    z.ganz = false;
    z.d = std::strtod(kopie.c_str(), nullptr);
    return z;
}

}  // namespace zebo
