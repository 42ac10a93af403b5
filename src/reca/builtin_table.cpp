// The builtin names of the reca language: the theme files' tables joined, name -> handler ->
// selector. The lexer resolves a name here once and the parse tree keeps the handler, so
// evaluation never looks a name up again.
//
// How to add a builtin: write it as a free function `int f(Reca& reca, int64_t sel,
// Term* links, Term* rechts, Wert* e)` in its theme's file under reca/builtins/ and add its row
// to the table at the end of that file (`sel` is the row's selector). A builtin checks its
// operands with Reca::operanden and Reca::operand (or evaluates them with Reca::wert), reaches
// input, output, drawing and sound through reca.lauf(), sets the result in `e` through its
// setters (setze_izahl, setze_text, ...) and returns 0, or returns
// melde(reca.meldungen, kRecaQuelle, nr, text) after a message. A new theme is a row of
// RECA_THEMEN (builtins/tabellen.h).
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reca/builtins/tabellen.h"
#include "reca/parser.h"
#include "reca/reca.h"

namespace zebo {
namespace {

using Tabelle = std::span<const Builtin> (*)();
struct Thema {
    Tabelle tabelle;
    bool erweiterung;
};
constexpr Thema kThemen[] = {
#define RECA_THEMA(thema, titel, erweiterung) {builtins_##thema, erweiterung != 0},
    RECA_THEMEN(RECA_THEMA)
#undef RECA_THEMA
};

}  // namespace

const Builtin* finde_builtin(std::string_view name) {
    // Every name of a program passes here once: hashed, built on the first call.
    static const std::unordered_map<std::string_view, const Builtin*> kIndex = [] {
        std::unordered_map<std::string_view, const Builtin*> m;
        for (const Thema& t : kThemen)
            for (const Builtin& b : t.tabelle()) m.emplace(b.name, &b);
        return m;
    }();
    auto it = kIndex.find(name);
    return it == kIndex.end() ? nullptr : it->second;
}

const std::vector<const Builtin*>& alle_builtins() {
    static const std::vector<const Builtin*> kAlle = [] {
        std::vector<const Builtin*> v;
        for (const Thema& t : kThemen)
            for (const Builtin& b : t.tabelle()) v.push_back(&b);
        return v;
    }();
    return kAlle;
}

bool ist_erweiterung(std::string_view name) {
    for (const Thema& t : kThemen)
        if (t.erweiterung)
            for (const Builtin& b : t.tabelle())
                if (b.name == name) return true;
    return false;
}

std::string_view builtin_name(Handler oper, int64_t selektor) {
    const Builtin* erster = nullptr;
    for (const Thema& t : kThemen)
        for (const Builtin& b : t.tabelle()) {
            if (b.oper != oper) continue;
            if (b.selektor == selektor) return b.name;
            if (!erster) erster = &b;
        }
    return erster ? erster->name : "?";
}

}  // namespace zebo
