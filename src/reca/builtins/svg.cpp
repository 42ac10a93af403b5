// SVG drawings: svg_open starts a drawing in memory, the element builtins append one element
// each in user coordinates (y up, origin inside the page), svg_close writes the drawing to a
// file or to the output. The shared pieces (transform, formats, pen) are in zeichnung.cpp.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/builtins/zeichnung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";
constexpr double kPi = 3.14159265358979323846;

std::string typ_code(const Wert& w) { return std::to_string(w.typ); }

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

// The first k elements of an FVECTOR of at least k.
bool nimm(const Wert& x, size_t k, Slots* s) {
    const FVektor* f = x.fvector();
    if (!f || f->size() < k) return false;
    for (size_t i = 0; i < k; ++i) s->neu((*f)[i]);
    return true;
}
// The same for an FVECTOR of exactly k elements.
bool nimm_genau(const Wert& x, size_t k, Slots* s) {
    const FVektor* f = x.fvector();
    return f && f->size() == k && nimm(x, k, s);
}

bool beginnt(std::string_view s, std::string_view kopf) { return s.substr(0, kopf.size()) == kopf; }

// A numeric option "key=value" of a text; false when x is no text beginning with the key.
bool zahl_option(const Wert& x, std::string_view key, double* d) {
    if (x.typ != TEXT || !beginnt(x.sicht(), key)) return false;
    *d = lies_atof(x.sicht().substr(key.size()));
    return true;
}

// Writes a drawing to a file, checked to the close. False when it cannot be opened or written
// whole (a full disk, a size limit).
bool schreibe_datei(const std::string& name, std::string_view text) {
    if (name.find('\0') != std::string::npos) return false;
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return false;
    const bool ganz = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ganz;
}

}  // namespace

// svg_open: starts a drawing. Up to four numbers give width, height and the origin's distance
// from the left and the bottom edge; "einheit=", "pixel=" and "encoding=" the rest.
static int svg_open(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca.meldungen, kQuelle, 8101, " svg_open fehler: linkes Argument?\n");
    double groesse[4] = {100, 100, 50, 50};
    double einheit = 1, pixel = 3.71;
    Wert kodierung;  // the "encoding=" text
    Wert r;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8102, "\n");
    if (const std::vector<Term>* l = r.termlist()) {
        int n = 0;
        Wert x;
        for (const Term& el : *l) {
            if (reca.wert(const_cast<Term*>(&el), &x))
                return melde(reca.meldungen, kQuelle, 8103, "\n");
            double d;
            if (als_zahl(x, &d)) {
                if (n == 4) return melde(reca.meldungen, kQuelle, 8104, " svg_open zu viele arg\n");
                groesse[n++] = d;
            } else if (zahl_option(x, "einheit=", &einheit) || zahl_option(x, "pixel=", &pixel)) {
            } else if (x.typ == TEXT && beginnt(x.sicht(), "encoding=")) {
                kodierung = x;
            } else {
                return melde(reca.meldungen, kQuelle, 8105,
                             " svg_strecke arg fehler '" + typ_code(x) + "'\n");
            }
        }
    }
    const size_t slots[4] = {SLOT_BREITE, SLOT_HOEHE, SLOT_RECHTS, SLOT_HOCH};
    for (int i = 0; i < 4; ++i) setze_var_zahl(reca.var[slots[i]], groesse[i]);
    setze_var_zahl(reca.var[SLOT_EINHEIT], einheit);
    setze_var_zahl(reca.var[SLOT_PIXEL], pixel);
    // A drawing still open is abandoned.
    reca.zeichnung = std::make_shared<Zeichnung>();
    reca.svg = &reca.zeichnung->strom;
    SvgText t(&reca.zeichnung->text);
    if (kodierung.typ == TEXT)
        t << "<?xml version=\"1.0\" encoding=\"" << kodierung.sicht().substr(9) << "\"?>\n";
    t << "<svg width='" << groesse[0] * einheit * pixel << "' height='"
      << groesse[1] * einheit * pixel << "' xmlns='http://www.w3.org/2000/svg'>\n";
    e->setze_izahl(0);
    return 0;
}

