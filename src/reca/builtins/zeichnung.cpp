// The pieces the SVG builtins and the turtle share: reading the drawing variables, writing
// numbers and elements into the drawing, and the pen options.
#include "reca/builtins/zeichnung.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/werte.h"

namespace zebo {
namespace {


}  // namespace

// Returns the text of the drawing open in the current run. Otherwise it reports the given number
// and name and returns null.
Text* offene_zeichnung(Reca& r, int nr, std::string_view name) {
    if (Zeichnung* z = r.lauf().zeichnung()) return &z->text;
    melde(r.meldungen, kRecaQuelle, nr,
          verbinde({" ", name, " fehler: keine Zeichnung offen (zuerst svg_open)\n"}));
    return nullptr;
}

// Works the same way, but with a prepared message place.
Text* offene_zeichnung(Reca& r, Meldestelle<0> keine) {
    if (Zeichnung* z = r.lauf().zeichnung()) return &z->text;
    melde(r, keine);
    return nullptr;
}

bool als_zahl(const Wert& w, double* d) { return als_endliche_zahl(w, d); }

// Booleans read as their izahl, 0 or 1. Any type other than these four reads as 0.
double var_zahl(const Var& v) {
    switch (v.typ()) {
        case VFZAHL: return v.wert.fzahl;
        case VIZAHL:
        case VBOOL: return static_cast<double>(v.wert.izahl);
        case VRZAHL: return bruch_als_double(v.wert.rzahl());
        default: return 0;
    }
}

// Always stores a float value, whatever type the variable held before.
void setze_var_zahl(Var& v, double d) {
    v.wert.setze_fzahl(d);
}

// A text that is not a number reads as 0. Trailing text after a number is ignored, so "1.5px"
// gives 1.5.
double lies_atof(std::string_view s) {
    const std::string kopie(s);  // strtod wants the end of the text marked
    return std::strtod(kopie.c_str(), nullptr);
}

// The seven globals are read once; later changes to them do not reach an existing Masse.
Masse::Masse(const Reca& r)
    : breite(var_zahl(r.globale(SLOT_BREITE))),
      hoehe(var_zahl(r.globale(SLOT_HOEHE))),
      rechts(var_zahl(r.globale(SLOT_RECHTS))),
      hoch(var_zahl(r.globale(SLOT_HOCH))),
      einheit(var_zahl(r.globale(SLOT_EINHEIT))),
      pixel(var_zahl(r.globale(SLOT_PIXEL))),
      strich(var_zahl(r.globale(SLOT_STRICH))) {}

// Fixed notation with one digit after the point; for example, 3.14159 is written as "3.1".
SvgText& SvgText::operator<<(double x) {
    char b[400];  // the widest double in fixed notation has 309 digits before the point
    const auto ende = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, 1).ptr;
    t_->append(b, static_cast<size_t>(ende - b));
    return *this;
}

// General notation with six significant digits: 0.5 is written as "0.5" and 1234567 as
// "1.23457e+06".
SvgText& SvgText::allgemein(double x) {
    char b[40];
    const auto ende = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 6).ptr;
    t_->append(b, static_cast<size_t>(ende - b));
    return *this;
}

// Accepts only options whose bit is set in erlaubt. sf and ff view into the Wert copies kept in
// this object, so they stay valid after x is gone.
bool Stift::option(const Wert& x, unsigned erlaubt) {
    if (x.typ != TEXT) return false;
    const std::string_view s = x.sicht();
    const std::string_view kopf = s.substr(0, 3);
    // For example, "sd=2" sets sd to 2, and "sf=red" sets sf to "red".
    if ((erlaubt & SD) && kopf == "sd=") {
        sd_gesetzt = true;
        sd = lies_atof(s.substr(3));
        if (!std::isfinite(sd) || sd < 0) return false;  // refused as no option it takes
    } else if ((erlaubt & SF) && kopf == "sf=") {
        sf_text = x;
        sf = sf_text.sicht().substr(3);
    } else if ((erlaubt & FF) && kopf == "ff=") {
        ff_text = x;
        ff = ff_text.sicht().substr(3);
    } else {
        return false;
    }
    return true;
}

