// Title records in a reca program: `titel` gathers the rest of the title record whose first
// line is the current line into a text vector; `nldat` and `Nl` open a keyed line store (a
// title file and its sorted index), `nl` fetches the records of a key into "TA".
#include <string>
#include <string_view>
#include <vector>

#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/dienste/nl.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kNlOperanden = " operanden fehlen bei nldat_init \n";
constexpr std::string_view kNachladen = " Operanden fehler bei nachladen \n";

// The value behind a keyed line store handle.
struct NlObj final : Objekt {
    NlObj() : Objekt(NLOBJ) {}
    Nl nl;
};

// Opens a store into *e; 1 after init's message and the builtin's own.
int oeffne_nl(Reca* r, std::string_view datei, std::string_view index, Wert* e, int nr) {
    Wert h;
    NlObj* o = neues_objekt<NlObj>(&h, NLOBJ);
    if (o->nl.init(datei, index, r->meldungen))
        return melde(r->meldungen, kRecaQuelle, nr, "open fehler\n");
    *e = std::move(h);
    return 0;
}

}  // namespace

static int nldat_init(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6301)) return 1;
    if (reca.operanden(links, rechts, BEIDE, 6302, kNlOperanden)) return 1;
    Wert datei, index;
    if (reca.operand(links, &datei, {TEXT}, 6303, kNlOperanden)) return 1;
    if (reca.operand(rechts, &index, {TEXT}, 6304, kNlOperanden)) return 1;
    return oeffne_nl(&reca, datei.sicht(), index.sicht(), e, 6305);
}

static int Nl_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6310)) return 1;
    if (reca.operanden(links, rechts, NUR_RECHTS, 6311, kNlOperanden)) return 1;
    Wert liste;
    std::vector<Term>* l = rechts->termlist();
    if (rechts->typ == AUFRUF || rechts->typ == VARIABLE) {
        if (reca.wert(rechts, &liste))
            return melde(reca.meldungen, kRecaQuelle, 6312, kNlOperanden);
        l = liste.termlist();
    } else if (rechts->typ != TERMLIST) {
        l = nullptr;
    }
    if (!l || l->size() != 2) return melde(reca.meldungen, kRecaQuelle, 6313, kNlOperanden);
    // The paths are meant as text literals: a variable stands for the empty path, an
    // expression is refused, anything else (a literal, a function call) gives its text.
    Wert pfad[2];
    for (size_t i = 0; i < 2; ++i) {
        Term& el = (*l)[i];
        pfad[i].setze_text("");
        if (el.typ == VARIABLE) continue;
        if (el.typ == OPERATOR) return melde(reca.meldungen, kRecaQuelle, 6314, "\n");
        Wert w;
        if (reca.wert(&el, &w)) return melde(reca.meldungen, kRecaQuelle, 6315, "\n");
        if (w.typ == TEXT) pfad[i] = std::move(w);
    }
    return oeffne_nl(&reca, pfad[0].sicht(), pfad[1].sicht(), e, 6316);
}

static int nachladen(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6320)) return 1;
    if (rechts && rechts->typ == TERMLIST) {
        const std::vector<Term>* l = rechts->termlist();
        if (!l || l->size() != 2)
            return melde(reca.meldungen, kRecaQuelle, 6321,
                         " nachladen benoetigt arglist rechts operanden !!!\n");
        return melde(reca.meldungen, kRecaQuelle, 6322, kNachladen);
    }
    if (reca.operanden(links, rechts, BEIDE, 6323, " nachladen benoetigt zwei operanden !!!\n"))
        return 1;
    Wert h, schluessel;
    if (reca.operand(links, &h, {NLOBJ}, 6324, kNachladen)) return 1;
    if (reca.operand(rechts, &schluessel, {TEXT}, 6325, kNachladen)) return 1;
    Var& ta = reca.globale(SLOT_TA);
    if (ta.typ() != VTEXT) ta.wert.setze_text("");
    Text& text = ta.text_schreibbar();
    if (h.handle<NlObj>()->nl.hole(schluessel.sicht(), &text) < 0)
        return melde(reca.meldungen, kRecaQuelle, 6326, " lesefehler bei nachladen\n");
    e->setze_bool(!text.empty());
    return 0;
}

static int titel(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kOperanden = " operanden fehlen bei titel \n";
    if (links || !rechts || rechts->typ != VARIABLE)
        return melde(reca.meldungen, kRecaQuelle, 6330, kOperanden);
    Var* v = reca.variable(rechts);
    if (!v) return 1;
    SVektor* zeilen = v->svector();
    if (!zeilen) return melde(reca.meldungen, kRecaQuelle, 6331, kOperanden);
    zeilen->clear();
    Var& zeile = reca.globale(SLOT_ZEILE);
    zeilen->push_back(zeile.typ() == VTEXT ? zeile.text() : Text());
    // The further lines of the record, up to the empty line that closes it (consumed) or the
    // end of the input.
    Text z;
    for (;;) {
        if (reca.lauf().eingabe()) {
            const int r = reca.lauf().eingabe()->zeile(&z);
            if (r < 0) return melde_lesefehler(reca.meldungen, kRecaQuelle, 6332);
            if (r == 1) break;
        } else if (reca.lauf().ein_strom()) {
            const int r = reca.lauf().strom_lies(&z);
            if (r < 0) return melde(reca.meldungen, kRecaQuelle, 6333, " lesefehler eingabe\n");
            if (r == 1) break;
        } else {
            break;
        }
        if (z.size() == 1) break;
        zeilen->push_back(z);
    }
    if (reca.lauf().eingabe()) {
        Var& pos = reca.globale(SLOT_POS);
        pos.wert.setze_izahl(reca.lauf().eingabe()->position());
    }
    zeile.wert.setze_text("");
    e->setze_izahl(static_cast<int64_t>(zeilen->size()));
    return 0;
}

// Title access and keyed lines.
// clang-format off
const Builtin kTitel[] = {
    {"titel",         &titel,           0},
    {"Nl",            &Nl_,             0},
    {"nldat",         &nldat_init,      0},
    {"nl",            &nachladen,       0},
};
// clang-format on

std::span<const Builtin> builtins_titel() { return kTitel; }

}  // namespace zebo
