// Text, an extension of the language: the everyday conversions of a field.
//   gross x, klein x   x in upper or lower case (ASCII, and the UTF-8 letters of the two Latin
//                      blocks; bytes that are no UTF-8 stay)
//   zahl x             the number that x starts with, 0 when it starts with none: an integer,
//                      or a double where a point or an exponent follows or 64 bits do not hold
//                      it; a number is given back as it is
#include <string>

#include "base/meldung.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/dienste/grossklein.h"
#include "reca/dienste/textzahl.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

namespace {

// The one operand of a prefix builtin "NAME x": 0, or 1 after the message.
int einziger_operand(Reca& reca, Term* links, Term* rechts, const Meldung& m, Wert* w) {
    if (links || Reca::fehlt(rechts) || reca.wert(rechts, w)) return melde(reca, m);
    return 0;
}

int kein_text(Reca& reca, int nr, std::string_view name, uint32_t typ) {
    std::string t(1, ' ');
    t.append(name).append(": text erwartet, nicht typ ").append(std::to_string(typ)).append(1, '\n');
    return melde(reca.meldungen, kRecaQuelle, nr, t);
}

}  // namespace

// gross x (selector 1), klein x (0).
static int gross_klein_(Reca& reca, Term* links, Term* rechts, Wert* e) {
    const bool gross = e->izahl != 0;
    const std::string_view name = gross ? "gross" : "klein";
    const int nr = gross ? 6900 : 6910;
    Wert w;
    if (einziger_operand(reca, links, rechts, {nr, name, W_OPERANDEN}, &w)) return 1;
    if (w.typ != TEXT) return kein_text(reca, nr + 1, name, w.typ);
    // The text is changed in place where w holds it alone (a text just made), else copied once.
    *e = std::move(w);
    Text& t = e->text_schreibbar();
    t.resize(gross_klein(t, t.data(), gross));
    return 0;
}

// zahl x.
static int zahl_(Reca& reca, Term* links, Term* rechts, Wert* e) {
    Wert w;
    if (einziger_operand(reca, links, rechts, {6920, "zahl", W_OPERANDEN}, &w)) return 1;
    if (w.typ == IZAHL || w.typ == FZAHL || w.typ == RZAHL) {
        *e = std::move(w);
        return 0;
    }
    if (w.typ != TEXT) return kein_text(reca, 6921, "zahl", w.typ);
    const TextZahl z = text_zahl(w.sicht());
    if (z.ganz)
        e->setze_izahl(z.i);
    else
        e->setze_fzahl(z.d);
    return 0;
}

// clang-format off
const Builtin kText[] = {
    {"gross", &gross_klein_, 1},
    {"klein", &gross_klein_, 0},
    {"zahl",  &zahl_,        0},
};
// clang-format on

std::span<const Builtin> builtins_text() { return kText; }

}  // namespace zebo
