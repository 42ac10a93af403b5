// Turtle graphics and track building on top of the SVG drawing: the turtle (LOGO_X, LOGO_Y,
// heading LOGO_W) draws straight pieces and arcs forward from where it stands; `gleisbau`
// moves a pose vector (x, y, heading) along a track without drawing, also for "+=" and "-=".
// And the signum `sign`.
#include <cmath>
#include <numbers>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/builtins/zeichnung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

template <class T>
int vorzeichen(T x) {
    return (x > 0) - (x < 0);
}

// The stroke of a turtle piece: its width ("sd", else STRICH) and colour.
struct Strich {
    bool sd_gesetzt = false;
    double sd = 0;
    Wert farbe_text;
    std::string_view farbe = "black";
    double breite(const Masse& m) const { return sd_gesetzt ? sd : m.strich; }
};

// The optional stroke width (an empty place keeps STRICH) and colour that end the list of a
// turtle piece, whose length the caller has checked.
int lies_strich(Argleser& a, const Meldung& breite, const Meldung& farbe, Strich* s) {
    if (a.leer()) {
        a.uebergehe();
    } else if (!a.ende()) {
        if (a.zahl(&s->sd, breite)) return 1;
        s->sd_gesetzt = true;
    }
    if (a.ende()) return 0;
    if (a.text(&s->farbe_text, farbe)) return 1;
    s->farbe = s->farbe_text.sicht();
    return 0;
}

}  // namespace

// sign: -1, 0 or 1 by the sign of a number.
static int sign(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca.meldungen, kRecaQuelle, 8401, " operanden fehler bei sign \n");
    Wert r;
    if (reca.wert(rechts, &r))
        return melde(reca.meldungen, kRecaQuelle, 8402, " sign auswertungsfehler\n");
    switch (r.typ) {
        case IZAHL: e->setze_izahl(vorzeichen(r.izahl)); return 0;
        case FZAHL: e->setze_izahl(vorzeichen(r.fzahl)); return 0;
        case RZAHL:
            e->setze_izahl(vorzeichen(r.rzahl().zaehler) * vorzeichen(r.rzahl().nenner));
            return 0;
        default: return melde(reca.meldungen, kRecaQuelle, 8403, " sign argument fehler\n");
    }
}

// logo_start: places the turtle; the list gives x, y and the heading, an empty place keeps
// what stands there.
static int logo_start(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links)
        return melde(reca, {8411, " logo_start fehler: Was soll linkes Argument?\n", W_TEXT});
    Argleser a(reca);
    if (a.lies(rechts, {8412})) return 1;
    if (a.liste()) {
        if (a.groesse() > 3)
            return melde(reca, {8413, " logo_start fehler: hoechstens drei Zahlen\n", W_TEXT});
        // All read before any is stored: a failing list leaves the turtle where it was.
        double neu[3];
        bool da[3] = {false, false, false};
        for (size_t i = 0; !a.ende(); ++i) {
            if (a.leer()) {
                a.uebergehe();
                continue;
            }
            if (a.zahl(&neu[i], {8414, " logo_start fehler: keine Zahl\n", W_TEXT})) return 1;
            da[i] = true;
        }
        for (size_t i = 0; i < 3; ++i)
            if (da[i]) setze_var_zahl(reca.globale(SLOT_LOGO_X + i), neu[i]);
    }
    e->setze_izahl(0);
    return 0;
}

// logo_strecke: a straight piece of a length forward, with an optional stroke width and
// colour; the turtle moves to its end.
static int logo_strecke(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, {8421, "logo_strecke", W_FEHLER}) || a.lies(rechts, {8422}))
        return 1;
    double laenge = 0;
    Strich strich;
    if (a.liste()) {
        if (a.ende() || a.groesse() > 3) return melde(reca, {8423, "logo_strecke", W_ARG});
        if (a.zahl(&laenge, {8424, "logo_strecke", W_ARG}) ||
            lies_strich(a, {8425, "logo_strecke", W_ARG}, {8426, "svg_strecke", W_ARG}, &strich))
            return 1;
    } else if (!als_zahl(a.wert(), &laenge)) {
        return melde(reca, {8427, "logo_strecke", W_ARG});
    }
    Text* t = offene_zeichnung(reca, 8428, "logo_strecke");
    if (!t) return 1;
    const Masse m(reca);
    const double x0 = var_zahl(reca.globale(SLOT_LOGO_X)), y0 = var_zahl(reca.globale(SLOT_LOGO_Y));
    const double w = var_zahl(reca.globale(SLOT_LOGO_W));
    const double x1 = x0 + std::cos(w) * laenge, y1 = y0 + std::sin(w) * laenge;
    linie(t, m, x0, y0, x1, y1, strich.breite(m), strich.farbe);
    setze_var_zahl(reca.globale(SLOT_LOGO_X), x1);
    setze_var_zahl(reca.globale(SLOT_LOGO_Y), y1);
    e->setze_izahl(0);
    return 0;
}

