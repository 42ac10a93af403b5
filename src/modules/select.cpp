// recsel and titsel: the query reader (tokens, tree), the matching on a line and on a title,
// and the two runs. recsel searches a text that every selected line must hold over the whole
// input block first and looks at the lines around the hits only.
#include "modules/select.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/ausgabe.h"
#include "base/escapes.h"
#include "base/meldung.h"
#include "base/tit.h"
#include "base/zeichenklasse.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kSelectTexte[] = {
    {219, " keine Ein-/Ausgabe Dateien\n"},
    {226, "Fehler \n"},
    {230, kLesefehler},
    {231, kSchreibfehler},
    {245, " Titsel benötigt Ein- und Ausgabedatei !!! \n"},
    {252, "Fehler \n"},
    {258, kSchreibfehler},
    {355, " get_ausdruck fehler\n"},
    {361, " fehler {}\n"},
    {389, " fehler {}\n"},
    {395, " fehler {}\n"},
    {415, " fehler {}\n"},
    {424, " fehler\n"},
    {458, " fehler\n"},
    {470, " ausdruck zu tief verschachtelt\n"},
    {497, " fehler\n"},
    {498, " fehler\n"},
    {511, " fehler\n"},
    {512, " fehler\n"},
    {522, " fehler\n"},
    {525, " fehler\n"},
    {536, " = ohne linksargument\n"},
    {553, " fehler\n"},
    {564, " fehler\n"},
    {579, " fehler\n"},
    {587, " fehler\n"},
    {599, "rang 8 ungueltiger typ\n"},
    {620, "Fehler in Kommentar \n"},
    {651, "quotierung nicht paarig\n"},
    {658, "quotierung nicht paarig\n"},
    {670, "quotierung nicht paarig\n"},
    {691, "quotierung nicht paarig\n"},
    {710, "quotierung nicht paarig\n"},
    {739, "dezlaenge <=0 oder > 18\n"},
};
// clang-format on
extern constexpr Meldungstabelle kSelectMeldungen{"src\\select", kSelectTexte};

namespace {

// The classes of the prefix patterns: an escape stands for its bytes, each of which may bound a
// range; a reversed range is empty and a '-' before the closing quote adds nothing.
constexpr KlassenRegeln kSelectKlassenRegeln{KlassenRegeln::Grenze::einzelbytes,
                                             KlassenRegeln::StrichAmEnde::nichts, true};
// Groups, prefix operators and "=" nest; deeper queries are refused instead of overflowing
// the stack. Chains of + - / do not nest.
constexpr int kMaxTiefe = 500;

// Characters that end an unquoted text.
bool beendet_text(char c) {
    switch (c) {
        case '\0': case ' ': case '\'': case '"': case '(': case ')': case '[': case ']':
        case '+': case '-': case '/': case '=':
            return true;
        default:
            return false;
    }
}

// A byte as the tree printer shows it.
void zeige_byte(std::string* s, unsigned char c) {
    if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\') {
        s->push_back(static_cast<char>(c));
    } else {
        char h[8];
        std::snprintf(h, sizeof h, "\\x%02x", c);
        *s += h;
    }
}

void zeige_text(std::string* s, std::string_view t) {
    s->push_back('\'');
    for (char c : t) zeige_byte(s, static_cast<unsigned char>(c));
    s->push_back('\'');
}

void zeige_element(std::string* s, const Select::Element& e) {
    s->push_back('[');
    if (e.laenge >= 0) *s += std::to_string(e.laenge);
    if (e.hat_klasse) {
        if (e.laenge >= 0) s->push_back(',');
        s->push_back('\'');
        for (int c = 0; c < 256;) {  // runs of member bytes as ranges
            if (!e.klasse[c]) {
                ++c;
                continue;
            }
            int bis = c;
            while (bis + 1 < 256 && e.klasse[bis + 1]) ++bis;
            zeige_byte(s, static_cast<unsigned char>(c));
            if (bis > c) {
                s->push_back('-');
                zeige_byte(s, static_cast<unsigned char>(bis));
            }
            c = bis + 1;
        }
        s->push_back('\'');
    }
    s->push_back(']');
}

