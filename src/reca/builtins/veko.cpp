// Kinship tables: `Veko` reads a pedigree into a variable, `vkinit` reads another one into an
// existing table, `veko` gives the exact coefficient of two members (by index or by name),
// `vkname` the name of a member (reca/veko.h).
#include "reca/dienste/veko.h"

#include <string>
#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kInitFehler = " fehler beim veko init\n";

// The kinship table of the variable an operand names, or null after the message.
Veko* tabelle(Reca* r, Term* t, int nr, std::string_view text) {
    Var* v = r->benannte_variable(t, nr, text);
    if (!v) return nullptr;
    if (v->typ() != VVEKOOBJ) {
        melde(r->meldungen, kRecaQuelle, nr, text);
        return nullptr;
    }
    return v->wert.handle<Veko>();
}

}  // namespace

static int VEko(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch = " operanden fehlen bei agetfile \n";
    if (reca.abgeschirmt(6210)) return 1;
    if (!rechts) return melde(reca.meldungen, kRecaQuelle, 6211, kFalsch);
    Var* v = reca.benannte_variable(links, 6211, kFalsch);
    if (!v) return 1;
    Wert datei;
    if (reca.operand(rechts, &datei, {TEXT}, 6212, kFalsch)) return 1;
    Wert tab;
    Veko* t = neues_objekt<Veko>(&tab, VEKOOBJ);
    in_var(v, std::move(tab));
    if (t->init(datei.sicht(), reca.meldungen))
        return melde(reca.meldungen, kRecaQuelle, 6213, kInitFehler);
    e->setze_izahl(t->anzahl());
    return 0;
}

// vkinit reads a pedigree into the table the variable holds, in place, so that every variable
// sharing the table sees the new one. A pedigree that cannot be read leaves the old table.
static int vkinit(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch = " operanden fehler bei vkinit \n";
    if (reca.abgeschirmt(6230)) return 1;
    Veko* t = tabelle(&reca, links, 6231, kFalsch);
    if (!t) return 1;
    Wert datei;
    if (reca.operand(rechts, &datei, {TEXT}, 6232, kFalsch)) return 1;
    Wert neu_wert;
    Veko* neu = neues_objekt<Veko>(&neu_wert, VEKOOBJ);
    if (neu->init(datei.sicht(), reca.meldungen))
        return melde(reca.meldungen, kRecaQuelle, 6233, kInitFehler);
    t->tausche(*neu);
    e->setze_izahl(t->anzahl());
    return 0;
}

static int veko(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch = " veko fehler !!!\n";
    Veko* t = tabelle(&reca, links, 6220, kFalsch);
    if (!t) return 1;
    Wert liste;
    const Wert* l = rechts ? &rechts->wert : nullptr;
    if (rechts && rechts->typ != TERMLIST) {
        if (reca.wert(rechts, &liste)) return melde(reca.meldungen, kRecaQuelle, 6221, kFalsch);
        l = &liste;
    }
    if (!l || l->typ != TERMLIST || l->termlist()->size() != 2)
        return melde(reca.meldungen, kRecaQuelle, 6222, kFalsch);
    int64_t glied[2];
    Wert w;
    for (int k = 0; k < 2; ++k) {
        if (reca.wert(&(*l->termlist())[static_cast<size_t>(k)], &w))
            return melde(reca.meldungen, kRecaQuelle, 6223, kFalsch);
        if (w.typ == IZAHL) glied[k] = w.izahl;
        else if (w.typ == TEXT) glied[k] = t->nummer(w.sicht());
        else
            return melde(reca.meldungen, kRecaQuelle, 6224, kFalsch);
    }
    if (!t->gueltig()) return melde(reca.meldungen, kRecaQuelle, 6225, kFalsch);
    bool exakt = true;
    const Bruch b = t->veko(glied[0], glied[1], &exakt);
    if (!exakt) {
        std::string m = " UEBERLAUF BEI VEKO ";
        haenge_zahl_an(&m, glied[0]);
        m += " , ";
        haenge_zahl_an(&m, glied[1]);
        m += "\n";
        melde(reca.meldungen, kRecaQuelle, 6226, m);
    }
    e->setze_bruch(b);
    return 0;
}

static int vkname(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Veko* t = tabelle(&reca, links, 6240, " operanden fehler bei vkname \n");
    if (!t) return 1;
    if (!rechts) return melde(reca.meldungen, kRecaQuelle, 6240, " operanden fehler bei vkname \n");
    Wert i;
    if (reca.operand(rechts, &i, {IZAHL}, 6241, " operanden fehlen bei vkname \n")) return 1;
    e->setze_text(t->name(i.izahl));
    return 0;
}

// Kinship coefficients.
// clang-format off
const Builtin kVeko[] = {
    {"Veko",          &VEko,            0},
    {"veko",          &veko,            0},
    {"vkinit",        &vkinit,          0},
    {"vkname",        &vkname,          0},
};
// clang-format on

std::span<const Builtin> builtins_veko() { return kVeko; }

}  // namespace zebo
