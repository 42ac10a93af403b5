// Values and variables of the reca interpreter: the predefined globals, the numeric
// conversions, rational reduction, overflow-checked integer arithmetic and the text form of
// values.
#include "reca/werte.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/escapes.h"
#include "base/meldung.h"
#include "reca/reca.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";

struct Vordef {
    const char* name;
    uint32_t typ;
    double fzahl;
};

// Slots 0 ... 29 in this order; the lexer maps the special names to these slots.
// clang-format off
constexpr Vordef kVordefiniert[] = {
    {"&0", VTEXT, 0}, {"&1", VTEXT, 0}, {"&2", VTEXT, 0}, {"&3", VTEXT, 0}, {"&4", VTEXT, 0},
    {"&5", VTEXT, 0}, {"&6", VTEXT, 0}, {"&7", VTEXT, 0}, {"&8", VTEXT, 0}, {"&9", VTEXT, 0},
    {"&", VTEXT, 0}, {"$", VTEXT, 0}, {"$$", VTEXT, 0}, {"TA", VTEXT, 0},
    {"ZNR", VIZAHL, 0}, {"POS", VIZAHL, 0},
    {"TAG", VNONE, 0}, {"UHR", VNONE, 0}, {"CPUZEIT", VNONE, 0},  // computed when read
    {"RECSIZE", VIZAHL, 0},
    {"BREITE", VFZAHL, 100}, {"HOEHE", VFZAHL, 100}, {"RECHTS", VFZAHL, 50},
    {"HOCH", VFZAHL, 50}, {"EINHEIT", VFZAHL, 1}, {"PIXEL", VFZAHL, 1 / 0.27},
    {"STRICH", VFZAHL, 0.3}, {"LOGO_X", VFZAHL, 0}, {"LOGO_Y", VFZAHL, 0},
    {"LOGO_W", VFZAHL, 0},
};
// clang-format on

}  // namespace

Reca::Reca() {
    for (const Vordef& v : kVordefiniert) {
        Var& neu = var.emplace_back();
        neu.name = v.name;
        neu.typ = v.typ;
        neu.fzahl = v.fzahl;
    }
}

Reca::~Reca() = default;

Term* Reca::neuer_term() { return &terme_.emplace_back(); }
Anw* Reca::neue_anw() { return &anws_.emplace_back(); }

int64_t izahl_aus_double(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775807.0) return LLONG_MAX;
    if (x <= -9223372036854775808.0) return LLONG_MIN;
    return static_cast<int64_t>(x);  // truncates toward zero
}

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

double bruch_als_double(const Bruch& b) {
    if (b.nenner == 0) return b.zaehler < 0 ? -HUGE_VAL : b.zaehler > 0 ? HUGE_VAL : 0.0;
    return static_cast<double>(b.zaehler) / static_cast<double>(b.nenner);
}

float bruch_als_float(const Bruch& b) {
    if (b.nenner == 0) return static_cast<float>(bruch_als_double(b));
    return static_cast<float>(b.zaehler) / static_cast<float>(b.nenner);
}

Term* Reca::to_izahl(Term* t) {
    switch (t->typ) {
        case FZAHL: t->izahl = izahl_aus_double(t->fzahl); break;
        case RZAHL: t->izahl = izahl_aus_double(bruch_als_double(t->rzahl)); break;
        case BYTE: t->izahl = t->byte; break;
        case BELEMENT: t->izahl = t->bytewert; break;
        default: break;  // IZAHL and BOOL hold it already; others keep what they had
    }
    t->typ = IZAHL;
    return t;
}

Term* Reca::to_rzahl(Term* t) {
    switch (t->typ) {
        case IZAHL:
        case BOOL: t->rzahl = Bruch(t->izahl, 1); break;
        case BYTE: t->rzahl = Bruch(t->byte, 1); break;
        case FZAHL: t->rzahl = bruch_aus_double(t->fzahl); break;
        default: break;
    }
    t->typ = RZAHL;
    return t;
}

Term* Reca::to_fzahl(Term* t) {
    switch (t->typ) {
        case IZAHL:
        case BOOL: t->fzahl = static_cast<double>(t->izahl); break;
        case RZAHL: t->fzahl = bruch_als_double(t->rzahl); break;
        case BYTE: t->fzahl = t->byte; break;
        default: break;
    }
    t->typ = FZAHL;
    return t;
}

