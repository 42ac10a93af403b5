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

// The turtle's refusals of a bad arc or piece are in the words of the drawing's own builtins.
inline constexpr std::string_view kBogenArg = " svg_bogen arg fehler\n";
inline constexpr std::string_view kStreckeArg = " logo_strecke arg fehler\n";
inline constexpr std::string_view kGleisRechts = " gleisplus re_arg muss fzahl oder fvector sein\n";

// clang-format off
constexpr Meldetext kLogoTexte[] = {
    {8401, " operanden fehler bei sign \n"},
    {8402, " sign auswertungsfehler\n"},
    {8403, " sign argument fehler\n"},
    {8411, " logo_start fehler: Was soll linkes Argument?\n"},
    {8412, "\n"},
    {8413, " logo_start fehler: hoechstens drei Zahlen\n"},
    {8414, " logo_start fehler: keine Zahl\n"},
    {8421, " logo_strecke fehler\n"},
    {8422, "\n"},
    {8423, kStreckeArg},
    {8424, kStreckeArg},
    {8425, kStreckeArg},
    {8426, " svg_strecke arg fehler\n"},
    {8427, kStreckeArg},
    {8428, " logo_strecke fehler: keine Zeichnung offen (zuerst svg_open)\n"},
    {8431, kBogenArg},
    {8432, "\n"},
    {8433, kBogenArg},
    {8434, kBogenArg},
    {8435, kBogenArg},
    {8436, kBogenArg},
    {8437, " logo_bogen fehler: keine Zeichnung offen (zuerst svg_open)\n"},
    {8441, " gleisbau braucht li+re arg\n"},
    {8442, " gpleisbau li_arg keine Var\n"},
    {8443, " gleisbau auswertungsfehler\n"},
    {8444, kGleisRechts},
    {8445, kGleisRechts},
    {8446, kGleisRechts},
    {8447, " gleisbau linksarg kein FVECTOR\n"},
    {8448, " gleisbau linksarg hat keine 3 Elemente\n"},
};
// clang-format on
extern constexpr Meldungstabelle kLogoMeldungen{kRecaQuelle, kLogoTexte};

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
int lies_strich(Argleser& a, const Lesemeldung& breite, const Lesemeldung& farbe, Strich* s) {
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
    if (links) return melde(reca, kLogoMeldungen[8401]);
    Wert r;
    if (reca.wert(rechts, &r)) return melde(reca, kLogoMeldungen[8402]);
    switch (r.typ) {
        case IZAHL: e->setze_izahl(vorzeichen(r.izahl)); return 0;
        case FZAHL: e->setze_izahl(vorzeichen(r.fzahl)); return 0;
        case RZAHL:
            e->setze_izahl(vorzeichen(r.rzahl().zaehler) * vorzeichen(r.rzahl().nenner));
            return 0;
        default: return melde(reca, kLogoMeldungen[8403]);
    }
}

// logo_start: places the turtle; the list gives x, y and the heading, an empty place keeps
// what stands there.
static int logo_start(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, kLogoMeldungen[8411]);
    Argleser a(reca);
    if (a.lies(rechts, kLogoMeldungen[8412])) return 1;
    if (a.liste()) {
        if (a.groesse() > 3) return melde(reca, kLogoMeldungen[8413]);
        // All read before any is stored: a failing list leaves the turtle where it was.
        double neu[3];
        bool da[3] = {false, false, false};
        for (size_t i = 0; !a.ende(); ++i) {
            if (a.leer()) {
                a.uebergehe();
                continue;
            }
            if (a.zahl(&neu[i], kLogoMeldungen[8414])) return 1;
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
    if (a.nur_rechts(links, rechts, kLogoMeldungen[8421]) || a.lies(rechts, kLogoMeldungen[8422]))
        return 1;
    double laenge = 0;
    Strich strich;
    if (a.liste()) {
        if (a.ende() || a.groesse() > 3) return melde(reca, kLogoMeldungen[8423]);
        if (a.zahl(&laenge, kLogoMeldungen[8424]) ||
            lies_strich(a, kLogoMeldungen[8425], kLogoMeldungen[8426], &strich))
            return 1;
    } else if (!als_zahl(a.wert(), &laenge)) {
        return melde(reca, kLogoMeldungen[8427]);
    }
    Text* t = offene_zeichnung(reca, kLogoMeldungen[8428]);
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
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, kLogoMeldungen[8431]) || a.lies(rechts, kLogoMeldungen[8432]))
        return 1;
    if (a.groesse() < 2 || a.groesse() > 4) return melde(reca, kLogoMeldungen[8433]);
    double radius, phi;
    Strich strich;
    static constexpr Lesemeldung kZahl = kLogoMeldungen[8434];
    if (a.zahl(&radius, kZahl) || a.zahl(&phi, kZahl) ||
        lies_strich(a, kLogoMeldungen[8435], kLogoMeldungen[8436], &strich))
        return 1;
    Text* t = offene_zeichnung(reca, kLogoMeldungen[8437]);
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
    const bool zurueck = sel == 3;  // "-="
    if (!links || reca.fehlt(rechts)) return melde(reca, kLogoMeldungen[8441]);
    // Tracks are global variables only.
    if (links->typ != VARIABLE || links->lokal || links->izahl < 0 ||
        static_cast<size_t>(links->izahl) >= reca.anzahl_globale())
        return melde(reca, kLogoMeldungen[8442]);
    Argleser a(reca);
    if (a.lies(rechts, kLogoMeldungen[8443])) return 1;
    const Wert& r = a.wert();
    double d = 0, radius = 0, phi = 0;
    const bool bogen = r.typ == FVECTOR || r.typ == TERMLIST;
    if (!bogen && !als_zahl(r, &d)) return melde(reca, kLogoMeldungen[8444]);
    // The pair is read whole before the pose is reached: its terms may change variables.
    if (const FVektor* f = r.fvector()) {
        if (f->size() < 2) return melde(reca, kLogoMeldungen[8445]);
        radius = (*f)[0];
        phi = (*f)[1];
    } else if (a.liste()) {
        static constexpr Lesemeldung paar = kLogoMeldungen[8446];
        if (a.groesse() != 2) return melde(reca, paar);
        if (a.zahl(&radius, paar) || a.zahl(&phi, paar)) return 1;
    }
    FVektor* pose = reca.globale(static_cast<size_t>(links->izahl)).fvector();
    if (!pose) return melde(reca, kLogoMeldungen[8447]);
    if (pose->size() < 3) return melde(reca, kLogoMeldungen[8448]);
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
