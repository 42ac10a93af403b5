// Printing help tables and the build line.
#include "frontend/hilfe.h"

#include <cstring>

#include "zebo_version.h"

namespace zebo {

// Walks the parts of the table in order and writes each of their lines with a line feed added,
// since the lines hold none of their own.
void drucke_hilfe(const HilfeTabelle& tabelle, FILE* f) {
    for (HilfeZeilen teil : tabelle.teile) {
        for (const char* z : teil) {
            std::fputs(z, f);
            std::fputc('\n', f);
        }
    }
}

std::vector<std::string_view> hilfe_zeilen(const HilfeTabelle& tabelle) {
    std::vector<std::string_view> r;
    for (HilfeZeilen teil : tabelle.teile) r.insert(r.end(), teil.begin(), teil.end());
    return r;
}

void drucke_kompiliert(FILE* f) {
    // __DATE__ is "Mmm dd yyyy"; the month is found in the twelve abbreviations.
    static const char monate[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* datum = __DATE__;
    char mon[4] = {datum[0], datum[1], datum[2], '\0'};
    const char* p = std::strstr(monate, mon);
    // An abbreviation that is found starts at a multiple of three. "Mar" at offset 6 gives 6 / 3 +
    // 1 = 3, and an unknown one gives month 0.
    int monat = p ? static_cast<int>(p - monate) / 3 + 1 : 0;
    // A day below ten is padded with a blank. "Mar  5" has ' ' then '5', giving 0 * 10 + 5 = 5.
    int tag = (datum[4] == ' ' ? 0 : datum[4] - '0') * 10 + (datum[5] - '0');
    // %.4s prints the four year digits, which start at offset 7.
    std::fprintf(f, "   Kompiliert: %.4s-%02d-%02d %s\n", datum + 7, monat, tag, __TIME__);
}

std::string versionstext() {
    std::string text = ZEBO_VERSION;
    if (*ZEBO_COMMIT) text = text + " (commit " + ZEBO_COMMIT + ")";
    return text;
}

}  // namespace zebo
