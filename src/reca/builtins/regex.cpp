// Regular expressions, an extension of the language, in RE2's syntax and by RE2, whose time is
// linear in the text: no pattern can hang a run on a long line.
//   passt(x, m)        whether m matches somewhere in x (also "x passt m")
//   treffer(x, m)      the first match and its groups as an SVECTOR, empty when none
//   v treffer(x, m)    the same into the variable v; whether m matched
//   ersetze(x, m, r)   x with every match of m replaced by r (\0 the match, \1 ... its groups)
// A line end ("\n" or "\r\n") at the end of x is not part of what the pattern sees, so "$"
// means the end of the line; ersetze puts it back. Texts are read as UTF-8.
//
// Compiled patterns are kept by their text, so a pattern is compiled once, not once per line.
#include <re2/re2.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/meldung.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = kRecaQuelle;

// The compiled patterns by their text. A program uses a handful; one that makes patterns from
// its data starts afresh when the store is full.
constexpr size_t kMaxMuster = 256;

const RE2* kompiliert(Reca& reca, std::string_view muster) {
    static std::unordered_map<std::string, std::unique_ptr<RE2>> vorrat;
    static std::string schluessel;
    schluessel.assign(muster.data(), muster.size());
    auto it = vorrat.find(schluessel);
    if (it != vorrat.end()) return it->second.get();
    RE2::Options optionen;
    optionen.set_log_errors(false);
    auto re = std::make_unique<RE2>(re2::StringPiece(muster.data(), muster.size()), optionen);
    if (!re->ok()) {
        std::string text = " regulaerer ausdruck '";
        text.append(muster).append("' fehlerhaft: ").append(re->error()).append(1, '\n');
        melde(reca.meldungen, kQuelle, 6800, text);
        return nullptr;
    }
    if (vorrat.size() >= kMaxMuster) vorrat.clear();
    return vorrat.emplace(schluessel, std::move(re)).first->second.get();
}

// The length of the line end at the end of s: 2 for "\r\n", 1 for "\n", else 0.
size_t zeilenende(std::string_view s) {
    if (s.empty() || s.back() != '\n') return 0;
    return s.size() >= 2 && s[s.size() - 2] == '\r' ? 2 : 1;
}

// The text and the pattern of "x NAME m" or "NAME(x, m, ...)" (the list has `anzahl`
// elements; the rest stay in the reader). 0, or 1 after the message.
int text_und_muster(Reca& reca, Term* links, Term* rechts, std::string_view name, int nr,
                    size_t anzahl, Argleser* a, Wert* text, const RE2** re) {
    const Meldung m{nr, name, W_OPERANDEN};
    Wert muster;
    if (links) {
        if (Reca::fehlt(rechts) || reca.wert(links, text) || reca.wert(rechts, &muster))
            return melde(reca, m);
    } else {
        if (Reca::fehlt(rechts) || a->lies(rechts, m)) return 1;
        if (a->groesse() != anzahl) return melde(reca, m);
        if (a->naechstes(text, m) || a->naechstes(&muster, m)) return 1;
    }
    if (text->typ != TEXT || muster.typ != TEXT) {
        std::string t(1, ' ');
        t.append(name).append(": text und muster muessen texte sein\n");
        return melde(reca.meldungen, kQuelle, nr + 1, t);
    }
    *re = kompiliert(reca, muster.sicht());
    return *re ? 0 : 1;
}

}  // namespace

// passt(x, m): BOOL.
static int passt(Reca& reca, Term* links, Term* rechts, Wert* e) {
    Argleser a(reca);
    Wert text;
    const RE2* re;
    if (text_und_muster(reca, links, rechts, "passt", 6810, 2, &a, &text, &re)) return 1;
    std::string_view s = text.sicht();
    s.remove_suffix(zeilenende(s));
    e->setze_bool(RE2::PartialMatch(re2::StringPiece(s.data(), s.size()), *re));
    return 0;
}

// treffer(x, m): the match and its groups; v treffer(x, m): into v, BOOL whether it matched.
static int treffer(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links && links->typ != VARIABLE)
        return melde(reca, {6820, "treffer", W_OPERANDEN});
    Argleser a(reca);
    Wert text;
    const RE2* re;
    if (text_und_muster(reca, nullptr, rechts, "treffer", 6820, 2, &a, &text, &re)) return 1;
    std::string_view s = text.sicht();
    s.remove_suffix(zeilenende(s));
    const size_t n = static_cast<size_t>(re->NumberOfCapturingGroups()) + 1;
    std::vector<re2::StringPiece> teile(n);
    const bool gefunden =
        re->Match(re2::StringPiece(s.data(), s.size()), 0, s.size(), RE2::UNANCHORED,
                  teile.data(), static_cast<int>(n));
    const size_t anzahl = gefunden ? n : 0;
    if (zaehle_schritte(reca, anzahl)) return 1;
    Wert neu;
    SVektor* v;
    if (links) {
        Var* ziel = reca.variable(links);
        if (!ziel) return 1;
        if (ziel->typ() != VSVECTOR) neuer_vektor(&ziel->wert, SVECTOR, 0);
        v = ziel->svector();
        setze_text_anzahl(v, anzahl);
    } else {
        neuer_vektor(&neu, SVECTOR, anzahl);
        v = neu.svector();
    }
    for (size_t i = 0; i < anzahl; ++i) (*v)[i].assign(teile[i].data(), teile[i].size());
    if (links)
        e->setze_bool(gefunden);
    else
        *e = std::move(neu);
    return 0;
}

// ersetze(x, m, r): every match of m in x replaced by r.
static int ersetze(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, {6830, "ersetze", W_OPERANDEN});
    Argleser a(reca);
    Wert text, ersatz;
    const RE2* re;
    if (text_und_muster(reca, nullptr, rechts, "ersetze", 6830, 3, &a, &text, &re) ||
        a.naechstes(&ersatz, {6830, "ersetze", W_OPERANDEN}))
        return 1;
    if (ersatz.typ != TEXT)
        return melde(reca.meldungen, kQuelle, 6832, " ersetze: die ersetzung muss ein text sein\n");
    const re2::StringPiece r(ersatz.sicht().data(), ersatz.sicht().size());
    std::string fehler;
    if (!re->CheckRewriteString(r, &fehler)) {
        std::string t = " ersetze: ersetzung '";
        t.append(ersatz.sicht()).append("' fehlerhaft: ").append(fehler).append(1, '\n');
        return melde(reca.meldungen, kQuelle, 6833, t);
    }
    const std::string_view s = text.sicht();
    const size_t ende = zeilenende(s);
    std::string ergebnis(s.substr(0, s.size() - ende));
    RE2::GlobalReplace(&ergebnis, *re, r);
    ergebnis.append(s.substr(s.size() - ende));
    e->setze_text(ergebnis);
    return 0;
}

// clang-format off
const Builtin kRegex[] = {
    {"passt",   &passt,   0},
    {"treffer", &treffer, 0},
    {"ersetze", &ersetze, 0},
};
// clang-format on

std::span<const Builtin> builtins_regex() { return kRegex; }

}  // namespace zebo
