// Kinship tables: `Veko` reads a pedigree into a variable, `vkinit` reads another one into an
// existing table, `veko` gives the exact coefficient of two members (by index or by name),
// `vkname` the name of a member (reca/veko.h).
#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/reca.h"
#include "reca/veko.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src/reca";
constexpr std::string_view kInitFehler = " fehler beim veko init\n";

// The kinship table of the variable an operand names, or null after the message.
Veko* tabelle(Reca* r, Term* t, int nr, std::string_view text) {
    Var* v = r->benannte_variable(t, nr, text);
    if (!v) return nullptr;
    if (v->typ != VVEKOOBJ) {
        melde(r->meldungen, kQuelle, nr, text);
        return nullptr;
    }
    return v->wert.handle<Veko>();
}

}  // namespace

int Reca::VEko(Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch = " operanden fehlen bei agetfile \n";
    if (abgeschirmt(6210)) return 1;
    if (!rechts) return melde(meldungen, kQuelle, 6211, kFalsch);
    Var* v = benannte_variable(links, 6211, kFalsch);
    if (!v) return 1;
    Wert datei;
    if (operand(rechts, &datei, {TEXT}, 6212, kFalsch)) return 1;
    Wert tab;
    Veko* t = neues_objekt<Veko>(&tab, VEKOOBJ);
    in_var(v, std::move(tab));
    if (t->init(datei.sicht(), meldungen)) return melde(meldungen, kQuelle, 6213, kInitFehler);
    e->setze_izahl(t->anzahl());
    return 0;
}

// vkinit reads a pedigree into the table the variable holds, in place, so that every variable
// sharing the table sees the new one. A pedigree that cannot be read leaves the old table.
int Reca::vkinit(Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch = " operanden fehler bei vkinit \n";
    if (abgeschirmt(6230)) return 1;
    Veko* t = tabelle(this, links, 6231, kFalsch);
    if (!t) return 1;
    Wert datei;
    if (operand(rechts, &datei, {TEXT}, 6232, kFalsch)) return 1;
    Wert neu_wert;
    Veko* neu = neues_objekt<Veko>(&neu_wert, VEKOOBJ);
    if (neu->init(datei.sicht(), meldungen)) return melde(meldungen, kQuelle, 6233, kInitFehler);
    t->tausche(*neu);
    e->setze_izahl(t->anzahl());
    return 0;
}

int Reca::veko(Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch = " veko fehler !!!\n";
    Veko* t = tabelle(this, links, 6220, kFalsch);
    if (!t) return 1;
    Wert liste;
    const Wert* l = rechts ? &rechts->wert : nullptr;
    if (rechts && rechts->typ != TERMLIST) {
        if (wert(rechts, &liste)) return melde(meldungen, kQuelle, 6221, kFalsch);
        l = &liste;
    }
    if (!l || l->typ != TERMLIST || l->termlist()->size() != 2)
        return melde(meldungen, kQuelle, 6222, kFalsch);
    int64_t glied[2];
    Wert w;
    for (int k = 0; k < 2; ++k) {
        if (wert(&(*l->termlist())[static_cast<size_t>(k)], &w))
            return melde(meldungen, kQuelle, 6223, kFalsch);
        if (w.typ == IZAHL) glied[k] = w.izahl;
        else if (w.typ == TEXT) glied[k] = t->nummer(w.sicht());
        else return melde(meldungen, kQuelle, 6224, kFalsch);
    }
    if (!t->gueltig()) return melde(meldungen, kQuelle, 6225, kFalsch);
    bool exakt = true;
    const Bruch b = t->veko(glied[0], glied[1], &exakt);
    if (!exakt) {
        std::string m = " UEBERLAUF BEI VEKO ";
        haenge_zahl_an(&m, glied[0]);
        m += " , ";
        haenge_zahl_an(&m, glied[1]);
        m += "\n";
        melde(meldungen, kQuelle, 6226, m);
    }
    e->setze_bruch(b);
    return 0;
}

int Reca::vkname(Term* links, Term* rechts, Wert* e) {
    Veko* t = tabelle(this, links, 6240, " operanden fehler bei vkname \n");
    if (!t) return 1;
    if (!rechts) return melde(meldungen, kQuelle, 6240, " operanden fehler bei vkname \n");
    Wert i;
    if (operand(rechts, &i, {IZAHL}, 6241, " operanden fehlen bei vkname \n")) return 1;
    e->setze_text(t->name(i.izahl));
    return 0;
}

}  // namespace zebo