void Reca::kuerze(Bruch* b) {
    if (b->zaehler == 0) {
        b->nenner = 1;
        return;
    }
    b->kuerze();
}

int64_t Reca::Ggt(int64_t a, int64_t b) {
    auto betrag = [](int64_t x) {
        return x < 0 ? uint64_t{0} - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
    };
    uint64_t g = Bruch::ggt(betrag(a), betrag(b));
    return g > static_cast<uint64_t>(LLONG_MAX) ? LLONG_MAX : static_cast<int64_t>(g);
}

int Reca::plus_mitpruef(int64_t a, int64_t b, int64_t* out) {
    if (!__builtin_add_overflow(a, b, out)) return 0;
    *meldungen << kQuelle << 3234 << " UEBERLAUF BEI PLUS " << a << " + " << b << "\n";
    *out = LLONG_MAX;
    return 1;
}

int Reca::minus_mitpruef(int64_t a, int64_t b, int64_t* out) {
    if (!__builtin_sub_overflow(a, b, out)) return 0;
    *meldungen << kQuelle << 3235 << " UEBERLAUF BEI MINUS " << a << " - " << b << "\n";
    *out = LLONG_MAX;
    return 1;
}

int Reca::mal_mitpruef(int64_t a, int64_t b, int64_t* out) {
    // |a| <= LLONG_MAX / |b| in unsigned magnitudes, so LLONG_MIN needs no negation.
    auto betrag = [](int64_t x) {
        return x < 0 ? uint64_t{0} - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
    };
    if (a == 0 || b == 0 || betrag(a) <= static_cast<uint64_t>(LLONG_MAX) / betrag(b)) {
        *out = static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
        return 0;
    }
    int nr = a > 0 ? (b > 0 ? 3270 : 3277) : (b > 0 ? 3287 : 3294);
    *meldungen << kQuelle << nr << " UEBERLAUF BEI MAL " << a << " * " << b << "\n";
    *out = LLONG_MAX;
    return 1;
}

void haenge_zahl_an(std::string* z, int64_t n) {
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, n);
    z->append(b, static_cast<size_t>(r.ptr - b));
}

void haenge_double_an(std::string* z, double x) {
    char b[32];
    int n = std::snprintf(b, sizeof b, "%g", x);
    if (n > 0) z->append(b, static_cast<size_t>(n));
}

void haenge_bruch_an(std::string* z, const Bruch& b) {
    haenge_zahl_an(z, b.zaehler);
    z->push_back('/');
    haenge_zahl_an(z, b.nenner);
}

bool skalar_text(const Term& w, std::string* z) {
    switch (w.typ) {
        case IZAHL:
        case BOOL: haenge_zahl_an(z, w.izahl); return true;
        case FZAHL: haenge_double_an(z, w.fzahl); return true;
        case RZAHL: haenge_bruch_an(z, w.rzahl); return true;
        case BYTE: z->push_back(static_cast<char>(w.byte)); return true;
        case TEXT: z->append(w.txt()); return true;
        case TEXTPTR:
            if (w.textptr()) z->append(*w.textptr());
            return true;
        default: return false;
    }
}

bool wert_text(const Term& w, std::string* z) {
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
        case SVECTOR:
            if (w.svector())
                for (const std::string& x : *w.svector()) z->append(x);
            return true;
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

Var* Reca::variable(const Term* knoten) {
    if (knoten->lokal) {
        if (stapel.empty() || knoten->izahl < 0 ||
            static_cast<size_t>(knoten->izahl) >= stapel.back().size()) {
            melde(meldungen, kQuelle, 612,
                  " lokale variable ausserhalb ihrer funktion verwendet\n");
            return nullptr;
        }
        return &stapel.back()[static_cast<size_t>(knoten->izahl)];
    }
    if (knoten->izahl < 0 || static_cast<size_t>(knoten->izahl) >= var.size()) {
        melde(meldungen, kQuelle, 613, " ungueltige variable\n");
        return nullptr;
    }
    return &var[static_cast<size_t>(knoten->izahl)];
}

}  // namespace zebo

