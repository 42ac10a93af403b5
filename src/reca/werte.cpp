// Values and variables of the reca interpreter: the predefined globals, the numeric
// conversions, rational reduction, overflow-checked integer arithmetic and the text form of
// values.
#include "reca/werte.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "base/escapes.h"
#include "base/meldung.h"
#include "reca/namen.h"
#include "reca/parser.h"
#include "reca/reca.h"

namespace zebo {

// Builds the list of predefined names once, in slot order, and keeps it in a static, so the span
// it gives stays valid for the whole run.
std::span<const std::string_view> reca_vordefinierte() {
    static const std::vector<std::string_view> kNamen = [] {
        std::vector<std::string_view> v;
        for (const Vordef& d : kVordefiniert) v.emplace_back(d.name);
        return v;
    }();
    return kNamen;
}

// The globals are made in slot order, so each predefined variable's index in var is its slot
// number. Computed ones (VNONE) stay without a value; PIXEL, for example, starts as 1 / 0.27,
// about 3.7037.
Reca::Reca() {
    for (const Vordef& v : kVordefiniert) {
        Var& neu = neue_globale(v.name);
        if (v.typ == VTEXT) neu.wert.setze_text("");
        if (v.typ == VIZAHL) neu.wert.setze_izahl(0);
        if (v.typ == VFZAHL) neu.wert.setze_fzahl(v.wert);
    }
}

Reca::~Reca() = default;

// The new variable's index is var.size() - 1, which is what the name maps to. A global with an
// empty name is not entered in globale_namen_, so it can only be reached by its slot.
Var& Reca::neue_globale(std::string_view name) {
    Var& v = var.emplace_back();
    globale_.push_back(&v);
    if (!name.empty()) {
        v.name = name;
        globale_namen_.emplace(v.name, static_cast<int64_t>(var.size() - 1));
    }
    return v;
}

// The budget is bounded: the steps come off it, or it is spent.
int Reca::schritte_abziehen(uint64_t n) {
    // When fewer steps remain than are asked for, the budget is set to 0 and error 537 is
    // reported. For example, 5 left and 7 asked gives 0 and the error.
    if (static_cast<uint64_t>(schritte) < n) {
        schritte = 0;
        return fehler(537, " Schrittbudget erschoepft, Abbruch\n");
    }
    schritte -= static_cast<int64_t>(n);
    return 0;
}

// Gives -1 for a name that is not a global.
int64_t Reca::finde_globale(const std::string& name) const {
    auto it = globale_namen_.find(name);
    return it == globale_namen_.end() ? -1 : it->second;
}

// A new function is appended by neue_fun.
int64_t Reca::finde_fun(const std::string& name) const {
    auto it = fun_namen_.find(name);
    return it == fun_namen_.end() ? -1 : it->second;
}

// The index is taken from fun.size() before the append, so it is the position of the new entry.
Fun& Reca::neue_fun(const std::string& name) {
    fun_namen_.emplace(name, static_cast<int64_t>(fun.size()));
    Fun& f = fun.emplace_back();
    f.name = name;
    return f;
}

Term* Reca::neuer_term() { return &terme_.emplace_back(); }
Anw* Reca::neue_anw() { return &anws_.emplace_back(); }

// A NaN gives 0, and values out of range saturate. The double 9223372036854775807.0 is 2^63, so
// any x below it fits the cast, which truncates: -2.7 gives -2, and 1e19 gives LLONG_MAX.
int64_t izahl_aus_double(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775807.0) return LLONG_MAX;
    if (x <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<int64_t>(x);  // truncates toward zero
}

// NaN gives 0 by the default Bruch, and infinite or huge values give a saturated integer over 1.
// The loop stops at a denominator of 2^62 or when |z| reaches 4e18, so doubling never leaves
// int64. For example, 0.375 becomes 0.75, then 1.5, then 3.0, giving 3/8.
Bruch bruch_aus_double(double x) {
    if (std::isnan(x)) return Bruch();
    if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) return Bruch(izahl_aus_double(x), 1);
    // A double is m * 2^e; scale until it is an integer or the denominator would overflow.
    int64_t nenner = 1;
    double z = x;
    while (z != std::floor(z) && nenner < (int64_t{1} << 62) && std::fabs(z) < 4e18) {
        z *= 2;
        nenner *= 2;
    }
    return Bruch(izahl_aus_double(std::round(z)), nenner);
}

// A zero denominator gives an infinity with the numerator's sign, and 0/0 gives 0.0.
double bruch_als_double(const Bruch& b) {
    if (b.nenner == 0) return b.zaehler < 0 ? -HUGE_VAL : b.zaehler > 0 ? HUGE_VAL : 0.0;
    return static_cast<double>(b.zaehler) / static_cast<double>(b.nenner);
}

// The division is done in float; a zero denominator takes the double path for its infinity.
float bruch_als_float(const Bruch& b) {
    if (b.nenner == 0) return static_cast<float>(bruch_als_double(b));
    return static_cast<float>(b.zaehler) / static_cast<float>(b.nenner);
}

