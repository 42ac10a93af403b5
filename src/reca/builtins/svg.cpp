// SVG drawings: svg_open starts a drawing in memory, the element builtins append one element
// each in user coordinates (y up, origin inside the page), svg_close writes the drawing to a
// file or to the output. The shared pieces (transform, formats, pen) are in zeichnung.cpp.
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "base/zieldatei.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/builtins/zeichnung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

std::string typ_code(const Wert& w) { return std::to_string(w.typ); }

bool beginnt(std::string_view s, std::string_view kopf) { return s.substr(0, kopf.size()) == kopf; }

// A numeric option "key=value" of a text; false when x is no text beginning with the key.
bool zahl_option(const Wert& x, std::string_view key, double* d) {
    if (x.typ != TEXT || !beginnt(x.sicht(), key)) return false;
    *d = lies_atof(x.sicht().substr(key.size()));
    return true;
}

// Opens a "<polyline" drawn with the pen; its points follow.
SvgText polylinie(Text* t, const Masse& m, const Stift& s) {
    SvgText w(t);
    w << "<polyline fill='none' stroke-width='" << s.breite(m) * m.pixel << "' stroke='" << s.sf
      << "' points='";
    return w;
}

// Writes a drawing to a file, as any named output: the file gets it whole or stays as it was.
// False when it cannot be opened or written whole (a full disk, a size limit).
bool schreibe_datei(Reca& reca, const std::string& name, std::string_view text) {
    Zieldatei datei;
    if (!datei.oeffne(name)) return false;
    // A standard stream gets the drawing after what the program wrote to it so far.
    if (!reca.lauf().vor_datei(datei)) return false;
    std::string grund;
    return std::fwrite(text.data(), 1, text.size(), datei.strom()) == text.size() &&
           datei.setze_ein(&grund);
}

}  // namespace

// svg_open: starts a drawing. Up to four numbers give width, height and the origin's distance
// from the left and the bottom edge; "einheit=", "pixel=" and "encoding=" the rest.
static int svg_open(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, {8101, "svg_open", W_LINKS});
    double groesse[4] = {100, 100, 50, 50};
    double einheit = 1, pixel = 3.71;
    Wert kodierung;  // the "encoding=" text
    Argleser a(reca);
    int n = 0;
    if (a.lies(rechts, {8102}) ||
        a.zahlen(groesse, 4, &n, {8103}, {8104, " svg_open zu viele arg\n", W_TEXT},
                 {8105, "svg_strecke", W_ARG_TYP}, [&](const Wert& x) {
                     if (zahl_option(x, "einheit=", &einheit) || zahl_option(x, "pixel=", &pixel))
                         return true;
                     if (x.typ != TEXT || !beginnt(x.sicht(), "encoding=")) return false;
                     kodierung = x;
                     return true;
                 }))
        return 1;
    // A drawing of negative or endless size, or at no finite scale, is none a viewer reads.
    if (groesse[0] < 0 || groesse[1] < 0 || !std::isfinite(einheit) || !std::isfinite(pixel) ||
        einheit < 0 || pixel < 0)
        return melde(reca, {8106, "svg_open", W_ARG});
    const size_t slots[4] = {SLOT_BREITE, SLOT_HOEHE, SLOT_RECHTS, SLOT_HOCH};
    for (int i = 0; i < 4; ++i) setze_var_zahl(reca.globale(slots[i]), groesse[i]);
    setze_var_zahl(reca.globale(SLOT_EINHEIT), einheit);
    setze_var_zahl(reca.globale(SLOT_PIXEL), pixel);
    // A drawing still open is abandoned.
    SvgText t(&reca.lauf().neue_zeichnung().text);
    if (kodierung.typ == TEXT)
        t << "<?xml version=\"1.0\" encoding=\"" << kodierung.sicht().substr(9) << "\"?>\n";
    t << "<svg width='" << groesse[0] * einheit * pixel << "' height='"
      << groesse[1] * einheit * pixel << "' xmlns='http://www.w3.org/2000/svg'>\n";
    e->setze_izahl(0);
    return 0;
}