// svg_close: ends the drawing and writes it to the file a text literal names, else to the
// output. A file that cannot be written is reported; the program goes on without the drawing.
static int svg_close(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca.meldungen, kQuelle, 8111, " operanden fehler bei svg_close \n");
    const bool in_datei = rechts && rechts->typ == TEXT;
    if (in_datei && reca.abgeschirmt(8112)) return 1;
    if (!offene_zeichnung(reca, 8113, "svg_close")) return 1;
    std::shared_ptr<Zeichnung> z = std::move(reca.zeichnung);
    reca.svg = nullptr;
    z->text.append("</svg>\n");
    const std::string_view text(z->text.data(), z->text.size());
    if (in_datei) {
        const std::string name(rechts->wert.sicht());
        if (!schreibe_datei(name, text)) {
            melde(reca.meldungen, kQuelle, 8114, " svg_close ausgabedate fehler: " + name + "\n");
            reca.datei_verloren = true;
        }
    } else {
        reca.ausgeben(text);
    }
    e->setze_izahl(0);
    return 0;
}

// svg_kreis: a circle; (x, y, r) as numbers, as an FVECTOR of three, or an FVECTOR of two and
// the radius; or an FVECTOR variable of three.
static int svg_kreis(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links || reca.fehlt(rechts))
        return melde(reca.meldungen, kQuelle, 8121, " svg_kreis larg fehler \n");
    Stift s;
    Slots k;
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8122, "\n");
    if (std::vector<Term>* l = r.termlist()) {
        for (size_t i = 0; i < l->size(); ++i) {
            if (reca.wert(&(*l)[i], &x)) return melde(reca.meldungen, kQuelle, 8123, "\n");
            double d;
            if (als_zahl(x, &d)) {
                if (k.n >= 3)
                    return melde(reca.meldungen, kQuelle, 8124, " svg_kreis arg fehler\n");
                k.neu(d);
            } else if (nimm_genau(x, 3, &k) || s.option(x, SD | SF | FF)) {
            } else if (nimm_genau(x, 2, &k)) {
                // The radius follows the centre.
                if (++i == l->size() || reca.wert(&(*l)[i], &x) || !als_zahl(x, &d))
                    return melde(reca.meldungen, kQuelle, 8125, " svg_kreis arg fehler\n");
                k.neu(d);
            } else {
                return melde(reca.meldungen, kQuelle, 8126, " svg_punkt arg fehler\n");
            }
        }
    } else if (rechts->typ == VARIABLE && r.typ == FVECTOR) {
        if (!nimm_genau(r, 3, &k))
            return melde(reca.meldungen, kQuelle, 8127, " svg_kreis fehler\n");
    } else {
        return melde(reca.meldungen, kQuelle, 8128, " svg_punkt fehler\n");
    }
    if (k.n != 3) return melde(reca.meldungen, kQuelle, 8129, " svg_punkt fehler\n");
    Text* t = offene_zeichnung(reca, 8130, "svg_kreis");
    if (!t) return 1;
    const Masse m(reca);
    SvgText(t) << "<circle cx='" << m.x(k.v[0]) << "' cy='" << m.y(k.v[1]) << "' r='"
               << m.laenge(k.v[2]) << "' stroke-width='" << s.breite(m) * m.pixel
               << "' stroke='" << s.sf << "' fill='" << s.ff << "' />\n";
    e->setze_izahl(0);
    return 0;
}