void zeige_term(std::string* s, const Select::Term* t) {
    switch (t->art) {
        case Select::WAHR: *s += "()"; return;
        case Select::SUCHTEXT: zeige_text(s, t->text); return;
        case Select::MUSTER:
            for (size_t i = 0; i < t->muster.size(); ++i) {
                if (i) s->push_back(' ');
                const Select::Mus& m = t->muster[i];
                if (m.art == 0) zeige_text(s, m.text);
                else zeige_element(s, *m.element);
            }
            return;
        case Select::KATEGORIE:
            s->push_back('(');
            zeige_term(s, t->links);
            *s += " = ";
            zeige_term(s, t->rechts);
            s->push_back(')');
            return;
        case Select::UND:
        case Select::ODER:
            s->push_back('(');
            for (size_t i = 0; i < t->kette.size(); ++i) {
                if (i) *s += t->art == Select::ODER ? " / " : t->kette[i].art == Select::OHNE ? " - " : " + ";
                zeige_term(s, t->kette[i].term);
            }
            s->push_back(')');
            return;
        default:
            *s += t->art == Select::PRAEFIX_PLUS ? "(+ " : t->art == Select::PRAEFIX_MINUS ? "(- " : "(/ ";
            zeige_term(s, t->rechts);
            s->push_back(')');
            return;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tokens

int Select::get_zahl(const char** cursor, int64_t* zahl) {
    const char* p = *cursor;
    int64_t v = 0;
    int n = 0;
    for (; ist_ziffer(*p); ++p, ++n) {
        if (n == 18) return melde(m_, kSelectMeldungen[739]);
        v = v * 10 + (*p - '0');
    }
    *zahl = v;
    *cursor = p;
    return 0;
}

// A quoted class text: bytes and ranges x-y; a leading "-" negates, a trailing one adds
// nothing. Bytes written as escapes are taken literally, never as the range dash.
int Select::get_klasse(const char** cursor, Element* el) {
    if (lies_zeichenklasse(cursor, kSelectKlassenRegeln, &el->klasse, m_) != Klassenfehler::keiner)
        return 1;
    el->hat_klasse = true;
    return 0;
}

// "[" length "," 'class' "]" in any order; a later length or class replaces an earlier one.
int Select::get_element(const char** cursor, Tok* tok) {
    const char* start = *cursor;
    const char* p = start + 1;
    Element& el = elemente_.emplace_back();
    for (;;) {
        if (weisse_zeichen(&p) != 0) return melde(m_, kSelectMeldungen[620]);
        char c = *p;
        if (c == ']') {
            ++p;
            break;
        }
        if (c == ',') {
            ++p;
        } else if (ist_ziffer(c)) {
            if (get_zahl(&p, &el.laenge) != 0) {
                return melde(m_, kSelectMeldungen[389], start);
            }
        } else if (c == '\'' || c == '"') {
            if (get_klasse(&p, &el) != 0) {
                return melde(m_, kSelectMeldungen[395], c);
            }
        } else {
            // The character the element stopped at, or that the text ended there.
            return c == '\0' ? melde(m_, kSelectMeldungen[415], "] fehlt")
                              : melde(m_, kSelectMeldungen[415], c);
        }
    }
    tok->art = KLAMMER;
    tok->element = &el;
    *cursor = p;
    return 0;
}

// A quoted text reaches to the next same quote; an unquoted one to a blank, quote, bracket or
// operator. Backslash escapes are decoded in both.
int Select::get_text(const char** cursor, Tok* tok) {
    const char* p = *cursor;
    std::string& t = tok->text;
    char bytes[4];
    if (*p == '\'' || *p == '"') {
        const char quote = *p++;
        for (;;) {
            if (*p == '\0') return melde(m_, kSelectMeldungen[651]);
            if (*p == quote) {
                ++p;
                break;
            }
            if (*p == '\\') {
                int n = get_backslash(&p, bytes, m_);
                if (n < 0)
                    return quote == '\'' ? melde(m_, kSelectMeldungen[658])
                                         : melde(m_, kSelectMeldungen[670]);
                t.append(bytes, static_cast<size_t>(n));
            } else {
                t.push_back(*p++);
            }
        }
    } else {
        while (!beendet_text(*p)) {
            if (*p == '\\') {
                int n = get_backslash(&p, bytes, m_);
                if (n < 0)
                    return p[1] == '\0' ? melde(m_, kSelectMeldungen[691])
                                        : melde(m_, kSelectMeldungen[710]);
                t.append(bytes, static_cast<size_t>(n));
            } else {
                t.push_back(*p++);
            }
        }
        if (p == *cursor) return melde(m_, kSelectMeldungen[424]);  // a stray "]"
    }
    tok->art = TEXT;
    *cursor = p;
    return 0;
}

// 0: a token; 1: end of the query; -1: a faulty token (reported).
int Select::get_tok(const char** cursor, Tok* tok) {
    *tok = Tok();
    if (weisse_zeichen(cursor) != 0)
        return -melde(m_, kSelectMeldungen[620]);
    const char* p = *cursor;
    uint32_t art = 0, rang = 0;
    switch (*p) {
        case '\0': return 1;
        case '+': art = PLUS, rang = 1; break;
        case '-': art = MINUS, rang = 1; break;
        case '/': art = STRICH, rang = 3; break;
        case '=': art = GLEICH, rang = 4; break;
        case '(': art = AUF; break;
        case ')': art = ZU; break;
        case '[': return get_element(cursor, tok) == 0 ? 0 : -1;
        default: return get_text(cursor, tok) == 0 ? 0 : -1;
    }
    tok->art = art;
    tok->rang = rang;
    *cursor = p + 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Tree

const Select::Term* Select::neu(uint32_t art) {
    Term& t = terme_.emplace_back();
    t.art = art;
    return &t;
}

// The chain a1 op a2 op ... split at the positions `trenner`: the same as splitting at the last
// operator again and again, without nesting one level per operator.
const Select::Term* Select::kette(uint32_t art, const std::vector<size_t>& trenner, size_t von,
                                  size_t bis, int tiefe) {
    Term& k = terme_.emplace_back();
    k.art = art;
    size_t anfang = von;
    for (size_t i = 0; i <= trenner.size(); ++i) {
        size_t ende = i < trenner.size() ? trenner[i] : bis;
        // The first operand of a chain and the others have check sites of their own.
        static constexpr Meldestelle<0> kOder[] = {kSelectMeldungen[511], kSelectMeldungen[512]};
        static constexpr Meldestelle<0> kUnd[] = {kSelectMeldungen[497], kSelectMeldungen[498]};
        const Term* t = operand(anfang, ende, tiefe, (art == ODER ? kOder : kUnd)[i == 0 ? 0 : 1]);
        if (!t) return nullptr;
        uint32_t op = UND;
        if (i > 0 && art == UND && toks_[trenner[i - 1]].art == MINUS) op = OHNE;
        k.kette.push_back({op, t});
        anfang = ende + 1;
    }
    return &k;
}

const Select::Term* Select::fehler(Meldestelle<0> s) {
    melde(m_, s);
    return nullptr;
}

// A sub-range as an operand; when it is faulty, the check site `fehlt` adds its line.
const Select::Term* Select::operand(size_t von, size_t bis, int tiefe, Meldestelle<0> fehlt) {
    const Term* t = get_term(von, bis, tiefe + 1);
    return t ? t : fehler(fehlt);
}

const Select::Term* Select::get_term(size_t von, size_t bis, int tiefe) {
    if (tiefe > kMaxTiefe) return fehler(kSelectMeldungen[470]);
    if (von == bis) return neu(WAHR);

    constexpr size_t kKein = SIZE_MAX;
    std::vector<size_t> plus_minus, striche;
    size_t praefix = kKein, gleich = kKein;
    uint32_t vorher = 0;
    for (size_t i = von; i < bis; ++i) {
        uint32_t art = toks_[i].art;
        if (art == AUF) {
            i = partner_[i];  // the whole group; parentheses were matched when reading
            vorher = ZU;
            continue;
        }
        if (art == PLUS || art == MINUS || art == STRICH) {
            bool im_praefix = i == von || vorher == PLUS || vorher == MINUS || vorher == STRICH ||
                              vorher == AUF;
            if (im_praefix) {
                if (praefix == kKein) praefix = i;
            } else if (art == STRICH) {
                striche.push_back(i);
            } else {
                plus_minus.push_back(i);
            }
        } else if (art == GLEICH && gleich == kKein) {
            gleich = i;
        }
        vorher = art;
    }

    if (!plus_minus.empty()) return kette(UND, plus_minus, von, bis, tiefe);
    if (!striche.empty()) return kette(ODER, striche, von, bis, tiefe);
    if (praefix != kKein) {
        if (praefix != von) return fehler(kSelectMeldungen[522]);
        const Term* r = operand(von + 1, bis, tiefe, kSelectMeldungen[525]);
        if (!r) return nullptr;
        uint32_t art = toks_[von].art;
        Term& t = terme_.emplace_back();
        t.art = art == PLUS ? PRAEFIX_PLUS : art == MINUS ? PRAEFIX_MINUS : PRAEFIX_STRICH;
        t.rechts = r;
        return &t;
    }
    if (gleich != kKein) {
        if (gleich == von) return fehler(kSelectMeldungen[536]);
        Term& muster = terme_.emplace_back();
        muster.art = MUSTER;
        for (size_t i = von; i < gleich; ++i) {
            const Tok& k = toks_[i];
            if (k.art == TEXT) {
                muster.muster.push_back({0, k.text, nullptr});
            } else if (k.art == KLAMMER) {
                muster.muster.push_back({1, std::string(), k.element});
            } else {
                return fehler(kSelectMeldungen[553]);
            }
        }
        const Term* r = operand(gleich + 1, bis, tiefe, kSelectMeldungen[564]);
        if (!r) return nullptr;
        Term& t = terme_.emplace_back();
        t.art = KATEGORIE;
        t.links = &muster;
        t.rechts = r;
        return &t;
    }
    // An operand; what follows it without an operator is ignored.
    const Tok& erstes = toks_[von];
    if (erstes.art == AUF) return operand(von + 1, partner_[von], tiefe, kSelectMeldungen[587]);
    if (erstes.art == TEXT) {
        Term& t = terme_.emplace_back();
        t.art = SUCHTEXT;
        t.text = erstes.text;
        t.suche = Textsuche(t.text);
        return &t;
    }
    return fehler(kSelectMeldungen[599]);
}

int Select::get_ausdruck(const char* text) {
    const char* p = text;
    for (;;) {
        Tok tok;
        int r = get_tok(&p, &tok);
        if (r == 1) break;
        if (r != 0) return melde(m_, kSelectMeldungen[355]);
        toks_.push_back(std::move(tok));
    }
    // Match the parentheses once, so that every range steps over a group in one move.
    partner_.assign(toks_.size(), 0);
    std::vector<size_t> offen;
    for (size_t i = 0; i < toks_.size(); ++i) {
        if (toks_[i].art == AUF) {
            offen.push_back(i);
        } else if (toks_[i].art == ZU) {
            if (offen.empty()) return melde(m_, kSelectMeldungen[579]);
            partner_[offen.back()] = i;
            offen.pop_back();
        }
    }
    if (!offen.empty()) return melde(m_, kSelectMeldungen[458]);
    return 0;
}

int Select::init(const char* text, std::ostream* m) {
    m_ = m;
    quelltext_ = text;
    toks_.clear();
    terme_.clear();
    elemente_.clear();
    wurzel_ = nullptr;
    int r = get_ausdruck(text);
    if (r == 0) wurzel_ = get_term(0, toks_.size(), 0);
    if (!wurzel_) {
        return melde(m_, kSelectMeldungen[361], std::string_view(text, text[0] ? 1 : 0));
    }
    return 0;
}

std::string Select::zeige() const {
    std::string s;
    if (wurzel_) zeige_term(&s, wurzel_);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Matching

const char* Select::Textsuche::finde(const char* h, size_t n) const {
    const size_t k = t_.size();
    if (k > n) return nullptr;
    if (k == 0) return h;
    if (k == 1) return static_cast<const char*>(std::memchr(h, t_[0], n));
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i erstes = _mm_set1_epi8(t_[0]);
    const __m128i letztes = _mm_set1_epi8(t_[k - 1]);
    for (; n - i >= k - 1 + 16; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + k - 1));
        unsigned maske = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(a, erstes), _mm_cmpeq_epi8(b, letztes))));
        while (maske) {
            size_t bit = static_cast<size_t>(__builtin_ctz(maske));
            if (std::memcmp(h + i + bit + 1, t_.data() + 1, k - 2) == 0) return h + i + bit;
            maske &= maske - 1;
        }
    }