// svg_close: ends the drawing and writes it to the file a text literal names, else to the
// output. A file that cannot be written is reported; the program goes on without the drawing.
int zeichnung_am_ende(Reca& reca) {
    const std::unique_ptr<Zeichnung> z = reca.lauf().nimm_zeichnung();
    if (!z) return 0;
    melde(reca.meldungen, kRecaQuelle, 8115,
          " svg_open ohne svg_close: die offene Zeichnung (" + std::to_string(z->text.size()) +
              " Bytes) geht verloren\n");
    return 1;
}

static int svg_close(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, {8111, "svg_close", W_OPERANDEN});
    const bool in_datei = rechts && rechts->typ == TEXT;
    if (in_datei && reca.abgeschirmt(8112)) return 1;
    if (!offene_zeichnung(reca, 8113, "svg_close")) return 1;
    const std::unique_ptr<Zeichnung> z = reca.lauf().nimm_zeichnung();
    z->text.append("</svg>\n");
    const std::string_view text(z->text.data(), z->text.size());
    if (in_datei) {
        const std::string name(rechts->wert.sicht());
        if (!schreibe_datei(reca, name, text)) {
            melde(reca.meldungen, kRecaQuelle, 8114,
                  " svg_close ausgabedate fehler: " + name + "\n");
            reca.lauf().datei_verloren();
        }
    } else {
        reca.lauf().ausgeben(text);
    }
    e->setze_izahl(0);
    return 0;
}