// Converts in place and returns the same pointer. BOOL already holds 0 or 1 in izahl, so only the
// type changes. Texts, vectors and other non-numbers become 0, and the object they held is
// released.
Wert* Reca::to_izahl(Wert* t) {
    switch (t->typ) {
        case FZAHL: t->setze_izahl(izahl_aus_double(t->fzahl)); break;
        case RZAHL: t->setze_izahl(izahl_aus_double(bruch_als_double(t->rzahl()))); break;
        case BYTE: t->setze_izahl(t->byte); break;
        case BELEMENT: t->setze_izahl(t->bytewert); break;
        case IZAHL:
        case BOOL: t->typ = IZAHL; break;
        default: t->setze_izahl(0); break;  // no number: 0
    }
    return t;
}

// Converts in place. Non-numbers become the default Bruch.
Wert* Reca::to_rzahl(Wert* t) {
    switch (t->typ) {
        case IZAHL:
        case BOOL: t->setze_bruch(Bruch(t->izahl, 1)); break;
        case BYTE: t->setze_bruch(Bruch(t->byte, 1)); break;
        case BELEMENT: t->setze_bruch(Bruch(t->bytewert, 1)); break;
        case FZAHL: t->setze_bruch(bruch_aus_double(t->fzahl)); break;
        case RZAHL: break;
        default: t->setze_bruch(Bruch()); break;
    }
    return t;
}

// Converts in place. Non-numbers become 0.0.
Wert* Reca::to_fzahl(Wert* t) {
    switch (t->typ) {
        case IZAHL:
        case BOOL: t->setze_fzahl(static_cast<double>(t->izahl)); break;
        case RZAHL: t->setze_fzahl(bruch_als_double(t->rzahl())); break;
        case BYTE: t->setze_fzahl(t->byte); break;
        case BELEMENT: t->setze_fzahl(t->bytewert); break;
        case FZAHL: break;
        default: t->setze_fzahl(0); break;
    }
    return t;
}

// A zero numerator is set to 0/1 before any reduction, so 0/5 becomes 0/1.
void Reca::kuerze(Bruch* b) {
    if (b->zaehler == 0) {
        b->nenner = 1;
        return;
    }
    b->kuerze();
}

// Magnitudes are taken in unsigned arithmetic, so LLONG_MIN has magnitude 2^63 without overflow. A
// result above LLONG_MAX, such as 2^63, is clamped to LLONG_MAX.
int64_t Reca::Ggt(int64_t a, int64_t b) {
    auto betrag = [](int64_t x) {
        return x < 0 ? uint64_t{0} - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
    };
    uint64_t g = Bruch::ggt(betrag(a), betrag(b));
    return g > static_cast<uint64_t>(LLONG_MAX) ? LLONG_MAX : static_cast<int64_t>(g);
}

// Does no test of its own. It reports 3235 for minus or 3234 for plus, sets LLONG_MAX whatever the
// sign, and returns 1.
int Reca::ueberlauf(int64_t a, int64_t b, bool minus, int64_t* out) {
    if (minus)
        *meldungen << kRecaQuelle << 3235 << " UEBERLAUF BEI MINUS " << a << " - " << b << "\n";
    else
        *meldungen << kRecaQuelle << 3234 << " UEBERLAUF BEI PLUS " << a << " + " << b << "\n";
    *out = LLONG_MAX;
    return 1;
}

// The product is formed in unsigned arithmetic, so it is defined, and it is exact whenever the
// magnitude test passes. For example, 2^32 * 2^31 fails the test because 2^32 > (2^63 - 1) / 2^31
// = 2^32 - 1. The message number then depends on the signs: 3270 for ++, 3277 for +-, 3287 for -+
// and 3294 for --.
int Reca::mal_genau(int64_t a, int64_t b, int64_t* out) {
    // |a| <= LLONG_MAX / |b| in unsigned magnitudes, so LLONG_MIN needs no negation.
    auto betrag = [](int64_t x) {
        return x < 0 ? uint64_t{0} - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
    };
    if (a == 0 || b == 0 || betrag(a) <= static_cast<uint64_t>(LLONG_MAX) / betrag(b)) {
        *out = static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
        return 0;
    }
    int nr = a > 0 ? (b > 0 ? 3270 : 3277) : (b > 0 ? 3287 : 3294);
    *meldungen << kRecaQuelle << nr << " UEBERLAUF BEI MAL " << a << " * " << b << "\n";
    *out = LLONG_MAX;
    return 1;
}

// 24 bytes hold any int64 with its sign; to_chars writes no terminator, so the length comes from
// r.ptr.
void haenge_zahl_an(std::string* z, int64_t n) {
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, n);
    z->append(b, static_cast<size_t>(r.ptr - b));
}

// %g keeps six significant digits, so 3.7037037 gives "3.7037"; a failed snprintf appends nothing.
void haenge_double_an(std::string* z, double x) {
    char b[32];
    int n = std::snprintf(b, sizeof b, "%g", x);
    if (n > 0) z->append(b, static_cast<size_t>(n));
}