#endif
    for (; n - i >= k; ++i)  // the last few start positions
        if (h[i] == t_[0] && h[i + k - 1] == t_[k - 1] &&
            std::memcmp(h + i + 1, t_.data() + 1, k - 2) == 0)
            return h + i;
    return nullptr;
}

// The prefix pattern at the start of the line; no backtracking, the line need not be used up.
bool Select::work_scan(const std::vector<Mus>& muster, std::string_view zeile) {
    const size_t n = zeile.size();
    const char* z = zeile.data();
    size_t pos = 0;
    auto in = [](const Element& e, char c) { return e.klasse[static_cast<unsigned char>(c)]; };
    for (size_t i = 0; i < muster.size(); ++i) {
        const Mus& m = muster[i];
        if (m.art == 0) {
            if (n - pos < m.text.size() || std::memcmp(z + pos, m.text.data(), m.text.size()) != 0)
                return false;
            pos += m.text.size();
            continue;
        }
        const Element& e = *m.element;
        if (e.laenge > 0) {  // exactly n bytes, of the class if there is one
            if (static_cast<uint64_t>(e.laenge) > n - pos) return false;
            size_t bis = pos + static_cast<size_t>(e.laenge);
            if (e.hat_klasse)
                for (; pos < bis; ++pos)
                    if (!in(e, z[pos])) return false;
            pos = bis;
            continue;
        }
        if (e.hat_klasse) {  // a run of the class: one or more, or with [0,...] zero or more
            size_t a = pos;
            while (pos < n && in(e, z[pos])) ++pos;
            if (e.laenge < 0 && pos == a) return false;
            continue;
        }
        // [] and [0]: skip to what the next element asks for.
        if (i + 1 == muster.size()) return true;
        const Mus& naechstes = muster[i + 1];
        if (naechstes.art == 0) {
            size_t f = zeile.find(naechstes.text, pos);
            if (f == std::string_view::npos) return false;
            pos = f + naechstes.text.size();
            ++i;
            continue;
        }
        const Element& ne = *naechstes.element;
        if (!ne.hat_klasse) continue;
        while (pos < n && !in(ne, z[pos])) ++pos;
        if (pos == n) return false;
        size_t bis = pos;
        while (bis < n && in(ne, z[bis])) ++bis;
        if (ne.laenge > 0 && bis - pos > static_cast<uint64_t>(ne.laenge))
            bis = pos + static_cast<size_t>(ne.laenge);
        pos = bis;
        ++i;
    }
    return true;
}

