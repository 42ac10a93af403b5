// Keyed tables, an extension of the language: texts mapped to numbers or texts, with a
// default value that a key not set reads as. "t = tabelle 0;" makes one; t[k] reads, t[k] = w,
// t[k] += w and t[k]++ write (the indexing operators come here for a table); len t counts
// the keys; enthaelt, entferne and schluessel test, remove and list them, schluessel(t, art)
// in the order of their keys or values. sortiere puts a text vector in order.
#include "reca/tabelle.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/dienste/textzahl.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

// The key of a keyed table: a text, a byte (as a text of one byte) or an integer (its
// decimal text). 0, or 1 after the message for any other value.
int tabellen_schluessel(Reca& reca, const Wert& index, std::string* puffer, std::string_view* k) {
    switch (index.typ) {
        case TEXT: *k = index.sicht(); return 0;
        case BYTE: puffer->assign(1, static_cast<char>(index.byte)); break;
        case IZAHL: *puffer = std::to_string(index.izahl); break;
        default:
            return melde(reca.meldungen, kRecaQuelle, 6700,
                         " schluessel einer tabelle muss text oder ganzzahl sein, nicht typ " +
                             std::to_string(index.typ) + "\n");
    }
    *k = *puffer;
    return 0;
}

namespace {

// A table value takes the kind of what is added to it, as a value stored into it does: an
// integer that takes a fraction becomes that fraction, one that takes a double (or a fraction
// that takes one) a double, so sums of fractions and of decimals come out whole.
void hebe_an(Wert* ziel, const Wert& w) {
    if (ziel->typ == IZAHL && w.typ == RZAHL) {
        ziel->setze_bruch(Bruch(ziel->izahl, 1));
    } else if ((ziel->typ == IZAHL || ziel->typ == RZAHL) && w.typ == FZAHL) {
        double x = 0;
        als_double(*ziel, &x);
        ziel->setze_fzahl(x);
    }
}

}  // namespace

// t[k] = w, t[k] += w, t[k] -= w. A key not set counts from the table's default, and the
// value takes the kind of w where that is the wider (see hebe_an).
int tabelle_speichern(Reca& reca, TabelleObj* t, std::string_view k, Wert* w, int64_t sel) {
    if (sel == 0) {
        if (!tabellenwert(w->typ))
            return melde(reca.meldungen, kRecaQuelle, 6701,
                         " eine tabelle nimmt zahlen und texte auf, nicht typ " +
                             std::to_string(w->typ) + "\n");
        t->setze(k) = std::move(*w);
        return 0;
    }
    if (Wert* da = t->finde(k)) {
        hebe_an(da, *w);
        if (verrechne(reca, da, w, sel)) return 0;
    } else {
        Wert neu = t->vorgabe;
        hebe_an(&neu, *w);
        if (verrechne(reca, &neu, w, sel)) {
            t->setze(k) = std::move(neu);
            return 0;
        }
    }
    return melde(reca.meldungen, kRecaQuelle, 6702,
                 " plusgleich in einer tabelle nur auf IZAHL, FZAHL oder RZAHL\n");
}

// t[k]++ and the like: the value (or the default) must be an IZAHL.
int tabelle_incr(Reca& reca, TabelleObj* t, std::string_view k, int64_t sel, bool postfix,
                 Wert* e) {
    // With an IZAHL default a new key is set at once: one search instead of two.
    Wert* da = t->vorgabe.typ == IZAHL ? &t->setze(k) : t->finde(k);
    if (da ? da->typ != IZAHL : t->vorgabe.typ != IZAHL)
        return melde(reca.meldungen, kRecaQuelle, 6703, " ++/-- in einer tabelle nur auf IZAHL\n");
    if (!da) da = &t->setze(k);
    const int64_t alt = da->izahl;
    if (sel == 0)
        reca.plus_mitpruef(alt, 1, &da->izahl);
    else
        reca.minus_mitpruef(alt, 1, &da->izahl);
    e->setze_izahl(postfix ? alt : da->izahl);
    return 0;
}

int tabelle_lesen(Reca&, TabelleObj* t, std::string_view k, Wert* e) {
    const Wert* da = t->finde(k);
    *e = da ? *da : t->vorgabe;
    return 0;
}

// tabelle x: a new table whose keys read as x until they are set.
static int tabelle(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || Reca::fehlt(rechts))
        return melde(reca.meldungen, kRecaQuelle, 6710,
                     " tabelle braucht nur einen vorgabewert: tabelle 0 oder tabelle \"\"\n");
    Wert vorgabe;
    if (reca.wert(rechts, &vorgabe)) return melde(reca.meldungen, kRecaQuelle, 6711, "\n");
    if (!tabellenwert(vorgabe.typ))
        return melde(reca.meldungen, kRecaQuelle, 6712,
                     " vorgabe einer tabelle muss zahl oder text sein, nicht typ " +
                         std::to_string(vorgabe.typ) + "\n");
    Wert neu;
    neues_objekt<TabelleObj>(&neu, TABELLE)->vorgabe = std::move(vorgabe);
    *e = std::move(neu);
    return 0;
}