// The elements of a few numbers: svg_kreis, svg_punkt, svg_strecke, svg_gerade,
// svg_rechteck and svg_winkel (selector 0 ... 5). Each row says what the element reads
// (Elementform) and draws it from the numbers and the pen.
namespace {

// svg_kreis: a circle; (x, y, r) as numbers, as an FVECTOR of three, or an FVECTOR of two and
// the radius; or an FVECTOR variable of three.
void kreis(Text* t, const Masse& m, const Slots& k, const Stift& s) {
    SvgText(t) << "<circle cx='" << m.x(k.v[0]) << "' cy='" << m.y(k.v[1]) << "' r='"
               << m.laenge(k.v[2]) << "' stroke-width='" << s.breite(m) * m.pixel << "' stroke='"
               << s.sf << "' fill='" << s.ff << "' />\n";
}

// svg_punkt: a filled dot of radius "sd=" at (x, y). The unit factor applies to the point
// twice, as it always has.
void punkt(Text* t, const Masse& m, const Slots& k, const Stift& s) {
    SvgText(t) << "<circle cx='" << m.x(k.v[0] * m.einheit) << "' cy='" << m.y(k.v[1] * m.einheit)
               << "' r='" << s.breite(m) * m.pixel << "' fill='" << s.sf << "' />\n";
}

// svg_strecke: a line from (x1, y1) to (x2, y2), given as numbers or FVECTORs of two.
void strecke(Text* t, const Masse& m, const Slots& k, const Stift& s) {
    linie(t, m, k.v[0], k.v[1], k.v[2], k.v[3], s.breite(m), s.sf);
}

// svg_gerade: the straight line a y = b x + c across the whole drawing; two numbers m, n are
// the line y = m x + n (gerade_pruefen has made them 1, m, n).
int gerade_pruefen(Reca& reca, Slots* k) {
    if (k->n == 2) {
        k->v[2] = k->v[1];
        k->v[1] = k->v[0];
        k->v[0] = 1;
    }
    // With a = b = 0 no point satisfies the equation (or every point does): no line.
    if (k->v[0] == 0 && k->v[1] == 0)
        return melde(reca.meldungen, kRecaQuelle, 8158, " svg_gerade fehler\n");
    return 0;
}
void gerade(Text* t, const Masse& m, const Slots& k, const Stift& s) {
    const double a = k.v[0], b = k.v[1], c = k.v[2];
    double x1, y1, x2, y2;
    if (a != 0) {
        x1 = -m.rechts;
        x2 = m.breite - m.rechts;
        y1 = (c + b * x1) / a;
        y2 = (c + b * x2) / a;
    } else {
        x1 = x2 = c / b;
        y1 = -m.hoch;
        y2 = m.hoehe - m.hoch;
    }
    const double f = m.einheit;
    linie(t, m, x1 * f, y1 * f, x2 * f, y2 * f, s.breite(m), s.sf);
}

// svg_rechteck: a rectangle from its lower left corner (x, y), width and height.
void rechteck(Text* t, const Masse& m, const Slots& k, const Stift& s) {
    SvgText(t) << "<rect x='" << m.x(k.v[0]) << "' y='" << m.y(k.v[1] + k.v[3]) << "' width='"
               << m.laenge(k.v[2]) << "' height='" << m.laenge(k.v[3]) << "' stroke-width='"
               << s.breite(m) * m.pixel << "' stroke='" << s.sf << "' fill='" << s.ff
               << "' />\n";
}

// svg_winkel: a line of a length from (x, y) in a direction (radians).
void winkel(Text* t, const Masse& m, const Slots& k, const Stift& s) {
    const double x0 = k.v[0], y0 = k.v[1], len = k.v[2], w = k.v[3];
    linie(t, m, x0, y0, x0 + std::cos(w) * len, y0 + std::sin(w) * len, s.breite(m), s.sf);
}

struct Element {
    Elementform form;
    int (*pruefe)(Reca& reca, Slots* k);  // checks the numbers further (null: none)
    void (*zeichne)(Text* t, const Masse& m, const Slots& k, const Stift& s);
};

// Their messages keep the words they have always had: svg_kreis and svg_gerade report some
// failures as svg_punkt does, svg_gerade and svg_winkel some as svg_strecke, svg_punkt a wrong
// vector as svg_gerade. The number after `seiten` is a failed evaluation of the operand.
// clang-format off
constexpr Element kElemente[] = {
    {{.name = "svg_kreis", .seiten = {8121, "svg_kreis", W_LARG},
      .keine_liste = {8128, "svg_punkt", W_FEHLER}, .auswertung = 8123, .zeichnung = 8130,
      .min_zahlen = 3, .max_zahlen = 3, .zuviel = {8124, "svg_kreis", W_ARG},
      .element = {8126, "svg_punkt", W_ARG}, .anzahl = {8129, "svg_punkt", W_FEHLER},
      .punkt = 3, .mitte = 2, .mitte_ohne_zahl = {8125, "svg_kreis", W_ARG},
      .optionen = SD | SF | FF, .variable = Elementform::GENAU,
      .variable_groesse = {8127, "svg_kreis", W_FEHLER}, .laengen = 1u << 2}, nullptr, &kreis},
    {{.name = "svg_punkt", .seiten = {8131, "svg_punkt", W_LINKS},
      .keine_liste = {8137, "svg_punkt", W_FEHLER}, .auswertung = 8133, .zeichnung = 8139,
      .min_zahlen = 2, .max_zahlen = 2, .zuviel = {8134, "svg_punkt", W_ARG},
      .element = {8135, "svg_punkt", W_ARG}, .anzahl = {8138, "svg_punkt", W_FEHLER},
      .punkt = 2, .optionen = SD | SF, .variable = Elementform::GENAU,
      .variable_groesse = {8136, "svg_gerade", W_FEHLER}}, nullptr, &punkt},
    {{.name = "svg_strecke", .seiten = {8141, "svg_strecke", W_OPERANDEN},
      .keine_liste = {8143, "svg_strecke", W_OPERANDEN}, .auswertung = 8144, .zeichnung = 8148,
      .min_zahlen = 4, .max_zahlen = 4, .zuviel = {8145, "svg_strecke", W_ARG},
      .element = {8146, "svg_strecke", W_ARG_TYP}, .anzahl = {8147, "svg_strecke", W_ARG_ZAHL},
      .punkt = 2, .punkt_zaehlt = true, .optionen = SD | SF}, nullptr, &strecke},
    {{.name = "svg_gerade", .seiten = {8151, "svg_gerade", W_OPERANDEN},
      .keine_liste = {8156, "svg_gerade", W_FEHLER}, .auswertung = 8153, .zeichnung = 8159,
      .min_zahlen = 2, .max_zahlen = 3, .zuviel = {8154, "svg_strecke", W_ARG},
      .element = {8155, "svg_strecke", W_ARG}, .anzahl = {8157, "svg_punkt", W_FEHLER},
      .punkt = 3, .optionen = SD | SF, .variable = Elementform::MINDESTENS,
      .variable_groesse = {8156, "svg_gerade", W_FEHLER}}, &gerade_pruefen, &gerade},
    {{.name = "svg_rechteck", .seiten = {8161, "svg_rechteck", W_OPERANDEN},
      .keine_liste = {8163, "svg_rechteck", W_OPERANDEN}, .auswertung = 8164, .zeichnung = 8167,
      .min_zahlen = 4, .max_zahlen = 4, .zuviel = {8165, "svg_rechteck", W_ARG},
      .element = {8165, "svg_rechteck", W_ARG}, .anzahl = {8166, "svg_rechteck", W_ARG_ZAHL},
      .optionen = SD | SF | FF, .laengen = 1u << 2 | 1u << 3}, nullptr, &rechteck},
    {{.name = "svg_winkel", .seiten = {8181, "svg_winkel", W_OPERANDEN},
      .keine_liste = {8183, "svg_winkel", W_OPERANDEN}, .laenge = {8184, "svg_winkel", W_ARG},
      .min_laenge = 4, .max_laenge = 6, .auswertung = 8185, .zeichnung = 8188,
      .min_zahlen = 4, .max_zahlen = 4, .zuviel = {8186, "svg_strecke", W_ARG},
      .element = {8186, "svg_strecke", W_ARG}, .anzahl = {8187, "svg_strecke", W_ARG_ZAHL},
      .optionen = SD | SF}, nullptr, &winkel},
};
// clang-format on

}  // namespace