namespace {

// The first k elements of an FVECTOR of exactly k, all finite.
bool nimm_genau(const Wert& x, size_t k, Slots* s) {
    // All k values are checked before any is added, so a failure adds nothing to s.
    const FVektor* f = x.fvector();
    if (!f || f->size() != k) return false;
    for (size_t i = 0; i < k; ++i)
        if (!std::isfinite((*f)[i])) return false;
    for (size_t i = 0; i < k; ++i) s->neu((*f)[i]);
    return true;
}

}  // namespace

// A variable holding an FVECTOR gives its first max_zahlen values. GENAU needs exactly that many;
// otherwise at least that many are needed. A list is read element by element: numbers, point
// vectors, pen options, or a middle vector followed by a number.
int lies_element(Reca& reca, Term* links, Term* rechts, const Elementform& f, Slots* k, Stift* s) {
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, f.seiten) || a.lies(rechts, {f.seiten.nr + 1})) return 1;
    const Wert& r = a.wert();
    if (!a.liste()) {
        if (f.variable == Elementform::OHNE || rechts->typ != VARIABLE || r.typ != FVECTOR)
            return melde(reca, f.keine_liste);
        const size_t n = r.fvector()->size(), soll = static_cast<size_t>(f.max_zahlen);
        if (f.variable == Elementform::GENAU ? n != soll : n < soll)
            return melde(reca, f.variable_groesse);
        for (size_t i = 0; i < soll; ++i) {
            const double d = (*r.fvector())[i];
            if (!std::isfinite(d)) return melde(reca, f.zuviel);
            k->neu(d);
        }
    } else {
        // The length limits apply to the list itself, before any element is evaluated.
        if (a.groesse() < f.min_laenge || a.groesse() > f.max_laenge) return melde(reca, f.laenge);
        Wert x;
        while (!a.ende()) {
            if (a.naechstes(&x, {f.auswertung})) return 1;
            double d;
            const FVektor* v = x.fvector();
            if (als_zahl(x, &d)) {
                if (k->n + 1 > f.max_zahlen) return melde(reca, f.zuviel);
                k->neu(d);
            } else if (f.punkt && v && v->size() == f.punkt) {
                if (f.punkt_zaehlt && k->n + static_cast<int>(f.punkt) > f.max_zahlen)
                    return melde(reca, f.zuviel);
                if (!nimm_genau(x, f.punkt, k)) return melde(reca, f.zuviel);
            } else if (s->option(x, f.optionen)) {
            } else if (f.mitte && nimm_genau(x, f.mitte, k)) {
                if (a.zahl(&d, f.mitte_ohne_zahl)) return 1;
                k->neu(d);
            } else {
                return melde(reca, f.element, std::to_string(x.typ));
            }
        }
    }
    // The total count is checked in both forms.
    if (k->n < f.min_zahlen || k->n > f.max_zahlen) return melde(reca, f.anzahl, k->n);
    // Bit i of laengen marks slot i as a length that may not be negative; laengen 4, for example,
    // checks only slot 2.
    for (int i = 0; i < 4; ++i)
        if ((f.laengen >> i & 1) && k->v[i] < 0) return melde(reca, f.zuviel);
    return 0;
}

// Coordinates pass through m.x and m.y, and the stroke width is sd times the pixel size.
void linie(Text* t, const Masse& m, double x1, double y1, double x2, double y2, double sd,
           std::string_view farbe) {
    SvgText(t) << "<line x1='" << m.x(x1) << "' y1='" << m.y(y1) << "' x2='" << m.x(x2)
               << "' y2='" << m.y(y2) << "' stroke-width='" << sd * m.pixel << "' stroke='"
               << farbe << "' />\n";
}

// Moves to the start and draws an arc with both radii r and rotation 0. The large-arc flag comes
// from gross, and the sweep flag is always 0.
void bogen_pfad(Text* t, const Masse& m, double x1, double y1, double r, bool gross, double x2,
                double y2, double sd, std::string_view farbe) {
    SvgText(t) << "<path d='M" << m.x(x1) << "," << m.y(y1) << " A" << m.laenge(r) << ","
               << m.laenge(r) << " 0," << (gross ? "1" : "0") << ",0 " << m.x(x2) << " "
               << m.y(y2) << "' fill='none' stroke-width='" << sd * m.pixel << "' stroke='"
               << farbe << "' />\n";
}

}  // namespace zebo
