// Regular expressions, an extension of the language, in RE2's syntax and by RE2, whose time is
// linear in the text: no pattern can hang a run on a long line.
//   passt(x, m)        whether m matches somewhere in x (also "x passt m")
//   treffer(x, m)      the first match and its groups as an SVECTOR, empty when none
//   v treffer(x, m)    the same into the variable v; whether m matched
//   ersetze(x, m, r)   x with every match of m replaced by r (\0 the match, \1 ... its groups)
// A line end ("\n" or "\r\n") at the end of x is not part of what the pattern sees, so "$"
// means the end of the line; ersetze puts it back. A text that is valid UTF-8 is matched by
// its characters; any other (a line of a Latin-1 or code-page file) byte by byte, each byte one
// character, so that no byte is invisible to a pattern ("[^ -~]" finds every byte above 126).
// For such a text the pattern is compiled a second time, when first needed, in RE2's Latin-1
// mode, its characters up to U+00FF written as the one byte each stands for there ("ä" finds
// the Latin-1 byte E4).
//
// Compiled patterns are kept by their text, so a pattern is compiled once, not once per line,
// within the memory budget (MusterVorrat). A pattern that is a plain text, or "^" and a plain text, is also kept as that text: passt
// and ersetze find it by a byte search, which gives what RE2 gives and costs less per line;
// passt tests a pattern of plain texts each after "^" as the line's beginnings.
// A pattern whose every alternative is tied to the start or the end of the text is first
// tested on the text's first and last byte, which rules out most lines without RE2.
#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/meldung.h"
#include "base/speicher.h"
#include "base/zeichenklasse.h"
#include "reca/builtins/gemeinsam.h"
#include "reca/builtins/muster.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zebo {

// The compiled patterns of a run, by their text. A program uses a handful; one that makes
// patterns from its data starts afresh when the store is full, or when a new pattern does not
// fit into the memory budget beside the others. Every pattern is booked against the budget
// with the memory limit RE2 gets for it (its program and the caches its matching grows) and
// the estimate of its trees. The last few used are looked at first, by the text object before
// its bytes: each of them keeps a reference to its text, so no other text can take that
// object's place, and a text that is shared is never changed in place (a write copies it
// first).
//
// A pattern given out stays valid until the next one is asked for: a builtin evaluates all its
// operands before it asks (an operand may compile patterns of its own and so empty the store).
class MusterVorrat {
public:
    // A compiled pattern and, for a pattern without operators, its text.
    struct Muster {
        std::unique_ptr<RE2> re;
        bool woertlich = false;  // the pattern is `text` (after "^" when am_anfang)
        bool am_anfang = false;
        // A pattern of two or more plain texts each after "^" ("^Package:|^Version:"): the
        // texts, of which passt asks whether the line begins with one.
        std::vector<std::string> anfaenge;
        std::string text;
        // The replacement last checked with this pattern (a program passes the same one on
        // every line) and, for a plain-text pattern, its expansion.
        mutable bool geprueft = false;
        mutable std::string ersatz;
        mutable std::string ersatz_woertlich;
        // With `ankert`: a match needs the text's first byte in `erstes` or its last in
        // `letztes`.
        bool ankert = false;
        std::bitset<256> erstes, letztes;
        // With `beginnt`: every match has at least one character and begins with an ASCII
        // byte of `anfang` (no "^", no "|" outside a class): a search may go from byte to byte
        // of that set and ask RE2 for a match anchored there.
        bool beginnt = false;
        std::array<bool, 256> anfang{};
        mutable uint64_t gebucht = 0;  // what the budget holds for it
        // The form for texts that are not UTF-8, made on the first such text; its part of
        // the budget is in `gebucht` too.
        mutable std::unique_ptr<RE2> re_bytes;

        // False when the text cannot hold a match.
        bool kann_passen(std::string_view s) const {
            if (!ankert) return true;
            return !s.empty() && (erstes[static_cast<unsigned char>(s.front())] ||
                                  letztes[static_cast<unsigned char>(s.back())]);
        }
    };

    ~MusterVorrat() { leere(); }
    const Muster* hole(Reca& reca, const Wert& muster);
    // The compiled form that matches s: m's own for UTF-8, else the byte form (made now if it
    // is not yet). Null after the message of a byte form the budget has no room for.
    const RE2* fuer(Reca& reca, const Muster& m, std::string_view s);

private:
    static constexpr size_t kMaxMuster = 256;
    static constexpr size_t kZuletzt = 4;
    // RE2's own limit; a smaller budget gives each pattern an eighth of it. Below the least
    // a pattern is refused.
    static constexpr uint64_t kRe2Speicher = uint64_t{8} << 20;
    static constexpr uint64_t kMindestens = uint64_t{256} << 10;

