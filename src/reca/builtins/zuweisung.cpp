// Assignment ("=", "+=", "-="), reading an element by index, and "++"/"--". Assigning to
// "$" writes the output, to "$$" the messages, to "POS" moves within the input.
#include <climits>
#include <string>

#include "base/meldung.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";

std::string zahl(int64_t n) { return std::to_string(n); }

bool ist_element_ref(const Term* t) { return t->typ == OPERATOR && t->oper == &Reca::indizierung; }

}  // namespace

int Reca::weise_aus_zu(Term* wp) {
    const Term& w = *wp;
    if (w.typ == TERMLIST) {
        // Rendered whole before anything is written: a failing element writes nothing.
        puffer_.clear();
        for (Term& el : *w.termlist()) {
            Term x;
            if (wert(&el, &x) || x.typ == TEXTPTR || !skalar_text(x, &puffer_))
                return melde(meldungen, kQuelle, 2113,
                             "typ " + zahl(x.typ) + " nicht unterstuezt\n");
        }
        return ausgeben(puffer_);
    }
    if (w.typ == TEXT) {
        ausgeben(w.txt());
        if (!w.tref && w.text.capacity() > frei_.capacity()) frei_.swap(wp->text);
        return 0;
    }
    puffer_.clear();
    if (!wert_text(w, &puffer_))
        return melde(meldungen, kQuelle, 2119, " fehler bei typ " + zahl(w.typ) + "\n");
    return ausgeben(puffer_);
}

int Reca::weise_meld_zu(const Term& w) {
    std::string text;
    if (w.typ == TERMLIST) {
        for (Term& el : *w.termlist()) {
            Term x;
            text.clear();
            if (wert(&el, &x) || x.typ == TEXTPTR || !skalar_text(x, &text))
                return melde(meldungen, kQuelle, 2160,
                             "typ " + zahl(x.typ) + " nicht unterstuezt\n");
            *meldungen << text;
        }
        return 0;
    }
    if (!wert_text(w, &text)) return melde(meldungen, kQuelle, 2167, " fehler bei typ\n");
    *meldungen << text;
    return 0;
}

int Reca::weise_pos_zu(const Term& w) {
    Term t = w;
    if (t.typ != IZAHL && t.typ != BOOL && t.typ != FZAHL && t.typ != RZAHL && t.typ != BYTE)
        return melde(meldungen, kQuelle, 2175, " POS braucht eine Zahl\n");
    to_izahl(&t);
    Var& pos = var[SLOT_POS];
    pos.typ = VIZAHL;
    pos.izahl = t.izahl;
    if (!ein || !eingabe_) return melde(meldungen, kQuelle, 2176, " zuweisung fseek fehler\n");
    if (!eingabe_->positioniere(t.izahl))
        return melde(meldungen, kQuelle, 2178, " zuweisung fseek fehler\n");
    Var& zeile = var[SLOT_ZEILE];
    std::string neu;
    int r = eingabe_->zeile(&neu);
    if (r < 0) return melde_lesefehler(meldungen, kQuelle, 2180);
    if (r == 1) return melde(meldungen, kQuelle, 2182, " pos auf dateiende\n");
    zeile.typ = VTEXT;
    zeile.text.swap(neu);
    return 0;
}

