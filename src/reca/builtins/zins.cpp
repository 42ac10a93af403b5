// zins: the effective yearly interest factor of a payment list (reca/zins.h).
#include "reca/dienste/zins.h"

#include <string_view>

#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"

namespace zebo {
namespace {


}  // namespace

// A list that cannot be read or solved is reported by its messages and gives 1 (no interest);
// the builtin itself succeeds.
static int zins(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kFalsch = " kein gueltiger zinsaufruf\n";
    if (reca.operanden(links, rechts, NUR_RECHTS, 6601, kFalsch)) return 1;
    Wert t;
    if (reca.operand(rechts, &t, {TEXT}, 6602, kFalsch)) return 1;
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
