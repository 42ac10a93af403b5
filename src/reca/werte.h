// Helpers shared by the interpreter's files: conversions that saturate instead of overflowing,
// the text form of values, and moving values between terms and variables.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/bruch.h"
#include "base/zeichenklasse.h"
#include "reca/reca.h"

namespace zebo {

// Truncates toward zero; NaN gives 0, values beyond the 64-bit range the nearest limit.
int64_t izahl_aus_double(double x);
// The exact fraction of a double where 64 bits hold it, else the nearest one that fits.
Bruch bruch_aus_double(double x);

// Numerator divided by denominator; a zero denominator gives an infinity of the numerator's
// sign without dividing by zero.
double bruch_als_double(const Bruch& b);
float bruch_als_float(const Bruch& b);

void haenge_zahl_an(std::string* z, int64_t n);
void haenge_double_an(std::string* z, double x);
void haenge_bruch_an(std::string* z, const Bruch& b);
// IZAHL, BOOL, FZAHL, RZAHL, BYTE, TEXT, TEXTPTR; false for any other type.
bool skalar_text(const Wert& w, std::string* z);
// The scalars and the five vectors; false for any other type (TERMLIST included).
bool wert_text(const Wert& w, std::string* z);

// Skips blanks and comments like weisse_zeichen; an unterminated block comment stops the
// skipping right before its "/*" (whose characters are then read as operators).
void ueberspringe(const char** cursor);

// Stores a value into a variable by that mapping; false (the variable unchanged) for a type
// that no variable takes.
inline bool in_var(Var* v, const Wert& w) {
    const uint32_t t = var_typ(w.typ);
    if (t == VNONE) return false;
    v->wert = w;
    if (t == VBOOL) v->wert.izahl = w.izahl != 0;
    return true;
}
inline bool in_var(Var* v, Wert&& w) {
    const uint32_t t = var_typ(w.typ);
    if (t == VNONE) return false;
    v->wert = std::move(w);
    if (t == VBOOL) v->wert.izahl = v->wert.izahl != 0;
    return true;
}
// A message stream that swallows everything: for what must not be reported (the chain after a
// runaway recursion, a line of the interactive mode that is tried as one term).
std::ostream* stumm();
// Reads a variable as a value; false for a type without a reading (VNONE among them). Texts
// and objects are shared, never copied.
bool aus_var(const Var& v, Wert* w);

}  // namespace zebo

