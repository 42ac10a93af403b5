// Assignment ("=", "+=", "-="), reading an element by index, and "++"/"--". Assigning to
// "$" writes the output, to "$$" the messages, to "POS" moves within the input.
#include <climits>
#include <string>

#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/ganzzahl.h"
#include "reca/reca.h"
#include "reca/tabelle.h"
#include "reca/werte.h"

namespace zebo {
namespace {

std::string zahl(int64_t n) { return std::to_string(n); }

}  // namespace

size_t haenge_liste_an(Reca& reca, std::vector<Term>& liste, size_t ab, std::string* puffer,
                       uint32_t* typ) {
    // An element of a text vector is appended from its place, not copied first.
    Wert x;
    std::string_view sicht;
    bool gesehen;
    for (size_t i = ab; i < liste.size(); ++i) {
        Term& el = liste[i];
        if (el.typ == TEXT) {  // a literal text ("\n"): as it stands
            puffer->append(el.wert.sicht());
            continue;
        }
        const int r = wert_oder_sicht(reca, &el, &x, &sicht, &gesehen);
        if (r == 0 && gesehen) {
            puffer->append(sicht.data(), sicht.size());
            continue;
        }
        if (r || x.typ == TEXTPTR || !skalar_text(x, puffer)) {
            *typ = x.typ;
            return i;
        }
    }
    return SIZE_MAX;
}

static int weise_aus_zu(Reca& reca, const Wert& w) {
    if (w.typ == TEXT) return reca.lauf().ausgeben(w.sicht());
    // Rendered behind what an outer list has rendered so far, which is left as it was on every
    // way out: its elements after the call that wrote this one still follow them.
    struct Rest {
        std::string& puffer;
        const size_t anfang;
        ~Rest() { puffer.resize(anfang); }
    } rest{reca.lauf().aus_puffer(), reca.lauf().aus_puffer().size()};
    std::string& puffer = rest.puffer;
    if (w.typ == TERMLIST) {
        uint32_t typ;
        if (haenge_liste_an(reca, *w.termlist(), 0, &puffer, &typ) != SIZE_MAX)
            return melde(reca.meldungen, kRecaQuelle, 2113,
                         "typ " + zahl(typ) + " nicht unterstuezt\n");
    } else if (!wert_text(w, &puffer)) {
        return melde(reca.meldungen, kRecaQuelle, 2119, " fehler bei typ " + zahl(w.typ) + "\n");
    }
    return reca.lauf().ausgeben(std::string_view(puffer).substr(rest.anfang));
}

static int weise_meld_zu(Reca& reca, const Wert& w) {
    std::string text;
    if (w.typ == TERMLIST) {
        Wert x;
        for (Term& el : *w.termlist()) {
            text.clear();
            if (reca.wert(&el, &x) || x.typ == TEXTPTR || !skalar_text(x, &text))
                return melde(reca.meldungen, kRecaQuelle, 2160,
                             "typ " + zahl(x.typ) + " nicht unterstuezt\n");
            *reca.meldungen << text;
        }
        return 0;
    }
    if (!wert_text(w, &text)) return melde(reca.meldungen, kRecaQuelle, 2167, " fehler bei typ\n");
    *reca.meldungen << text;
    return 0;
}

static int weise_pos_zu(Reca& reca, const Wert& w) {
    if (!kZahlen.hat(w.typ))
        return melde(reca.meldungen, kRecaQuelle, 2175, " POS braucht eine Zahl\n");
    Wert t = w;
    reca.to_izahl(&t);
    Var& pos = reca.globale(SLOT_POS);
    pos.wert.setze_izahl(t.izahl);
    if (!reca.lauf().ein() || !reca.lauf().eingabe())
        return melde(reca.meldungen, kRecaQuelle, 2176, " zuweisung fseek fehler\n");
    if (!reca.lauf().eingabe()->positioniere(t.izahl))
        return melde(reca.meldungen, kRecaQuelle, 2178, " zuweisung fseek fehler\n");
    Wert neu;
    neu.setze_text("");
    int r = reca.lauf().eingabe()->zeile(&neu.text_schreibbar());
    if (r < 0) return melde_lesefehler(reca.meldungen, kRecaQuelle, 2180);
    if (r == 1) return melde(reca.meldungen, kRecaQuelle, 2182, " pos auf dateiende\n");
    Var& zeile = reca.globale(SLOT_ZEILE);
    zeile.wert = std::move(neu);
    return 0;
}

static int element_speichern(Reca& reca, Term* ziel, Wert* w, int64_t sel);

bool verrechne(Reca& reca, Wert* ziel, Wert* w, int64_t sel) {
    switch (ziel->typ) {
        case IZAHL: {
            if (w->typ != IZAHL) reca.to_izahl(w);
            int64_t& n = ziel->izahl;
            if (sel == 2)
                reca.plus_mitpruef(n, w->izahl, &n);
            else
                reca.minus_mitpruef(n, w->izahl, &n);
            return true;
        }
        case FZAHL:
            reca.to_fzahl(w);
            ziel->fzahl = sel == 2 ? ziel->fzahl + w->fzahl : ziel->fzahl - w->fzahl;
            return true;
        case RZAHL:
            reca.to_rzahl(w);
            ziel->setze_bruch(sel == 2 ? ziel->rzahl() + w->rzahl() : ziel->rzahl() - w->rzahl());
            return true;
        default: return false;
    }
}

// The variable that an indexed term names when it holds a keyed table; null otherwise
// (without a message: the caller goes on as for any other variable, and reports a slot that
// is none). The computed specials that schneller_slot leaves out never hold a table.
static Var* tabellen_var(Reca& reca, const Term* links) {
    if (!links || links->typ != VARIABLE) return nullptr;
    Var* v = reca.schneller_slot(links);
    return v && v->typ() == VTABELLE ? v : nullptr;
}

int zuweisung(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    if (!links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 1988, "Zuweisung benoetigt 2 Operanden\n");
    // A list written out ("$ = f[n - 1], "\n""): the literal list as it stands.
    if (sel == 0 && rechts->typ == TERMLIST && links->typ == VARIABLE && !links->lokal &&
        links->izahl == SLOT_AUS)
        return weise_aus_zu(reca, rechts->wert);
    Wert w;
    if (reca.wert(rechts, &w))
        return melde(reca.meldungen, kRecaQuelle, 1991, " zuweisungslieferant fehler\n");
    // An integer into an integer variable that is none of the special ones: directly.
    if (w.typ == IZAHL && links->typ == VARIABLE &&
        (links->lokal ||
         (links->izahl != SLOT_AUS && links->izahl != SLOT_MELD && links->izahl != SLOT_POS))) {
        Var* v = reca.schneller_slot(links);
        if (v && v->typ() == VIZAHL && (sel == 0 || sel == 2 || sel == 3)) {
            int64_t& n = v->wert.izahl;
            if (sel == 0)
                n = w.izahl;
            else if (sel == 2)
                reca.plus_mitpruef(n, w.izahl, &n);
            else
                reca.minus_mitpruef(n, w.izahl, &n);
            e->setze_izahl(0);
            return 0;
        }
    }

    // Track building takes "+=" and "-=" on a three-element FVECTOR.
    if ((sel == 2 || sel == 3) && links->typ == VARIABLE && !links->lokal && links->izahl >= 0 &&
        static_cast<size_t>(links->izahl) < reca.anzahl_globale()) {
        const Var& v = reca.globale(static_cast<size_t>(links->izahl));
        auto zwei = [](size_t n) { return n == 2; };
        if (v.typ() == VFVECTOR && v.fvector() && v.fvector()->size() == 3 &&
            (w.typ == FZAHL || w.typ == IZAHL ||
             (w.typ == FVECTOR && w.fvector() && zwei(w.fvector()->size())) ||
             (w.typ == TERMLIST && w.termlist() && zwei(w.termlist()->size())))) {
            // The step goes over as the value computed above: evaluating the right side a
            // second time would repeat what it does (a call, an increment).
            Term schritt;
            schritt.typ = w.typ;
            schritt.wert = w;
            return gleisbau(reca, sel, links, &schritt, e);
        }
    }
    if (ist_element_ref(links)) return element_speichern(reca, links, &w, sel);
    if (links->typ != VARIABLE) {
        return melde(reca.meldungen, kRecaQuelle, 2072,
                     " Linksoperand von Zuweisung ist keine Variable " + zahl(links->typ) + "\n");
    }
    if (!links->lokal) {
        switch (links->izahl) {
            case SLOT_AUS: return weise_aus_zu(reca, w);
            case SLOT_MELD: return weise_meld_zu(reca, w);
            case SLOT_POS: return weise_pos_zu(reca, w);
            default: break;
        }
    }
    Var* v = reca.variable(links);
    if (!v) return 1;
    if (v->ist_vektor()) {
        return melde(
            reca.meldungen, kRecaQuelle, 2203,
            " var " + std::string(reca.name_von(v)) + " vor erneutem Allokieren loeschen \n");
    }
    if (sel == 2 || sel == 3) {
        if (!verrechne(reca, &v->wert, &w, sel))
            return melde(reca.meldungen, kRecaQuelle, 2242, " plusgleich nur mit I- oder FZAHL \n");
    } else {
        const uint32_t typ = w.typ;
        if (!in_var(v, std::move(w)))
            return melde(reca.meldungen, kRecaQuelle, 2223, " fehler " + zahl(typ) + "\n");
    }
    e->setze_izahl(0);
    return 0;
}

// "s = s + x", "s = s + x + y" ... where s holds a text and x, y ... are literals or
// variables: they are appended to s where it is, as "+" writes them, which takes time in
// their length, where s + x makes a new text of both and a text built of n pieces took time
// in n squared. The parser chose this form for the shape alone (the chain of "+" begins with
// s); any other kind of value, a predefined variable, or an operand that must be evaluated
// goes the general way.
int zuweisung_anhaengen(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    constexpr size_t kTeile = 8;
    Var* v = links->lokal || links->izahl >= kVordefinierte ? reca.schneller_slot(links) : nullptr;
    if (v && v->wert.typ == TEXT) {
        // The values to append, the last first: the right operands along the chain.
        const Wert* teile[kTeile];
        size_t n = 0;
        const Term* t = rechts;
        for (; t->typ == OPERATOR && n < kTeile; t = t->links) {
            const Term* x = t->rechts;
            const Var* xv = x->typ == VARIABLE ? reca.schneller_slot(x) : nullptr;
            const Wert* w = xv                                         ? &xv->wert
                            : x->typ == OPERATOR || x->typ == VARIABLE ? nullptr
                                                                       : &x->wert;
            if (!w || xv == v ||
                (w->typ != TEXT && w->typ != IZAHL && w->typ != FZAHL && w->typ != RZAHL &&
                 w->typ != BYTE))
                break;
            teile[n++] = w;
        }
        if (t->typ == VARIABLE) {
            Text& s = v->wert.text_schreibbar();
            while (n > 0) als_teil(*teile[--n], &s);
            e->setze_izahl(0);
            return 0;
        }
    }
    return zuweisung(reca, sel, links, rechts, e);
}

// The key of a table element whose index gave a view or the value in index: 0, or 1 after
// the message.
static int schluessel(Reca& reca, const Wert& index, std::string_view sicht, bool gesehen,
                      std::string* puffer, std::string_view* k) {
    if (!gesehen) return tabellen_schluessel(reca, index, puffer, k);
    *k = sicht;
    return 0;
}

static int element_speichern(Reca& reca, Term* ziel, Wert* w, int64_t sel) {
    Wert index;
    std::string_view sicht;
    bool gesehen;
    if (wert_oder_sicht(reca, ziel->rechts, &index, &sicht, &gesehen))
        return melde(reca.meldungen, kRecaQuelle, 2004, " index fehler\n");
    if (Var* t = tabellen_var(reca, ziel->links)) {
        std::string puffer;
        std::string_view k;
        if (schluessel(reca, index, sicht, gesehen, &puffer, &k)) return 1;
        return tabelle_speichern(reca, t->wert.tabelle(), k, w, sel);
    }
    if (gesehen) index.setze_text(sicht);
    if (index.typ == BYTE)
        index.setze_izahl(index.byte);
    else if (index.typ != IZAHL)
        return melde(reca.meldungen, kRecaQuelle, 2008, " index keine ganzzahl \n");
    const int64_t i = index.izahl;
    if (!ziel->links || ziel->links->typ != VARIABLE)
        return melde(reca.meldungen, kRecaQuelle, 2068, "larg von indi muss var sein\n");
    Var* v = reca.variable(ziel->links);
    if (!v) return 1;
    if (i < 0)
        return melde(reca.meldungen, kRecaQuelle, 2010, " negativer index " + zahl(i) + "\n");
    const size_t k = static_cast<size_t>(i);
    auto zu_gross = [&](int nr) {
        return melde(reca.meldungen, kRecaQuelle, nr,
                     std::string(1, ' ') + zahl(i) + " index>len \n");
    };
    auto zeichen = [&](char* c) {
        if (w->typ == BYTE)
            *c = static_cast<char>(w->byte);
        else if (w->typ == TEXT)
            *c = w->txt().empty() ? '\0' : w->txt()[0];
        else
            return false;
        return true;
    };
    switch (v->typ()) {
        case VTEXT: {
            const size_t n = v->text().size();
            if (k >= n)
                return melde(reca.meldungen, kRecaQuelle, 2018,
                             " index " + zahl(i) + " ausserhalb des textes der laenge " +
                                 zahl(static_cast<int64_t>(n)) + "\n");
            char c;
            if (w->typ == IZAHL)
                c = static_cast<char>(static_cast<uint64_t>(w->izahl) & 0xFF);
            else if (!zeichen(&c))
                return melde(reca.meldungen, kRecaQuelle, 2020, " falscher lieferantentyp \n");
            v->text_schreibbar()[k] = c;
            return 0;
        }
        case VTEXTPTR: {
            TextZelle* zelle = v->textptr();
            if (k >= zelle->lesen().size())
                return melde(reca.meldungen, kRecaQuelle, 2023,
                             " index " + zahl(i) + " ausserhalb des referenzierten textes\n");
            char c;
            if (!zeichen(&c))
                return melde(reca.meldungen, kRecaQuelle, 2025, " falscher lieferantentyp \n");
            zelle->schreiben()[k] = c;
            return 0;
        }
        case VBVECTOR: {
            if (k >= v->bvector()->size()) return zu_gross(2028);
            uint64_t x = static_cast<uint64_t>(reca.to_izahl(w)->izahl);
            uint8_t& el = (*v->bvector())[k];
            el = static_cast<uint8_t>(sel == 2 ? el + x : sel == 3 ? el - x : x);
            return 0;
        }
        case VIVECTOR: {
            if (k >= v->ivector()->size()) return zu_gross(2036);
            int64_t x = reca.to_izahl(w)->izahl;
            int64_t& el = (*v->ivector())[k];
            if (sel == 2)
                reca.plus_mitpruef(el, x, &el);
            else if (sel == 3)
                reca.minus_mitpruef(el, x, &el);
            else
                el = x;
            return 0;
        }
        case VFVECTOR: {
            size_t n = v->fvector()->size();
            if (k >= n)
                return melde(reca.meldungen, kRecaQuelle, 2045,
                             " index fehler " + std::string(reca.name_von(v)) + " Var " +
                                 zahl(static_cast<int64_t>(n)) + " <= " + zahl(i) + "\n");
            double x = reca.to_fzahl(w)->fzahl;
            double& el = (*v->fvector())[k];
            el = sel == 2 ? el + x : sel == 3 ? el - x : x;
            return 0;
        }
        case VRVECTOR: {
            if (k >= v->rvector()->size()) return zu_gross(2054);
            if (sel != 0) return melde(reca.meldungen, kRecaQuelle, 2059, "noch nicht kodiert\n");
            (*v->rvector())[k] = reca.to_rzahl(w)->rzahl();
            return 0;
        }
        case VSVECTOR: {
            if (k >= v->svector()->size()) return zu_gross(2062);
            if (w->typ != TEXT)
                return melde(reca.meldungen, kRecaQuelle, 2064, " falscher lieferantentyp \n");
            (*v->svector())[k] = w->txt();
            return 0;
        }
        default: break;
    }
    return melde(reca.meldungen, kRecaQuelle, 2066,
                 " larg von indexierung kein vektor " + zahl(v->typ()) + "\n");
}

// Indexing; with sicht, an element of a text vector is given as a view into it (*gesehen),
// and *e holds the vector, instead of a copy in *e.
static int indiziere(Reca& reca, Term* links, Term* rechts, Wert* e, std::string_view* sicht,
                     bool* gesehen) {
    if (!links || !rechts)
        return melde(reca.meldungen, kRecaQuelle, 2253,
                     "indizierung benoetigt linken und rechten operanden\n");
    // A text vector in a variable, when a view is asked for and the index is made of integers
    // only ("v[n - 1]"), which is read without evaluating: the element is read where it
    // stands, and no reference to the vector is taken (the variable keeps it while the caller
    // reads the view). An index that is evaluated may change the variable ("v[delete v]"):
    // then the vector is held in *e, below.
    const Var* lv = sicht && links->typ == VARIABLE ? reca.schneller_slot(links) : nullptr;
    int64_t index;
    if (lv && lv->wert.typ == SVECTOR && ganzzahl_ohne_auswertung(reca, rechts, &index) &&
        index >= 0 && static_cast<uint64_t>(index) < lv->wert.svektor_obj()->groesse()) {
        *sicht = lv->wert.svektor_obj()->element(static_cast<size_t>(index));
        *gesehen = true;
        return 0;
    }
    Wert l, r;
    if (reca.wert(links, &l))
        return melde(reca.meldungen, kRecaQuelle, 2256, " larg kein wert " + zahl(l.typ) + "\n");
    std::string_view rsicht;
    bool rgesehen;
    if (wert_oder_sicht(reca, rechts, &r, &rsicht, &rgesehen))
        return melde(reca.meldungen, kRecaQuelle, 2258, " rarg kein wert " + zahl(r.typ) + "\n");
    if (TabelleObj* t = l.tabelle()) {
        std::string puffer;
        std::string_view k;
        if (schluessel(reca, r, rsicht, rgesehen, &puffer, &k)) return 1;
        return tabelle_lesen(reca, t, k, e);
    }
    if (rgesehen) r.setze_text(rsicht);
    if (r.typ != IZAHL)
        return melde(reca.meldungen, kRecaQuelle, 2260, " rarg kein wert " + zahl(r.typ) + "\n");
    const int64_t i = r.izahl;
    if (i < 0)
        return melde(reca.meldungen, kRecaQuelle, 2270, " negativer index " + zahl(i) + "\n");
    const size_t k = static_cast<size_t>(i);
    auto zu_gross = [&](int nr, size_t n) {
        return melde(reca.meldungen, kRecaQuelle, nr,
                     " indexfehler " + zahl(i) + " >= " + zahl(static_cast<int64_t>(n)) + "\n");
    };
    switch (l.typ) {
        case TEXT: {
            const Text& t = l.txt();
            if (k >= t.size())
                return melde(reca.meldungen, kRecaQuelle, 2261,
                             " indexfehler " + zahl(i) + " " + std::string(l.sicht()) + "\n");
            e->setze_byte(static_cast<uint8_t>(t[k]));
            return 0;
        }
        case TEXTPTR: {
            const Text& t = l.textptr()->lesen();
            if (k >= t.size()) return melde(reca.meldungen, kRecaQuelle, 2262, " indexfehler2\n");
            e->setze_byte(static_cast<uint8_t>(t[k]));
            return 0;
        }
        case BVECTOR:
            if (k >= l.bvector()->size()) return zu_gross(2263, l.bvector()->size());
            e->setze_belement(static_cast<int8_t>((*l.bvector())[k]));
            return 0;
        case IVECTOR:
            if (k >= l.ivector()->size()) return zu_gross(2264, l.ivector()->size());
            e->setze_izahl((*l.ivector())[k]);
            return 0;
        case RVECTOR:
            if (k >= l.rvector()->size()) return zu_gross(2265, l.rvector()->size());
            e->setze_bruch((*l.rvector())[k]);
            return 0;
        case FVECTOR:
            if (k >= l.fvector()->size()) return zu_gross(2266, l.fvector()->size());
            e->setze_fzahl((*l.fvector())[k]);
            return 0;
        case SVECTOR: {
            const SVektorObj* v = l.svektor_obj();
            if (k >= v->groesse()) return zu_gross(2267, v->groesse());
            if (sicht) {
                *sicht = v->element(k);
                *gesehen = true;
                *e = std::move(l);
            } else {
                e->setze_text(v->element(k));
            }
            return 0;
        }
        case TERMLIST: {
            if (k >= l.termlist()->size()) return zu_gross(2268, l.termlist()->size());
            Wert x;
            if (reca.wert(&(*l.termlist())[k], &x) == 0) {
                switch (x.typ) {
                    case IZAHL:
                    case BOOL:
                    case FZAHL:
                    case TEXT:
                    case TERMLIST: *e = std::move(x); return 0;
                    default: break;
                }
            }
            return melde(reca.meldungen, kRecaQuelle, 2287,
                         " larg kein wert " + zahl(TERMLIST) + "\n");
        }
        default: break;
    }
    return melde(reca.meldungen, kRecaQuelle, 2269, " larg keine variable " + zahl(l.typ) + "\n");
}

int indizierung(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    return indiziere(reca, links, rechts, e, nullptr, nullptr);
}

int wert_oder_sicht(Reca& reca, Term* t, Wert* w, std::string_view* sicht, bool* gesehen) {
    *gesehen = false;
    if (!t || t->typ != OPERATOR || t->oper != &indizierung) return reca.wert(t, w);
    // What Reca::wert does for an operator, with the view allowed.
    w->leere();
    if (__builtin_expect(indiziere(reca, t->links, t->rechts, w, sicht, gesehen), 0)) {
        *gesehen = false;
        return reca.operator_fehlgeschlagen(t, w);
    }
    return 0;
}

int incr(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    if ((links == nullptr) == (rechts == nullptr))
        return melde(reca.meldungen, kRecaQuelle, 2713,
                     " ++/-- operator benoetigt links oder rechtsargument\n");
    const bool postfix = links != nullptr;
    Term* op = postfix ? links : rechts;
    int64_t* ziel = nullptr;
    if (op->typ == VARIABLE) {
        Var* v = reca.schneller_slot(op);
        if (!v && !(v = reca.variable(op))) return 1;
        if (v->typ() != VIZAHL) {
            std::string text(1, ' ');
            text += reca.name_von(v);
            text += " ist keine izahl\n";
            return melde(reca.meldungen, kRecaQuelle, 2729, text);
        }
        ziel = &v->wert.izahl;
    } else if (ist_element_ref(op)) {
        Wert index;
        std::string_view sicht;
        bool gesehen = false;
        // A failed index leaves no value: 2747 as for one that is no integer.
        if (wert_oder_sicht(reca, op->rechts, &index, &sicht, &gesehen) == 0) {
            if (Var* t = tabellen_var(reca, op->links)) {
                std::string puffer;
                std::string_view k;
                if (schluessel(reca, index, sicht, gesehen, &puffer, &k)) return 1;
                return tabelle_incr(reca, t->wert.tabelle(), k, sel, postfix, e);
            }
        }
        if (index.typ != IZAHL)
            return melde(reca.meldungen, kRecaQuelle, 2747,
                         " zuweisung fehler bei indizierter variablen\n");
        if (!op->links || op->links->typ != VARIABLE)
            return melde(reca.meldungen, kRecaQuelle, 2774, " fehler\n");
        Var* v = reca.variable(op->links);
        if (!v) return 1;
        if (v->typ() != VIVECTOR) return melde(reca.meldungen, kRecaQuelle, 2772, " fehler\n");
        const int64_t i = index.izahl;
        const int64_t n = static_cast<int64_t>(v->ivector()->size());
        if (i < 0 || i >= n)
            return melde(reca.meldungen, kRecaQuelle, 2760,
                         " arrayindex " + zahl(i) + " <0 oder >= max " + zahl(n) + "\n");
        ziel = &(*v->ivector())[static_cast<size_t>(i)];
    } else {
        return melde(reca.meldungen, kRecaQuelle, 2776,
                     " operand von ++/-- muss variable sein " + zahl(op->typ) + "\n");
    }
    const int64_t alt = *ziel;
    if (sel == 0)
        reca.plus_mitpruef(alt, 1, ziel);
    else
        reca.minus_mitpruef(alt, 1, ziel);
    e->setze_izahl(postfix ? alt : *ziel);
    return 0;
}

}  // namespace zebo