// logo_bogen: an arc of radius r through the angle phi (radians, positive to the left), with
// an optional stroke width and colour; the turtle ends at the arc's end, turned by phi.
static int logo_bogen(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // All its refusals are in svg_bogen's words.
    static constexpr std::string_view kWorte = "svg_bogen";
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, {8431, kWorte, W_ARG}) || a.lies(rechts, {8432})) return 1;
    if (a.groesse() < 2 || a.groesse() > 4) return melde(reca, {8433, kWorte, W_ARG});
    double radius, phi;
    Strich strich;
    static constexpr Meldung kZahl{8434, kWorte, W_ARG};
    if (a.zahl(&radius, kZahl) || a.zahl(&phi, kZahl) ||
        lies_strich(a, {8435, kWorte, W_ARG}, {8436, kWorte, W_ARG}, &strich))
        return 1;
    Text* t = offene_zeichnung(reca, 8437, "logo_bogen");
    if (!t) return 1;
    const Masse m(reca);
    const double x0 = var_zahl(reca.globale(SLOT_LOGO_X)), y0 = var_zahl(reca.globale(SLOT_LOGO_Y));
    const double w = var_zahl(reca.globale(SLOT_LOGO_W));
    // The centre lies at the radius to the left (phi > 0) or to the right of the heading. The
    // arc is written counter-clockwise, so a right turn runs from its end back to the turtle.
    const double c = std::cos(w - std::numbers::pi / 2) * radius,
                 s = std::sin(w - std::numbers::pi / 2) * radius;
    const double ex = std::cos(w + phi - std::numbers::pi / 2) * radius,
                 ey = std::sin(w + phi - std::numbers::pi / 2) * radius;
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
    bogen_pfad(t, m, von_x, von_y, radius, std::fabs(phi) > std::numbers::pi, bis_x, bis_y,
               strich.breite(m), strich.farbe);
    setze_var_zahl(reca.globale(SLOT_LOGO_X), neu_x);
    setze_var_zahl(reca.globale(SLOT_LOGO_Y), neu_y);
    setze_var_zahl(reca.globale(SLOT_LOGO_W), w + phi);
    e->setze_izahl(0);
    return 0;
}

// gleisbau: moves the pose (x, y, heading) of a global FVECTOR variable by one piece of track:
// a number is a straight piece, a pair (r, phi) an arc of radius r through phi. Reached as
// "track gleisbau step" and through "+=" and "-=" (which turns the step back).
int gleisbau(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert*) {
    static constexpr std::string_view kRechts = " gleisplus re_arg muss fzahl oder fvector sein\n";
    const bool zurueck = sel == 3;  // "-="
    if (!links || reca.fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 8441, " gleisbau braucht li+re arg\n");
    // Tracks are global variables only.
    if (links->typ != VARIABLE || links->lokal || links->izahl < 0 ||
        static_cast<size_t>(links->izahl) >= reca.anzahl_globale())
        return melde(reca.meldungen, kRecaQuelle, 8442, " gpleisbau li_arg keine Var\n");
    Argleser a(reca);
    if (a.lies(rechts, {8443, " gleisbau auswertungsfehler\n", W_TEXT})) return 1;
    const Wert& r = a.wert();
    double d = 0, radius = 0, phi = 0;
    const bool bogen = r.typ == FVECTOR || r.typ == TERMLIST;
    if (!bogen && !als_zahl(r, &d)) return melde(reca.meldungen, kRecaQuelle, 8444, kRechts);
    // The pair is read whole before the pose is reached: its terms may change variables.
    if (const FVektor* f = r.fvector()) {
        if (f->size() < 2) return melde(reca.meldungen, kRecaQuelle, 8445, kRechts);
        radius = (*f)[0];
        phi = (*f)[1];
    } else if (a.liste()) {
        const Meldung paar{8446, kRechts, W_TEXT};
        if (a.groesse() != 2) return melde(reca, paar);
        if (a.zahl(&radius, paar) || a.zahl(&phi, paar)) return 1;
    }
    FVektor* pose = reca.globale(static_cast<size_t>(links->izahl)).fvector();
    if (!pose) return melde(reca.meldungen, kRecaQuelle, 8447, " gleisbau linksarg kein FVECTOR\n");
    if (pose->size() < 3)
        return melde(reca.meldungen, kRecaQuelle, 8448,
                     " gleisbau linksarg hat keine 3 Elemente\n");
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
    if (w > 2 * std::numbers::pi)
        w -= 2 * std::numbers::pi;
    else if (w < 0)
        w += 2 * std::numbers::pi;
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
