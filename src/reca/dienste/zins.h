// The effective interest of a payment list: the yearly factor q (1 + rate) at which the present
// value of all payments is zero, found by bisection. Times may be dates (through Kalender).
#pragma once

#include <ostream>
#include <string_view>

#include "base/kalender.h"
#include "reca/wert.h"

namespace zebo {

class Zins : public Kalender {
public:
    struct Zahlung {
        double zeit = 0;   // years after the earliest payment
        double betrag = 0;
        int32_t wiederholungen = 1;
        char periode = 'j';  // j year, m month, t day
    };

    // Reads the payment list: pieces separated by line feeds if the text has one, else by ";".
    // 0, or 1 after a message (a time that is no date or number).
    int init(std::string_view text, std::ostream* err);
    // A time text in years: a date (two dots), or a number in years, months (m) or days (t).
    int get_zeit(std::string_view text, double* jahre, std::ostream* err) const;
    // Present value of n payments at the start of each period, at factor q per period.
    static double bw(double q, int32_t n);
    // Present value of all payments at the yearly factor q.
    double berechne_up(double q) const;
    // Parses and solves; *ergebnis is q, or 1 when no rate lies in the searched range (after
    // the message). 1 when the list cannot be read, *ergebnis then unset.
    int berechne(std::string_view text, double* ergebnis, std::ostream* err);

    const Vektor<Zahlung>& zahlungen() const { return zahlungen_; }

private:
    static constexpr double kTageProJahr = 365.2425;
    Vektor<Zahlung> zahlungen_;
};

}  // namespace zebo