    void leere() {
        for (auto& [text, m] : vorrat_) Konto::entlaste(m->gebucht);
        vorrat_.clear();
        for (Zuletzt& z : zuletzt_) z = Zuletzt{};
    }
    std::unique_ptr<Muster> kompiliere(Reca& reca, std::string_view text);
    // The budget for a pattern's trees and RE2's own memory, in *baeume and *grenze: false
    // after the message when even the least does not fit (`leeren`: the store may be emptied
    // first to make room).
    bool buche(Reca& reca, std::string_view text, bool leeren, uint64_t* baeume, uint64_t* grenze);

    std::unordered_map<std::string, std::unique_ptr<Muster>> vorrat_;
    struct Zuletzt {
        Wert text;  // TEXT while m is set
        const Muster* m = nullptr;
    };
    std::array<Zuletzt, kZuletzt> zuletzt_;
    size_t naechster_ = 0;  // the place the next pattern not among them takes
    std::string schluessel_;
};

namespace {

using Muster = MusterVorrat::Muster;

// The length of the UTF-8 sequence at s[i] as RE2 reads one: 2 to 4 bytes, not longer than it
// needs to be and within U+10FFFF; 1 for ASCII, 0 where no sequence begins.
size_t utf8_laenge(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    const size_t n = c < 0xC0 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF8 ? 4 : 0;
    if (n == 0 || s.size() - i < n) return 0;
    uint32_t z = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const unsigned char f = static_cast<unsigned char>(s[i + k]);
        if ((f & 0xC0) != 0x80) return 0;
        z = (z << 6) | (f & 0x3F);
    }
    static constexpr uint32_t kKleinste[] = {0, 0, 0x80, 0x800, 0x10000};
    return z >= kKleinste[n] && z <= 0x10FFFF ? n : 0;
}

