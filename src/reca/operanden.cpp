// The operand checks that the builtins share: which operands are present, what an evaluated
// operand's type is, which variable an operand names. Each writes the builtin's own message.
#include <string>

#include "base/meldung.h"
#include "reca/reca.h"

namespace zebo {
namespace {


}  // namespace

int Reca::operanden(const Term* links, const Term* rechts, Stelle soll, int nr,
                    std::string_view text) {
    const bool l = links != nullptr, r = rechts != nullptr;
    bool ok = false;
    switch (soll) {
        case KEINE: ok = !l && !r; break;
        case NUR_RECHTS: ok = !l && r; break;
        case NUR_LINKS: ok = l && !r; break;
        case BEIDE: ok = l && r; break;
        case RECHTS: ok = r; break;
    }
    return ok ? 0 : melde(meldungen, kRecaQuelle, nr, text);
}

int Reca::operand(Term* t, Wert* w, Typen typen, int nr, std::string_view text) {
    if (!t || wert(t, w) || !typen.hat(w->typ)) return melde(meldungen, kRecaQuelle, nr, text);
    return 0;
}

Var* Reca::benannte_variable(Term* t, int nr, std::string_view text) {
    if (!t || t->typ != VARIABLE) {
        melde(meldungen, kRecaQuelle, nr, text);
        return nullptr;
    }
    return variable(t);
}

int Reca::abgeschirmt(int nr) {
    if (!lauf_.abgeschirmt()) return 0;
    return melde(meldungen, kRecaQuelle, nr,
                 " in diesem Lauf abgeschirmt: kein Zugriff nach aussen\n");
}

}  // namespace zebo