namespace {

// What a query term is evaluated on: one line, or a title whose "=" terms look at each line.
struct AufZeile {
    std::string_view zeile;
};
struct AufTitel {
    const Tit& tit;
};

}  // namespace

template <class Ziel>
bool Select::pruefe(const Term* t, const Ziel& z) const {
    switch (t->art) {
        case WAHR: return true;
        case UND:
            for (const Glied& g : t->kette)
                if (pruefe(g.term, z) == (g.art == OHNE)) return false;
            return true;
        case ODER:
            for (const Glied& g : t->kette)
                if (pruefe(g.term, z)) return true;
            return false;
        case PRAEFIX_PLUS:
        case PRAEFIX_STRICH: return pruefe(t->rechts, z);
        case PRAEFIX_MINUS: return !pruefe(t->rechts, z);
        case SUCHTEXT:
            if constexpr (std::is_same_v<Ziel, AufZeile>) return t->suche.in(z.zeile);
            else return t->suche.in(z.tit.block());
        case KATEGORIE:
            if constexpr (std::is_same_v<Ziel, AufZeile>) {
                return work_scan(t->links->muster, z.zeile) && pruefe(t->rechts, z);
            } else {
                for (size_t i = 0; i < z.tit.zeilen_anz(); ++i) {
                    AufZeile zeile{z.tit.zeile(i)};
                    if (work_scan(t->links->muster, zeile.zeile) && pruefe(t->rechts, zeile))
                        return true;
                }
                return false;
            }
        default: return false;  // MUSTER stands only left of "="
    }
}