// Whether s is valid UTF-8: ASCII, which most lines are, eight bytes at a time.
bool utf8_gueltig(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        if (s.size() - i >= 8) {
            uint64_t w;
            std::memcpy(&w, s.data() + i, 8);
            if (!(w & 0x8080808080808080ULL)) {
                i += 8;
                continue;
            }
        }
        const size_t n = utf8_laenge(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// A pattern for RE2's Latin-1 mode: where it is valid UTF-8, each character up to U+00FF as
// its one byte (a character beyond, which no Latin-1 text holds, keeps its bytes, as does a
// pattern that is not UTF-8).
std::string als_latin1(std::string_view p) {
    std::string aus;
    aus.reserve(p.size());
    for (size_t i = 0; i < p.size();) {
        const size_t n = utf8_laenge(p, i);
        if (n == 0) return std::string(p);
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (n == 2 && c <= 0xC3)
            aus.push_back(static_cast<char>(((c & 0x1F) << 6) | (p[i + 1] & 0x3F)));
        else
            aus.append(p.data() + i, n);
        i += n;
    }
    return aus;
}

// Whether c stands for itself in a pattern (ASCII only: other bytes are read as UTF-8).
bool woertliches_zeichen(unsigned char c) {
    if (c == '\t') return true;
    if (c < 0x20 || c > 0x7e) return false;
    return std::strchr("\\.+*?()|[]{}^$", c) == nullptr;
}

void pruefe_anfaenge(std::string_view muster, Muster* m) {
    std::vector<std::string> texte;
    for (size_t anf = 0;;) {
        const size_t strich = muster.find('|', anf);
        std::string_view a = muster.substr(
            anf, strich == std::string_view::npos ? std::string_view::npos : strich - anf);
        if (a.size() < 2 || a.front() != '^') return;
        a.remove_prefix(1);
        for (char c : a)
            if (!woertliches_zeichen(static_cast<unsigned char>(c))) return;
        texte.emplace_back(a);
        if (strich == std::string_view::npos) break;
        anf = strich + 1;
    }
    if (texte.size() >= 2) m->anfaenge = std::move(texte);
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

// The bytes that can begin one character of a pattern (a superset is fine), read from p at
// *i, which moves past the character and its repetition. *mindestens_eins: the repetition
// asks for at least one. False for what is not read here (groups, anchors within, \b, \p,
// named classes, non-ASCII bytes): the pattern then has no first-and-last-byte test.
bool zeichenmenge(std::string_view p, size_t* i, std::bitset<256>* menge, bool* mindestens_eins) {
    auto flucht = [](char c, std::bitset<256>* m) {
        switch (c) {
            case 't': m->set('\t'); return true;
            case 'n': m->set('\n'); return true;
            case 'r': m->set('\r'); return true;
            case 'f': m->set('\f'); return true;
            case 'v': m->set('\v'); return true;
            case 'd':
                for (char z = '0'; z <= '9'; ++z) m->set(static_cast<unsigned char>(z));
                return true;
            case 's':
                for (char z : {' ', '\t', '\n', '\r', '\f', '\v'})
                    m->set(static_cast<unsigned char>(z));
                return true;
            case 'w':
                for (int z = 0; z < 128; ++z)
                    if (std::isalnum(z) || z == '_') m->set(static_cast<size_t>(z));
                return true;
            default:
                if (std::ispunct(static_cast<unsigned char>(c))) {
                    m->set(static_cast<unsigned char>(c));
                    return true;
                }
                return false;
        }
    };
    menge->reset();
    if (*i >= p.size()) return false;
    const char c = p[(*i)++];
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    if (c == '\\') {
        if (*i >= p.size() || !flucht(p[(*i)++], menge)) return false;
    } else if (c == '.') {
        menge->set();
    } else if (c == '[') {
        const bool nicht = *i < p.size() && p[*i] == '^';
        if (nicht) ++*i;
        bool erstes_zeichen = true;
        for (;;) {
            if (*i >= p.size()) return false;
            char a = p[(*i)++];
            if (a == ']' && !erstes_zeichen) break;
            erstes_zeichen = false;
            if (static_cast<unsigned char>(a) >= 0x80 ||
                (a == '[' && *i < p.size() && p[*i] == ':'))
                return false;
            if (a == '\\') {
                if (*i >= p.size()) return false;
                const char b = p[(*i)++];
                if (b == 'd' || b == 's' || b == 'w') {  // a class of its own, never a bound
                    flucht(b, menge);
                    continue;
                }
                // Any other escape is one character, which may begin a range ("[\\^-a]").
                std::bitset<256> eins;
                if (!flucht(b, &eins) || eins.count() != 1) return false;
                for (size_t z = 0; z < 256; ++z)
                    if (eins[z]) a = static_cast<char>(z);
            }
            if (*i + 1 < p.size() && p[*i] == '-' && p[*i + 1] != ']') {
                const char b = p[*i + 1];
                if (b == '\\' || b == '[' || static_cast<unsigned char>(b) >= 0x80 || b < a)
                    return false;
                *i += 2;
                for (int z = static_cast<unsigned char>(a); z <= static_cast<unsigned char>(b); ++z)
                    menge->set(static_cast<size_t>(z));
            } else {
                menge->set(static_cast<unsigned char>(a));
            }
        }
        if (nicht) menge->flip();  // also every byte of a multi-byte character
    } else if (std::strchr("()|^$*+?{}", c)) {
        return false;
    } else {
        menge->set(static_cast<unsigned char>(c));
    }
    *mindestens_eins = true;
    if (*i < p.size()) {
        const char q = p[*i];
        if (q == '*' || q == '?') {
            *mindestens_eins = false;
            ++*i;
        } else if (q == '+') {
            ++*i;
        } else if (q == '{') {
            const size_t zu = p.find('}', *i);
            if (zu == std::string_view::npos) return false;
            // {n}, {n,} or {n,m}; anything else is left to RE2.
            const std::string_view n = p.substr(*i + 1, zu - *i - 1);
            const size_t komma = n.find(',');
            const std::string_view min = n.substr(0, komma);
            const std::string_view max =
                komma == std::string_view::npos ? std::string_view() : n.substr(komma + 1);
            auto ziffern = [](std::string_view z) {
                return z.find_first_not_of("0123456789") == std::string_view::npos;
            };
            if (min.empty() || !ziffern(min) || !ziffern(max)) return false;
            *mindestens_eins = min.find_first_not_of('0') != std::string_view::npos;
            *i = zu + 1;
        }
        if (*i < p.size() && p[*i] == '?') ++*i;  // not greedy: the same characters
    }
    return true;
}

// The index of the "]" that closes the class opening at p[i] ("["), or p.size(): its first
// character may be "]" (after a "^"), and an escaped "]" closes nothing.
size_t klassenende(std::string_view p, size_t i) {
    size_t j = i + 1;
    if (j < p.size() && p[j] == '^') ++j;
    if (j < p.size() && p[j] == ']') ++j;
    for (; j < p.size() && p[j] != ']'; ++j)
        if (p[j] == '\\') ++j;
    return j < p.size() ? j : p.size();
}

// For a pattern of one alternative whose first atom is a set of ASCII bytes that must occur
// ("[,;] *", "\\s+"): that set.
void pruefe_anfang(std::string_view muster, Muster* m) {
    for (size_t i = 0; i < muster.size(); ++i) {
        if (muster[i] == '\\') {
            ++i;
        } else if (muster[i] == '[') {
            i = klassenende(muster, i);
        } else if (muster[i] == '|') {
            return;
        }
    }
    size_t i = 0;
    bool eins = false;
    std::bitset<256> menge;
    if (!zeichenmenge(muster, &i, &menge, &eins) || !eins) return;
    for (size_t b = 0x80; b < 256; ++b)
        if (menge[b]) return;
    m->beginnt = true;
    for (size_t b = 0; b < 0x80; ++b) m->anfang[b] = menge[b];
}

// For a pattern of alternatives each tied to the start ("^" and a character that must occur)
// or to the end (a character that must occur and "$"): the bytes a matching text can begin
// or end with. Anything else leaves the pattern without this test.
void pruefe_anker(std::string_view muster, Muster* m) {
    std::vector<std::string_view> alternativen;
    size_t anf = 0;
    for (size_t i = 0; i < muster.size(); ++i) {
        const char c = muster[i];
        if (c == '\\') {
            ++i;
        } else if (c == '(' || c == ')' || static_cast<unsigned char>(c) >= 0x80) {
            return;
        } else if (c == '[') {
            i = klassenende(muster, i);
            if (i >= muster.size()) return;
        } else if (c == '|') {
            alternativen.push_back(muster.substr(anf, i - anf));
            anf = i + 1;
        }
    }
    alternativen.push_back(muster.substr(anf));
    std::bitset<256> erstes, letztes;
    for (std::string_view a : alternativen) {
        std::bitset<256> menge, zuletzt;
        bool eins = false, zuletzt_eins = false;
        const bool vorn = !a.empty() && a.front() == '^';
        const bool hinten = a.size() >= 2 && a.back() == '$' &&
                            a.find_last_not_of('\\', a.size() - 2) % 2 == (a.size() - 2) % 2;
        if (!vorn && !hinten) return;
        size_t i = vorn ? 1 : 0;
        const size_t ende = hinten ? a.size() - 1 : a.size();
        const std::string_view rumpf = a.substr(0, ende);
        bool erstes_zeichen = true;
        while (i < rumpf.size()) {
            if (!zeichenmenge(rumpf, &i, &menge, &eins)) return;
            if (erstes_zeichen && vorn) {
                if (!eins) return;
                erstes |= menge;
            }
            erstes_zeichen = false;
            zuletzt = menge;
            zuletzt_eins = eins;
        }
        if (erstes_zeichen) return;  // "^" or "$" alone
        if (!vorn) {
            if (!zuletzt_eins) return;
            letztes |= zuletzt;
        }
    }
    m->ankert = true;
    m->erstes = erstes;
    m->letztes = letztes;
}

// What RE2's trees take beyond its memory limit, which bounds only the compiled program and
// its caches: an estimate from above, by the pattern's atoms, each weighed by what RE2 was
// seen to take for it while compiling (a Unicode class tens of kilobytes, a class or "." a
// few, a literal character a hundred bytes) and multiplied by the counted repetitions around
// it ("x{1000}" holds x a thousand times). Sums stop at a bound no budget reaches.
uint64_t baum_schaetzung(std::string_view p) {
    constexpr uint64_t kGrenze = uint64_t{1} << 60;
    constexpr uint64_t kZeichen = 128, kKlasse = 4 << 10, kUnicode = 64 << 10;
    auto plus = [](uint64_t a, uint64_t b) { return a + b < kGrenze ? a + b : kGrenze; };
    auto mal = [](uint64_t a, uint64_t b) { return b == 0 || a < kGrenze / b ? a * b : kGrenze; };
    struct Rahmen {
        uint64_t summe = 0, letztes = 0;
    };
    std::vector<Rahmen> stapel(1);
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        uint64_t atom = kZeichen;
        if (c == '\\' && i + 1 < p.size()) {
            const char d = p[i + 1];
            i += 2;
            if (d == 'p' || d == 'P') {
                atom = kUnicode;
                if (i < p.size() && p[i] == '{') {
                    const size_t zu = p.find('}', i);
                    i = zu == std::string_view::npos ? p.size() : zu + 1;
                } else if (i < p.size()) {
                    ++i;
                }
            } else if (std::strchr("dDsSwWbBC", d)) {
                atom = kKlasse;
            }
        } else if (c == '[') {
            // To the end of the class; a Unicode class inside weighs as one outside.
            size_t j = i + 1;
            if (j < p.size() && p[j] == '^') ++j;
            if (j < p.size() && p[j] == ']') ++j;
            atom = kKlasse;
            for (; j < p.size() && p[j] != ']'; ++j) {
                if (p[j] == '[' && j + 1 < p.size() && p[j + 1] == ':') {
                    const size_t zu = p.find(":]", j + 2);
                    if (zu != std::string_view::npos) j = zu + 1;
                } else if (p[j] == '\\' && j + 1 < p.size()) {
                    if (p[++j] == 'p' || p[j] == 'P') atom = plus(atom, kUnicode);
                }
            }
            i = j + 1;
        } else if (c == '(') {
            stapel.emplace_back();
            ++i;
            continue;
        } else if (c == ')' && stapel.size() > 1) {
            atom = plus(stapel.back().summe, kZeichen);
            stapel.pop_back();
            ++i;
        } else if (c == '|') {
            stapel.back().letztes = 0;
            ++i;
            continue;
        } else if (c == '{') {
            // {n}, {n,} or {n,m}: the last atom n (or m) times over; RE2 allows 1000 at most.
            size_t j = i + 1, n = 0, zahl = 0;
            bool ziffern = false;
            for (; j < p.size() && (ist_ziffer(p[j]) || p[j] == ','); ++j) {
                zahl = p[j] == ',' ? 0 : std::min<size_t>(zahl * 10 + (p[j] - '0'), 1000);
                n = std::max(n, zahl);
                ziffern = ziffern || p[j] != ',';
            }
            if (ziffern && j < p.size() && p[j] == '}') {
                Rahmen& r = stapel.back();
                const uint64_t mehr = mal(r.letztes, n);
                r.summe = plus(r.summe, mehr);
                r.letztes = plus(r.letztes, mehr);
                i = j + 1;
                continue;
            }
            ++i;
        } else {
            if (c == '.') atom = kKlasse;
            ++i;
        }
        Rahmen& r = stapel.back();
        r.summe = plus(r.summe, atom);
        r.letztes = atom;
    }
    uint64_t summe = 0;
    for (const Rahmen& r : stapel) summe = plus(summe, r.summe);
    return summe;
}

// The message of a pattern that does not fit into the `frei` bytes the budget had left.
void passt_nicht(Reca& reca, std::string_view text, uint64_t frei) {
    std::string t = " regulaerer ausdruck '";
    t.append(text.substr(0, 64)).append(text.size() > 64 ? "...'" : "'");
    t.append(" passt nicht in das Speicherbudget von ").append(speicher_budget_text());
    t.append(", frei sind noch ").append(std::to_string(frei));
    t.append(" Bytes; mehr erlaubt die Umgebungsvariable ZEBO_MEM\n");
    melde(reca.meldungen, kRecaQuelle, 6801, t);
}

uint64_t frei() {
    return Konto::grenze() > Konto::belegt() ? Konto::grenze() - Konto::belegt() : 0;
}

}  // namespace

bool MusterVorrat::buche(Reca& reca, std::string_view text, bool leeren, uint64_t* baeume,
                         uint64_t* grenze) {
    *baeume = baum_schaetzung(text) + sizeof(Muster) + sizeof(RE2) + 4 * uint64_t{text.size()};
    *grenze = std::min<uint64_t>(kRe2Speicher, speicher_budget() / 8);
    if (leeren && *baeume + *grenze > frei()) leere();
    if (*baeume + *grenze > frei()) {
        if (*baeume + kMindestens > frei()) {
            passt_nicht(reca, text, frei());
            return false;
        }
        *grenze = frei() - *baeume;
    }
    return true;
}

namespace {

// A compiled pattern, or null after the message of its fault: with `bytes` in Latin-1 mode.
// `gekuerzt`: RE2 has less than its own limit, so a pattern too large for it is the budget's.
std::unique_ptr<RE2> uebersetze(Reca& reca, std::string_view text, uint64_t grenze,
                                uint64_t baeume, bool gekuerzt, bool bytes) {
    RE2::Options optionen;
    optionen.set_log_errors(false);
    optionen.set_max_mem(static_cast<int64_t>(grenze));
    if (bytes) optionen.set_encoding(RE2::Options::EncodingLatin1);
    auto re = std::make_unique<RE2>(re2::StringPiece(text.data(), text.size()), optionen);
    if (re->ok()) return re;
    if (re->error_code() == RE2::ErrorPatternTooLarge && gekuerzt) {
        passt_nicht(reca, text, baeume + grenze);
        return nullptr;
    }
    std::string t = " regulaerer ausdruck '";
    t.append(text).append("' fehlerhaft: ").append(re->error()).append(1, '\n');
    melde(reca.meldungen, kRecaQuelle, 6800, t);
    return nullptr;
}

}  // namespace

std::unique_ptr<Muster> MusterVorrat::kompiliere(Reca& reca, std::string_view text) {
    uint64_t baeume, grenze;
    if (!buche(reca, text, true, &baeume, &grenze)) return nullptr;
    auto neu = std::make_unique<Muster>();
    neu->gebucht = baeume + grenze;
    Konto::belaste(neu->gebucht);
    neu->re = uebersetze(reca, text, grenze, baeume, grenze < kRe2Speicher, false);
    if (!neu->re) {
        Konto::entlaste(neu->gebucht);
        return nullptr;
    }
    pruefe_woertlich(text, neu.get());
    if (!neu->woertlich) pruefe_anfaenge(text, neu.get());
    if (!neu->woertlich) pruefe_anker(text, neu.get());
    pruefe_anfang(text, neu.get());
    return neu;
}

const RE2* MusterVorrat::fuer(Reca& reca, const Muster& m, std::string_view s) {
    if (utf8_gueltig(s)) return m.re.get();
    if (m.re_bytes) return m.re_bytes.get();
    // The store is not emptied for it: m is in use.
    const std::string text = als_latin1(m.re->pattern());
    uint64_t baeume, grenze;
    if (!buche(reca, text, false, &baeume, &grenze)) return nullptr;
    m.re_bytes = uebersetze(reca, text, grenze, baeume, grenze < kRe2Speicher, true);
    if (!m.re_bytes) return nullptr;
    Konto::belaste(baeume + grenze);
    m.gebucht += baeume + grenze;
    return m.re_bytes.get();
}

const Muster* MusterVorrat::hole(Reca& reca, const Wert& muster) {
    for (const Zuletzt& z : zuletzt_)
        if (z.m && z.text.obj == muster.obj) return z.m;
    const std::string_view sicht = muster.sicht();
    for (const Zuletzt& z : zuletzt_)
        if (z.m && z.text.sicht() == sicht) return z.m;
    schluessel_.assign(sicht.data(), sicht.size());
    const Muster* m;
    auto it = vorrat_.find(schluessel_);
    if (it != vorrat_.end()) {
        m = it->second.get();
    } else {
        if (vorrat_.size() >= kMaxMuster) leere();
        std::unique_ptr<Muster> neu = kompiliere(reca, sicht);
        if (!neu) return nullptr;
        m = vorrat_.emplace(schluessel_, std::move(neu)).first->second.get();
    }
    zuletzt_[naechster_] = {muster, m};
    naechster_ = (naechster_ + 1) % kZuletzt;
    return m;
}

namespace {

const Muster* kompiliert(Reca& reca, const Wert& muster) {
    std::shared_ptr<MusterVorrat>& vorrat = reca.lauf().muster_vorrat();
    if (!vorrat) vorrat = std::make_shared<MusterVorrat>();
    return vorrat->hole(reca, muster);
}

// The first place of w (not empty) in s from `von` on, or npos. Where the machine has SSE2,
// sixteen places at a time are tested for w's first two bytes; only those are compared whole.
size_t suche(std::string_view s, std::string_view w, size_t von) {
    if (w.size() < 2 || s.size() < w.size()) return s.find(w, von);
    const char* const p = s.data();
    const size_t letzte = s.size() - w.size();  // the last place w can start at
    size_t i = von;
#if defined(__SSE2__)
    const __m128i erstes = _mm_set1_epi8(w[0]);
    const __m128i zweites = _mm_set1_epi8(w[1]);
    for (; i + 16 <= letzte + 1 && i + 17 <= s.size(); i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        uint32_t m = static_cast<uint32_t>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(a, erstes), _mm_cmpeq_epi8(b, zweites))));
        for (; m != 0; m &= m - 1) {
            const size_t k = i + static_cast<size_t>(__builtin_ctz(m));
            if (std::memcmp(p + k + 2, w.data() + 2, w.size() - 2) == 0) return k;
        }
    }
