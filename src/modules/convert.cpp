// reccon and muscon: the pattern language (statements "muster=ersetzung"), the matcher that
// takes the pattern elements in order without ever going back, and the replacement writer.
#include "modules/convert.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>

#include "base/abbruch.h"
#include "base/ausgabe.h"
#include "base/escapes.h"
#include "base/meldung.h"
#include "base/speicher.h"
#include "base/zeichenklasse.h"
#include "base/zeilen.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kConvertTexte[] = {
    {101, " keine eingabedatei\n"},
    {102, " keine ausgabedatei\n"},
    {114, " fehler\n"},
    {120, kLesefehler},
    {130, " fehler\n"},
    {135, " fehler\n"},
    {136, kSchreibfehler},
    {151, " keine eingabedatei\n"},
    {152, " keine ausgabedatei\n"},
    {156, " fehler\n"},
    {165, kLesefehler},
    {177, " fehler\n"},
    {185, " fehler\n"},
    {186, kSchreibfehler},
    {209, " fehler {}\n"},
    {226, " fehler: $ und ) im muster nur in quotes\n"},
    {228, " fehler\n"},
    {233, " fehler\n"},
    {235, " fehler: ) im ersatz nur in quotes\n"},
    {236, " fehler: $ im ersatz nur als $datum(format)\n"},
    {237, " fehler: $datum( ohne )\n"},
    {238, " fehler: kein datum\n"},
    {255, " fehler\n"},
    {280, " fehler\n"},
    {283, " fehler\n"},
    {284, " fehler: klammer im ersatz ohne variable\n"},
    {320, " fehler\n"},
    {350, "Fehler in Kommentar \n"},
    {377, "quotierung nicht paarig\n"},
    {384, "quotierung nicht paarig\n"},
    {415, "quotierung nicht paarig\n"},
    {551, " fehler in muster\n"},
    {580, " fehler in put_neu \n"},
    {590, "scanf leer\n"},
    {623, "quotierung nicht paarig\n"},
    {629, "end < anf\n"},
    {642, "quotierung nicht paarig\n"},
    {643, " mehrbyte-zeichen als bereichsgrenze\n"},
    {678, " fehler\n"},
    {679, " laenge zu gross\n"},
    {685, "fehler bei scanf operand\n"},
};
// clang-format on
extern constexpr Meldungstabelle kConvertMeldungen{"src\\convert", kConvertTexte};