static int svg_element(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    const Element& el = kElemente[sel];
    Stift s;
    Slots k;
    if (lies_element(reca, links, rechts, el.form, &k, &s)) return 1;
    if (el.pruefe && el.pruefe(reca, &k)) return 1;
    Text* t = offene_zeichnung(reca, el.form.zeichnung, el.form.name);
    if (!t) return 1;
    el.zeichne(t, Masse(reca), k, s);
    e->setze_izahl(0);
    return 0;
}

// svg_polygon: a closed polygon through any number of points, each two numbers or an FVECTOR.
// Its coordinates are written with six significant digits.
static int svg_polygon(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kOperanden = " operanden fehler1 bei svg_polygon \n";
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, {8171, kOperanden, W_TEXT}) || a.lies(rechts, {8172})) return 1;
    if (!a.liste()) return melde(reca, {8173, kOperanden, W_TEXT});
    Stift s;
    Vektor<double> punkte;  // x, y, x, y, ...
    Wert x;
    while (!a.ende()) {
        if (a.naechstes(&x, {8174})) return 1;
        double px, py;
        const FVektor* f = x.fvector();
        if (als_zahl(x, &px)) {
            if (a.ende())
                return melde(reca, {8175, " operanden fehler2 bei svg_polygon \n", W_TEXT});
            if (a.naechstes(&x, {8176})) return 1;
            if (!als_zahl(x, &py))
                return melde(reca, {8177, " operanden fehler3 bei svg_polygon \n", W_TEXT});
        } else if (f && f->size() >= 2) {
            px = (*f)[0];
            py = (*f)[1];
        } else if (s.option(x, SD | SF | FF)) {
            continue;
        } else {
            return melde(reca.meldungen, kRecaQuelle, 8178,
                         " svg_polygon arg fehler4 " + typ_code(x) + "\n");
        }
        punkte.push_back(px);
        punkte.push_back(py);
    }
    Text* t = offene_zeichnung(reca, 8179, "svg_polygon");
    if (!t) return 1;
    const Masse m(reca);
    SvgText w(t);
    w << "<polygon points='";
    for (size_t i = 0; i + 1 < punkte.size(); i += 2)
        w.allgemein(m.x(punkte[i])) << " ", w.allgemein(m.y(punkte[i + 1])) << " ";
    w << "' stroke-width='" << s.breite(m) * m.pixel << "' stroke='" << s.sf << "' fill='"
      << s.ff << "' />\n";
    e->setze_izahl(0);
    return 0;
}

