// The language's names in one list, and the nearest names to one that is not known.
#include "reca/namen.h"

#include <algorithm>
#include <span>

#include "reca/builtins/tabellen.h"

namespace zebo {

const std::vector<Sprachname>& sprachnamen() {
    // Built once on the first call, in the order builtins, keywords, constants, predefined
    // variables and symbols.
    static const std::vector<Sprachname> kAlle = [] {
        std::vector<Sprachname> v;
        for (const Builtin* b : alle_builtins()) v.push_back({b->name, Namensart::builtin});
        for (std::string_view n : reca_schluesselworte()) v.push_back({n, Namensart::schluesselwort});
        for (std::string_view n : reca_konstanten()) v.push_back({n, Namensart::konstante});
        for (std::string_view n : reca_vordefinierte()) v.push_back({n, Namensart::variable});
        for (std::string_view n : reca_symbole()) v.push_back({n, Namensart::symbol});
        return v;
    }();
    return kAlle;
}

// Levenshtein distance: the fewest inserts, deletes and replacements of single characters, e.g.
// "ln" to "lg" is 1.
size_t editierabstand(std::string_view a, std::string_view b) {
    // One row of the table at a time.
    std::vector<size_t> zeile(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) zeile[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // diagonal holds the previous row's value at j-1 before zeile[j-1] is overwritten with the
        // current row's value.
        size_t diagonal = zeile[0];
        zeile[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t oben = zeile[j];
            const size_t ersetzt = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            zeile[j] = std::min({oben + 1, zeile[j - 1] + 1, ersetzt});
            diagonal = oben;
        }
    }
    return zeile[b.size()];
}

std::vector<std::string_view> naechste_namen(std::string_view name,
                                             std::span<const std::string_view> kandidaten,
                                             size_t hoechstens) {
    // Allowed distance: a third of the length, at least 1, e.g. 2 for "printf" and 1 for "ln".
    const size_t grenze = std::max<size_t>(1, name.size() / 3);
    struct Treffer {
        size_t abstand;
        size_t rang;
        std::string_view name;
    };
    std::vector<Treffer> t;
    for (size_t i = 0; i < kandidaten.size(); ++i) {
        const std::string_view k = kandidaten[i];
        // The name itself is never offered as a suggestion.
        if (k == name) continue;
        // Names far longer or shorter cannot be near; skip the table for them.
        const size_t differenz = k.size() > name.size() ? k.size() - name.size()
                                                        : name.size() - k.size();
        if (differenz > grenze) continue;
        const size_t d = editierabstand(name, k);
        if (d <= grenze) t.push_back({d, i, k});
    }
    // Nearest first; equal distances keep the candidates' order in the list.
    std::stable_sort(t.begin(), t.end(), [](const Treffer& x, const Treffer& y) {
        return x.abstand != y.abstand ? x.abstand < y.abstand : x.rang < y.rang;
    });
    std::vector<std::string_view> aus;
    for (const Treffer& x : t) {
        // With hoechstens 0 the result is empty; a name appearing at several positions is taken
        // only once.
        if (aus.size() == hoechstens) break;
        if (std::find(aus.begin(), aus.end(), x.name) == aus.end()) aus.push_back(x.name);
    }
    return aus;
}

std::vector<std::string_view> naechste_sprachnamen(std::string_view name, size_t hoechstens) {
    // The names are gathered once and reused on every call.
    static const std::vector<std::string_view> kNamen = [] {
        std::vector<std::string_view> v;
        for (const Sprachname& s : sprachnamen()) v.push_back(s.name);
        return v;
    }();
    return naechste_namen(name, kNamen, hoechstens);
}

}  // namespace zebo
