// Turtle graphics and track building on top of the SVG drawing: the turtle (LOGO_X, LOGO_Y,
// heading LOGO_W) draws straight pieces and arcs forward from where it stands; `gleisbau`
// moves a pose vector (x, y, heading) along a track without drawing, also for "+=" and "-=".
// And the signum `sign`.
#include <cmath>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/builtins/zeichnung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";
constexpr double kPi = 3.14159265358979323846;

template <class T>
int vorzeichen(T x) {
    return (x > 0) - (x < 0);
}

}  // namespace

// sign: -1, 0 or 1 by the sign of a number.
static int sign(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca.meldungen, kQuelle, 8401, " operanden fehler bei sign \n");
    Wert r;
    if (reca.wert(rechts, &r))
        return melde(reca.meldungen, kQuelle, 8402, " sign auswertungsfehler\n");
    switch (r.typ) {
        case IZAHL: e->setze_izahl(vorzeichen(r.izahl)); return 0;
        case FZAHL: e->setze_izahl(vorzeichen(r.fzahl)); return 0;
        case RZAHL:
            e->setze_izahl(vorzeichen(r.rzahl().zaehler) * vorzeichen(r.rzahl().nenner));
            return 0;
        default: return melde(reca.meldungen, kQuelle, 8403, " sign argument fehler\n");
    }
}

// logo_start: places the turtle; the list gives x, y and the heading, an empty place keeps
// what stands there.
static int logo_start(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links)
        return melde(reca.meldungen, kQuelle, 8411,
                     " logo_start fehler: Was soll linkes Argument?\n");
    Wert r, x;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8412, "\n");
    if (std::vector<Term>* l = r.termlist()) {
        if (l->size() > 3)
            return melde(reca.meldungen, kQuelle, 8413,
                         " logo_start fehler: hoechstens drei Zahlen\n");
        // All read before any is stored: a failing list leaves the turtle where it was.
        double neu[3];
        bool da[3] = {false, false, false};
        for (size_t i = 0; i < l->size(); ++i) {
            if (reca.fehlt(&(*l)[i])) continue;
            if (reca.wert(&(*l)[i], &x) || !als_zahl(x, &neu[i]))
                return melde(reca.meldungen, kQuelle, 8414, " logo_start fehler: keine Zahl\n");
            da[i] = true;
        }
        for (size_t i = 0; i < 3; ++i)
            if (da[i]) setze_var_zahl(reca.var[SLOT_LOGO_X + i], neu[i]);
    }
    e->setze_izahl(0);
    return 0;
}

// logo_strecke: a straight piece of a length forward, with an optional stroke width and
// colour; the turtle moves to its end.
static int logo_strecke(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kArg = " logo_strecke arg fehler\n";
    if (links || reca.fehlt(rechts))
        return melde(reca.meldungen, kQuelle, 8421, " logo_strecke fehler\n");
    Wert r, x, farbe_text;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8422, "\n");
    double laenge = 0, sd = 0;
    bool sd_gesetzt = false;
    std::string_view farbe = "black";
    if (std::vector<Term>* l = r.termlist()) {
        if (l->empty() || l->size() > 3) return melde(reca.meldungen, kQuelle, 8423, kArg);
        if (reca.wert(&(*l)[0], &x) || !als_zahl(x, &laenge))
            return melde(reca.meldungen, kQuelle, 8424, kArg);
        if (l->size() >= 2 && !reca.fehlt(&(*l)[1])) {
            if (reca.wert(&(*l)[1], &x) || !als_zahl(x, &sd))
                return melde(reca.meldungen, kQuelle, 8425, kArg);
            sd_gesetzt = true;
        }
        if (l->size() == 3) {
            if (reca.wert(&(*l)[2], &farbe_text) || farbe_text.typ != TEXT)
                return melde(reca.meldungen, kQuelle, 8426, " svg_strecke arg fehler\n");
            farbe = farbe_text.sicht();
        }
    } else if (!als_zahl(r, &laenge)) {
        return melde(reca.meldungen, kQuelle, 8427, kArg);
    }
    Text* t = offene_zeichnung(reca, 8428, "logo_strecke");
    if (!t) return 1;
    const Masse m(reca);
    const double x0 = var_zahl(reca.var[SLOT_LOGO_X]), y0 = var_zahl(reca.var[SLOT_LOGO_Y]);
    const double w = var_zahl(reca.var[SLOT_LOGO_W]);
    const double x1 = x0 + std::cos(w) * laenge, y1 = y0 + std::sin(w) * laenge;
    linie(t, m, x0, y0, x1, y1, sd_gesetzt ? sd : m.strich, farbe);
    setze_var_zahl(reca.var[SLOT_LOGO_X], x1);
    setze_var_zahl(reca.var[SLOT_LOGO_Y], y1);
    e->setze_izahl(0);
    return 0;
}

