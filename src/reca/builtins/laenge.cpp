// Lengths and sums: `len` measures a text, list or vector (and cuts, fills or resizes one in
// place), `summe` adds up a vector, a range of one, or a term over an index or a loop.
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/tabelle.h"
#include "reca/dienste/veko.h"
#include "reca/werte.h"

namespace zebo {

// clang-format off
constexpr Meldetext kLaengeTexte[] = {
    {2783, " len darf kein linksarg haben\n"},
    {2785, " len muss ein rechtsarg haben\n"},
    {2789, " len: termlistnarg muss 2 elt haben\n"},
    {2791, " len: laenge < 0: {}\n"},
    {2793, " len: 2. termlistnarg IZAHL sein\n"},
    {2797, " len: 2. termlistnarg IZAHL sein\n"},
    {2800, " index fehler\n"},
    {2802, " index keine ganzzahl \n"},
    {2804, " index keine ganzzahl \n"},
    {2814, " larg von indexierung kein vektor {}\n"},
    {2816, " indexfehler {} >= {}\n"},
    {2819, " len: 1. termlistnarg muss VAR sein {}\n"},
    {2837, " var {} hat ungueltigen typ{}\n"},
    {2871, " var '{}' hat ungueltigen typ {}\n"},
    {2892, " len bekommt kein textarg\n"},
    {2894, " larg von indexierung kein vektor \n"},
    {2998, " summe mit  links  operand!\n"},
    {3000, " summe ohne rechts operand!\n"},
    {3007, " operanden fehler bei summe \n"},
    {3021, "summe operanden fehler\n"},
    {3023, "summe operanden fehler\n"},
    {3039, "summe operanden fehler\n"},
    {3041, "summe operanden fehler\n"},
    {3059, " summe: vector int oder float! \n"},
    {3061, " summe: bereich {} + {} ausserhalb des vektors der laenge {}\n"},
    {3062, " summe: anzahl < 0: {}\n"},
    {3089, " summe: vector int oder float! \n"},
    {3106, "summe operanden fehler\n"},
    {3110, "summe operanden fehler\n"},
    {3116, "summe operanden fehler\n"},
    {3117, "summe operanden fehler\n"},
    {3128, "summe operanden fehler\n"},
    {3129, "summe operanden fehler\n"},
    {3140, "summe operanden fehler\n"},
    {3141, "summe operanden fehler\n"},
    {3148, " nicht int bei summe \n"},
    {3163, " summe: init muss eine variable setzen (i = ...)\n"},
    {3165, "summe operanden fehler\n"},
    {3166, "summe operanden fehler\n"},
    {3170, "summe operanden fehler\n"},
    {3172, "summe operanden fehler\n"},
    {3173, "summe operanden fehler\n"},
    {3183, "summe operanden fehler\n"},
    {3185, "summe operanden fehler\n"},
    {3186, "summe operanden fehler\n"},
    {3196, "summe operanden fehler\n"},
    {3198, "summe operanden fehler\n"},
    {3199, "summe operanden fehler\n"},
    {3206, " nicht int bei summe \n"},
    {3208, " summe: laufvariable {} ist keine izahl\n"},
};
// clang-format on
extern constexpr Meldungstabelle kLaengeMeldungen{kRecaQuelle, kLaengeTexte};

namespace {

// The size of a vector variable, or -1 for another type.
int64_t vektor_groesse(const Var& v) {
    switch (v.typ()) {
        case VBVECTOR: return static_cast<int64_t>(v.bvector()->size());
        case VIVECTOR: return static_cast<int64_t>(v.ivector()->size());
        case VRVECTOR: return static_cast<int64_t>(v.rvector()->size());
        case VFVECTOR: return static_cast<int64_t>(v.fvector()->size());
        case VSVECTOR: return static_cast<int64_t>(v.wert.svektor_obj()->groesse());
        default: return -1;
    }
}

}  // namespace

// Returns 0 with the result in e, or 1 after a message. A variable, a text literal, or an operator
// whose value is a text yields its length. A two-element term list (target, n) sets the target's
// length to n and yields n.
static int len(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, kLaengeMeldungen[2783]);
    if (!rechts) return melde(reca, kLaengeMeldungen[2785]);
    if (rechts->typ == VARIABLE) {
        Var* v = reca.variable(rechts);
        if (!v) return 1;
        // vektor_groesse gives -1 for anything but a vector; the branches below replace that value
        // for texts, term lists, Veko handles and tables. Any type still left at -1 is rejected.
        int64_t n = vektor_groesse(*v);
        if (v->typ() == VTEXT)
            n = static_cast<int64_t>(v->text().size());
        else if (v->typ() == VTERMLIST)
            n = static_cast<int64_t>(v->termlist()->size());
        else if (v->typ() == VVEKOOBJ)
            n = v->wert.handle<Veko>()->anzahl();
        else if (v->typ() == VTABELLE)
            n = static_cast<int64_t>(v->wert.tabelle()->anzahl());
        if (n < 0)
            return melde(reca, kLaengeMeldungen[2871], reca.name_von(v),
                         static_cast<int64_t>(v->typ()));
        e->setze_izahl(n);
        return 0;
    }
    if (rechts->typ == TEXT) {
        e->setze_izahl(static_cast<int64_t>(rechts->wert.txt().size()));
        return 0;
    }
    if (rechts->typ == OPERATOR) {
        Wert w;
        // operand accepts only a TEXT value here, so an operator yielding a number ends in message
        // 2892.
        if (operand(reca, rechts, &w, {TEXT}, kLaengeMeldungen[2892])) return 1;
        e->setze_izahl(static_cast<int64_t>(w.txt().size()));
        return 0;
    }
    if (rechts->typ != TERMLIST)
        return melde(reca, kLaengeMeldungen[2894]);