namespace zebo {

bool in_var(Var* v, Term* w) {
    switch (w->typ) {
        case IZAHL:
            v->typ = VIZAHL;
            v->izahl = w->izahl;
            return true;
        case BOOL:
            v->typ = VBOOL;
            v->izahl = w->izahl != 0;
            return true;
        case RZAHL:
            v->typ = VRZAHL;
            v->rzahl = w->rzahl;
            return true;
        case FZAHL:
            v->typ = VFZAHL;
            v->fzahl = w->fzahl;
            return true;
        case BYTE:
            v->typ = VBYTE;
            v->byte = w->byte;
            return true;
        case TEXT:
            v->typ = VTEXT;
            if (w->tref) {
                if (w->tref != &v->text) v->text = *w->tref;
            } else {
                v->text.swap(w->text);
            }
            return true;
        case IZAHLPTR:
            v->typ = VIZAHLPTR;
            v->anteil = w->anteil;
            return true;
        case TEXTPTR:
            v->typ = VTEXTPTR;
            v->anteil = w->anteil;
            return true;
        case NLOBJ:
            v->typ = VNLOBJ;
            v->handle = w->handle;
            return true;
        case VEKOOBJ:
            v->typ = VVEKOOBJ;
            v->handle = w->handle;
            return true;
        case RDIROBJ:
            v->typ = VRDIROBJ;
            v->handle = w->handle;
            return true;
        case BVECTOR:
            v->typ = VBVECTOR;
            v->anteil = w->anteil;
            return true;
        case IVECTOR:
            v->typ = VIVECTOR;
            v->anteil = w->anteil;
            return true;
        case RVECTOR:
            v->typ = VRVECTOR;
            v->anteil = w->anteil;
            return true;
        case FVECTOR:
            v->typ = VFVECTOR;
            v->anteil = w->anteil;
            return true;
        case SVECTOR:
            v->typ = VSVECTOR;
            v->anteil = w->anteil;
            return true;
        case TERMLIST:
            v->typ = VTERMLIST;
            v->anteil = w->anteil;
            return true;
        default: return false;
    }
}

bool aus_var(const Var& v, Term* w, bool kopie) {
    switch (v.typ) {
        case VIZAHL:
        case VBOOL:
            w->typ = IZAHL;
            w->izahl = v.izahl;
            return true;
        case VRZAHL:
            w->typ = RZAHL;
            w->rzahl = v.rzahl;
            return true;
        case VFZAHL:
            w->typ = FZAHL;
            w->fzahl = v.fzahl;
            return true;
        case VTEXT:
            w->typ = TEXT;
            if (kopie)
                w->text = v.text;
            else
                w->tref = &v.text;
            return true;
        case VBYTE:
            w->typ = BYTE;
            w->byte = v.byte;
            return true;
        case VIZAHLPTR:
            if (!v.izahlptr()) return false;
            w->typ = IZAHL;
            w->izahl = *v.izahlptr();
            return true;
        case VTEXTPTR:
            if (!v.textptr()) return false;
            w->typ = TEXT;
            w->text = *v.textptr();
            return true;
        case VTERMLIST:
            w->typ = TERMLIST;
            w->anteil = v.anteil;
            return true;
        case VNLOBJ:
            w->typ = NLOBJ;
            w->handle = v.handle;
            return true;
        case VVEKOOBJ:
            w->typ = VEKOOBJ;
            w->handle = v.handle;
            return true;
        case VRDIROBJ:
            w->typ = RDIROBJ;
            w->handle = v.handle;
            return true;
        case VBVECTOR:
            w->typ = BVECTOR;
            w->anteil = v.anteil;
            return true;
        case VIVECTOR:
            w->typ = IVECTOR;
            w->anteil = v.anteil;
            return true;
        case VRVECTOR:
            w->typ = RVECTOR;
            w->anteil = v.anteil;
            return true;
        case VFVECTOR:
            w->typ = FVECTOR;
            w->anteil = v.anteil;
            return true;
        case VSVECTOR:
            w->typ = SVECTOR;
            w->anteil = v.anteil;
            return true;
        default: return false;
    }
}

}  // namespace zebo
