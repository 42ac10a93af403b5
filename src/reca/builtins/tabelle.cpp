// Keyed tables, an extension of the language: texts mapped to numbers or texts, with a
// default value that a key not set reads as. "t = tabelle 0;" makes one; t[k] reads, t[k] = w,
// t[k] += w and t[k]++ write (the indexing operators come here for a table); len t counts
// the keys; enthaelt, entferne and schluessel test, remove and list them.
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/tabelle.h"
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

// t[k] = w, t[k] += w, t[k] -= w. A key not set counts from the table's default.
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
        if (verrechne(reca, da, w, sel)) return 0;
    } else {
        Wert neu = t->vorgabe;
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
                                  int nr, TabelleObj** t, std::string* puffer,
                                  std::string_view* k, Wert* tw, Wert* kw) {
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

// schluessel t: the keys as an SVECTOR, in the order they were first set.
static int schluessel(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Wert tw;
    if (links || Reca::fehlt(rechts) || reca.wert(rechts, &tw) || !tw.tabelle())
        return melde(reca.meldungen, kRecaQuelle, 6715,
                     " schluessel braucht eine tabelle: schluessel t\n");
    const TabelleObj* t = tw.tabelle();
    if (zaehle_schritte(reca, t->anzahl())) return 1;
    Wert neu;
    neuer_vektor(&neu, SVECTOR, t->anzahl());
    SVektor& v = *neu.svector();
    size_t i = 0;
    t->fuer_jeden([&](const Text& s) { v[i++] = s; });
    *e = std::move(neu);
    return 0;
}

// clang-format off
const Builtin kTabelle[] = {
    {"tabelle",    &tabelle,    0},
    {"enthaelt",   &enthaelt,   0},
    {"entferne",   &enthaelt,   1},
    {"schluessel", &schluessel, 0},
};
// clang-format on

std::span<const Builtin> builtins_tabelle() { return kTabelle; }

}  // namespace zebo