#endif
    for (; i <= letzte; ++i)
        if (p[i] == w[0] && std::memcmp(p + i + 1, w.data() + 1, w.size() - 1) == 0) return i;
    return std::string_view::npos;
}

// The length of the line end at the end of s: 2 for "\r\n", 1 for "\n", else 0.
size_t zeilenende(std::string_view s) {
    if (s.empty() || s.back() != '\n') return 0;
    return s.size() >= 2 && s[s.size() - 2] == '\r' ? 2 : 1;
}

// The text and the pattern of "x NAME m" or "NAME(x, m)", or of "NAME(x, m, r)" with `dritter`
// for r: every operand is evaluated before the pattern is compiled. 0, or 1 after the message.
int text_und_muster(Reca& reca, Term* links, Term* rechts, std::string_view name, int nr,
                    Wert* text, const Muster** re, Wert* dritter = nullptr) {
    const Meldung m{nr, name, W_OPERANDEN};
    Wert muster;
    if (links) {
        if (Reca::fehlt(rechts) || reca.wert(links, text) || reca.wert(rechts, &muster))
            return melde(reca, m);
    } else {
        Argleser a(reca);
        if (Reca::fehlt(rechts) || a.lies(rechts, m)) return 1;
        if (a.groesse() != (dritter ? 3u : 2u)) return melde(reca, m);
        if (a.naechstes(text, m) || a.naechstes(&muster, m)) return 1;
        if (dritter && a.naechstes(dritter, m)) return 1;
    }
    if (text->typ != TEXT || muster.typ != TEXT) {
        std::string t(1, ' ');
        t.append(name).append(": text und muster muessen texte sein\n");
        return melde(reca.meldungen, kRecaQuelle, nr + 1, t);
    }
    *re = kompiliert(reca, muster);
    return *re ? 0 : 1;
}

