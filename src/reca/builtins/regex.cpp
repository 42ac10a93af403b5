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
// A pattern that is a plain text, or "^" and a plain text, is also kept as that text: passt
// and ersetze find it by a byte search, which gives what RE2 gives and costs less per line.
#include <re2/re2.h>

#include <array>
#include <cstring>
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

// A compiled pattern and, for a pattern without operators, its text.
struct Muster {
    std::unique_ptr<RE2> re;
    bool woertlich = false;  // the pattern is `text` (after "^" when am_anfang)
    bool am_anfang = false;
    std::string text;
    // The replacement last checked with this pattern (a program passes the same one on every
    // line) and, for a plain-text pattern, its expansion.
    mutable bool geprueft = false;
    mutable std::string ersatz;
    mutable std::string ersatz_woertlich;
};

// Whether c stands for itself in a pattern (ASCII only: other bytes are read as UTF-8).
bool woertliches_zeichen(unsigned char c) {
    if (c == '\t') return true;
    if (c < 0x20 || c > 0x7e) return false;
    return std::strchr("\\.+*?()|[]{}^$", c) == nullptr;
}

void pruefe_woertlich(std::string_view muster, Muster* m) {
    std::string_view rest = muster;
    const bool am_anfang = !rest.empty() && rest.front() == '^';
    if (am_anfang) rest.remove_prefix(1);
    if (rest.empty()) return;
    for (char c : rest)
        if (!woertliches_zeichen(static_cast<unsigned char>(c))) return;
    m->woertlich = true;
    m->am_anfang = am_anfang;
    m->text.assign(rest);
}

// The compiled patterns by their text. A program uses a handful; one that makes patterns from
// its data starts afresh when the store is full. The last few used are looked at first.
constexpr size_t kMaxMuster = 256;
constexpr size_t kZuletzt = 4;

const Muster* kompiliert(Reca& reca, std::string_view muster) {
    static std::unordered_map<std::string, std::unique_ptr<Muster>> vorrat;
    struct Zuletzt {
        std::string text;
        const Muster* m = nullptr;
    };
    static std::array<Zuletzt, kZuletzt> zuletzt;
    static size_t naechster = 0;  // the place the next pattern not among them takes
    for (const Zuletzt& z : zuletzt)
        if (z.m && z.text == muster) return z.m;
    static std::string schluessel;
    schluessel.assign(muster.data(), muster.size());
    const Muster* m;
    auto it = vorrat.find(schluessel);
    if (it != vorrat.end()) {
        m = it->second.get();
    } else {
        RE2::Options optionen;
        optionen.set_log_errors(false);
        auto neu = std::make_unique<Muster>();
        neu->re = std::make_unique<RE2>(re2::StringPiece(muster.data(), muster.size()), optionen);
        if (!neu->re->ok()) {
            std::string text = " regulaerer ausdruck '";
            text.append(muster).append("' fehlerhaft: ").append(neu->re->error()).append(1, '\n');
            melde(reca.meldungen, kQuelle, 6800, text);
            return nullptr;
        }
        pruefe_woertlich(muster, neu.get());
        if (vorrat.size() >= kMaxMuster) {
            vorrat.clear();
            for (Zuletzt& z : zuletzt) z.m = nullptr;
        }
        m = vorrat.emplace(schluessel, std::move(neu)).first->second.get();
    }
    zuletzt[naechster] = {schluessel, m};
    naechster = (naechster + 1) % kZuletzt;
    return m;
}

// The length of the line end at the end of s: 2 for "\r\n", 1 for "\n", else 0.
size_t zeilenende(std::string_view s) {
    if (s.empty() || s.back() != '\n') return 0;
    return s.size() >= 2 && s[s.size() - 2] == '\r' ? 2 : 1;
}