    // len(target, n): cut, fill or resize the target.
    std::vector<Term>& liste = *rechts->termlist();
    // Exactly two elements are needed: the target at index 0, the new length at index 1.
    if (liste.size() != 2)
        return melde(reca, kLaengeMeldungen[2789]);
    Wert nw;
    if (operand(reca, &liste[1], &nw, {IZAHL}, kLaengeMeldungen[2793])) return 1;
    const int64_t n = nw.izahl;
    // A negative length is rejected before the cast to unsigned. Without this, -1 would become
    // 2^64-1.
    if (n < 0) return melde(reca, kLaengeMeldungen[2791], n);
    const uint64_t un = static_cast<uint64_t>(n);
    // The new length goes to zaehle_schritte before anything is changed. On a nonzero return, 1
    // comes back and the target stays as it was.
    if (zaehle_schritte(reca, un)) return 1;
    Term* ziel = &liste[0];
    if (ziel->typ == VARIABLE) {
        Var* v = reca.variable(ziel);
        if (!v) return 1;
        switch (v->typ()) {
            // setze_groesse is given a space as the fill character, so a text that grows to n is
            // padded with spaces.
            case VTEXT: setze_groesse(&v->text_schreibbar(), un, ' '); break;
            case VBVECTOR:
            case VIVECTOR:
            case VRVECTOR:
            case VFVECTOR:
            case VSVECTOR: setze_vektor_groesse(v->wert, un); break;
            default:
                return melde(reca, kLaengeMeldungen[2837], reca.name_von(v),
                             static_cast<int64_t>(v->typ()));
        }
    } else if (ist_element_ref(ziel)) {
        Wert i;
        if (reca.wert(ziel->rechts, &i))
            return melde(reca, kLaengeMeldungen[2800]);
        if (i.typ != IZAHL)
            return melde(reca, kLaengeMeldungen[2802]);
        if (!ziel->links || ziel->links->typ != VARIABLE)
            return melde(reca, kLaengeMeldungen[2804]);
        Var* v = reca.variable(ziel->links);
        if (!v) return 1;
        if (v->typ() != VSVECTOR)
            return melde(reca, kLaengeMeldungen[2814], static_cast<int64_t>(v->typ()));
        SVektor& sv = *v->svector();
        // The index must lie in [0, size). With 3 elements, index 3 gives message 2816 with "3 >=
        // 3", and so does any negative index.
        if (i.izahl < 0 || static_cast<uint64_t>(i.izahl) >= sv.size())
            return melde(reca, kLaengeMeldungen[2816], i.izahl, sv.size());
        setze_groesse(&sv[static_cast<size_t>(i.izahl)], un, ' ');
    } else if (ziel->typ == OPERATOR) {
        return melde(reca, kLaengeMeldungen[2797]);
    } else {
        return melde(reca, kLaengeMeldungen[2819], static_cast<int64_t>(ziel->typ));
    }
    // The result is the new length n, not the length the target had before.
    e->setze_izahl(n);
    return 0;
}