// Whether m matches somewhere in s (its line end left out), into *ja: 0, or 1 after the
// message of a byte form the budget had no room for.
int passt_auf(Reca& reca, const Muster& m, std::string_view s, bool* ja) {
    s.remove_suffix(zeilenende(s));
    *ja = false;
    if (m.woertlich) {
        *ja = !m.am_anfang ? suche(s, m.text, 0) != std::string_view::npos
                           : !s.empty() && s.front() == m.text.front() && s.starts_with(m.text);
    } else if (!m.kann_passen(s)) {
    } else if (!m.anfaenge.empty()) {
        for (const std::string& anfang : m.anfaenge) *ja = *ja || s.starts_with(anfang);
    } else {
        const RE2* re = reca.lauf().muster_vorrat()->fuer(reca, m, s);
        if (!re) return 1;
        *ja = RE2::PartialMatch(re2::StringPiece(s.data(), s.size()), *re);
    }
    return 0;
}

}  // namespace

// passt(x, m): BOOL.
static int passt(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    // The usual form, a text variable and a literal pattern ("& passt "^Package:""): both are
    // read where they stand.
    if (links && links->typ == VARIABLE && rechts && rechts->typ == TEXT) {
        const Var* v = reca.schneller_slot(links);
        if (v && v->wert.typ == TEXT) {
            const Muster* m = kompiliert(reca, rechts->wert);
            if (!m) return 1;
            bool ja;
            if (passt_auf(reca, *m, v->wert.sicht(), &ja)) return 1;
            e->setze_bool(ja);
            return 0;
        }
    }
    Wert text;
    const Muster* m;
    if (text_und_muster(reca, links, rechts, "passt", 6810, &text, &m)) return 1;
    bool ja;
    if (passt_auf(reca, *m, text.sicht(), &ja)) return 1;
    e->setze_bool(ja);
    return 0;
}