// svg_punkt: a filled dot of radius "sd=" at (x, y). The unit factor applies to the point
// twice, as it always has.
static int svg_punkt(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links || reca.fehlt(rechts))
        return melde(reca.meldungen, kQuelle, 8131, " svg_punkt fehler: linkes Argument?\n");
    Stift s;
    Slots k;
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8132, "\n");
    if (std::vector<Term>* l = r.termlist()) {
        for (Term& el : *l) {
            if (reca.wert(&el, &x)) return melde(reca.meldungen, kQuelle, 8133, "\n");
            double d;
            if (als_zahl(x, &d)) {
                if (k.n >= 2)
                    return melde(reca.meldungen, kQuelle, 8134, " svg_punkt arg fehler\n");
                k.neu(d);
            } else if (!nimm_genau(x, 2, &k) && !s.option(x, SD | SF)) {
                return melde(reca.meldungen, kQuelle, 8135, " svg_punkt arg fehler\n");
            }
        }
    } else if (rechts->typ == VARIABLE && r.typ == FVECTOR) {
        if (!nimm_genau(r, 2, &k))
            return melde(reca.meldungen, kQuelle, 8136, " svg_gerade fehler\n");
    } else {
        return melde(reca.meldungen, kQuelle, 8137, " svg_punkt fehler\n");
    }
    if (k.n != 2) return melde(reca.meldungen, kQuelle, 8138, " svg_punkt fehler\n");
    Text* t = offene_zeichnung(reca, 8139, "svg_punkt");
    if (!t) return 1;
    const Masse m(reca);
    SvgText(t) << "<circle cx='" << m.x(k.v[0] * m.einheit) << "' cy='"
               << m.y(k.v[1] * m.einheit) << "' r='" << s.breite(m) * m.pixel << "' fill='"
               << s.sf << "' />\n";
    e->setze_izahl(0);
    return 0;
}

// svg_strecke: a line from (x1, y1) to (x2, y2), given as numbers or FVECTORs of two.
static int svg_strecke(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kOperanden = " operanden fehler bei svg_strecke \n";
    if (links || reca.fehlt(rechts)) return melde(reca.meldungen, kQuelle, 8141, kOperanden);
    Stift s;
    Slots k;
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8142, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l) return melde(reca.meldungen, kQuelle, 8143, kOperanden);
    for (Term& el : *l) {
        if (reca.wert(&el, &x)) return melde(reca.meldungen, kQuelle, 8144, "\n");
        double d;
        const FVektor* f = x.fvector();
        if (als_zahl(x, &d) || (f && f->size() == 2)) {
            if (k.n + (f ? 2 : 1) > 4)
                return melde(reca.meldungen, kQuelle, 8145, " svg_strecke arg fehler\n");
            if (f)
                nimm(x, 2, &k);
            else
                k.neu(d);
        } else if (!s.option(x, SD | SF)) {
            return melde(reca.meldungen, kQuelle, 8146,
                         " svg_strecke arg fehler '" + typ_code(x) + "'\n");
        }
    }
    if (k.n != 4)
        return melde(reca.meldungen, kQuelle, 8147,
                     " svg_strecke arg fehler " + std::to_string(k.n) + "\n");
    Text* t = offene_zeichnung(reca, 8148, "svg_strecke");
    if (!t) return 1;
    const Masse m(reca);
    linie(t, m, k.v[0], k.v[1], k.v[2], k.v[3], s.breite(m), s.sf);
    e->setze_izahl(0);
    return 0;
}

// svg_gerade: the straight line a y = b x + c across the whole drawing; two numbers m, n are
// the line y = m x + n.
static int svg_gerade(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links || reca.fehlt(rechts))
        return melde(reca.meldungen, kQuelle, 8151, " operanden fehler bei svg_gerade \n");
    Stift s;
    Slots k;
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8152, "\n");
    if (std::vector<Term>* l = r.termlist()) {
        for (Term& el : *l) {
            if (reca.wert(&el, &x)) return melde(reca.meldungen, kQuelle, 8153, "\n");
            double d;
            if (als_zahl(x, &d)) {
                if (k.n >= 3)
                    return melde(reca.meldungen, kQuelle, 8154, " svg_strecke arg fehler\n");
                k.neu(d);
            } else if (!nimm_genau(x, 3, &k) && !s.option(x, SD | SF)) {
                return melde(reca.meldungen, kQuelle, 8155, " svg_strecke arg fehler\n");
            }
        }
    } else if (rechts->typ != VARIABLE || !nimm(r, 3, &k)) {
        return melde(reca.meldungen, kQuelle, 8156, " svg_gerade fehler\n");
    }
    if (k.n == 2) {
        k.v[2] = k.v[1];
        k.v[1] = k.v[0];
        k.v[0] = 1;
    } else if (k.n != 3) {
        return melde(reca.meldungen, kQuelle, 8157, " svg_punkt fehler\n");
    }
    const double a = k.v[0], b = k.v[1], c = k.v[2];
    // With a = b = 0 no point satisfies the equation (or every point does): no line.
    if (a == 0 && b == 0) return melde(reca.meldungen, kQuelle, 8158, " svg_gerade fehler\n");
    Text* t = offene_zeichnung(reca, 8159, "svg_gerade");
    if (!t) return 1;
    const Masse m(reca);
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
    e->setze_izahl(0);
    return 0;
}