namespace {

// Only these three types can start a sum; a term whose first value has another type is refused in
// Summe::beginne.
bool summierbar(uint32_t typ) { return typ == IZAHL || typ == FZAHL || typ == RZAHL; }

// A running sum of one type, IZAHL, FZAHL or RZAHL, that adds values of that type only.
struct Summe {
    // NONE until beginne or an explicit initializer sets it. Only the field that matches typ (i, f
    // or r) is ever added to or read.
    uint32_t typ = NONE;
    int64_t i = 0;
    double f = 0;
    Bruch r;
    // False for a value of another type.
    bool addiere(Reca* reca, const Wert& w) {
        if (w.typ != typ) return false;
        // Integers go through plus_mitpruef, the checked addition also used by the loops below.
        // Every type other than IZAHL and FZAHL falls to the Bruch branch.
        if (typ == IZAHL)
            reca->plus_mitpruef(i, w.izahl, &i);
        else if (typ == FZAHL)
            f += w.fzahl;
        else
            r = r + w.rzahl();
        return true;
    }
    // The type of the sum is that of the term's first value: 0, or 1 after the message (its
    // evaluation failed: wert; it adds up to nothing: art).
    int beginne(Reca& reca, Term* term, Meldestelle<0> wert, Meldestelle<0> art) {
        Wert w;
        // The term is evaluated here only to fix the sum's type; this value is not added. The
        // loops in summe add each term value themselves.
        if (reca.wert(term, &w)) return melde(reca, wert);
        if (!summierbar(w.typ)) return melde(reca, art);
        typ = w.typ;
        return 0;
    }
    // Adds the term's value: 0, or 1 after the message (its evaluation failed: m[0]; another
    // type: m[1]).
    int addiere_term(Reca& reca, Term* term, const Meldestelle<0>* m) {
        Wert w;
        if (reca.wert(term, &w)) return melde(reca, m[0]);
        if (!addiere(&reca, w)) return melde(reca, m[1]);
        return 0;
    }
    // Reads the field that matches typ, so a sum over zero terms still gives a zero of the chosen
    // type.
    void ergebnis(Wert* e) const {
        if (typ == IZAHL)
            e->setze_izahl(i);
        else if (typ == FZAHL)
            e->setze_fzahl(f);
        else
            e->setze_bruch(r);
    }
};

}  // namespace