int Reca::zuweisung(Term* links, Term* rechts, Term* e) {
    const int64_t sel = e->izahl;
    if (!links || !rechts)
        return melde(meldungen, kQuelle, 1988, "Zuweisung benoetigt 2 Operanden\n");
    Term w;
    if (wert(rechts, &w)) return melde(meldungen, kQuelle, 1991, " zuweisungslieferant fehler\n");

    // Track building takes "+=" and "-=" on a three-element FVECTOR.
    if ((sel == 2 || sel == 3) && links->typ == VARIABLE && !links->lokal && links->izahl >= 0 &&
        static_cast<size_t>(links->izahl) < var.size()) {
        const Var& v = var[static_cast<size_t>(links->izahl)];
        auto zwei = [](size_t n) { return n == 2; };
        if (v.typ == VFVECTOR && v.fvector() && v.fvector()->size() == 3 &&
            (w.typ == FZAHL || w.typ == IZAHL ||
             (w.typ == FVECTOR && w.fvector() && zwei(w.fvector()->size())) ||
             (w.typ == TERMLIST && w.termlist() && zwei(w.termlist()->size()))))
            return gleisbau(links, rechts, e);
    }
    if (ist_element_ref(links)) return element_speichern(links, &w, sel);
    if (links->typ != VARIABLE) {
        return melde(meldungen, kQuelle, 2072,
                     " Linksoperand von Zuweisung ist keine Variable " + zahl(links->typ) + "\n");
    }
    if (!links->lokal) {
        switch (links->izahl) {
            case SLOT_AUS: return weise_aus_zu(&w);
            case SLOT_MELD: return weise_meld_zu(w);
            case SLOT_POS: return weise_pos_zu(w);
            default: break;
        }
    }
    Var* v = variable(links);
    if (!v) return 1;
    if (v->ist_vektor()) {
        return melde(meldungen, kQuelle, 2203,
                     " var " + v->name + " vor erneutem Allokieren loeschen \n");
    }
    if (sel == 2 || sel == 3) {
        switch (v->typ) {
            case VIZAHL:
                to_izahl(&w);
                if (sel == 2)
                    plus_mitpruef(v->izahl, w.izahl, &v->izahl);
                else
                    minus_mitpruef(v->izahl, w.izahl, &v->izahl);
                break;
            case VFZAHL:
                to_fzahl(&w);
                v->fzahl = sel == 2 ? v->fzahl + w.fzahl : v->fzahl - w.fzahl;
                break;
            case VRZAHL:
                to_rzahl(&w);
                v->rzahl = sel == 2 ? v->rzahl + w.rzahl : v->rzahl - w.rzahl;
                break;
            default: return melde(meldungen, kQuelle, 2242, " plusgleich nur mit I- oder FZAHL \n");
        }
    } else if (!in_var(v, &w)) {
        return melde(meldungen, kQuelle, 2223, " fehler " + zahl(w.typ) + "\n");
    }
    e->typ = IZAHL;
    e->izahl = 0;
    return 0;
}