namespace {

constexpr int64_t kMaxLaenge = 999999999;  // field widths and lengths: at most nine digits
// The classes of the patterns: either bound of a range may be an escape of one byte; a reversed
// range and a '-' before the closing quote are faults.
constexpr KlassenRegeln kConvertKlassenRegeln{KlassenRegeln::Grenze::ein_byte,
                                              KlassenRegeln::StrichAmEnde::fehler, false};

bool quote(char c) { return c == '\'' || c == '"'; }

// The characters that end an unquoted text (a comma and a carriage return do not).
bool text_ende(char c) {
    switch (c) {
        case '\0': case ' ': case '\t': case '\n': case '=': case ')':
        case '\'': case '"': case '$': case ';': case '[':
            return true;
        default:
            return false;
    }
}

// Decimal digits at *cursor; false when the value exceeds kMaxLaenge.
bool lies_zahl(const char** cursor, int32_t* wert) {
    const char* p = *cursor;
    int64_t v = 0;
    while (ist_ziffer(*p)) {
        v = v * 10 + (*p++ - '0');
        if (v > kMaxLaenge) return false;
    }
    *wert = static_cast<int32_t>(v);
    *cursor = p;
    return true;
}

std::string lies_name(const char** cursor) {
    const char* p = name_ende(*cursor);
    std::string name(*cursor, p);
    *cursor = p;
    return name;
}

// Writes the date `t` after `format`: jjjj year, jj year - 2000, mm month, tt day.
std::string formatiere_datum(const std::tm& t, std::string_view format) {
    if (format.empty()) format = "jjjj-mm-tt";
    std::string s;
    char zahl[16];
    auto zwei = [&](int v) {
        std::snprintf(zahl, sizeof zahl, "%02d", v);
        s += zahl;
    };
    for (size_t i = 0; i < format.size();) {
        std::string_view rest = format.substr(i);
        if (rest.starts_with("jjjj")) {
            zwei(t.tm_year + 1900);
            i += 4;
        } else if (rest.starts_with("jj")) {
            zwei(t.tm_year + 1900 - 2000);
            i += 2;
        } else if (rest.starts_with("mm")) {
            zwei(t.tm_mon + 1);
            i += 2;
        } else if (rest.starts_with("tt")) {
            zwei(t.tm_mday);
            i += 2;
        } else {
            s.push_back(format[i++]);
        }
    }
    return s;
}

// The whole input in one block. Regular files are measured first, so they take exactly one
// allocation of their size; pipes grow the block with realloc.
struct Block {
    char* daten = nullptr;
    size_t laenge = 0;
    ~Block() { std::free(daten); }
};

int melde_speicher(std::ostream* m, uint64_t bytes) {
    if (m)
        *m << "Restlicher Hauptspeicher langt nicht fuer ganze Datei mit " << bytes
           << " Bytes\n(Andere Anwendungen bitte schliessen)\n";
    return 1;
}

// 0, or 1 after a message (memory or read error).
int lies_ganz(FILE* f, Block* b, std::ostream* m) {
    uint64_t groesse = 0;
    // Only a regular file's size is a useful first guess; a directory is no input at all.
    struct stat st;
    const bool bekannt = ::fstat(::fileno(f), &st) == 0;
    if (bekannt && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return melde_lesefehler(m, kConvertMeldungen[165]);
    }
    const bool regulaer = bekannt && S_ISREG(st.st_mode);
    off_t start = regulaer ? ::ftello(f) : -1;
    if (start >= 0 && ::fseeko(f, 0, SEEK_END) == 0) {
        off_t ende = ::ftello(f);
        if (ende > start) groesse = static_cast<uint64_t>(ende - start);
        if (::fseeko(f, start, SEEK_SET) != 0) return melde_lesefehler(m, kConvertMeldungen[165]);
    } else {
        std::clearerr(f);
    }
    // muscon holds the whole file: it must fit into the budget.
    const uint64_t budget = speicher_budget();
    if (groesse >= budget) return melde_budget(m, kConvertMeldungen[165], "die datei");
    if (groesse >= SIZE_MAX) return melde_speicher(m, groesse + 1);
    size_t kap = static_cast<size_t>(groesse) + 1;  // one more for the closing 0x00
    b->daten = static_cast<char*>(std::malloc(kap));
    if (!b->daten) return melde_speicher(m, kap);
    for (;;) {
        if (ausgabe_verloren()) break;  // reading on would only burn time
        size_t frei = kap - 1 - b->laenge;
        if (frei > 0) {
            size_t n = std::fread(b->daten + b->laenge, 1, frei, f);
            b->laenge += n;
            if (n == frei) continue;
            if (std::ferror(f)) return melde_lesefehler(m, kConvertMeldungen[165]);
            break;
        }
        // The block is full: grow it only when the input goes on.
        int c = std::fgetc(f);
        if (c == EOF) {
            if (std::ferror(f)) return melde_lesefehler(m, kConvertMeldungen[165]);
            break;
        }
        size_t neu = kap + kap / 2 + (size_t{1} << 16);
        if (neu < kap) return melde_speicher(m, kap);
        if (neu > budget) {
            if (kap >= budget) return melde_budget(m, kConvertMeldungen[165], "die datei");
            neu = static_cast<size_t>(budget);
        }
        char* d = static_cast<char*>(std::realloc(b->daten, neu));
        if (!d) return melde_speicher(m, neu);
        b->daten = d;
        kap = neu;
        b->daten[b->laenge++] = static_cast<char>(c);
    }
    b->daten[b->laenge] = '\0';
    return 0;
}

// Finds, for each position of one text, the statements whose leading constant begins there,
// so that muscon tries only those (and the statements without one) instead of every
// statement: an automaton over all leading constants (Aho-Corasick) runs once along the
// text, a little ahead of the position being matched. The time grows with the text and the
// constants that really occur, not with the total length of the constants.
class Anfangssuche {
public:
    // `konstanten[i]`: the leading constant of statement i, or null when it has none (such a
    // statement is tried everywhere).
    Anfangssuche(const std::vector<const std::string*>& konstanten, const char* text)
        : text_(text), weiter_(text) {
        knoten_.emplace_back();
        for (uint32_t i = 0; i < konstanten.size(); ++i) {
            if (!konstanten[i]) {
                immer_.push_back(i);
                continue;
            }
            uint32_t k = 0;
            for (char c : *konstanten[i]) {
                const unsigned char b = static_cast<unsigned char>(c);
                uint32_t n = kind(k, b);
                if (n == 0) {
                    n = static_cast<uint32_t>(knoten_.size());
                    knoten_.emplace_back();
                    knoten_[n].tiefe = knoten_[k].tiefe + 1;
                    knoten_[k].kinder.push_back({b, n});
                }
                k = n;
            }
            knoten_[k].anw.push_back(i);
            max_laenge_ = std::max(max_laenge_, konstanten[i]->size());
        }
        // Failure links breadth first; `ausgabe` skips to the next node that ends a constant.
        std::vector<uint32_t> schlange;
        for (auto [b, n] : knoten_[0].kinder) schlange.push_back(n);
        for (size_t s = 0; s < schlange.size(); ++s) {
            const uint32_t u = schlange[s];
            for (auto [b, n] : knoten_[u].kinder) {
                uint32_t f = knoten_[u].fail;
                while (f != 0 && kind(f, b) == 0) f = knoten_[f].fail;
                const uint32_t z = kind(f, b);
                knoten_[n].fail = z == n ? 0 : z;
                const Knoten& fk = knoten_[knoten_[n].fail];
                knoten_[n].ausgabe = fk.anw.empty() ? fk.ausgabe : knoten_[n].fail;
                schlange.push_back(n);
            }
        }
        faecher_.resize(std::max<size_t>(max_laenge_, 1));
    }