// svg_rechteck: a rectangle from its lower left corner (x, y), width and height.
static int svg_rechteck(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kOperanden = " operanden fehler bei svg_rechteck \n";
    if (links || reca.fehlt(rechts)) return melde(reca.meldungen, kQuelle, 8161, kOperanden);
    Stift s;
    Slots k;
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8162, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l) return melde(reca.meldungen, kQuelle, 8163, kOperanden);
    for (Term& el : *l) {
        if (reca.wert(&el, &x)) return melde(reca.meldungen, kQuelle, 8164, "\n");
        double d;
        if (als_zahl(x, &d) ? k.n >= 4 : !s.option(x, SD | SF | FF))
            return melde(reca.meldungen, kQuelle, 8165, " svg_rechteck arg fehler\n");
        if (x.typ != TEXT) k.neu(d);
    }
    if (k.n != 4)
        return melde(reca.meldungen, kQuelle, 8166,
                     " svg_rechteck arg fehler " + std::to_string(k.n) + "\n");
    Text* t = offene_zeichnung(reca, 8167, "svg_rechteck");
    if (!t) return 1;
    const Masse m(reca);
    SvgText(t) << "<rect x='" << m.x(k.v[0]) << "' y='" << m.y(k.v[1] + k.v[3]) << "' width='"
               << m.laenge(k.v[2]) << "' height='" << m.laenge(k.v[3]) << "' stroke-width='"
               << s.breite(m) * m.pixel << "' stroke='" << s.sf << "' fill='" << s.ff
               << "' />\n";
    e->setze_izahl(0);
    return 0;
}