// The text and the pattern of "x NAME m" or "NAME(x, m, ...)" (the list has `anzahl`
// elements; the rest stay in the reader). 0, or 1 after the message.
int text_und_muster(Reca& reca, Term* links, Term* rechts, std::string_view name, int nr,
                    size_t anzahl, Argleser* a, Wert* text, const Muster** re) {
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
    const Muster* m;
    if (text_und_muster(reca, links, rechts, "passt", 6810, 2, &a, &text, &m)) return 1;
    std::string_view s = text.sicht();
    s.remove_suffix(zeilenende(s));
    if (m->woertlich)
        e->setze_bool(m->am_anfang ? s.substr(0, m->text.size()) == m->text
                                   : s.find(m->text) != std::string_view::npos);
    else
        e->setze_bool(RE2::PartialMatch(re2::StringPiece(s.data(), s.size()), *m->re));
    return 0;
}

// treffer(x, m): the match and its groups; v treffer(x, m): into v, BOOL whether it matched.
static int treffer(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links && links->typ != VARIABLE)
        return melde(reca, {6820, "treffer", W_OPERANDEN});
    Argleser a(reca);
    Wert text;
    const Muster* m;
    if (text_und_muster(reca, nullptr, rechts, "treffer", 6820, 2, &a, &text, &m)) return 1;
    const RE2* re = m->re.get();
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

// The replacement for a plain-text pattern: r with \0 as the pattern's text and \\ as one
// backslash (r has passed CheckRewriteString, and such a pattern has no groups).
void woertlicher_ersatz(std::string_view r, std::string_view treffer, std::string* aus) {
    aus->clear();
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i] != '\\' || i + 1 == r.size()) {
            aus->push_back(r[i]);
        } else if (r[++i] == '0') {
            aus->append(treffer);
        } else {
            aus->push_back(r[i]);
        }
    }
}

// ersetze(x, m, r): every match of m in x replaced by r.
static int ersetze(Reca& reca, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, {6830, "ersetze", W_OPERANDEN});
    Argleser a(reca);
    Wert text, ersatz;
    const Muster* m;
    if (text_und_muster(reca, nullptr, rechts, "ersetze", 6830, 3, &a, &text, &m) ||
        a.naechstes(&ersatz, {6830, "ersetze", W_OPERANDEN}))
        return 1;
    if (ersatz.typ != TEXT)
        return melde(reca.meldungen, kQuelle, 6832, " ersetze: die ersetzung muss ein text sein\n");
    const std::string_view r = ersatz.sicht();
    if (!m->geprueft || m->ersatz != r) {
        std::string fehler;
        if (!m->re->CheckRewriteString(re2::StringPiece(r.data(), r.size()), &fehler)) {
            std::string t = " ersetze: ersetzung '";
            t.append(r).append("' fehlerhaft: ").append(fehler).append(1, '\n');
            return melde(reca.meldungen, kQuelle, 6833, t);
        }
        m->ersatz.assign(r.data(), r.size());
        if (m->woertlich) woertlicher_ersatz(r, m->text, &m->ersatz_woertlich);
        m->geprueft = true;
    }
    const std::string& woertlich = m->ersatz_woertlich;
    const std::string_view s = text.sicht();
    const size_t ende = zeilenende(s);
    const std::string_view ohne = s.substr(0, s.size() - ende);
    if (m->woertlich) {
        const std::string_view w = m->text;
        size_t t = m->am_anfang ? (ohne.substr(0, w.size()) == w ? 0 : std::string_view::npos)
                                : ohne.find(w);
        if (t == std::string_view::npos) {
            *e = std::move(text);  // no match: the text as it is
            return 0;
        }
        std::string ergebnis;
        ergebnis.reserve(s.size() + woertlich.size());
        size_t von = 0;
        do {
            ergebnis.append(ohne.substr(von, t - von)).append(woertlich);
            von = t + w.size();
            t = m->am_anfang ? std::string_view::npos : ohne.find(w, von);
        } while (t != std::string_view::npos);
        ergebnis.append(s.substr(von));
        e->setze_text(ergebnis);
        return 0;
    }
    const RE2& re = *m->re;
    if (!re.Match(re2::StringPiece(ohne.data(), ohne.size()), 0, ohne.size(), RE2::UNANCHORED,
                  nullptr, 0)) {
        *e = std::move(text);
        return 0;
    }
    std::string ergebnis(ohne);
    RE2::GlobalReplace(&ergebnis, re, re2::StringPiece(r.data(), r.size()));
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