    bool lohnt() const { return max_laenge_ > 0; }

    // The statements to try at p, ascending; p never goes back between calls.
    const std::vector<uint32_t>& an(const char* p, const char* end) {
        // Every constant that begins at p ends before p + max_laenge_.
        const char* bis = end - p > static_cast<ptrdiff_t>(max_laenge_) ? p + max_laenge_ : end;
        for (; weiter_ < bis; ++weiter_) {
            const unsigned char b = static_cast<unsigned char>(*weiter_);
            while (zustand_ != 0 && kind(zustand_, b) == 0) zustand_ = knoten_[zustand_].fail;
            zustand_ = kind(zustand_, b);
            uint32_t k = knoten_[zustand_].anw.empty() ? knoten_[zustand_].ausgabe : zustand_;
            for (; k != 0; k = knoten_[k].ausgabe) {
                const char* anfang = weiter_ + 1 - knoten_[k].tiefe;
                Fach& f = faecher_[static_cast<size_t>(anfang - text_) % faecher_.size()];
                if (f.ort != anfang) {
                    f.ort = anfang;
                    f.anw.clear();
                }
                f.anw.insert(f.anw.end(), knoten_[k].anw.begin(), knoten_[k].anw.end());
            }
        }
        ergebnis_ = immer_;
        const Fach& f = faecher_[static_cast<size_t>(p - text_) % faecher_.size()];
        if (f.ort == p) {
            ergebnis_.insert(ergebnis_.end(), f.anw.begin(), f.anw.end());
            std::sort(ergebnis_.begin(), ergebnis_.end());
        }
        return ergebnis_;
    }

private:
    struct Knoten {
        std::vector<std::pair<unsigned char, uint32_t>> kinder;
        std::vector<uint32_t> anw;  // statements whose leading constant ends here
        uint32_t fail = 0, ausgabe = 0, tiefe = 0;
    };
    // The statements whose constant begins at `ort`, for the positions still ahead.
    struct Fach {
        const char* ort = nullptr;
        std::vector<uint32_t> anw;
    };

    uint32_t kind(uint32_t k, unsigned char b) const {
        for (auto [c, n] : knoten_[k].kinder)
            if (c == b) return n;
        return 0;
    }