// svg_polygon: a closed polygon through any number of points, each two numbers or an FVECTOR.
// Its coordinates are written with six significant digits.
static int svg_polygon(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kOperanden = " operanden fehler1 bei svg_polygon \n";
    if (links || reca.fehlt(rechts)) return melde(reca.meldungen, kQuelle, 8171, kOperanden);
    Wert r, x, y;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8172, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l) return melde(reca.meldungen, kQuelle, 8173, kOperanden);
    Stift s;
    Vektor<double> punkte;  // x, y, x, y, ...
    for (size_t i = 0; i < l->size(); ++i) {
        if (reca.wert(&(*l)[i], &x)) return melde(reca.meldungen, kQuelle, 8174, "\n");
        double px, py;
        const FVektor* f = x.fvector();
        if (als_zahl(x, &px)) {
            if (++i == l->size())
                return melde(reca.meldungen, kQuelle, 8175,
                             " operanden fehler2 bei svg_polygon \n");
            if (reca.wert(&(*l)[i], &y)) return melde(reca.meldungen, kQuelle, 8176, "\n");
            if (!als_zahl(y, &py))
                return melde(reca.meldungen, kQuelle, 8177,
                             " operanden fehler3 bei svg_polygon \n");
        } else if (f && f->size() >= 2) {
            px = (*f)[0];
            py = (*f)[1];
        } else if (s.option(x, SD | SF | FF)) {
            continue;
        } else {
            return melde(reca.meldungen, kQuelle, 8178,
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

// svg_winkel: a line of a length from (x, y) in a direction (radians).
static int svg_winkel(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kOperanden = " operanden fehler bei svg_winkel \n";
    if (links || reca.fehlt(rechts)) return melde(reca.meldungen, kQuelle, 8181, kOperanden);
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8182, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l) return melde(reca.meldungen, kQuelle, 8183, kOperanden);
    if (l->size() < 4 || l->size() > 6)
        return melde(reca.meldungen, kQuelle, 8184, " svg_winkel arg fehler\n");
    Stift s;
    Slots k;
    for (Term& el : *l) {
        if (reca.wert(&el, &x)) return melde(reca.meldungen, kQuelle, 8185, "\n");
        double d;
        if (als_zahl(x, &d) ? k.n >= 4 : !s.option(x, SD | SF))
            return melde(reca.meldungen, kQuelle, 8186, " svg_strecke arg fehler\n");
        if (x.typ != TEXT) k.neu(d);
    }
    if (k.n != 4)
        return melde(reca.meldungen, kQuelle, 8187,
                     " svg_strecke arg fehler " + std::to_string(k.n) + "\n");
    Text* t = offene_zeichnung(reca, 8188, "svg_winkel");
    if (!t) return 1;
    const Masse m(reca);
    const double x0 = k.v[0], y0 = k.v[1], len = k.v[2], w = k.v[3];
    linie(t, m, x0, y0, x0 + std::cos(w) * len, y0 + std::sin(w) * len, s.breite(m), s.sf);
    e->setze_izahl(0);
    return 0;
}

// svg_bogen: an arc of the circle (x, y, r) from angle a1 (default 0) counter-clockwise to a2
// (default pi).
static int svg_bogen(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kArg = " svg_bogen arg fehler\n";
    if (links) return melde(reca.meldungen, kQuelle, 8191, " svg_bogen larg fehler \n");
    if (reca.fehlt(rechts)) return melde(reca.meldungen, kQuelle, 8192, " svg_bogen rarg fehler\n");
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8193, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l)
        return melde(reca.meldungen, kQuelle, 8194,
                     verbinde({" ", typ_code(r), " svg_bogen arg fehler\n"}));
    Stift s;
    double k[5] = {0, 0, 0, 0, kPi};  // x, y, r, a1, a2
    int n = 0;
    for (size_t i = 0; i < l->size(); ++i) {
        if (reca.wert(&(*l)[i], &x)) return melde(reca.meldungen, kQuelle, 8195, "\n");
        double d;
        const FVektor* f = x.fvector();
        if (i == 0 && !als_zahl(x, &d) && !(f && (f->size() == 2 || f->size() == 3)))
            return melde(reca.meldungen, kQuelle, 8196, " svg_bogen fehler\n");
        if (als_zahl(x, &d)) {
            if (n >= 5) return melde(reca.meldungen, kQuelle, 8197, kArg);
            k[n++] = d;
        } else if (i == 0) {
            k[0] = (*f)[0];
            k[1] = (*f)[1];
            n = 2;
            if (f->size() == 3) {
                k[n++] = (*f)[2];
            } else if (++i == l->size() || reca.wert(&(*l)[i], &x) || !als_zahl(x, &k[n++])) {
                return melde(reca.meldungen, kQuelle, 8198, kArg);
            }
        } else if (n < 3 || !s.option(x, SD | SF)) {
            return melde(reca.meldungen, kQuelle, 8199, kArg);
        }
    }
    if (n < 3) return melde(reca.meldungen, kQuelle, 8200, kArg);
    Text* t = offene_zeichnung(reca, 8201, "svg_bogen");
    if (!t) return 1;
    const Masse m(reca);
    const double mx = k[0], my = k[1], radius = k[2];
    double a1 = k[3], a2 = k[4];
    if (a1 < 0) a1 += 2 * kPi;
    if (a2 < 0) a2 += 2 * kPi;
    const bool gross = a2 > a1 && a2 - a1 > kPi;
    bogen_pfad(t, m, mx + std::cos(a1) * radius, my + std::sin(a1) * radius, radius, gross,
               mx + std::cos(a2) * radius, my + std::sin(a2) * radius, s.breite(m), s.sf);
    e->setze_izahl(0);
    return 0;
}

// svg_kurve: the parametric curve (fx(t), fy(t)) of two user functions for t from t0 to t1, in
// "zp=" + 1 steps, scaled by "zoom=".
static int svg_kurve(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kArg = " svg_kurve arg fehler\n";
    if (links) return melde(reca.meldungen, kQuelle, 8211, " operanden fehler bei svg_kurve \n");
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8212, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l || l->size() < 4 || l->size() > 8) return melde(reca.meldungen, kQuelle, 8213, kArg);
    if ((*l)[0].typ != FUNKTION || (*l)[1].typ != FUNKTION)
        return melde(reca.meldungen, kQuelle, 8214, " Kurve fehler\n");
    Stift s;
    double zoom = 1, zp = 100, t01[2] = {0, 0};
    int n = 0;
    for (size_t i = 2; i < l->size(); ++i) {
        if (reca.wert(&(*l)[i], &x)) return melde(reca.meldungen, kQuelle, 8215, "\n");
        double d;
        if (als_zahl(x, &d)) {
            if (n >= 2) return melde(reca.meldungen, kQuelle, 8216, " svg_kurve arg_anz fehler\n");
            t01[n++] = d;
        } else if (!zahl_option(x, "zoom=", &zoom) && !zahl_option(x, "zp=", &zp) &&
                   !s.option(x, SD | SF)) {
            return melde(reca.meldungen, kQuelle, 8217, kArg);
        }
    }
    if (n != 2)
        return melde(reca.meldungen, kQuelle, 8218,
                     " svg_kurve arg fehler " + std::to_string(n) + "\n");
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
    const double schritt = (t01[1] - t01[0]) / (1 + zp);
    double t = t01[0];
    for (double zaehler = 0;; ++zaehler) {
        if (reca.schritt()) return 1;
        for (Term& a : aufrufe) {
            a.termlist()->front().wert.setze_fzahl(t);
            if (reca.wert(&a, &x)) return melde(reca.meldungen, kQuelle, 8219, "\n");
            double d;
            if (!als_zahl(x, &d))
                return melde(
                    reca.meldungen, kQuelle, 8220,
                    " svg_kurve: Funktion liefert keine Zahl, sondern typ " + typ_code(x) + "\n");
            punkte.push_back(d * zoom);
        }
        if (!(zaehler <= zp)) break;
        t += schritt;
    }
    Text* ziel = offene_zeichnung(reca, 8221, "svg_kurve");
    if (!ziel) return 1;
    const Masse m(reca);
    SvgText w(ziel);
    w << "<polyline fill='none' stroke-width='" << s.breite(m) * m.pixel << "' stroke='" << s.sf
      << "' points='";
    for (size_t i = 0; i + 1 < punkte.size(); i += 2)
        w << m.x(punkte[i]) << "," << m.y(punkte[i + 1]) << " ";
    w << "'/>\n";
    e->setze_izahl(0);
    return 0;
}

