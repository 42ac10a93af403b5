// Payment lists and their effective interest factor.
#include "reca/dienste/zins.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/meldung.h"

namespace zebo {
namespace {

constexpr std::string_view kZinsQuelle = "src/zins";

// A number read like atof from the start of s (blanks, sign, digits, exponent); 0 if none.
double zahl(std::string_view s) {
    // strtod needs a terminated string, so at most 400 characters are copied; it stops at the
    // first character that is no part of a number, so "18m" gives 18.
    std::string t(s.substr(0, std::min<size_t>(s.size(), 400)));
    return std::strtod(t.c_str(), nullptr);
}

// f(a) and f(b) lie on strictly opposite sides of 0.
bool wechsel(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

}  // namespace

int Zins::get_zeit(std::string_view text, double* jahre, std::ostream* err) const {
    size_t erster = text.find('.');
    // Two dots mark a date; a single dot is a decimal point of a plain number.
    if (erster != std::string_view::npos && text.find('.', erster + 1) != std::string_view::npos) {
        int64_t tag = 0;
        if (kal2int(text, &tag, "", err)) {
            if (err) *err << "fehler " << kZinsQuelle << 31 << "\n";
            return 1;
        }
        *jahre = static_cast<double>(tag) / kTageProJahr;
        return 0;
    }
    *jahre = zahl(text);
    // 'm' is tested before 't', so "18m" gives 1.5 years and "30t" gives 30 / 365.2425.
    if (text.find('m') != std::string_view::npos) *jahre /= 12;
    else if (text.find('t') != std::string_view::npos) *jahre /= kTageProJahr;
    return 0;
}

int Zins::init(std::string_view text, std::ostream* err) {
    zahlungen_.clear();
    // One line feed anywhere makes it the only separator; semicolons then stay inside pieces.
    const char trenner = text.find('\n') != std::string_view::npos ? '\n' : ';';
    while (!text.empty()) {
        size_t ende = text.find(trenner);
        std::string_view stueck = text.substr(0, ende);
        text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
        // The first sign splits the time from the amount: "2-100" is -100 after 2 years.
        size_t vz = stueck.find_first_of("+-");
        if (vz == std::string_view::npos) continue;  // no sign: no payment (empty pieces too)
        Zahlung z;
        if (get_zeit(stueck.substr(0, vz), &z.zeit, err)) {
            if (err) *err << "fehler " << kZinsQuelle << 58 << "\n";
            return 1;
        }
        std::string_view rest = stueck.substr(vz + 1);
        z.betrag = zahl(rest);
        if (stueck[vz] == '-') z.betrag = -z.betrag;
        size_t stern = rest.find('*');
        if (stern != std::string_view::npos) {
            size_t i = stern + 1;
            int64_t n = 0;
            bool ziffern = false;
            // The count after '*' is capped at INT32_MAX; a bare '*' leaves 1 repetition, and a
            // letter right after the digits sets the period, as in "*12m".
            for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i, ziffern = true)
                n = std::min<int64_t>(n * 10 + (rest[i] - '0'), INT32_MAX);
            z.wiederholungen = ziffern ? static_cast<int32_t>(n) : 1;
            if (i < rest.size() && (rest[i] == 'j' || rest[i] == 'm' || rest[i] == 't'))
                z.periode = rest[i];
        }
        zahlungen_.push_back(z);
    }
    if (zahlungen_.empty()) return 0;
    double frueheste = zahlungen_[0].zeit;
    for (const Zahlung& z : zahlungen_) frueheste = std::min(frueheste, z.zeit);
    // Times become years after the earliest payment, which is then at 0.
    for (Zahlung& z : zahlungen_) z.zeit -= frueheste;
    return 0;
}

// The sum of q^-k for k = 0 .. n-1, as q - q^(1-n) over q - 1, which stays finite for long
// series; at q = 1 it is n.
double Zins::bw(double q, int32_t n) {
    if (q == 1) return n;
    // For q = 2, n = 3: (2 - 2^-2) / 1 = 1.75 = 1 + 1/2 + 1/4.
    return (q - std::pow(q, 1.0 - n)) / (q - 1);
}

double Zins::berechne_up(double q) const {
    double summe = 0;
    for (const Zahlung& z : zahlungen_) {
        double a = z.betrag;
        if (z.wiederholungen >= 2) {
            // The yearly factor is turned into a factor per period, e.g. q^(1/12) per month.
            double qp = z.periode == 'm'   ? std::pow(q, 1.0 / 12)
                        : z.periode == 't' ? std::pow(q, 1.0 / kTageProJahr)
                                           : q;
            a *= bw(qp, z.wiederholungen);
        }
        // A series is first valued at its own start, then discounted from there to time 0.
        summe += a * std::pow(q, -z.zeit);
    }
    return summe;
}

int Zins::berechne(std::string_view text, double* ergebnis, std::ostream* err) {
    if (init(text, err)) return 1;
    *ergebnis = 1;
    // A sign change below 1 (a negative rate) is tried first, then one between 1.0001 and 2.
    const double f1 = berechne_up(0.0001), f2 = berechne_up(0.9999);
    const double f3 = berechne_up(1.0001), f4 = berechne_up(2);
    double unten, oben, fu, fo;
    if (wechsel(f1, f2)) {
        unten = 0.0001, oben = 0.9999, fu = f1, fo = f2;
    } else if (wechsel(f3, f4)) {
        unten = 1.0001, oben = 2, fu = f3, fo = f4;
    } else {
        if (err) *err << f1 << "\n" << f4 << "\nzins ausserhalb " << 1.001 << " - " << 2 << "\n";
        return 1;
    }
    // Each step halves the interval, so the loop ends after about 34 steps.
    while (oben - unten >= 1e-10) {
        const double mitte = (unten + oben) / 2;
        const double fm = berechne_up(mitte);
        // The half whose ends have opposite signs still holds the root.
        if (wechsel(fu, fm)) {
            oben = mitte, fo = fm;
        } else if (wechsel(fo, fm)) {
            unten = mitte, fu = fm;
        } else {
            if (err)
                *err << fu << "\n" << fo << "\nzins ausserhalb " << unten << " - " << oben << "\n";
            return 1;
        }
    }
    *ergebnis = unten;
    return 0;
}

}  // namespace zebo