    std::vector<Knoten> knoten_;
    std::vector<uint32_t> immer_, ergebnis_;
    std::vector<Fach> faecher_;
    size_t max_laenge_ = 0;
    const char* text_;
    const char* weiter_;  // the next byte the automaton reads
    uint32_t zustand_ = 0;
};

}  // namespace

// Blanks and comments between elements; an unclosed block comment ends the reading.
int Convert::weisse_zeichen(const char** cursor) {
    if (zebo::weisse_zeichen(cursor) != 0)
        return melde(meldungen, kConvertMeldungen[350]);
    return 0;
}

int32_t Convert::var_index(std::string_view name, bool anlegen) {
    for (size_t i = 0; i < var.size(); ++i)
        if (var[i].name == name) return static_cast<int32_t>(i);
    if (!anlegen) return -1;
    var.push_back(Var{std::string(name), 0, {}, {}});
    return static_cast<int32_t>(var.size() - 1);
}

// Appends the plain byte at *cursor, or the bytes of the escape that starts there, to `out`;
// a faulty escape gives 1 after get_backslash's message and `fehler`.
int Convert::get_zeichen(const char** cursor, std::string* out, Meldestelle<0> fehler) {
    if (**cursor != '\\') {
        out->push_back(*(*cursor)++);
        return 0;
    }
    char bytes[4];
    int n = get_backslash(cursor, bytes, meldungen);
    if (n < 0) return melde(meldungen, fehler);
    out->append(bytes, static_cast<size_t>(n));
    return 0;
}

// A quoted text: every byte up to the same quote character, escapes decoded.
int Convert::get_text(const char** cursor, std::string* out) {
    const char* p = *cursor;
    const char q = *p++;
    out->clear();
    while (*p != q) {
        if (*p == '\0') return melde(meldungen, kConvertMeldungen[377]);
        if (get_zeichen(&p, out, kConvertMeldungen[384]) != 0) return 1;
    }
    *cursor = p + 1;
    return 0;
}

int Convert::get_text_unquotiert(const char** cursor, std::string* out) {
    const char* p = *cursor;
    out->clear();
    while (!text_ende(*p))
        if (get_zeichen(&p, out, kConvertMeldungen[415]) != 0) return 1;
    *cursor = p;
    return 0;
}

// A class text: listed bytes, x-y ranges, a leading '-' negates. An escape of several bytes
// adds all of them but cannot bound a range.
int Convert::get_klasse(const char** cursor, Klasse* k) {
    switch (lies_zeichenklasse(cursor, kConvertKlassenRegeln, k, meldungen)) {
        case Klassenfehler::keiner: return 0;
        case Klassenfehler::offen:
        case Klassenfehler::bereich_offen:
            return melde(meldungen, kConvertMeldungen[623]);
        case Klassenfehler::escape:
            return melde(meldungen, kConvertMeldungen[642]);
        case Klassenfehler::umgekehrt:
        case Klassenfehler::strich_am_ende:
            return melde(meldungen, kConvertMeldungen[629]);
        case Klassenfehler::mehrbyte_grenze:
            return melde(meldungen, kConvertMeldungen[643]);
    }
    return 1;
}

// A bracket of a pattern: name, length and class in any order.
int Convert::get_klammer(const char** cursor, Mus* m) {
    const char* p = *cursor + 1;
    m->art = KLAMMER;
    m->laenge = -1;
    for (;;) {
        if (weisse_zeichen(&p) != 0) return 1;
        const char c = *p;
        if (c == ',') {
            ++p;
        } else if (c == ']') {
            break;
        } else if (ist_buchstabe(c)) {
            m->var = var_index(lies_name(&p), true);
        } else if (ist_ziffer(c)) {
            if (!lies_zahl(&p, &m->laenge))
                return melde(meldungen, kConvertMeldungen[679]);
        } else if (quote(c)) {
            Klasse& k = klassen_.emplace_back();
            if (get_klasse(&p, &k) != 0) return 1;
            m->klasse = &k;
        } else {
            return melde(meldungen, kConvertMeldungen[678]);
        }
    }
    *cursor = p + 1;
    return 0;
}

