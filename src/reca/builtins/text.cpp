// Text, an extension of the language: the everyday conversions of a field.
//   gross x, klein x   x in upper or lower case (ASCII, and the UTF-8 letters of the two Latin
//                      blocks; bytes that are no UTF-8 stay)
//   zahl x             the number that x starts with, 0 when it starts with none: an integer,
//                      or a double where a point or an exponent follows or 64 bits do not hold
//                      it; a number is given back as it is
//   format(f, a, ...)  a text made from the format f and the values, each conversion of f
//                      taking the next value (and "*" one more for a width or precision)
#include <cmath>
#include <cstring>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/builtins/umwandlung.h"
#include "reca/dienste/grossklein.h"
#include "reca/dienste/textzahl.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

namespace {

// The one operand of a prefix builtin "NAME x": 0, or 1 after the message.
int einziger_operand(Reca& reca, Term* links, Term* rechts, const Meldung& m, Wert* w) {
    if (links || Reca::fehlt(rechts) || reca.wert(rechts, w)) return melde(reca, m);
    return 0;
}

int kein_text(Reca& reca, int nr, std::string_view name, uint32_t typ) {
    std::string t(1, ' ');
    t.append(name)
        .append(": text erwartet, nicht typ ")
        .append(std::to_string(typ))
        .append(1, '\n');
    return melde(reca.meldungen, kRecaQuelle, nr, t);
}

}  // namespace

// gross x (selector 1), klein x (0).
static int gross_klein_(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    const bool gross = sel != 0;
    const std::string_view name = gross ? "gross" : "klein";
    const int nr = gross ? 6900 : 6910;
    Wert w;
    if (einziger_operand(reca, links, rechts, {nr, name, W_OPERANDEN}, &w)) return 1;
    if (w.typ != TEXT) return kein_text(reca, nr + 1, name, w.typ);
    // The text is changed in place where w holds it alone (a text just made), else copied once.
    *e = std::move(w);
    Text& t = e->text_schreibbar();
    t.resize(gross_klein(t, t.data(), gross));
    return 0;
}

// zahl x.
static int zahl_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Wert w;
    if (einziger_operand(reca, links, rechts, {6920, "zahl", W_OPERANDEN}, &w)) return 1;
    if (w.typ == IZAHL || w.typ == FZAHL || w.typ == RZAHL) {
        *e = std::move(w);
        return 0;
    }
    if (w.typ != TEXT) return kein_text(reca, 6921, "zahl", w.typ);
    const TextZahl z = text_zahl(w.sicht());
    if (z.ganz)
        e->setze_izahl(z.i);
    else
        e->setze_fzahl(z.d);
    return 0;
}

namespace {

// A message of format that names the conversion (k, from 1) and, where it is about one, the
// value (j, from 1: the first after the format).
int format_fehler(Reca& reca, int nr, std::string_view was, size_t k, size_t j = 0) {
    std::string t = " format: ";
    t.append(was).append(" (umwandlung ").append(std::to_string(k));
    if (j) t.append(", wert ").append(std::to_string(j));
    t.append(")\n");
    return melde(reca.meldungen, kRecaQuelle, nr, t);
}

// The value for a conversion of integers: a fraction or a double as its whole part (toward
// zero), within 64 bits; false for what is no number or beyond.
bool als_ganzzahl(const Wert& w, Wert* z) {
    double x;
    if (w.typ == IZAHL) {
        *z = w;
    } else if (w.typ == RZAHL) {
        const Bruch b = w.rzahl();
        if (b.nenner == 0 || (b.nenner == -1 && b.zaehler == INT64_MIN)) return false;
        z->setze_izahl(b.zaehler / b.nenner);
    } else if (als_double(w, &x) && std::isfinite(x) && std::fabs(x) < 9.2e18) {
        z->setze_izahl(static_cast<int64_t>(x));
    } else {
        return false;
    }
    return true;
}

}  // namespace