// svg_fieber: a fever chart of the values of an FVECTOR, one point per value, stretched and
// shifted by the options.
static int svg_fieber(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kArg = " svg_fieber arg fehler\n";
    if (links) return melde(reca.meldungen, kQuelle, 8231, " operanden fehler bei svg_fieber \n");
    if (reca.fehlt(rechts) || (rechts->typ != VARIABLE && rechts->typ != TERMLIST))
        return melde(reca.meldungen, kQuelle, 8232, kArg);
    Wert r, werte, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8233, "\n");
    Stift s;
    double dehnen_x = 1, dehnen_y = 1, offset_x = 0, offset_y = 0;
    if (std::vector<Term>* l = r.termlist()) {
        if (l->empty() || reca.wert(&(*l)[0], &werte) || werte.typ != FVECTOR)
            return melde(reca.meldungen, kQuelle, 8234, " fieber fehler\n");
        for (size_t i = 1; i < l->size(); ++i) {
            if (reca.wert(&(*l)[i], &x)) return melde(reca.meldungen, kQuelle, 8235, "\n");
            if (!zahl_option(x, "dehnen_x=", &dehnen_x) && !zahl_option(x, "dehnen_y=", &dehnen_y) &&
                !zahl_option(x, "offset_x=", &offset_x) && !zahl_option(x, "offset_y=", &offset_y) &&
                !s.option(x, SD | SF))
                return melde(reca.meldungen, kQuelle, 8236, kArg);
        }
    } else if (r.typ == FVECTOR) {
        werte = r;
    } else {
        return melde(reca.meldungen, kQuelle, 8237, " fieber fehler\n");
    }
    Text* t = offene_zeichnung(reca, 8238, "svg_fieber");
    if (!t) return 1;
    const Masse m(reca);
    SvgText w(t);
    w << "<polyline fill='none' stroke-width='" << s.breite(m) * m.pixel << "' stroke='" << s.sf
      << "' points='";
    const FVektor& v = *werte.fvector();
    if (zaehle_schritte(reca, v.size())) return 1;
    for (size_t j = 0; j < v.size(); ++j)
        w << m.x(offset_x + static_cast<double>(j) * dehnen_x) << ","
          << m.y(v[j] * dehnen_y + offset_y) << " ";
    w << "'/>\n";
    e->setze_izahl(0);
    return 0;
}

