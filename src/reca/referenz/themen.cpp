// The chapters of the reca reference in their order, and finding the entry of a name.
#include <span>
#include <string>
#include <string_view>

#include "reca/builtins/tabellen.h"
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// The language's other names first, then the builtin themes of the one list of themes
// (reca/builtins/tabellen.h).
constexpr Referenzthema kThemen[] = {
    {"schluesselworte", "Schluesselworte",
     Namensart::schluesselwort, nullptr, referenz_schluesselworte},
    {"konstanten", "Konstanten", Namensart::konstante, nullptr, referenz_konstanten},
    {"variablen", "Vordefinierte Variablen", Namensart::variable, nullptr, referenz_variablen},
    {"symbole", "Operatoren", Namensart::symbol, nullptr, referenz_symbole},
#define RECA_REFERENZTHEMA(thema, titel, erweiterung) \
    {#thema, titel, Namensart::builtin, builtins_##thema, referenz_##thema},
    RECA_THEMEN(RECA_REFERENZTHEMA)
#undef RECA_REFERENZTHEMA
};

// Two punctuation strings, handed out unchanged by referenz_satzzeichen.
constexpr std::string_view kSatzzeichen[] = {"[", ";"};

}  // namespace

// The view keeps kThemen's order, which is also the order in which finde_eintrag and
// thema_des_builtins search.
std::span<const Referenzthema> referenz_themen() { return kThemen; }

std::span<const std::string_view> referenz_satzzeichen() { return kSatzzeichen; }

// True if name equals e.name or any word of e.auch split at single blanks. For "&2" against "&1 &2
// ...", the first word fails and the second matches.
bool dient(const Eintrag& e, std::string_view name) {
    if (e.name == name) return true;
    for (std::string_view rest = e.auch; !rest.empty();) {
        const size_t blank = rest.find(' ');
        if (rest.substr(0, blank) == name) return true;
        // The npos check matters: npos + 1 wraps to 0, so substr would return the whole rest again
        // and the loop would never end.
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
    return false;
}

// The first match in theme order wins. *thema is written only on a hit, and a null thema skips
// that write.
const Eintrag* finde_eintrag(std::string_view name, const Referenzthema** thema) {
    for (const Referenzthema& t : kThemen)
        for (const Eintrag& e : t.eintraege())
            if (dient(e, name)) {
                if (thema) *thema = &t;
                return &e;
            }
    return nullptr;
}

const Referenzthema* thema_des_builtins(std::string_view name) {
    for (const Referenzthema& t : kThemen)
        if (t.builtins)
            for (const Builtin& b : t.builtins())
                if (b.name == name) return &t;
    return nullptr;
}

}  // namespace zebo