int Convert::init_scan(const char** cursor, std::vector<Mus>* muster) {
    const char* p = *cursor;
    for (;;) {
        if (weisse_zeichen(&p) != 0) return 1;
        const char c = *p;
        if (c == ',') {
            ++p;
            continue;
        }
        if (c == '=' || c == ';' || c == '\0') break;
        Mus m;
        if (quote(c)) {
            if (get_text(&p, &m.text) != 0)
                return melde(meldungen, kConvertMeldungen[685]);
        } else if (c == '[') {
            if (get_klammer(&p, &m) != 0) return 1;
        } else if (c == '$' || c == ')') {
            return melde(meldungen, kConvertMeldungen[226]);
        } else if (get_text_unquotiert(&p, &m.text) != 0) {
            return 1;
        }
        muster->push_back(std::move(m));
    }
    *cursor = p;
    if (muster->empty()) return melde(meldungen, kConvertMeldungen[590]);
    return 0;
}

// $datum(format): the date is formatted now; the one date text serves every $datum.
int Convert::get_datum(const char** cursor) {
    const char* p = *cursor;
    if (std::strncmp(p, "$datum(", 7) != 0)
        return melde(meldungen, kConvertMeldungen[236]);
    p += 7;
    const char* zu = std::strchr(p, ')');
    if (!zu) return melde(meldungen, kConvertMeldungen[237]);
    std::tm t{};
    if (!::localtime_r(&jetzt_, &t))
        return melde(meldungen, kConvertMeldungen[238]);
    datum = formatiere_datum(t, std::string_view(p, static_cast<size_t>(zu - p)));
    *cursor = zu + 1;
    return 0;
}

int Convert::get_ersatz(const char** cursor, std::vector<Mus>* ersatz) {
    const char* p = *cursor;
    for (;;) {
        if (weisse_zeichen(&p) != 0) return 1;
        const char c = *p;
        if (c == '\0' || c == ';' || c == '=') break;
        Mus m;
        m.laenge = 0;
        if (quote(c)) {
            if (get_text(&p, &m.text) != 0)
                return melde(meldungen, kConvertMeldungen[320]);
        } else if (c == '[') {
            m.art = KLAMMER;
            ++p;
            for (;;) {
                if (weisse_zeichen(&p) != 0) return 1;
                const char d = *p;
                if (d == ',') {
                    ++p;
                } else if (d == ']') {
                    ++p;
                    break;
                } else if (d == '\0') {
                    return melde(meldungen, kConvertMeldungen[255]);
                } else if (ist_buchstabe(d)) {
                    m.var = var_index(lies_name(&p), false);
                    if (m.var < 0) return melde(meldungen, kConvertMeldungen[280]);
                } else if (ist_ziffer(d) || (d == '-' && ist_ziffer(p[1]))) {
                    bool minus = d == '-';
                    if (minus) ++p;
                    if (!lies_zahl(&p, &m.laenge))
                        return melde(meldungen, kConvertMeldungen[679]);
                    if (minus) m.laenge = -m.laenge;
                } else {
                    return melde(meldungen, kConvertMeldungen[283]);
                }
            }
            if (m.var < 0)
                return melde(meldungen, kConvertMeldungen[284]);
        } else if (c == '$') {
            if (get_datum(&p) != 0) return 1;
            m.art = DATUM;
        } else if (c == ')') {
            return melde(meldungen, kConvertMeldungen[235]);
        } else if (get_text_unquotiert(&p, &m.text) != 0) {
            return 1;
        }
        ersatz->push_back(std::move(m));
    }
    *cursor = p;
    return 0;
}

int Convert::get_anw(const char** cursor) {
    const char* p = *cursor;
    Anw anw;
    if (init_scan(&p, &anw.muster) != 0 || *p != '=')
        return melde(meldungen, kConvertMeldungen[228]);
    ++p;
    if (get_ersatz(&p, &anw.ersatz) != 0) return melde(meldungen, kConvertMeldungen[233]);
    anw_seq.push_back(std::move(anw));
    *cursor = p;
    return 0;
}