// svg_text: a text at a position (two numbers or an FVECTOR, default 0, 0), with an optional
// style. Content and style are written as they stand, markup included.
static int svg_text(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kOperanden = " operanden fehler bei svg_text \n";
    static constexpr std::string_view kArg = " svg_text arg fehler\n";
    if (links || reca.fehlt(rechts)) return melde(reca.meldungen, kQuelle, 8241, kOperanden);
    Wert r, x, inhalt, stil;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8242, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l || l->size() < 2) return melde(reca.meldungen, kQuelle, 8243, kOperanden);
    double px = 0, py = 0;
    bool position = false;
    for (size_t i = 0; i < l->size(); ++i) {
        if (reca.wert(&(*l)[i], &x)) return melde(reca.meldungen, kQuelle, 8244, "\n");
        const FVektor* f = x.fvector();
        if (x.typ == TEXT && stil.typ == NONE) {
            (inhalt.typ == NONE ? inhalt : stil) = x;
            continue;
        }
        // A position comes before the content, once.
        if (position || inhalt.typ != NONE) return melde(reca.meldungen, kQuelle, 8245, kArg);
        position = true;
        if (als_zahl(x, &px)) {
            if (++i == l->size() || reca.wert(&(*l)[i], &x) || !als_zahl(x, &py))
                return melde(reca.meldungen, kQuelle, 8246, kArg);
        } else if (f && f->size() >= 2) {
            px = (*f)[0];
            py = (*f)[1];
        } else {
            return melde(reca.meldungen, kQuelle, 8247, kArg);
        }
    }
    if (inhalt.typ == NONE) return melde(reca.meldungen, kQuelle, 8248, kArg);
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
static int svg_kreuz(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kRechts = " svg_kreuz rechtsoperand fehler\n";
    if (links) return melde(reca.meldungen, kQuelle, 8251, " operanden fehler bei svg_close \n");
    Wert r, x;
    if (reca.wert(rechts, &r))
        return melde(reca.meldungen, kQuelle, 8252, " svg_kreuz Rechtsargument Fehler\n");
    double dx = 10 * var_zahl(reca.var[SLOT_EINHEIT]), dy = dx;
    if (r.typ == IZAHL) {
        dx = dy = static_cast<double>(r.izahl);
    } else if (r.typ == FZAHL) {
        dx = dy = std::trunc(r.fzahl);
    } else if (std::vector<Term>* l = r.termlist()) {
        if (l->size() != 2) return melde(reca.meldungen, kQuelle, 8253, kRechts);
        if (reca.wert(&(*l)[0], &x) || !als_zahl(x, &dx) || reca.wert(&(*l)[1], &x) ||
            !als_zahl(x, &dy))
            return melde(reca.meldungen, kQuelle, 8254, kRechts);
    } else if (r.typ != NONE) {
        return melde(reca.meldungen, kQuelle, 8255, kRechts);
    }
    // A spacing that does not move on would tick forever.
    if (!(dx > 0) || !(dy > 0) || !std::isfinite(dx) || !std::isfinite(dy))
        return melde(reca.meldungen, kQuelle, 8256, kRechts);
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
    {"svg_punkt",     &svg_punkt,       0},
    {"svg_strecke",   &svg_strecke,     0},
    {"svg_gerade",    &svg_gerade,      0},
    {"svg_rechteck",  &svg_rechteck,    0},
    {"svg_polygon",   &svg_polygon,     0},
    {"svg_winkel",    &svg_winkel,      0},
    {"svg_bogen",     &svg_bogen,       0},
    {"svg_kreis",     &svg_kreis,       0},
    {"svg_kurve",     &svg_kurve,       0},
    {"svg_fieber",    &svg_fieber,      0},
    {"svg_text",      &svg_text,        0},
};
// clang-format on

std::span<const Builtin> builtins_svg() { return kSvg; }

}  // namespace zebo
