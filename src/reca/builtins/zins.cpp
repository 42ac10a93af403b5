// zins: the effective yearly interest factor of a payment list (reca/zins.h).
#include "reca/dienste/zins.h"

#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"

namespace zebo {

// clang-format off
constexpr Meldetext kZinsTexte[] = {
    {6601, " kein gueltiger zinsaufruf\n"},
    {6602, " kein gueltiger zinsaufruf\n"},
};
// clang-format on
extern constexpr Meldungstabelle kZinsMeldungen{kRecaQuelle, kZinsTexte};

// A list that cannot be read or solved is reported by its messages and gives 1 (no interest);
// the builtin itself succeeds.
static int zins(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Wert t;
    if (operanden(reca, links, rechts, NUR_RECHTS, kZinsMeldungen[6601]) ||
        operand(reca, rechts, &t, {TEXT}, kZinsMeldungen[6602]))
        return 1;
    Zins z;
    double q = 1;
    (void)z.berechne(t.sicht(), &q, reca.meldungen);
    e->setze_fzahl(q);
    return 0;
}

// Interest rate.
// clang-format off
const Builtin kZins[] = {
    {"zins",          &zins,            0},
};
// clang-format on

std::span<const Builtin> builtins_zins() { return kZins; }

}  // namespace zebo