int Convert::get_anw_seq(const char* text) {
    var.clear();
    var.push_back(Var{"znr", 0, {}, {}});
    var.push_back(Var{"zeit", 0, {}, {}});
    anw_seq.clear();
    const char* p = text;
    for (;;) {
        if (weisse_zeichen(&p) != 0) return 1;
        if (*p == ';') {
            ++p;
            continue;
        }
        if (*p == '\0') return 0;
        const char anfang = *p;
        if (get_anw(&p) != 0) {
            return melde(meldungen, kConvertMeldungen[209], anfang);
        }
    }
}

// The first place at or after p where the element `m` can begin: the first occurrence of a
// constant, the first byte of a class; `end` when there is none.
const char* Convert::suche(Mus& m, const char* p, const char* end) {
    if (m.art == KONSTANTE && m.text.empty()) return p;
    // Within one text, an earlier search from such_von that found such_fund answers every
    // start between the two: muscon then never scans the same bytes twice.
    if (fester_text_ && m.such_von && p >= m.such_von && p <= m.such_fund) return m.such_fund;
    const char* fund = end;
    if (m.art == KONSTANTE) {
        const void* q = ::memmem(p, static_cast<size_t>(end - p), m.text.data(), m.text.size());
        if (q) fund = static_cast<const char*>(q);
    } else {
        const Klasse& k = *m.klasse;
        fund = p;
        while (fund < end && !k[static_cast<unsigned char>(*fund)]) ++fund;
    }
    if (fester_text_) {
        m.such_von = p;
        m.such_fund = fund;
    }
    return fund;
}

// The end of the run of class bytes that begins at p.
const char* Convert::lauf(Mus& m, const char* p, const char* end) {
    if (fester_text_ && m.lauf_von && p >= m.lauf_von && p <= m.lauf_ende) return m.lauf_ende;
    const Klasse& k = *m.klasse;
    const char* e = p;
    while (e < end && k[static_cast<unsigned char>(*e)]) ++e;
    if (fester_text_) {
        m.lauf_von = p;
        m.lauf_ende = e;
    }
    return e;
}

void Convert::binde(int32_t v, const char* von, const char* bis) {
    if (v < 0) return;
    Var& x = var[static_cast<size_t>(v)];
    const size_t n = static_cast<size_t>(bis - von);
    // A fixed text outlives every binding: the value may point into it instead of copying.
    if (fester_text_) {
        x.sicht = std::string_view(von, n);
    } else {
        x.wert.assign(von, n);
        x.sicht = x.wert;
    }
}

const char* Convert::work_scan(const char* anf, const char* end, std::vector<Mus>& muster,
                               int* status) {
    const char* p = anf;
    const size_t n = muster.size();
    for (size_t i = 0; i < n; ++i) {
        Mus& m = muster[i];
        if (m.art == KONSTANTE) {
            const size_t k = m.text.size();
            if (static_cast<size_t>(end - p) < k || std::memcmp(p, m.text.data(), k) != 0)
                return nullptr;
            p += k;
        } else if (m.art != KLAMMER) {
            *status = melde(meldungen, kConvertMeldungen[551]);
            return nullptr;
        } else if (m.klasse) {
            const char* e = lauf(m, p, end);
            if (m.laenge > 0) {
                if (e - p < m.laenge) return nullptr;
                e = p + m.laenge;
            } else if (m.laenge < 0 && e == p) {
                return nullptr;
            }
            binde(m.var, p, e);
            p = e;
        } else if (m.laenge > 0) {
            if (end - p < m.laenge) return nullptr;
            binde(m.var, p, p + m.laenge);
            p += m.laenge;
        } else if (i + 1 == n) {  // a skip at the end takes the rest
            binde(m.var, p, end);
            p = end;
        } else {
            Mus& naechstes = muster[i + 1];
            if (naechstes.art == KONSTANTE) {
                const char* q = suche(naechstes, p, end);
                if (q == end && !naechstes.text.empty()) return nullptr;
                binde(m.var, p, q);
                p = q + naechstes.text.size();
                ++i;
            } else if (naechstes.art == KLAMMER && naechstes.klasse) {
                const char* q = suche(naechstes, p, end);
                if (q == end) return nullptr;
                binde(m.var, p, q);
                const char* e = lauf(naechstes, q, end);
                if (naechstes.laenge > 0 && e - q > naechstes.laenge) e = q + naechstes.laenge;
                binde(naechstes.var, q, e);
                p = e;
                ++i;
            }
            // Before a bracket without a class the skip takes nothing and binds nothing.
        }
    }
    return p;
}