// format(f, a, b, ...).
static int format_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    const Meldung operanden{6930, "format", W_OPERANDEN};
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, operanden) || a.lies(rechts, operanden)) return 1;
    Wert f;
    if (a.liste()) {
        if (a.naechstes(&f, operanden)) return 1;
    } else {
        f = a.wert();
    }
    if (f.typ != TEXT)
        return melde(reca.meldungen, kRecaQuelle, 6931, " format: das format muss ein text sein\n");
    const std::string_view s = f.sicht();
    Wert neu, w, z;
    neu.setze_text(std::string_view());
    Text& t = neu.text_schreibbar();
    size_t k = 0;     // conversions so far
    size_t j = 0;     // values taken so far
    size_t frei = 0;  // where the literal text not yet written begins
    // The next value, for conversion k: 0, or 1 after the message when there is none.
    auto naechster = [&](Wert* x) {
        if (a.ende()) return format_fehler(reca, 6933, "zu wenige werte", k);
        ++j;
        return a.naechstes(x, operanden);
    };
    // A width or precision of "*": an integer value; a negative width means "-".
    auto stern = [&](int* zahl, bool breite, Umwandlung* u) {
        if (naechster(&w)) return 1;
        if (!als_ganzzahl(w, &z) || z.izahl > kPrintfMax || z.izahl < -kPrintfMax)
            return format_fehler(reca, 6935, "* braucht eine ganze zahl bis 100000000", k, j);
        *zahl = static_cast<int>(z.izahl);
        if (*zahl < 0) {
            if (breite) u->flaggen.push_back('-');
            *zahl = breite ? -*zahl : -1;
        }
        return 0;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        haenge_literal_an(&t, s.substr(frei, i - frei));
        ++k;
        Umwandlung u;
        ++i;
        while (i < s.size() && std::strchr("-+ #0", s[i])) {
            if (u.flaggen.find(s[i]) == std::string::npos) u.flaggen.push_back(s[i]);
            ++i;
        }
        auto zahl = [&](int* ziel, bool breite) {
            if (i < s.size() && s[i] == '*') {
                ++i;
                return stern(ziel, breite, &u);
            }
            if (i >= s.size() || s[i] < '0' || s[i] > '9') return 0;
            int64_t n = 0;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9')
                n = std::min<int64_t>(n * 10 + (s[i++] - '0'), kPrintfMax + 1);
            if (n > kPrintfMax)
                return format_fehler(reca, 6937, "breite oder genauigkeit ueber 100000000", k);
            *ziel = static_cast<int>(n);
            return 0;
        };
        if (zahl(&u.breite, true)) return 1;
        if (i < s.size() && s[i] == '.') {
            ++i;
            u.genau = 0;
            if (zahl(&u.genau, false)) return 1;
        }
        while (i < s.size() && std::strchr("hlqjztL", s[i])) ++i;
        if (i >= s.size() || !std::strchr("diouxXcsfFeEgGaA", s[i]))
            return format_fehler(reca, 6932, "ungueltige umwandlung", k);
        u.art = s[i];
        frei = i + 1;
        if (naechster(&w)) return 1;
        const Wert* wert = &w;
        if (u.art == 'c' && w.typ == TEXT) {
            u.art = 's';  // the first byte of a text, as awk's %c takes it
            u.genau = 1;
        } else if (std::strchr("diouxXc", u.art)) {
            if (!als_ganzzahl(w, &z)) return format_fehler(reca, 6934, "wert passt nicht", k, j);
            wert = &z;
        }
        if (!formatiere(u, *wert, &t)) return format_fehler(reca, 6934, "wert passt nicht", k, j);
    }
    haenge_literal_an(&t, s.substr(frei));
    if (!a.ende()) return format_fehler(reca, 6936, "zu viele werte", k, j + 1);
    *e = std::move(neu);
    return 0;
}

// clang-format off
const Builtin kText[] = {
    {"gross",  &gross_klein_, 1},
    {"klein",  &gross_klein_, 0},
    {"zahl",   &zahl_,        0},
    {"format", &format_,      0},
};
// clang-format on

std::span<const Builtin> builtins_text() { return kText; }

}  // namespace zebo