// svg_bogen: an arc of the circle (x, y, r) from angle a1 (default 0) counter-clockwise to a2
// (default pi).
static int svg_bogen(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr Meldung kArg{8197, "svg_bogen", W_ARG};
    if (links) return melde(reca, {8191, "svg_bogen", W_LARG});
    if (reca.fehlt(rechts)) return melde(reca, {8192, "svg_bogen", W_RARG});
    Argleser a(reca);
    if (a.lies(rechts, {8193})) return 1;
    if (!a.liste()) return melde(reca, {8194, "svg_bogen", W_TYP_ARG}, typ_code(a.wert()));
    Stift s;
    double k[5] = {0, 0, 0, 0, std::numbers::pi};  // x, y, r, a1, a2
    int n = 0;
    Wert x;
    while (!a.ende()) {
        const bool erstes = a.stelle() == 0;
        if (a.naechstes(&x, {8195})) return 1;
        double d;
        const FVektor* f = x.fvector();
        if (erstes && !als_zahl(x, &d) && !(f && (f->size() == 2 || f->size() == 3)))
            return melde(reca, {8196, "svg_bogen", W_FEHLER});
        if (als_zahl(x, &d)) {
            if (n >= 5) return melde(reca, kArg);
            k[n++] = d;
        } else if (erstes) {
            // The centre as a pair, the radius with it or after it.
            k[0] = (*f)[0];
            k[1] = (*f)[1];
            n = 2;
            if (f->size() == 3) {
                k[n++] = (*f)[2];
            } else if (a.zahl(&k[n++], {8198, "svg_bogen", W_ARG})) {
                return 1;
            }
        } else if (n < 3 || !s.option(x, SD | SF)) {
            return melde(reca, {8199, "svg_bogen", W_ARG});
        }
    }
    if (n < 3) return melde(reca, {8200, "svg_bogen", W_ARG});
    Text* t = offene_zeichnung(reca, 8201, "svg_bogen");
    if (!t) return 1;
    const Masse m(reca);
    const double mx = k[0], my = k[1], radius = k[2];
    double a1 = k[3], a2 = k[4];
    if (a1 < 0) a1 += 2 * std::numbers::pi;
    if (a2 < 0) a2 += 2 * std::numbers::pi;
    const bool gross = a2 > a1 && a2 - a1 > std::numbers::pi;
    bogen_pfad(t, m, mx + std::cos(a1) * radius, my + std::sin(a1) * radius, radius, gross,
               mx + std::cos(a2) * radius, my + std::sin(a2) * radius, s.breite(m), s.sf);
    e->setze_izahl(0);
    return 0;
}

// svg_kurve: the parametric curve (fx(t), fy(t)) of two user functions for t from t0 to t1, in
// "zp=" + 1 steps, scaled by "zoom=".
static int svg_kurve(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, {8211, "svg_kurve", W_OPERANDEN});
    Argleser arg(reca);
    if (arg.lies(rechts, {8212})) return 1;
    std::vector<Term>* l = arg.liste();
    if (!l || l->size() < 4 || l->size() > 8) return melde(reca, {8213, "svg_kurve", W_ARG});
    if ((*l)[0].typ != FUNKTION || (*l)[1].typ != FUNKTION)
        return melde(reca, {8214, "Kurve", W_FEHLER});
    arg.uebergehe();
    arg.uebergehe();
    Stift s;
    double zoom = 1, zp = 100, t01[2] = {0, 0};
    int n = 0;
    if (arg.zahlen(t01, 2, &n, {8215}, {8216, " svg_kurve arg_anz fehler\n", W_TEXT},
                   {8217, "svg_kurve", W_ARG}, [&](const Wert& x) {
                       return zahl_option(x, "zoom=", &zoom) || zahl_option(x, "zp=", &zp) ||
                              s.option(x, SD | SF);
                   }))
        return 1;
    if (n != 2) return melde(reca, {8218, "svg_kurve", W_ARG_ZAHL}, n);
    // A call of each function with one FZAHL argument, reused for every point.
    Term aufrufe[2];
    for (int f = 0; f < 2; ++f) {
        aufrufe[f].typ = AUFRUF;
        aufrufe[f].izahl = (*l)[f].izahl;
        neues_objekt<ListeObj>(&aufrufe[f].wert, TERMLIST)->el.resize(1);
        aufrufe[f].termlist()->front().typ = FZAHL;
    }
    // The values first: the functions may draw themselves, the points are one element.
    Vektor<double> punkte;
    Wert x;
    const double schritt = (t01[1] - t01[0]) / (1 + zp);
    double t = t01[0];
    for (double zaehler = 0;; ++zaehler) {
        if (reca.schritt()) return 1;
        for (Term& a : aufrufe) {
            a.termlist()->front().wert.setze_fzahl(t);
            if (reca.wert(&a, &x)) return melde(reca.meldungen, kRecaQuelle, 8219, "\n");
            double d;
            if (!als_zahl(x, &d))
                return melde(
                    reca.meldungen, kRecaQuelle, 8220,
                    " svg_kurve: Funktion liefert keine Zahl, sondern typ " + typ_code(x) + "\n");
            punkte.push_back(d * zoom);
        }
        if (!(zaehler <= zp)) break;
        t += schritt;
    }
    Text* ziel = offene_zeichnung(reca, 8221, "svg_kurve");
    if (!ziel) return 1;
    const Masse m(reca);
    SvgText w = polylinie(ziel, m, s);
    for (size_t i = 0; i + 1 < punkte.size(); i += 2)
        w << m.x(punkte[i]) << "," << m.y(punkte[i + 1]) << " ";
    w << "'/>\n";
    e->setze_izahl(0);
    return 0;
}

