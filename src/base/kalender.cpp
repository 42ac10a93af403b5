// Conversion between date texts and day numbers, Julian before 15 October 1582 and Gregorian
// from then on unless a flag chooses. Every input is range-checked, so no text and no day
// number can make the arithmetic overflow.
#include "base/kalender.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "base/meldung.h"
#include "base/zeichenklasse.h"

namespace zebo {

// clang-format off
constexpr Meldetext kKalenderTexte[] = {
    {78, "int2kal ein > 10000*365\n"},
    {79, "int2kal ein < -1722461\n"},
};
// clang-format on
extern constexpr Meldungstabelle kKalenderMeldungen{"src/kalender", kKalenderTexte};

namespace {

// Reads text the way "%d<trenner>%d<trenner>%d<trenner>%8s" does: blanks before each number
// and before the suffix are skipped. Returns the number of items read; -1 when a number does
// not fit in 32 bits.
int lies_form(std::string_view s, char trenner, int64_t zahl[3], std::string* suffix) {
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= s.size() || s[i] != trenner) return k;
            ++i;
        }
        while (i < s.size() && ist_leerraum(s[i])) ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return k;
        int64_t v = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            v = v * 10 + (s[i] - '0');
            if (v > int64_t{INT32_MAX} + 1) return -1;
        }
        if (minus) v = -v;
        if (v > INT32_MAX || v < INT32_MIN) return -1;
        zahl[k] = v;
    }
    if (i >= s.size() || s[i] != trenner) return 3;
    ++i;
    while (i < s.size() && ist_leerraum(s[i])) ++i;
    if (i >= s.size()) return 3;
    size_t anfang = i;
    while (i < s.size() && i - anfang < 8 && !ist_leerraum(s[i])) ++i;
    suffix->assign(s.substr(anfang, i - anfang));
    return 4;
}

int64_t trunc64(double x) { return static_cast<int64_t>(x); }  // cuts towards zero

// Proleptic Gregorian calendar, arithmetic on any month.
int64_t gregorianisch(int64_t jahr, int64_t monat, int64_t tag) {
    double x = static_cast<double>(jahr) + (static_cast<double>(monat) - 2.85) / 12;
    double b = std::trunc(static_cast<double>(tag) + (std::trunc(367 * x) - std::trunc(x) * 1.75));
    b = std::trunc(b - std::trunc(x / 100) * 0.75);
    return trunc64(b) + 55;
}

// Proleptic Julian calendar: every fourth year, the year 0 included, is a leap year. A month
// outside 1 ... 12 counts on into the neighbouring years, as the Gregorian formula does.
int64_t julianisch(int64_t jahr, int64_t monat, int64_t tag) {
    static constexpr int kVorher[2][12] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                           {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
    int64_t m = monat - 1;
    int64_t j = m >= 0 ? m / 12 : -((-m + 11) / 12);
    jahr += j;
    m -= j * 12;
    int64_t versatz = 0;
    if (jahr < 0) {
        int64_t y = -jahr;
        versatz = (y + 3) / 4 * 1461;
        jahr = 3 - (y - 1) % 4;
    }
    int64_t n = 365 * jahr + (jahr + 3) / 4 + tag + kVorher[jahr % 4 == 0][m] - 3;
    return n - versatz;
}

bool hat(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

}  // namespace

int Kalender::kal2int(std::string_view text, int64_t* tag, std::string_view optionen,
                      std::ostream* meldungen) const {
    int64_t z[3] = {0, 0, 0};
    std::string suffix;
    int n = lies_form(text, '.', z, &suffix);
    if (n >= 0 && n < 3) {
        suffix.clear();
        n = lies_form(text, '-', z, &suffix);
        if (n >= 3) std::swap(z[0], z[2]);  // year-month-day
    }
    if (n < 3) {
        if (meldungen) *meldungen << "kein datumsformat gefunden";
        *tag = 0;
        return 1;
    }
    int64_t t = z[0], monat = z[1], jahr = z[2];
    if (hat(suffix, 'v') || hat(optionen, 'v')) jahr = 1 - jahr;
    bool greg = jahr > 1582 || (jahr == 1582 && (monat > 10 || (monat == 10 && t > 14)));
    if (hat(suffix, 'g') || hat(optionen, 'g')) greg = true;
    if (hat(suffix, 'j') || hat(optionen, 'j')) greg = false;
    *tag = greg ? gregorianisch(jahr, monat, t) : julianisch(jahr, monat, t);
    if (hat(suffix, 'a')) *tag += kJuldat;
    return 0;
}

int Kalender::int2kal(int64_t tag, std::string* text, std::string_view optionen,
                      std::ostream* meldungen) const {
    text->clear();
    if (tag > kGroessterTag)
        return melde(meldungen, kKalenderMeldungen[78]);
    if (tag < kKleinsterTag)
        return melde(meldungen, kKalenderMeldungen[79]);
    int64_t z = tag + kJuldat;
    bool greg = z > 2299160;
    if (hat(optionen, 'j'))
        greg = false;
    else if (hat(optionen, 'g'))
        greg = true;
    int64_t a = z;
    if (greg) {
        int64_t alpha = trunc64((static_cast<double>(z) - 1867216.25) / 36524.25);
        a = tag + kJuldat + 1 + alpha - alpha / 4;
    }
    int64_t b = a + 1524;
    int64_t k = trunc64((static_cast<double>(b) - 122.1) / 365.25);
    int64_t d = b - trunc64(static_cast<double>(k) * 365.25);
    int64_t e = trunc64(static_cast<double>(d) / 30.6001);
    int64_t t = d - trunc64(static_cast<double>(e) * 30.6001);
    int64_t monat = e > 13 ? e - 13 : e - 1;
    int64_t jahr = k - 4716 + (monat < 3 ? 1 : 0);
    if (hat(optionen, 'v')) jahr = 1 - jahr;  // so that the suffix ".v" reads back to this day
    char puffer[64];
    int n = std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", static_cast<int>(t),
                          static_cast<int>(monat), static_cast<int>(jahr));
    text->assign(puffer, static_cast<size_t>(n));
    if (!optionen.empty()) {
        text->push_back('.');
        text->append(optionen);
    }
    return 0;
}

std::string_view Kalender::wochentag(int64_t tag) {
    static constexpr std::string_view kNamen[7] = {"Samstag",  "Sonntag",    "Montag", "Dienstag",
                                                   "Mittwoch", "Donnerstag", "Freitag"};
    int64_t r = tag % 7;
    return kNamen[r < 0 ? r + 7 : r];
}

}  // namespace zebo