// treffer(x, m): the match and its groups; v treffer(x, m): into v, BOOL whether it matched.
static int treffer(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links && links->typ != VARIABLE)
        return melde(reca, {6820, "treffer", W_OPERANDEN});
    Wert text;
    const Muster* m;
    if (text_und_muster(reca, nullptr, rechts, "treffer", 6820, &text, &m)) return 1;
    std::string_view s = text.sicht();
    s.remove_suffix(zeilenende(s));
    const RE2* re = reca.lauf().muster_vorrat()->fuer(reca, *m, s);
    if (!re) return 1;
    const size_t n = static_cast<size_t>(re->NumberOfCapturingGroups()) + 1;
    std::vector<re2::StringPiece> teile(n);
    const bool gefunden =
        m->kann_passen(s) && re->Match(re2::StringPiece(s.data(), s.size()), 0, s.size(),
                                       RE2::UNANCHORED, teile.data(), static_cast<int>(n));
    const size_t anzahl = gefunden ? n : 0;
    if (zaehle_schritte(reca, anzahl)) return 1;
    Wert neu;
    SVektor* v = text_vektor_fuer(reca, links, anzahl, &neu);
    if (!v) return 1;
    for (size_t i = 0; i < anzahl; ++i) (*v)[i].assign(teile[i].data(), teile[i].size());
    if (links)
        e->setze_bool(gefunden);
    else
        *e = std::move(neu);
    return 0;
}