// svg_fieber: a fever chart of the values of an FVECTOR, one point per value, stretched and
// shifted by the options.
static int svg_fieber(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr Meldung kArg{8236, "svg_fieber", W_ARG};
    if (links) return melde(reca, {8231, "svg_fieber", W_OPERANDEN});
    if (reca.fehlt(rechts) || (rechts->typ != VARIABLE && rechts->typ != TERMLIST))
        return melde(reca, {8232, "svg_fieber", W_ARG});
    Argleser a(reca);
    if (a.lies(rechts, {8233})) return 1;
    Stift s;
    double dehnen_x = 1, dehnen_y = 1, offset_x = 0, offset_y = 0;
    Wert werte, x;
    // A list without its FVECTOR, or an operand that is none, is reported as plain "fieber".
    static constexpr std::string_view kFieber = "fieber";
    if (a.liste()) {
        static constexpr Meldung kWerte{8234, kFieber, W_FEHLER};
        if (a.naechstes(&werte, kWerte)) return 1;
        if (werte.typ != FVECTOR) return melde(reca, kWerte);
        while (!a.ende()) {
            if (a.naechstes(&x, {8235})) return 1;
            if (!zahl_option(x, "dehnen_x=", &dehnen_x) && !zahl_option(x, "dehnen_y=", &dehnen_y) &&
                !zahl_option(x, "offset_x=", &offset_x) && !zahl_option(x, "offset_y=", &offset_y) &&
                !s.option(x, SD | SF))
                return melde(reca, kArg);
        }
    } else if (a.wert().typ == FVECTOR) {
        werte = a.wert();
    } else {
        return melde(reca, {8237, kFieber, W_FEHLER});
    }
    const FVektor& v = *werte.fvector();
    if (zaehle_schritte(reca, v.size())) return 1;
    Text* t = offene_zeichnung(reca, 8238, "svg_fieber");
    if (!t) return 1;
    const Masse m(reca);
    SvgText w = polylinie(t, m, s);
    for (size_t j = 0; j < v.size(); ++j)
        w << m.x(offset_x + static_cast<double>(j) * dehnen_x) << ","
          << m.y(v[j] * dehnen_y + offset_y) << " ";
    w << "'/>\n";
    e->setze_izahl(0);
    return 0;
}

// svg_text: a text at a position (two numbers or an FVECTOR, default 0, 0), with an optional
// style. Content and style are written as they stand, markup included.
static int svg_text(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, {8241, "svg_text", W_OPERANDEN}) || a.lies(rechts, {8242}))
        return 1;
    if (a.groesse() < 2) return melde(reca, {8243, "svg_text", W_OPERANDEN});
    Wert x, inhalt, stil;
    double px = 0, py = 0;
    bool position = false;
    while (!a.ende()) {
        if (a.naechstes(&x, {8244})) return 1;
        const FVektor* f = x.fvector();
        if (x.typ == TEXT && stil.typ == NONE) {
            (inhalt.typ == NONE ? inhalt : stil) = x;
            continue;
        }
        // A position comes before the content, once.
        if (position || inhalt.typ != NONE) return melde(reca, {8245, "svg_text", W_ARG});
        position = true;
        if (als_zahl(x, &px)) {
            if (a.zahl(&py, {8246, "svg_text", W_ARG})) return 1;
        } else if (f && f->size() >= 2) {
            px = (*f)[0];
            py = (*f)[1];
        } else {
            return melde(reca, {8247, "svg_text", W_ARG});
        }
    }
    if (inhalt.typ == NONE) return melde(reca, {8248, "svg_text", W_ARG});
    Text* t = offene_zeichnung(reca, 8249, "svg_text");
    if (!t) return 1;
    const Masse m(reca);
    SvgText(t) << "<text x='" << m.x(px) << "' y='" << m.y(py) << "' style='"
               << (stil.typ == TEXT ? stil.sicht() : std::string_view()) << "'>"
               << inhalt.sicht() << "</text>\n";
    e->setze_izahl(0);
    return 0;
}