// The table and the key of "t NAME k" or "NAME(t, k)": 0, or 1 after the message (nr for
// the operands, nr + 1 for a first one that is no table).
static int tabelle_und_schluessel(Reca& reca, Term* links, Term* rechts, std::string_view name,
                                  int nr, TabelleObj** t, std::string* puffer, std::string_view* k,
                                  Wert* tw, Wert* kw) {
    const Meldung m{nr, name, W_OPERANDEN};
    if (links) {
        if (Reca::fehlt(rechts) || reca.wert(links, tw) || reca.wert(rechts, kw))
            return melde(reca, m);
    } else {
        Argleser a(reca);
        if (a.lies(rechts, m)) return 1;
        if (a.groesse() != 2) return melde(reca, m);
        if (a.naechstes(tw, m) || a.naechstes(kw, m)) return 1;
    }
    if (!(*t = tw->tabelle())) {
        std::string text(1, ' ');
        text.append(name).append(": keine tabelle, sondern typ ").append(std::to_string(tw->typ));
        return melde(reca.meldungen, kRecaQuelle, nr + 1, text.append(1, '\n'));
    }
    return tabellen_schluessel(reca, *kw, puffer, k);
}

// enthaelt(t, k): whether key k is set. entferne(t, k): removes it; whether it was set.
static int enthaelt(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    const bool entfernen = sel == 1;
    TabelleObj* t = nullptr;
    std::string puffer;
    std::string_view k;
    Wert tw, kw;
    if (tabelle_und_schluessel(reca, links, rechts, entfernen ? "entferne" : "enthaelt",
                               entfernen ? 6716 : 6713, &t, &puffer, &k, &tw, &kw))
        return 1;
    e->setze_bool(entfernen ? t->entferne(k) : t->finde(k) != nullptr);
    return 0;
}

namespace {

// An order of sortiere or schluessel: a text of one letter, with "-" before it for the
// descending order. False for any other.
bool lies_ordnung(const Wert& w, std::string_view buchstaben, char* art, bool* ab) {
    if (w.typ != TEXT) return false;
    std::string_view s = w.sicht();
    *ab = !s.empty() && s[0] == '-';
    if (*ab) s.remove_prefix(1);
    if (s.size() != 1 || buchstaben.find(s[0]) == std::string_view::npos) return false;
    *art = s[0];
    return true;
}

// A number as a key of order: integers compare exactly among themselves, else as doubles.
struct Zahlschluessel {
    bool ganz;
    int64_t i;
    double d;
    static Zahlschluessel von(const TextZahl& z) {
        return {z.ganz, z.i, z.ganz ? static_cast<double>(z.i) : z.d};
    }
    bool kleiner(const Zahlschluessel& b) const { return ganz && b.ganz ? i < b.i : d < b.d; }
};

// The key of a table value in the order by values: numbers before texts.
struct Wertschluessel {
    bool text;
    Zahlschluessel zahl;
    std::string_view sicht;
    bool kleiner(const Wertschluessel& b) const {
        if (text != b.text) return !text;
        return text ? sicht < b.sicht : zahl.kleiner(b.zahl);
    }
};

Wertschluessel wertschluessel(const Wert& w) {
    if (w.typ == TEXT) return {true, {}, w.sicht()};
    if (w.typ == IZAHL) return {false, {true, w.izahl, static_cast<double>(w.izahl)}, {}};
    double x = 0;
    als_double(w, &x);
    return {false, {false, 0, x}, {}};
}

// The permutation (counted against the budget, as the other temporaries here) that puts the n
// keys in order (ascending, or descending with `ab`), equal
// ones in the order they stand: kleiner(a, b) compares the keys of places a and b.
template <class Kleiner>
Vektor<size_t> ordnung(size_t n, bool ab, Kleiner kleiner) {
    Vektor<size_t> p(n);
    for (size_t i = 0; i < n; ++i) p[i] = i;
    std::stable_sort(p.begin(), p.end(),
                     [&](size_t a, size_t b) { return ab ? kleiner(b, a) : kleiner(a, b); });
    return p;
}

}  // namespace