namespace {

// Appends replacement r (it has passed CheckRewriteString): \0 ... \9 the match and its
// groups, \\ one backslash.
template <class Ziel>
void haenge_ersatz_an(Ziel* aus, std::string_view r, const re2::StringPiece* g) {
    for (size_t i = 0; i < r.size(); ++i) {
        if (r[i] != '\\' || i + 1 == r.size()) {
            aus->push_back(r[i]);
        } else if (ist_ziffer(r[++i])) {
            const re2::StringPiece& teil = g[r[i] - '0'];
            aus->append(teil.data(), teil.size());
        } else {
            aus->push_back(r[i]);
        }
    }
}

// The replacement for a plain-text pattern, which has no groups: \0 is the pattern's text.
void woertlicher_ersatz(std::string_view r, std::string_view treffer, std::string* aus) {
    aus->clear();
    const re2::StringPiece g(treffer.data(), treffer.size());
    haenge_ersatz_an(aus, r, &g);
}

// The bytes of the character at s[i] that a replacement steps over after an empty match: a
// UTF-8 sequence as RE2 reads one, else one byte (always one in a text matched by bytes).
size_t zeichen_laenge(std::string_view s, size_t i, bool bytes) {
    const size_t n = bytes ? 1 : utf8_laenge(s, i);
    return n == 0 ? 1 : n;
}

}  // namespace