bool Select::work_rec(std::string_view zeile) const { return pruefe(wurzel_, AufZeile{zeile}); }
bool Select::work_tit(const Tit& tit) const { return pruefe(wurzel_, AufTitel{tit}); }

// A text that every selected line holds, found by a byte search over the raw input: so it must
// not hold a line end, which the raw input may carry as CR LF. The longest one wins.
const std::string* Select::pflichttext(const Term* t) const {
    auto besser = [](const std::string* a, const std::string* b) {
        if (!a) return b;
        if (!b) return a;
        return b->size() > a->size() ? b : a;
    };
    auto tauglich = [](const std::string& s) {
        return !s.empty() && s.find_first_of("\r\n") == std::string::npos;
    };
    switch (t->art) {
        case SUCHTEXT: return tauglich(t->text) ? &t->text : nullptr;
        case UND: {
            const std::string* b = nullptr;
            for (const Glied& g : t->kette)
                if (g.art == UND) b = besser(b, pflichttext(g.term));
            return b;
        }
        case PRAEFIX_PLUS:
        case PRAEFIX_STRICH: return pflichttext(t->rechts);
        case KATEGORIE: {
            const std::string* b = pflichttext(t->rechts);
            for (const Mus& m : t->links->muster)
                if (m.art == 0 && tauglich(m.text)) b = besser(b, &m.text);
            return b;
        }
        default: return nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Runs

namespace {

size_t zaehle_lf(const char* p, size_t n) {
    size_t c = 0;
    for (size_t i = 0; i < n; ++i) c += p[i] == '\n';
    return c;
}

// The lines of one recsel run: each is judged as Getline delivers it (CR before the line feed
// dropped, a line feed at the end) and written so when selected.
class Zeilenauswahl {
public:
    Zeilenauswahl(const Select& s, Ausgabe* aus) : s_(s), aus_(aus) {}

    // The line b[anfang, lf), lf being the index of its line feed (or the end of the input).
    void zeile(const char* b, size_t anfang, size_t lf, bool mit_lf, bool sicher) {
        ++gelesen_;
        size_t len = lf - anfang;
        std::string_view z;
        if (len > 0 && b[lf - 1] == '\r') {
            ersatz_.assign(b + anfang, len - 1);
            ersatz_.push_back('\n');
            z = ersatz_;
        } else if (!mit_lf) {
            ersatz_.assign(b + anfang, len);
            ersatz_.push_back('\n');
            z = ersatz_;
        } else {
            z = std::string_view(b + anfang, len + 1);
        }
        if (sicher || s_.work_rec(z)) {
            ++selektiert_;
            aus_->schreibe(z);
        }
    }

    // Every line in b[pos, lim), which ends in a line feed.
    void alle(const char* b, size_t pos, size_t lim) {
        while (pos < lim) {
            size_t lf = static_cast<size_t>(
                static_cast<const char*>(std::memchr(b + pos, '\n', lim - pos)) - b);
            zeile(b, pos, lf, true, false);
            pos = lf + 1;
        }
    }

    // Only the lines of b[pos, lim) that hold `text`; the others are counted.
    void mit_text(const char* b, size_t pos, size_t lim, const Select::Textsuche& text, bool genuegt) {
        while (pos < lim) {
            const char* t = text.finde(b + pos, lim - pos);
            if (!t) {
                gelesen_ += zaehle_lf(b + pos, lim - pos);
                return;
            }
            size_t treffer = static_cast<size_t>(t - b);
            size_t anfang = pos;
            if (treffer > pos) {
                const void* v = memrchr(b + pos, '\n', treffer - pos);
                if (v) anfang = static_cast<size_t>(static_cast<const char*>(v) - b) + 1;
            }
            gelesen_ += zaehle_lf(b + pos, anfang - pos);
            size_t lf = static_cast<size_t>(
                static_cast<const char*>(std::memchr(t, '\n', lim - treffer)) - b);
            zeile(b, anfang, lf, true, genuegt);
            pos = lf + 1;
        }
    }

    uint64_t gelesen() const { return gelesen_; }
    uint64_t selektiert() const { return selektiert_; }

private:
    const Select& s_;
    Ausgabe* aus_;
    std::string ersatz_;
    uint64_t gelesen_ = 0, selektiert_ = 0;
};

}  // namespace

int Select::recsel(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kSelectMeldungen[219]);
    if (init(a->steuerung, m) != 0) return melde(m, kSelectMeldungen[226]);

    const std::string* text = pflichttext(wurzel_);
    // A query that is just this text needs no further look at the line.
    const bool genuegt = text && wurzel_->art == SUCHTEXT;
    const Textsuche suche(text ? std::string_view(*text) : std::string_view());
    Ausgabe aus(a->aus_datei);
    Zeilenauswahl auswahl(*this, &aus);
    Lesefenster ein(a->ein_datei);
    size_t pos = 0;  // the first byte not looked at yet; always the start of a line
    for (;;) {
        if (ein.fuelle(&pos) < 0) return melde_lesefehler(m, kSelectMeldungen[230]);
        const char* b = ein.daten();
        size_t ende = ein.ende();
        if (ende > pos) {
            const void* l = memrchr(b + pos, '\n', ende - pos);
            if (l) {
                size_t lim = static_cast<size_t>(static_cast<const char*>(l) - b) + 1;
                if (text) auswahl.mit_text(b, pos, lim, suche, genuegt);
                else auswahl.alle(b, pos, lim);
                pos = lim;
            }
        }
        if (aus.fehler()) return melde_schreibfehler(m, kSelectMeldungen[231]);
        if (ein.am_ende()) {
            if (pos < ende) auswahl.zeile(b, pos, ende, false, false);
            break;
        }
    }
    if (!aus.leere()) return melde_schreibfehler(m, kSelectMeldungen[231]);
    melde_zaehlung(m, "RECSEL hat ", auswahl.selektiert(), " von ", auswahl.gelesen(),
                   " Zeilen selektiert.\n");
    return 0;
}

int Select::titsel(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kSelectMeldungen[245]);
    if (init(a->steuerung, m) != 0) return melde(m, kSelectMeldungen[252]);

    Ausgabe aus(a->aus_datei);
    Tit tit(a->ein_datei, m);
    uint64_t gelesen = 0, selektiert = 0;
    for (;;) {
        int r = tit.get_tit();
        if (r == 1) break;
        if (r != 0) return 1;
        ++gelesen;
        if (work_tit(tit)) {
            ++selektiert;
            aus.schreibe(tit.block());
            if (aus.fehler()) return melde_schreibfehler(m, kSelectMeldungen[258]);
        }
    }
    if (!aus.leere()) return melde_schreibfehler(m, kSelectMeldungen[258]);
    melde_zaehlung(m, "TITSEL hat ", selektiert, " von ", gelesen, " Titeln selektiert.\n");
    return 0;
}

int recsel(Argumente* a) {
    Select s;
    return s.recsel(a);
}

int titsel(Argumente* a) {
    Select s;
    return s.titsel(a);
}

}  // namespace zebo