// svg_kreuz: both axes through the origin and their ticks, every 10 units unless the operand
// gives the spacing (one number for both, or a list dx, dy).
static int svg_kreuz(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kRechts = " svg_kreuz rechtsoperand fehler\n";
    if (links) return melde(reca, {8251, "svg_close", W_OPERANDEN});
    Argleser a(reca);
    if (a.lies(rechts, {8252, " svg_kreuz Rechtsargument Fehler\n", W_TEXT})) return 1;
    const Wert& r = a.wert();
    double dx = 10 * var_zahl(reca.globale(SLOT_EINHEIT)), dy = dx;
    if (r.typ == IZAHL) {
        dx = dy = static_cast<double>(r.izahl);
    } else if (r.typ == FZAHL) {
        dx = dy = std::trunc(r.fzahl);
    } else if (a.liste()) {
        if (a.groesse() != 2) return melde(reca, {8253, kRechts, W_TEXT});
        if (a.zahl(&dx, {8254, kRechts, W_TEXT}) || a.zahl(&dy, {8254, kRechts, W_TEXT})) return 1;
    } else if (r.typ != NONE) {
        return melde(reca, {8255, kRechts, W_TEXT});
    }
    // A spacing that does not move on would tick forever.
    if (!(dx > 0) || !(dy > 0) || !std::isfinite(dx) || !std::isfinite(dy))
        return melde(reca, {8256, kRechts, W_TEXT});
    Text* t = offene_zeichnung(reca, 8257, "svg_kreuz");
    if (!t) return 1;
    const Masse m(reca);
    const double f = m.einheit * m.pixel, unten = m.hoehe - m.hoch;
    auto strich = [&](double x1, double y1, double x2, double y2) {
        SvgText(t) << "<line x1='" << x1 * f << "' y1='" << y1 * f << "' x2='" << x2 * f
                   << "' y2='" << y2 * f << "' stroke-width='1.0' stroke='black' />\n";
    };
    // The first tick lies a whole number of spacings before the origin, counted in 32 bits.
    auto ganz32 = [](double q) { return std::trunc(std::fmax(-2147483648.0, std::fmin(q, 2147483647.0))); };
    strich(0, unten, m.breite, unten);
    strich(m.rechts, 0, m.rechts, m.hoehe);
    for (double u = m.rechts - ganz32(m.rechts / dx) * dx; u < m.breite; u += dx) {
        if (reca.schritt()) return 1;
        strich(u, unten + 1.5, u, unten - 1.5);
    }
    for (double v = unten - ganz32(unten / dy) * dy; v < m.hoehe; v += dy) {
        if (reca.schritt()) return 1;
        strich(m.rechts - 1.5, v, m.rechts + 1.5, v);
    }
    e->setze_izahl(0);
    return 0;
}

// SVG drawing.
// clang-format off
const Builtin kSvg[] = {
    {"svg_open",      &svg_open,        0},
    {"svg_close",     &svg_close,       0},
    {"svg_kreuz",     &svg_kreuz,       0},
    {"svg_punkt",     &svg_element,     1},
    {"svg_strecke",   &svg_element,     2},
    {"svg_gerade",    &svg_element,     3},
    {"svg_rechteck",  &svg_element,     4},
    {"svg_polygon",   &svg_polygon,     0},
    {"svg_winkel",    &svg_element,     5},
    {"svg_bogen",     &svg_bogen,       0},
    {"svg_kreis",     &svg_element,     0},
    {"svg_kurve",     &svg_kurve,       0},
    {"svg_fieber",    &svg_fieber,      0},
    {"svg_text",      &svg_text,        0},
};
// clang-format on

std::span<const Builtin> builtins_svg() { return kSvg; }

}  // namespace zebo