// Four forms: summe(v) adds a whole vector, summe(start, anzahl, v) adds a slice, summe(i, n,
// term) loops i from 0 to n-1, and summe(init, bedingung, term) loops while the condition holds.
static int summe(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, kLaengeMeldungen[2998]);
    if (!rechts) return melde(reca, kLaengeMeldungen[3000]);

    // Elements [von, von + anzahl) of an IVECTOR or FVECTOR variable.
    auto vektor_summe = [&](Var* v, int64_t von, int64_t anzahl, Meldestelle<0> kein_vektor) {
        // Only IVECTOR and FVECTOR can be added up; any other type yields -1 and message
        // kein_vektor.
        const int64_t n = v->typ() == VIVECTOR ? static_cast<int64_t>(v->ivector()->size())
                          : v->typ() == VFVECTOR ? static_cast<int64_t>(v->fvector()->size())
                                               : -1;
        if (n < 0) return melde(reca, kein_vektor);
        // A negative anzahl means "to the end". Only summe(v) passes -1, since the slice form
        // rejects negative counts first. For a 5-element vector and von 0, anzahl becomes 5.
        if (anzahl < 0) anzahl = n - von;
        // The check compares anzahl with n - von rather than adding von + anzahl, so large
        // operands cannot overflow. With n 5, von 3 and anzahl 3, 3 > 2 gives message 3061.
        if (von < 0 || anzahl < 0 || von > n || anzahl > n - von)
            return melde(reca, kLaengeMeldungen[3061], von, anzahl, n);
        // The slice length is passed to zaehle_schritte once, before the loop.
        if (zaehle_schritte(reca, static_cast<uint64_t>(anzahl))) return 1;
        // The sum's type follows the vector, IZAHL for IVECTOR and FZAHL otherwise; the Bruch
        // field is not used on this path.
        Summe s{v->typ() == VIVECTOR ? IZAHL : FZAHL, 0, 0, Bruch()};
        for (int64_t k = von; k < von + anzahl; ++k) {
            const size_t i = static_cast<size_t>(k);
            if (s.typ == IZAHL)
                reca.plus_mitpruef(s.i, (*v->ivector())[i], &s.i);
            else
                s.f += (*v->fvector())[i];
        }
        s.ergebnis(e);
        return 0;
    };

    if (rechts->typ == VARIABLE) {
        Var* v = reca.variable(rechts);
        return v ? vektor_summe(v, 0, -1, kLaengeMeldungen[3089]) : 1;
    }
    if (rechts->typ != TERMLIST)
        return melde(reca, kLaengeMeldungen[3023]);
    std::vector<Term>& liste = *rechts->termlist();
    // Every term-list form takes exactly three elements; the form is chosen from the first and
    // third.
    if (liste.size() != 3)
        return melde(reca, kLaengeMeldungen[3007]);
    Term* erstes = &liste[0];
    Term* term = &liste[2];

    // summe(start, anzahl, v) when v holds a vector, or when the first element is neither
    // the index of summe(i, n, term) nor the init of summe(init, bedingung, term).
    bool bereich = false;
    // A vector in the third position always means a slice. Otherwise a first element that is
    // neither an operator nor a variable also means a slice, and the vector check in vektor_summe
    // then reports the type.
    if (term->typ == VARIABLE) {
        const Var* v = reca.variable(term);
        if (!v) return 1;
        bereich = v->ist_vektor() || (erstes->typ != OPERATOR && erstes->typ != VARIABLE);
    }
    if (bereich) {
        Wert von, anzahl;
        if (reca.wert(erstes, &von))
            return melde(reca, kLaengeMeldungen[3039]);
        if (reca.wert(&liste[1], &anzahl))
            return melde(reca, kLaengeMeldungen[3041]);
        // Start and count are converted to IZAHL before use, so a float or fraction start is taken
        // through to_izahl.
        reca.to_izahl(&von);
        reca.to_izahl(&anzahl);
        if (anzahl.izahl < 0)
            return melde(reca, kLaengeMeldungen[3062], anzahl.izahl);
        Var* v = reca.variable(term);
        return v ? vektor_summe(v, von.izahl, anzahl.izahl, kLaengeMeldungen[3059]) : 1;
    }

    // The index is set to 0 before beginne, so the term's first evaluation, which fixes the type,
    // sees i = 0. For n = 3 and term i*i the loop adds 0 + 1 + 4 and gives 5; for n <= 0 the
    // result is 0.
    if (erstes->typ == VARIABLE) {  // summe(i, n, term): i = 0 ... n-1
        Var* i = reca.variable(erstes);
        if (!i) return 1;
        Wert n;
        if (reca.wert(&liste[1], &n))
            return melde(reca, kLaengeMeldungen[3106]);
        reca.to_izahl(&n);
        i->wert.setze_izahl(0);
        Summe s;
        // A failed evaluation and a value of another type, by the type of the sum.
        static constexpr Meldestelle<0> kI[] = {kLaengeMeldungen[3116], kLaengeMeldungen[3117]};
        static constexpr Meldestelle<0> kF[] = {kLaengeMeldungen[3128], kLaengeMeldungen[3129]};
        static constexpr Meldestelle<0> kR[] = {kLaengeMeldungen[3140], kLaengeMeldungen[3141]};
        if (s.beginne(reca, term, kLaengeMeldungen[3110], kLaengeMeldungen[3148])) return 1;
        // Each table holds the messages for a failed evaluation and a wrong type. The table is
        // picked by the sum's type.
        const Meldestelle<0>* m = s.typ == IZAHL ? kI : s.typ == FZAHL ? kF : kR;
        for (int64_t k = 0; k < n.izahl; ++k) {
            // schritt is called on each pass; a nonzero return ends the sum with 1 and no result.
            if (reca.schritt()) return 1;
            i->wert.setze_izahl(k);
            if (s.addiere_term(reca, term, m)) return 1;
        }
        s.ergebnis(e);
        return 0;
    }

    if (erstes->typ == OPERATOR) {  // summe(init, bedingung, term)
        // The init must be an operator with a variable on its left, as in i = 1. That variable
        // becomes the loop variable.
        if (!erstes->links || erstes->links->typ != VARIABLE)
            return melde(reca, kLaengeMeldungen[3163]);
        Wert w;
        // Evaluating the init term runs it once; the variable is looked up only after that.
        if (reca.wert(erstes, &w))
            return melde(reca, kLaengeMeldungen[3165]);
        Var* i = reca.variable(erstes->links);
        if (!i) return 1;
        Summe s;
        // The condition fails, the term's evaluation fails, the term has another type: by the
        // type of the sum.
        static constexpr Meldestelle<0> kI[] = {kLaengeMeldungen[3170], kLaengeMeldungen[3172],
                                                kLaengeMeldungen[3173]};
        static constexpr Meldestelle<0> kR[] = {kLaengeMeldungen[3183], kLaengeMeldungen[3185],
                                                kLaengeMeldungen[3186]};
        static constexpr Meldestelle<0> kF[] = {kLaengeMeldungen[3196], kLaengeMeldungen[3198],
                                                kLaengeMeldungen[3199]};
        if (s.beginne(reca, term, kLaengeMeldungen[3166], kLaengeMeldungen[3206])) return 1;
        // kR and kF are in the other order here than in the index form, but each table still
        // matches its type.
        const Meldestelle<0>* m = s.typ == IZAHL ? kI : s.typ == RZAHL ? kR : kF;
        for (;;) {
            if (reca.schritt()) return 1;
            Wert b;
            // The condition may be IZAHL or BOOL, and its izahl field decides. A zero ends the
            // loop before the term is added, so a condition false at the start gives the zero of
            // the type.
            if (operand(reca, &liste[1], &b, {IZAHL, BOOL}, m[0])) return 1;
            if (b.izahl == 0) break;
            if (s.addiere_term(reca, term, m + 1)) return 1;
            // The term may have changed the loop variable's type, so it is checked on every pass
            // before the checked increment. With init i = 1, condition i <= 3 and term i, the sum
            // is 1 + 2 + 3 = 6 and the loop ends when i reaches 4.
            if (i->typ() != VIZAHL)
                return melde(reca, kLaengeMeldungen[3208], reca.name_von(i));
            reca.plus_mitpruef(i->wert.izahl, 1, &i->wert.izahl);
        }
        s.ergebnis(e);
        return 0;
    }
    // Reached when the third element is not a vector variable and the first is neither a variable
    // nor an operator.
    return melde(reca, kLaengeMeldungen[3021]);
}

// Lengths and sums.
// clang-format off
const Builtin kLaenge[] = {
    {"summe",         &summe,           0},
    {"len",           &len,             0},
};
// clang-format on

std::span<const Builtin> builtins_laenge() { return kLaenge; }

}  // namespace zebo