// schluessel t: the keys as an SVECTOR, in the order they were first set; schluessel(t, art)
// in the order of the keys ("s") or of the values ("w": numbers by number before texts by
// their bytes; equal values by key), "-s" and "-w" descending.
static int schluessel(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    const Meldung m{6715, " schluessel braucht eine tabelle: schluessel t\n", W_TEXT};
    Argleser a(reca);
    if (a.nur_rechts(links, rechts, m) || a.lies(rechts, m)) return 1;
    Wert tw = a.wert(), ow;
    char art = 0;
    bool ab = false;
    if (a.liste()) {
        if (a.groesse() != 2) return melde(reca, m);
        if (a.naechstes(&tw, m) || a.naechstes(&ow, m)) return 1;
        if (!lies_ordnung(ow, "sw", &art, &ab))
            return melde(reca.meldungen, kRecaQuelle, 6718,
                         " schluessel: ordnung \"s\", \"-s\", \"w\" oder \"-w\"\n");
    }
    if (!tw.tabelle()) return melde(reca, m);
    const TabelleObj* t = tw.tabelle();
    const size_t n = t->anzahl();
    if (zaehle_schritte(reca, art ? 2 * n : n)) return 1;
    Vektor<const Text*> k;
    Vektor<const Wert*> w;
    k.reserve(n);
    w.reserve(n);
    t->fuer_jedes_paar([&](const Text& s, const Wert& x) {
        k.push_back(&s);
        w.push_back(&x);
    });
    Vektor<size_t> p;
    if (art == 's') {
        p = ordnung(n, ab, [&](size_t x, size_t y) { return *k[x] < *k[y]; });
    } else if (art == 'w') {
        Vektor<Wertschluessel> ws(n);
        for (size_t i = 0; i < n; ++i) ws[i] = wertschluessel(*w[i]);
        // Equal values by key, ascending either way: the order of the table is no order.
        auto vor = [&](size_t x, size_t y) {
            if (ws[x].kleiner(ws[y])) return !ab;
            if (ws[y].kleiner(ws[x])) return ab;
            return *k[x] < *k[y];
        };
        p.resize(n);
        for (size_t i = 0; i < n; ++i) p[i] = i;
        std::sort(p.begin(), p.end(), vor);
    }
    Wert neu;
    neuer_vektor(&neu, SVECTOR, n);
    SVektor& v = *neu.svector();
    for (size_t i = 0; i < n; ++i) v[i] = *k[p.empty() ? i : p[i]];
    *e = std::move(neu);
    return 0;
}

// sortiere v, sortiere(v, art): the text vector in v in order, in place: by the bytes of its
// texts ("t", the default) or by the number each begins with ("z", as zahl reads it), "-t"
// and "-z" descending; equal ones keep their order. The number of elements.
static int sortiere(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    const Meldung m{6720, "sortiere", W_OPERANDEN};
    if (links || Reca::fehlt(rechts)) return melde(reca, m);
    std::vector<Term>* liste = rechts->typ == TERMLIST ? rechts->termlist() : nullptr;
    Term* vt = liste ? (liste->empty() ? nullptr : &(*liste)[0]) : rechts;
    if (!vt || vt->typ != VARIABLE || (liste && liste->size() != 2)) return melde(reca, m);
    char art = 't';
    bool ab = false;
    if (liste) {
        Wert ow;
        if (reca.wert(&(*liste)[1], &ow)) return melde(reca, m);
        if (!lies_ordnung(ow, "tz", &art, &ab))
            return melde(reca.meldungen, kRecaQuelle, 6721,
                         " sortiere: ordnung \"t\", \"-t\", \"z\" oder \"-z\"\n");
    }
    Var* v = reca.variable(vt);
    if (!v) return 1;
    SVektorObj* o = v->wert.svektor_obj();
    if (!o)
        return melde(reca.meldungen, kRecaQuelle, 6722,
                     " sortiere: die variable haelt keinen svector, sondern typ " +
                         std::to_string(v->wert.typ) + "\n");
    const size_t n = o->groesse();
    if (zaehle_schritte(reca, 2 * n)) return 1;
    // The elements as views, whether they are views into a line or texts of their own.
    Vektor<std::string_view> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = o->sichten() ? o->stuecke[i] : std::string_view(o->v[i]);
    Vektor<size_t> p;
    if (art == 'z') {
        Vektor<Zahlschluessel> z(n);
        for (size_t i = 0; i < n; ++i) z[i] = Zahlschluessel::von(text_zahl(s[i]));
        p = ordnung(n, ab, [&](size_t x, size_t y) { return z[x].kleiner(z[y]); });
    } else {
        p = ordnung(n, ab, [&](size_t x, size_t y) { return s[x] < s[y]; });
    }
    if (o->sichten()) {
        for (size_t i = 0; i < n; ++i) o->stuecke[i] = s[p[i]];
    } else {
        SVektor neu(o->v.get_allocator());
        neu.reserve(n);
        for (size_t i = 0; i < n; ++i) neu.push_back(std::move(o->v[p[i]]));
        o->v.swap(neu);
    }
    e->setze_izahl(static_cast<int64_t>(n));
    return 0;
}

// clang-format off
const Builtin kTabelle[] = {
    {"tabelle",    &tabelle,    0},
    {"enthaelt",   &enthaelt,   0},
    {"entferne",   &enthaelt,   1},
    {"schluessel", &schluessel, 0},
    {"sortiere",   &sortiere,   0},
};
// clang-format on

std::span<const Builtin> builtins_tabelle() { return kTabelle; }

}  // namespace zebo