int Reca::element_speichern(Term* ziel, Term* w, int64_t sel) {
    Term index;
    if (wert(ziel->rechts, &index)) return melde(meldungen, kQuelle, 2004, " index fehler\n");
    if (index.typ == BYTE)
        index.izahl = index.byte;
    else if (index.typ != IZAHL)
        return melde(meldungen, kQuelle, 2008, " index keine ganzzahl \n");
    const int64_t i = index.izahl;
    if (!ziel->links || ziel->links->typ != VARIABLE)
        return melde(meldungen, kQuelle, 2068, "larg von indi muss var sein\n");
    Var* v = variable(ziel->links);
    if (!v) return 1;
    if (i < 0) return melde(meldungen, kQuelle, 2010, " negativer index " + zahl(i) + "\n");
    const size_t k = static_cast<size_t>(i);
    auto zu_gross = [&](int nr) {
        return melde(meldungen, kQuelle, nr, std::string(1, ' ') + zahl(i) + " index>len \n");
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
    switch (v->typ) {
        case VTEXT: {
            if (k >= v->text.size())
                return melde(meldungen, kQuelle, 2018,
                             " index " + zahl(i) + " ausserhalb des textes der laenge " +
                                 zahl(static_cast<int64_t>(v->text.size())) + "\n");
            char c;
            if (w->typ == IZAHL)
                c = static_cast<char>(static_cast<uint64_t>(w->izahl) & 0xFF);
            else if (!zeichen(&c))
                return melde(meldungen, kQuelle, 2020, " falscher lieferantentyp \n");
            v->text[k] = c;
            return 0;
        }
        case VTEXTPTR: {
            if (!v->textptr() || k >= v->textptr()->size())
                return melde(meldungen, kQuelle, 2023,
                             " index " + zahl(i) + " ausserhalb des referenzierten textes\n");
            char c;
            if (!zeichen(&c)) return melde(meldungen, kQuelle, 2025, " falscher lieferantentyp \n");
            (*v->textptr())[k] = c;
            return 0;
        }
        case VBVECTOR: {
            if (!v->bvector() || k >= v->bvector()->size()) return zu_gross(2028);
            uint64_t x = static_cast<uint64_t>(to_izahl(w)->izahl);
            uint8_t& el = (*v->bvector())[k];
            el = static_cast<uint8_t>(sel == 2 ? el + x : sel == 3 ? el - x : x);
            return 0;
        }
        case VIVECTOR: {
            if (!v->ivector() || k >= v->ivector()->size()) return zu_gross(2036);
            int64_t x = to_izahl(w)->izahl;
            int64_t& el = (*v->ivector())[k];
            if (sel == 2)
                plus_mitpruef(el, x, &el);
            else if (sel == 3)
                minus_mitpruef(el, x, &el);
            else
                el = x;
            return 0;
        }
        case VFVECTOR: {
            size_t n = v->fvector() ? v->fvector()->size() : 0;
            if (k >= n)
                return melde(meldungen, kQuelle, 2045,
                             " index fehler " + v->name + " Var " + zahl(static_cast<int64_t>(n)) +
                                 " <= " + zahl(i) + "\n");
            double x = to_fzahl(w)->fzahl;
            double& el = (*v->fvector())[k];
            el = sel == 2 ? el + x : sel == 3 ? el - x : x;
            return 0;
        }
        case VRVECTOR: {
            if (!v->rvector() || k >= v->rvector()->size()) return zu_gross(2054);
            if (sel != 0) return melde(meldungen, kQuelle, 2059, "noch nicht kodiert\n");
            (*v->rvector())[k] = to_rzahl(w)->rzahl;
            return 0;
        }
        case VSVECTOR: {
            if (!v->svector() || k >= v->svector()->size()) return zu_gross(2062);
            if (w->typ != TEXT)
                return melde(meldungen, kQuelle, 2064, " falscher lieferantentyp \n");
            (*v->svector())[k] = w->txt();
            return 0;
        }
        default: break;
    }
    return melde(meldungen, kQuelle, 2066,
                 " larg von indexierung kein vektor " + zahl(v->typ) + "\n");
}

int Reca::indizierung(Term* links, Term* rechts, Term* e) {
    if (!links || !rechts)
        return melde(meldungen, kQuelle, 2253,
                     "indizierung benoetigt linken und rechten operanden\n");
    Term l, r;
    if (wert(links, &l))
        return melde(meldungen, kQuelle, 2256, " larg kein wert " + zahl(l.typ) + "\n");
    if (wert(rechts, &r))
        return melde(meldungen, kQuelle, 2258, " rarg kein wert " + zahl(r.typ) + "\n");
    if (r.typ != IZAHL)
        return melde(meldungen, kQuelle, 2260, " rarg kein wert " + zahl(r.typ) + "\n");
    const int64_t i = r.izahl;
    if (i < 0) return melde(meldungen, kQuelle, 2270, " negativer index " + zahl(i) + "\n");
    const size_t k = static_cast<size_t>(i);
    // A vector value always carries its vector; an empty one is treated like size 0.
    auto groesse = [](const auto& v) { return v ? v->size() : size_t{0}; };
    auto zu_gross = [&](int nr, size_t n) {
        return melde(meldungen, kQuelle, nr,
                     " indexfehler " + zahl(i) + " >= " + zahl(static_cast<int64_t>(n)) + "\n");
    };
    switch (l.typ) {
        case TEXT: {
            const std::string& t = l.txt();
            if (k >= t.size())
                return melde(meldungen, kQuelle, 2261, " indexfehler " + zahl(i) + " " + t + "\n");
            e->typ = BYTE;
            e->byte = static_cast<uint8_t>(t[k]);
            return 0;
        }
        case TEXTPTR:
            if (!l.textptr() || k >= l.textptr()->size())
                return melde(meldungen, kQuelle, 2262, " indexfehler2\n");
            e->typ = BYTE;
            e->byte = static_cast<uint8_t>((*l.textptr())[k]);
            return 0;
        case BVECTOR:
            if (k >= groesse(l.bvector())) return zu_gross(2263, groesse(l.bvector()));
            e->typ = BELEMENT;
            e->bytewert = static_cast<int8_t>((*l.bvector())[k]);
            return 0;
        case IVECTOR:
            if (k >= groesse(l.ivector())) return zu_gross(2264, groesse(l.ivector()));
            e->typ = IZAHL;
            e->izahl = (*l.ivector())[k];
            return 0;
        case RVECTOR:
            if (k >= groesse(l.rvector())) return zu_gross(2265, groesse(l.rvector()));
            e->typ = RZAHL;
            e->rzahl = (*l.rvector())[k];
            return 0;
        case FVECTOR:
            if (k >= groesse(l.fvector())) return zu_gross(2266, groesse(l.fvector()));
            e->typ = FZAHL;
            e->fzahl = (*l.fvector())[k];
            return 0;
        case SVECTOR:
            if (k >= groesse(l.svector())) return zu_gross(2267, groesse(l.svector()));
            e->setze_text((*l.svector())[k]);
            return 0;
        case TERMLIST: {
            if (k >= groesse(l.termlist())) return zu_gross(2268, groesse(l.termlist()));
            Term x;
            if (wert(&(*l.termlist())[k], &x) == 0) {
                switch (x.typ) {
                    case IZAHL:
                    case BOOL:
                        e->typ = x.typ;
                        e->izahl = x.izahl;
                        return 0;
                    case FZAHL:
                        e->typ = FZAHL;
                        e->fzahl = x.fzahl;
                        return 0;
                    case TEXT: e->setze_text(x.txt()); return 0;
                    case TERMLIST:
                        e->typ = TERMLIST;
                        e->anteil = x.anteil;
                        return 0;
                    default: break;
                }
            }
            return melde(meldungen, kQuelle, 2287, " larg kein wert " + zahl(TERMLIST) + "\n");
        }
        default: break;
    }
    return melde(meldungen, kQuelle, 2269, " larg keine variable " + zahl(l.typ) + "\n");
}

int Reca::incr(Term* links, Term* rechts, Term* e) {
    const int64_t sel = e->izahl;
    if ((links == nullptr) == (rechts == nullptr))
        return melde(meldungen, kQuelle, 2713,
                     " ++/-- operator benoetigt links oder rechtsargument\n");
    const bool postfix = links != nullptr;
    Term* op = postfix ? links : rechts;
    int64_t* ziel = nullptr;
    if (op->typ == VARIABLE) {
        Var* v = variable(op);
        if (!v) return 1;
        if (v->typ != VIZAHL)
            return melde(meldungen, kQuelle, 2729, " " + v->name + " ist keine izahl\n");
        ziel = &v->izahl;
    } else if (ist_element_ref(op)) {
        Term index;
        if (wert(op->rechts, &index) || index.typ != IZAHL)
            return melde(meldungen, kQuelle, index.typ == IZAHL ? 2745 : 2747,
                         " zuweisung fehler bei indizierter variablen\n");
        if (!op->links || op->links->typ != VARIABLE)
            return melde(meldungen, kQuelle, 2774, " fehler\n");
        Var* v = variable(op->links);
        if (!v) return 1;
        if (v->typ != VIVECTOR || !v->ivector())
            return melde(meldungen, kQuelle, 2772, " fehler\n");
        const int64_t i = index.izahl;
        const int64_t n = static_cast<int64_t>(v->ivector()->size());
        if (i < 0 || i >= n)
            return melde(meldungen, kQuelle, 2760,
                         " arrayindex " + zahl(i) + " <0 oder >= max " + zahl(n) + "\n");
        ziel = &(*v->ivector())[static_cast<size_t>(i)];
    } else {
        return melde(meldungen, kQuelle, 2776,
                     " operand von ++/-- muss variable sein " + zahl(op->typ) + "\n");
    }
    const int64_t alt = *ziel;
    if (sel == 0)
        plus_mitpruef(alt, 1, ziel);
    else
        minus_mitpruef(alt, 1, ziel);
    e->typ = IZAHL;
    e->izahl = postfix ? alt : *ziel;
    return 0;
}

}  // namespace zebo
