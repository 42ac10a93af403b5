// Dates and clocks: `datum` and `wochentag` convert between date texts and day numbers through
// Kalender, `cent` between money texts and whole cents, and `tag`, `uhr`, `clock` read the local
// date, the local time and the processor time.
#include "base/kalender.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "base/zeichenklasse.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"

namespace zebo {
namespace {

// The current local date and time as "JJJJ-MM-TT hh:mm:ss". Any operand is refused.
int jetzt(Reca* r, const Term* links, const Term* rechts, Wert* e) {
    if (links || rechts)
        return melde(r->meldungen, kRecaQuelle, 5724, " 'jetzt' benoetigt keine argumente !!!\n");
    std::time_t zeit = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&zeit, &t);
    char b[64];
    int n = std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                          t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    e->setze_text(std::string_view(b, static_cast<size_t>(n)));
    return 0;
}

// A decimal integer from s[i]: blanks, a sign, digits, up to the first non-digit. No digits
// give 0; a run beyond the 64-bit range stops at the nearest limit. *minus tells whether a
// "-" was read, so that "-0" keeps its sign.
int64_t lies_ganzzahl(std::string_view s, size_t i, bool* minus) {
    while (i < s.size() && ist_leerraum(s[i])) ++i;
    *minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) *minus = s[i++] == '-';
    int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int ziffer = s[i] - '0';
        if (__builtin_mul_overflow(v, 10, &v) ||
            __builtin_add_overflow(v, *minus ? -ziffer : ziffer, &v)) {
            v = *minus ? LLONG_MIN : LLONG_MAX;
            break;
        }
    }
    return v;
}

// The node of a special variable, read by the interpreter as if the program named it.
Term sonderknoten(int64_t slot) {
    Term knoten;
    knoten.izahl = slot;
    return knoten;
}

}  // namespace

// datum: a date text becomes its day number, a day number its date text; the left operand
// holds the option flags. Without a right operand: the current date and time.
static int datum(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (!rechts) return jetzt(&reca, links, rechts, e);
    Wert l;
    std::string_view optionen;
    if (links) {
        if (reca.wert(links, &l))
            return melde(reca.meldungen, kRecaQuelle, 4660, " fehler bei datum\n");
        if (l.typ != TEXT)
            return melde(reca.meldungen, kRecaQuelle, 4662,
                         " optionen von datum muessen text sein\n");
        optionen = l.sicht();
    }
    Wert r;
    if (reca.wert(rechts, &r))
        return melde(reca.meldungen, kRecaQuelle, 4664, " fehler bei datum\n");
    if (r.typ == TEXT) {
        int64_t n = 0;
        (void)Kalender().kal2int(r.sicht(), &n, optionen, reca.meldungen);  // unreadable: 0
        e->setze_izahl(n);
    } else if (r.typ == IZAHL) {
        std::string s;
        (void)Kalender().int2kal(r.izahl, &s, optionen, reca.meldungen);  // refused: ""
        e->setze_text(s);
    }
    return 0;
}

// wochentag: the weekday name of a day number or of a date text.
static int wochentag(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFehler = " fehler bei wochentag\n";
    if (reca.operanden(links, rechts, NUR_RECHTS, 4687, kFehler)) return 1;
    Wert r;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kRecaQuelle, 4691, kFehler);
    int64_t n = 0;
    if (r.typ == IZAHL)
        n = r.izahl;
    else if (r.typ == TEXT)
        (void)Kalender().kal2int(r.sicht(), &n, "", reca.meldungen);  // unreadable: day 0
    else
        return melde(reca.meldungen, kRecaQuelle, 4702, kFehler);
    e->setze_text(Kalender::wochentag(n));
    return 0;
}

// cent: "12,34" becomes 1234 and 1234 becomes "12,34". The digits after the comma count as
// whole cents; a text without a comma is whole euros.
static int cent(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch =
        " Operation cent: ohne Linksargument, mit Rechtsargument\n";
    if (links || !rechts) return melde(reca.meldungen, kRecaQuelle, 4742, kFalsch);
    Wert r;
    if (reca.wert(rechts, &r)) return melde(reca.meldungen, kRecaQuelle, 4742, kFalsch);
    if (r.typ == TEXT) {
        std::string_view s = r.sicht();
        bool minus = false, minus_cent = false;
        int64_t euro = lies_ganzzahl(s, 0, &minus);
        size_t komma = s.find(',');
        int64_t c = komma == std::string_view::npos ? 0 : lies_ganzzahl(s, komma + 1, &minus_cent);
        // The sign of the euros is the sign of the amount, also for "-0,50".
        int64_t betrag = 0;
        if (!reca.mal_mitpruef(euro, 100, &betrag))
            (void)(minus ? reca.minus_mitpruef(betrag, c, &betrag)
                         : reca.plus_mitpruef(betrag, c, &betrag));
        e->setze_izahl(betrag);
    } else if (r.typ == IZAHL) {
        uint64_t b = r.izahl < 0 ? uint64_t{0} - static_cast<uint64_t>(r.izahl)
                                 : static_cast<uint64_t>(r.izahl);
        char t[32];
        int n = std::snprintf(t, sizeof t, "%s%llu,%02u", r.izahl < 0 ? "-" : "",
                              static_cast<unsigned long long>(b / 100),
                              static_cast<unsigned>(b % 100));
        e->setze_text(std::string_view(t, static_cast<size_t>(n)));
    }
    return 0;
}

// tag, uhr and clock give what the special variables TAG, UHR and CPUZEIT give.
static int tag(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || rechts)
        return melde(reca.meldungen, kRecaQuelle, 5692, " 'tag' benoetigt keine argumente !!!\n");
    Term knoten = sonderknoten(SLOT_TAG);
    return reca.lies_variable(&knoten, e);
}

static int uhr(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || rechts)
        return melde(reca.meldungen, kRecaQuelle, 5708, " 'jetzt' benoetigt keine argumente !!!\n");
    Term knoten = sonderknoten(SLOT_UHR);
    return reca.lies_variable(&knoten, e);
}

// clock() parses into an empty operand, which counts as none.
static int clock_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if ((links && links->typ != NONE) || (rechts && rechts->typ != NONE))
        return melde(reca.meldungen, kRecaQuelle, 5751, " clock benoetigt keine argumente !!!\n");
    Term knoten = sonderknoten(SLOT_CPUZEIT);
    return reca.lies_variable(&knoten, e);
}

// Calendar and clock.
// clang-format off
const Builtin kKalender[] = {
    {"datum",         &datum,           0},
    {"cent",          &cent,            0},
    {"wochentag",     &wochentag,       0},
    {"tag",           &tag,             0},
    {"uhr",           &uhr,             0},
    {"clock",         &clock_,          0},
};
// clang-format on

std::span<const Builtin> builtins_kalender() { return kKalender; }

}  // namespace zebo