void Convert::schreibe(std::string_view s) {
    geschrieben_ += s.size();
    if (aus_) aus_->schreibe(s);
    else if (aus_strom) aus_strom->write(s.data(), static_cast<std::streamsize>(s.size()));
}

void Convert::schreibe_leer(size_t n) {
    static const std::string blanks(256, ' ');
    while (n > 0) {
        size_t k = std::min(n, blanks.size());
        schreibe(std::string_view(blanks.data(), k));
        n -= k;
    }
}

int Convert::put_neu(const std::vector<Mus>& ersatz) {
    for (const Mus& m : ersatz) {
        switch (m.art) {
            case KONSTANTE: schreibe(m.text); break;
            case DATUM: schreibe(datum); break;
            case KLAMMER: {
                const std::string_view w = var[static_cast<size_t>(m.var)].sicht;
                if (m.laenge == 0) {
                    schreibe(w);
                    break;
                }
                // A field of |laenge| characters: the value cut to it, blanks before (right-
                // aligned) or after (left-aligned).
                const size_t breite = m.laenge > 0 ? static_cast<size_t>(m.laenge)
                                                   : static_cast<size_t>(-int64_t{m.laenge});
                const size_t k = std::min(w.size(), breite);
                if (m.laenge > 0) schreibe_leer(breite - k);
                schreibe(w.substr(0, k));
                if (m.laenge < 0) schreibe_leer(breite - k);
                break;
            }
            default: return melde(meldungen, kConvertMeldungen[580]);
        }
    }
    return 0;
}

int Convert::versuche(Anw& anw, const char* p, const char* end, const char** hinter) {
    int status = 0;
    const char* q = work_scan(p, end, anw.muster, &status);
    if (status != 0) return -1;
    if (!q) return 0;
    if (put_neu(anw.ersatz) != 0) return -2;
    *hinter = q;
    return 1;
}

int Convert::ersetze(const char* p, const char* end, const char** hinter,
                     const std::vector<uint32_t>* nur) {
    if (nur) {
        for (uint32_t i : *nur)
            if (int r = versuche(anw_seq[i], p, end, hinter); r != 0) return r;
        return 0;
    }
    for (Anw& anw : anw_seq)
        if (int r = versuche(anw, p, end, hinter); r != 0) return r;
    return 0;
}

int Convert::beginne(Argumente* a) {
    meldungen = a->meldungen;
    aus_datei = a->aus_datei;
    aus_strom = a->aus_strom;
    return get_anw_seq(a->steuerung);
}

int Convert::reccon(Argumente* a) {
    if (beginne(a) != 0) return melde(meldungen, kConvertMeldungen[114]);
    if (!a->ein_datei) return melde(meldungen, kConvertMeldungen[101]);
    if (!aus_datei && !aus_strom)
        return melde(meldungen, kConvertMeldungen[102]);

    // Every line is a new text: nothing found in one may be remembered for the next, and
    // values are copied out of it.
    fester_text_ = false;
    Ausgabe aus(aus_datei);
    aus_ = aus_datei ? &aus : nullptr;
    Zeilenleser leser(a->ein_datei);
    std::string zeile;
    std::string_view sicht;
    int r;
    int ergebnis = 0;
    while ((r = leser.lies(&sicht)) == 0) {
        zeile.assign(sicht);
        zeile.push_back('\n');
        const char* hinter;
        ergebnis = ersetze(zeile.data(), zeile.data() + zeile.size(), &hinter);
        if (ergebnis < 0) break;
        if (ergebnis == 0) schreibe(zeile);  // the whole line, 0x00 bytes included
        ++var[0].znr;
        if (aus.fehler()) break;
    }
    aus_ = nullptr;
    if (ergebnis == -1) return melde(meldungen, kConvertMeldungen[130]);
    if (ergebnis == -2) return melde(meldungen, kConvertMeldungen[135]);
    if (r < 0) return melde_lesefehler(meldungen, kConvertMeldungen[120]);
    if (!aus.leere() || (!aus_datei && aus_strom->fail()))
        return melde_schreibfehler(meldungen, kConvertMeldungen[136]);
    melde_zaehlung(meldungen, "RECCON hat ", var[0].znr, " Zeilen bearbeitet\n");
    return 0;
}

