// What the SVG builtins and the turtle share: the drawing being built, the drawing variables
// and their transform from user coordinates, number formats, and the pen options of elements.
#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "reca/builtins/pruefe.h"
#include "reca/reca.h"

namespace zebo {

// Appends what is written to a stream onto a Text, so that the drawing counts against the
// memory budget like every other datum of a program.
class TextPuffer final : public std::streambuf {
public:
    explicit TextPuffer(Text* t) : t_(t) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) t_->push_back(static_cast<char>(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        t_->append(s, static_cast<size_t>(n));
        return n;
    }

private:
    Text* t_;
};

// The drawing from svg_open to svg_close: its text and the stream Reca::svg points to. The
// stream passes an exhausted budget on instead of swallowing it.
struct Zeichnung {
    Zeichnung() { strom.exceptions(std::ios::badbit); }
    Text text;
    TextPuffer puffer{&text};
    std::ostream strom{&puffer};
};

// The text of the open drawing, or null after the message "<name> fehler: keine Zeichnung
// offen" when no svg_open came before.
Text* offene_zeichnung(Reca& r, int nr, std::string_view name);
// The same for a converted file: the row's text names the builtin.
Text* offene_zeichnung(Reca& r, Meldestelle<0> keine);

// IZAHL, FZAHL and RZAHL as a double; false for any other type.
bool als_zahl(const Wert& w, double* d);
// A numeric variable's value as a double; 0 for any other.
double var_zahl(const Var& v);
void setze_var_zahl(Var& v, double d);
// The leading number of a text, read like atof (nothing readable: 0).
double lies_atof(std::string_view s);

// The drawing variables as they stand when an element runs, and the transform: a user point
// (x, y) lies at ((R + x) E P, (H - O - y) E P) in the SVG.
struct Masse {
    explicit Masse(const Reca& r);
    double x(double u) const { return (rechts + u) * einheit * pixel; }
    double y(double v) const { return (hoehe - hoch - v) * einheit * pixel; }
    double laenge(double l) const { return l * einheit * pixel; }
    double breite, hoehe, rechts, hoch, einheit, pixel, strich;
};

// Appends SVG text: doubles in fixed notation with one decimal, texts as they stand.
class SvgText {
public:
    explicit SvgText(Text* t) : t_(t) {}
    SvgText& operator<<(std::string_view s) {
        t_->append(s.data(), s.size());
        return *this;
    }
    SvgText& operator<<(double x);
    // The general notation with six significant digits (as %g).
    SvgText& allgemein(double x);

private:
    Text* t_;
};

// The options "sd=", "sf=", "ff=" of an element. The colours are views into the option texts,
// which the pen holds.
enum StiftOption : unsigned { SD = 1, SF = 2, FF = 4 };
struct Stift {
    bool sd_gesetzt = false;
    double sd = 0;
    std::string_view sf = "black";
    std::string_view ff = "none";
    Wert sf_text, ff_text;
    // The stroke width in force: "sd=" or else STRICH.
    double breite(const Masse& m) const { return sd_gesetzt ? sd : m.strich; }
    // True when x is a text that sets one of the allowed options.
    bool option(const Wert& x, unsigned erlaubt);
};

// Numbers given to an element, in the order of its slots. More may be counted than fit; the
// element then refuses them by the count.
struct Slots {
    double v[4] = {0, 0, 0, 0};
    int n = 0;
    void neu(double d) {
        if (n < 4) v[n] = d;
        ++n;
    }
};

// What an element builtin (svg_punkt, svg_kreis, svg_strecke ...) takes: numbers, FVECTORs
// that stand for several of them, pen options; and the messages of its refusals, each naming
// the builtin in whose words it is written.
struct Elementform {
    // The builtin, for the message that no drawing is open (number `zeichnung`).
    std::string_view name;
    // A left operand, or no right one; the number after it: the operand's evaluation failed.
    Meldung seiten = {};
    // The operand is no list (nor an FVECTOR variable, where one is taken).
    Meldung keine_liste = {};
    // A list of fewer than min_laenge or more than max_laenge elements.
    Meldung laenge = {};
    size_t min_laenge = 0, max_laenge = SIZE_MAX;
    // An element's evaluation failed.
    int auswertung = 0;
    int zeichnung = 0;
    // The numbers it needs; beyond max_zahlen: `zuviel`, too few or many at the end: `anzahl`
    // (W_ARG_ZAHL with their count). An element of no kind it takes: `element` (W_ARG_TYP
    // with the element's type).
    int min_zahlen = 0, max_zahlen = 0;
    Meldung zuviel = {};
    Meldung element = {};
    Meldung anzahl = {};
    // An FVECTOR of `punkt` elements stands for as many numbers; with punkt_zaehlt one that
    // would pass max_zahlen is refused as `zuviel` (else the count refuses it).
    size_t punkt = 0;
    bool punkt_zaehlt = false;
    // An FVECTOR of `mitte` elements followed by one number (a centre and its radius).
    size_t mitte = 0;
    Meldung mitte_ohne_zahl = {};
    // The pen options it takes (StiftOption).
    unsigned optionen = 0;
    // An FVECTOR variable in place of the list: exactly or at least max_zahlen elements.
    enum { OHNE, GENAU, MINDESTENS } variable = OHNE;
    Meldung variable_groesse = {};
    // The slots that are lengths (bit i for slot i): a negative one is refused as `zuviel`.
    unsigned laengen = 0;
};

// Reads the operands of an element builtin into the numbers and the pen: 0, or 1 after the
// message. The list is read once, each element counting one step.
int lies_element(Reca& reca, Term* links, Term* rechts, const Elementform& f, Slots* k, Stift* s);

// "<line .../>" from user point 1 to user point 2.
void linie(Text* t, const Masse& m, double x1, double y1, double x2, double y2, double sd,
           std::string_view farbe);
// "<path d='M... A...'/>": an arc of radius r from user point 1 to user point 2, drawn
// counter-clockwise.
void bogen_pfad(Text* t, const Masse& m, double x1, double y1, double r, bool gross, double x2,
                double y2, double sd, std::string_view farbe);

}  // namespace zebo