// Written as numerator/denominator, such as "3/8", with no reduction here.
void haenge_bruch_an(std::string* z, const Bruch& b) {
    haenge_zahl_an(z, b.zaehler);
    z->push_back('/');
    haenge_zahl_an(z, b.nenner);
}

// BOOL is written as 0 or 1, and BYTE as one raw character. For any other type it gives false and
// leaves z unchanged.
bool skalar_text(const Wert& w, std::string* z) {
    switch (w.typ) {
        case IZAHL:
        case BOOL: haenge_zahl_an(z, w.izahl); return true;
        case FZAHL: haenge_double_an(z, w.fzahl); return true;
        case RZAHL: haenge_bruch_an(z, w.rzahl()); return true;
        case BYTE: z->push_back(static_cast<char>(w.byte)); return true;
        case TEXT: z->append(w.sicht()); return true;
        case TEXTPTR: z->append(w.textptr()->lesen().data(), w.textptr()->lesen().size()); return true;
        default: return false;
    }
}

// Vector elements are joined with no separator, so the ivector {1, 23} gives "123". A text vector
// is read through svektor_obj, so its views are not turned into texts of their own.
bool wert_text(const Wert& w, std::string* z) {
    if (skalar_text(w, z)) return true;
    switch (w.typ) {
        case BVECTOR:
            if (w.bvector())
                z->append(reinterpret_cast<const char*>(w.bvector()->data()), w.bvector()->size());
            return true;
        case IVECTOR:
            if (w.ivector())
                for (int64_t x : *w.ivector()) haenge_zahl_an(z, x);
            return true;
        case FVECTOR:
            if (w.fvector())
                for (double x : *w.fvector()) haenge_double_an(z, x);
            return true;
        case RVECTOR:
            if (w.rvector())
                for (const Bruch& x : *w.rvector()) haenge_bruch_an(z, x);
            return true;
        case SVECTOR: {
            const SVektorObj* v = w.svektor_obj();
            for (size_t k = 0; k < v->groesse(); ++k) z->append(v->element(k));
            return true;
        }
        default: return false;
    }
}

void ueberspringe(const char** cursor) {
    if (weisse_zeichen(cursor) == 0) return;
    const char* p = *cursor;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        if (p[0] == '/' && p[1] == '/') {
            while (*p && *p != '\n') ++p;
            continue;
        }
        if (p[0] == '/' && p[1] == '*') {
            const char* e = std::strstr(p + 2, "*/");
            if (e) {
                p = e + 2;
                continue;
            }
        }
        break;
    }
    *cursor = p;
}

// A local indexes the slots of the top frame only; with no frame or an index out of range, it
// reports 612 and gives null. A global goes through globale_, and a bad index reports 613.
Var* Reca::variable(const Term* knoten) {
    if (knoten->lokal) {
        if (stapel.empty() || knoten->izahl < 0 ||
            static_cast<uint64_t>(knoten->izahl) >= stapel.back().anzahl) {
            melde(meldungen, kRecaQuelle, 612,
                  " lokale variable ausserhalb ihrer funktion verwendet\n");
            return nullptr;
        }
        return &stapel.back().slots[knoten->izahl];
    }
    if (knoten->izahl < 0 || static_cast<size_t>(knoten->izahl) >= globale_.size()) {
        melde(meldungen, kRecaQuelle, 613, " ungueltige variable\n");
        return nullptr;
    }
    return globale_[static_cast<size_t>(knoten->izahl)];
}

}  // namespace zebo

namespace zebo {

// A pointer cell gives its current integer, not the cell. A text cell gives its text, shared copy
// on write, not the cell itself. VBOOL comes back as an IZAHL. With no value it gives false and
// leaves w as it was.
bool aus_var(const Var& v, Wert* w) {
    switch (v.typ()) {
        case VIZAHL:
        case VBOOL: w->setze_izahl(v.wert.izahl); return true;
        case VIZAHLPTR: w->setze_izahl(*v.wert.izahlptr()); return true;
        case VTEXTPTR: *w = v.wert.textptr()->inhalt; return true;
        case VRZAHL:
        case VFZAHL:
        case VTEXT:
        case VBYTE:
        case VTERMLIST:
        case VNLOBJ:
        case VVEKOOBJ:
        case VRDIROBJ:
        case VBVECTOR:
        case VIVECTOR:
        case VRVECTOR:
        case VFVECTOR:
        case VSVECTOR:
        case VTABELLE: *w = v.wert; return true;
        default: return false;
    }
}

// Globals carry their own names. An unnamed slot of the top frame takes its function's name by
// index; anything else gives the empty name it holds.
std::string_view Reca::name_von(const Var* v) const {
    if (!v->name.empty() || stapel.empty()) return v->name;
    const Rahmen& r = stapel.back();
    if (v >= r.slots && v < r.slots + r.anzahl && r.fun >= 0 &&
        static_cast<size_t>(r.fun) < fun.size()) {
        size_t i = static_cast<size_t>(v - r.slots);
        const std::vector<std::string>& namen = fun[static_cast<size_t>(r.fun)].namen;
        if (i < namen.size()) return namen[i];
    }
    return v->name;
}

}  // namespace zebo