// The bytes at which some statement can begin to match: a run of other bytes is copied
// in one piece without trying the statements at each of them.
Convert::Klasse Convert::start_bytes() const {
    Klasse k{};
    for (const Anw& anw : anw_seq) {
        const Mus& m = anw.muster.front();
        if (m.art == KONSTANTE && !m.text.empty()) {
            k[static_cast<unsigned char>(m.text[0])] = 1;
        } else if (m.art == KLAMMER && m.klasse && m.laenge != 0) {
            for (size_t b = 0; b < k.size(); ++b) k[b] |= (*m.klasse)[b];
        } else {
            k.fill(1);  // a skip, a fixed count of any bytes, an empty text, zero class bytes
        }
    }
    return k;
}

int Convert::muscon(Argumente* a) {
    if (beginne(a) != 0) return melde(meldungen, kConvertMeldungen[156]);
    if (!a->ein_datei) return melde(meldungen, kConvertMeldungen[151]);
    if (!aus_datei && !aus_strom)
        return melde(meldungen, kConvertMeldungen[152]);
    Block block;
    if (lies_ganz(a->ein_datei, &block, meldungen) != 0) return 1;

    // One fixed text from here on: searches may be remembered, values point into it.
    fester_text_ = true;
    const Klasse start = start_bytes();
    std::unique_ptr<Anfangssuche> anfaenge;
    if (anw_seq.size() >= suche_ab) {
        std::vector<const std::string*> konstanten;
        for (const Anw& anw : anw_seq) {
            const Mus& m = anw.muster.front();
            konstanten.push_back(m.art == KONSTANTE && !m.text.empty() ? &m.text : nullptr);
        }
        anfaenge = std::make_unique<Anfangssuche>(konstanten, block.daten);
        if (!anfaenge->lohnt()) anfaenge.reset();
    }
    Ausgabe aus(aus_datei);
    aus_ = aus_datei ? &aus : nullptr;
    uint64_t treffer = 0;
    int ergebnis = 0;
    const char* p = block.daten;
    const char* const end = p + block.laenge;
    while (p < end && !aus.fehler()) {
        if (!start[static_cast<unsigned char>(*p)]) {
            const char* q = p + 1;
            while (q < end && !start[static_cast<unsigned char>(*q)]) ++q;
            schreibe(std::string_view(p, static_cast<size_t>(q - p)));
            p = q;
            continue;
        }
        const char* hinter = p;
        ergebnis = ersetze(p, end, &hinter, anfaenge ? &anfaenge->an(p, end) : nullptr);
        if (ergebnis < 0) break;
        if (ergebnis == 1) ++treffer;
        // Without a match, and after a match of no bytes, the byte is copied: the position
        // always moves on.
        if (hinter == p) schreibe(std::string_view(p++, 1));
        else p = hinter;
    }
    aus_ = nullptr;
    if (ergebnis == -1) return melde(meldungen, kConvertMeldungen[177]);
    if (ergebnis == -2) return melde(meldungen, kConvertMeldungen[185]);
    if (!aus.leere() || (!aus_datei && aus_strom->fail()))
        return melde_schreibfehler(meldungen, kConvertMeldungen[186]);
    melde_zaehlung(meldungen, "MUSCON hat ", block.laenge, " Zeichen eingelesen\n", "           ",
                   treffer, " Muster gefunden\n", "           ", geschrieben_,
                   " Zeichen geschrieben\n");
    return 0;
}

int reccon(Argumente* a) {
    Convert c;
    return c.reccon(a);
}

int muscon(Argumente* a) {
    Convert c;
    return c.muscon(a);
}

}  // namespace zebo