// logo_bogen: an arc of radius r through the angle phi (radians, positive to the left), with
// an optional stroke width and colour; the turtle ends at the arc's end, turned by phi.
static int logo_bogen(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kArg = " svg_bogen arg fehler\n";
    if (links || reca.fehlt(rechts)) return melde(reca.meldungen, kQuelle, 8431, kArg);
    Wert r, x, farbe_text;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kQuelle, 8432, "\n");
    std::vector<Term>* l = r.termlist();
    if (!l || l->size() < 2 || l->size() > 4) return melde(reca.meldungen, kQuelle, 8433, kArg);
    double radius, phi, sd = 0;
    bool sd_gesetzt = false;
    std::string_view farbe = "black";
    if (reca.wert(&(*l)[0], &x) || !als_zahl(x, &radius) || reca.wert(&(*l)[1], &x) ||
        !als_zahl(x, &phi))
        return melde(reca.meldungen, kQuelle, 8434, kArg);
    if (l->size() >= 3 && !reca.fehlt(&(*l)[2])) {
        if (reca.wert(&(*l)[2], &x) || !als_zahl(x, &sd))
            return melde(reca.meldungen, kQuelle, 8435, kArg);
        sd_gesetzt = true;
    }
    if (l->size() == 4) {
        if (reca.wert(&(*l)[3], &farbe_text) || farbe_text.typ != TEXT)
            return melde(reca.meldungen, kQuelle, 8436, kArg);
        farbe = farbe_text.sicht();
    }
    Text* t = offene_zeichnung(reca, 8437, "logo_bogen");
    if (!t) return 1;
    const Masse m(reca);
    const double x0 = var_zahl(reca.var[SLOT_LOGO_X]), y0 = var_zahl(reca.var[SLOT_LOGO_Y]);
    const double w = var_zahl(reca.var[SLOT_LOGO_W]);
    // The centre lies at the radius to the left (phi > 0) or to the right of the heading. The
    // arc is written counter-clockwise, so a right turn runs from its end back to the turtle.
    const double c = std::cos(w - kPi / 2) * radius, s = std::sin(w - kPi / 2) * radius;
    const double ex = std::cos(w + phi - kPi / 2) * radius, ey = std::sin(w + phi - kPi / 2) * radius;
    double von_x, von_y, bis_x, bis_y, neu_x, neu_y;
    if (phi > 0) {
        von_x = x0;
        von_y = y0;
        neu_x = bis_x = x0 - c + ex;
        neu_y = bis_y = y0 - s + ey;
    } else {
        neu_x = von_x = x0 + c - ex;
        neu_y = von_y = y0 + s - ey;
        bis_x = x0;
        bis_y = y0;
    }
    bogen_pfad(t, m, von_x, von_y, radius, std::fabs(phi) > kPi, bis_x, bis_y,
               sd_gesetzt ? sd : m.strich, farbe);
    setze_var_zahl(reca.var[SLOT_LOGO_X], neu_x);
    setze_var_zahl(reca.var[SLOT_LOGO_Y], neu_y);
    setze_var_zahl(reca.var[SLOT_LOGO_W], w + phi);
    e->setze_izahl(0);
    return 0;
}

// gleisbau: moves the pose (x, y, heading) of a global FVECTOR variable by one piece of track:
// a number is a straight piece, a pair (r, phi) an arc of radius r through phi. Reached as
// "track gleisbau step" and through "+=" and "-=" (which turns the step back).
int gleisbau(Reca& reca, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kRechts = " gleisplus re_arg muss fzahl oder fvector sein\n";
    const bool zurueck = e->izahl == 3;  // "-="
    if (!links || reca.fehlt(rechts))
        return melde(reca.meldungen, kQuelle, 8441, " gleisbau braucht li+re arg\n");
    // Tracks are global variables only.
    if (links->typ != VARIABLE || links->lokal || links->izahl < 0 ||
        static_cast<size_t>(links->izahl) >= reca.var.size())
        return melde(reca.meldungen, kQuelle, 8442, " gpleisbau li_arg keine Var\n");
    Wert r, x;
    if (reca.wert(rechts, &r))
        return melde(reca.meldungen, kQuelle, 8443, " gleisbau auswertungsfehler\n");
    double d = 0, radius = 0, phi = 0;
    const bool bogen = r.typ == FVECTOR || r.typ == TERMLIST;
    if (!bogen && !als_zahl(r, &d)) return melde(reca.meldungen, kQuelle, 8444, kRechts);
    // The pair is read whole before the pose is reached: its terms may change variables.
    if (const FVektor* f = r.fvector()) {
        if (f->size() < 2) return melde(reca.meldungen, kQuelle, 8445, kRechts);
        radius = (*f)[0];
        phi = (*f)[1];
    } else if (std::vector<Term>* l = r.termlist()) {
        if (l->size() != 2 || reca.wert(&(*l)[0], &x) || !als_zahl(x, &radius) ||
            reca.wert(&(*l)[1], &x) || !als_zahl(x, &phi))
            return melde(reca.meldungen, kQuelle, 8446, kRechts);
    }
    FVektor* pose = reca.var[static_cast<size_t>(links->izahl)].fvector();
    if (!pose) return melde(reca.meldungen, kQuelle, 8447, " gleisbau linksarg kein FVECTOR\n");
    if (pose->size() < 3)
        return melde(reca.meldungen, kQuelle, 8448, " gleisbau linksarg hat keine 3 Elemente\n");
    if (zurueck) {
        d = -d;
        phi = -phi;
    }
    double& px = (*pose)[0];
    double& py = (*pose)[1];
    double& w = (*pose)[2];
    if (!bogen) {
        px += std::cos(w) * d;
        py += std::sin(w) * d;
        return 0;
    }
    if (phi > 0) {
        px += radius * (std::sin(w + phi) - std::sin(w));
        py += radius * (std::cos(w) - std::cos(w + phi));
    } else {
        px += radius * (std::sin(w) - std::sin(w + phi));
        py += radius * (std::cos(w + phi) - std::cos(w));
    }
    w += phi;
    if (w > 2 * kPi)
        w -= 2 * kPi;
    else if (w < 0)
        w += 2 * kPi;
    return 0;
}

// Turtle graphics and track building.
// clang-format off
const Builtin kLogo[] = {
    {"sign",          &sign,            0},
    {"logo_start",    &logo_start,      0},
    {"logo_strecke",  &logo_strecke,    0},
    {"logo_bogen",    &logo_bogen,      0},
    {"gleisbau",      &gleisbau,        0},
};
// clang-format on

std::span<const Builtin> builtins_logo() { return kLogo; }

}  // namespace zebo