// ersetze(x, m, r): every match of m in x replaced by r.
static int ersetze(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links) return melde(reca, {6830, "ersetze", W_OPERANDEN});
    Wert text, ersatz;
    const Muster* m;
    if (text_und_muster(reca, nullptr, rechts, "ersetze", 6830, &text, &m, &ersatz)) return 1;
    if (ersatz.typ != TEXT)
        return melde(reca.meldungen, kRecaQuelle, 6832,
                     " ersetze: die ersetzung muss ein text sein\n");
    const std::string_view r = ersatz.sicht();
    if (!m->geprueft || m->ersatz != r) {
        std::string fehler;
        if (!m->re->CheckRewriteString(re2::StringPiece(r.data(), r.size()), &fehler)) {
            std::string t = " ersetze: ersetzung '";
            t.append(r).append("' fehlerhaft: ").append(fehler).append(1, '\n');
            return melde(reca.meldungen, kRecaQuelle, 6833, t);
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
                                : suche(ohne, w, 0);
        if (t == std::string_view::npos) {
            *e = std::move(text);  // no match: the text as it is
            return 0;
        }
        Wert neu;
        neu.setze_text(std::string_view());
        Text& ergebnis = neu.text_schreibbar();
        ergebnis.reserve(s.size() + woertlich.size());
        size_t von = 0;
        do {
            ergebnis.append(ohne.data() + von, t - von).append(woertlich.data(), woertlich.size());
            von = t + w.size();
            t = m->am_anfang ? std::string_view::npos : suche(ohne, w, von);
        } while (t != std::string_view::npos);
        ergebnis.append(s.data() + von, s.size() - von);
        *e = std::move(neu);
        return 0;
    }
    // Every match replaced as RE2's GlobalReplace does it, into a text the budget counts.
    const RE2* form = reca.lauf().muster_vorrat()->fuer(reca, *m, ohne);
    if (!form) return 1;
    const RE2& re = *form;
    const bool bytes = form != m->re.get();
    const re2::StringPiece ganz(ohne.data(), ohne.size());
    re2::StringPiece g[10];  // the match and the groups the replacement names (\0 ... \9)
    const int n = 1 + RE2::MaxSubmatch(re2::StringPiece(r.data(), r.size()));
    if (!m->kann_passen(ohne) || !re.Match(ganz, 0, ohne.size(), RE2::UNANCHORED, g, n)) {
        *e = std::move(text);
        return 0;
    }
    Wert neu;
    neu.setze_text(std::string_view());
    Text& ergebnis = neu.text_schreibbar();
    ergebnis.reserve(s.size());
    size_t von = 0, letztes_ende = std::string_view::npos;
    do {
        const size_t t = static_cast<size_t>(g[0].data() - ohne.data());
        ergebnis.append(ohne.data() + von, t - von);
        if (g[0].empty() && t == letztes_ende) {
            // An empty match right where the last one ended is passed over by one character.
            const size_t z = von < ohne.size() ? zeichen_laenge(ohne, von, bytes) : 1;
            ergebnis.append(ohne.data() + von, std::min(z, ohne.size() - von));
            von += z;
        } else {
            haenge_ersatz_an(&ergebnis, r, g);
            von = letztes_ende = t + g[0].size();
        }
    } while (von <= ohne.size() && re.Match(ganz, von, ohne.size(), RE2::UNANCHORED, g, n));
    // After an empty match at its end von stands one past the text, before its line end.
    von = std::min(von, ohne.size());
    ergebnis.append(s.data() + von, s.size() - von);
    *e = std::move(neu);
    return 0;
}

int teile_an_muster(Reca& reca, const Wert& muster, std::string_view s,
                    Vektor<std::string_view>* stuecke) {
    stuecke->clear();
    if (s.empty()) return 0;
    const Muster* m = kompiliert(reca, muster);
    if (!m) return 1;
    const RE2* re = reca.lauf().muster_vorrat()->fuer(reca, *m, s);
    if (!re) return 1;
    const bool bytes = re != m->re.get();
    const re2::StringPiece ganz(s.data(), s.size());
    re2::StringPiece g;
    size_t anf = 0, von = 0;
    if (m->beginnt) {
        // From byte to byte that can begin a match; the first where one begins is the
        // leftmost, and none is empty.
        const unsigned char* const p = reinterpret_cast<const unsigned char*>(s.data());
        for (size_t q = 0; q < s.size(); ++q) {
            while (q < s.size() && !m->anfang[p[q]]) ++q;
            if (q == s.size()) break;
            if (!re->Match(ganz, q, s.size(), RE2::ANCHOR_START, &g, 1)) continue;
            stuecke->push_back(s.substr(anf, q - anf));
            anf = q + g.size();
            q = anf - 1;
        }
        stuecke->push_back(s.substr(anf));
        return 0;
    }
    while (von < s.size() && m->kann_passen(s) &&
           re->Match(ganz, von, s.size(), RE2::UNANCHORED, &g, 1)) {
        const size_t t = static_cast<size_t>(g.data() - s.data());
        if (g.empty()) {  // separates nothing: the search goes on after the next character
            von = t + (t < s.size() ? zeichen_laenge(s, t, bytes) : 1);
            continue;
        }
        stuecke->push_back(s.substr(anf, t - anf));
        anf = von = t + g.size();
    }
    stuecke->push_back(s.substr(anf));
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
