// The reca parser: statements one at a time, expressions collected as token runs and built
// into trees by splitting at the loosest-binding operator. Declarations (prolog, epilog,
// function, include) take effect while parsing and leave no statement.
#include "reca/parser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/escapes.h"
#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/ganzzahl.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// Counts only round and square brackets as openers. Braces never enter expression token runs,
// because they end statements.
bool oeffnet(const Tok& t) { return t.typ == TOK_RUND_AUF || t.typ == TOK_ECKIG_AUF; }
bool schliesst(const Tok& t) { return t.typ == TOK_RUND_ZU || t.typ == TOK_ECKIG_ZU; }
bool ist_wort(const Tok& t, const char* w) { return t.typ == TOK_WORT && t.text == w; }
bool statement_ende(int32_t e) {
    return e == TOK_SEMIKOLON || e == TOK_SCHWEIF_ZU || e == TOK_ENDE;
}

}  // namespace

// Pairs brackets with one stack, whatever their kind, so a '(' can pair with a ']'. Each paired
// index stores its partner's index, and an unmatched opener or closer keeps -1. For example, with
// tokens ( a [ b ] ) at 0..5, paare_[0]=5, paare_[5]=0, paare_[2]=4 and paare_[4]=2.
void Parser::paare_finden(const std::vector<Tok>& toks) {
    paare_.assign(toks.size(), -1);
    offen_.clear();
    for (int i = 0; i < static_cast<int>(toks.size()); ++i) {
        if (oeffnet(toks[i])) {
            offen_.push_back(i);
        } else if (schliesst(toks[i]) && !offen_.empty()) {
            paare_[static_cast<size_t>(offen_.back())] = i;
            paare_[static_cast<size_t>(i)] = offen_.back();
            offen_.pop_back();
        }
    }
    // Remembers which vector the pairs belong to, so paar can reuse them until it is asked about
    // another vector.
    paare_von_ = &toks;
}

// Computes the pairs lazily, on the first query for a vector or when the size no longer fits.
// get_einf_anw clears paare_von_ before and after each expression, so a new vector at a reused
// address is never mistaken for the old one.
int Parser::paar(const std::vector<Tok>& toks, int i) {
    if (paare_von_ != &toks || paare_.size() != toks.size()) paare_finden(toks);
    return paare_[static_cast<size_t>(i)];
}

// Wraps every statement in a depth count so that nested statements are refused with message 720
// once parse_zu_tief says they are too deep. The callers treat 1 as failure, 2 as end of input and
// 3 as a declaration that left no statement.
int Parser::get_anw(const char** cursor, Anw* anw) {
    ueberspringe(cursor);
    ++tiefe_;
    int r = parse_zu_tief(720, ort_von(*cursor)) ? 1 : get_anw_innen(cursor, anw);
    --tiefe_;
    return r;
}

// The first token chooses the kind of statement. start is kept so that a plain expression can be
// re-read from its beginning, first token included.
int Parser::get_anw_innen(const char** cursor, Anw* anw) {
    ueberspringe(cursor);
    const char* start = *cursor;
    Tok tok;
    if (get_tok(cursor, &tok)) return melde(r_.meldungen, kRecaQuelle, 719, " fehler\n");
    anw->ort = tok.ort;
    switch (tok.typ) {
        case TOK_ENDE: return 2;
        case TOK_SEMIKOLON: anw->typ = AnwTyp::leer; return 0;
        case TOK_SCHWEIF_ZU:
            merke(tok.ort, "'}' ohne passendes '{'");
            return melde(r_.meldungen, kRecaQuelle, 915, " unerwartetes Zeichen '}' \n");
        case TOK_SCHWEIF_AUF: return block_lesen(cursor, anw, start);
        default: break;
    }
    // Receives the type of the token that ended the last expression read by get_einf_anw.
    int32_t ende = TOK_ENDE;
    if (ist_wort(tok, "if")) {
        Tok t;
        if (get_tok(cursor, &t) || t.typ != TOK_RUND_AUF) {
            merke(t.ort, erwartet("'(' nach if", t));
            return melde(r_.meldungen, kRecaQuelle, 728, " fehler\n");
        }
        anw->typ = AnwTyp::wenn;
        anw->term = r_.neuer_term();
        // Hands this if's '(' to get_einf_anw, which takes it and resets klammer_ at once, so
        // messages about a missing ')' can point back to it.
        klammer_ = &t;
        if (get_einf_anw(cursor, anw->term, &ende))
            return melde(r_.meldungen, kRecaQuelle, 732, " fehler\n");
        // The condition ended at ';', '}' or end of input instead of the ')' that closes it.
        if (ende != TOK_RUND_ZU) {
            fehlt_zu(t, ende_);
            return melde(r_.meldungen, kRecaQuelle, 736, " keine rund zu\n");
        }
        anw->links = r_.neue_anw();
        if (int r = get_anw(cursor, anw->links); r != 0) {
            anweisung_fehlt(anw->links, r, "nach if (...)");
            return melde(r_.meldungen, kRecaQuelle, 741, " fehler\n");
        }
        // Reads one token ahead for else and rewinds if it is something else. Because the nested
        // statement reads first, an else binds to the innermost if.
        const char* vor = *cursor;
        if (get_tok(cursor, &t)) return melde(r_.meldungen, kRecaQuelle, 748, " fehler\n");
        if (ist_wort(t, "else")) {
            anw->rechts = r_.neue_anw();
            if (int r = get_anw(cursor, anw->rechts); r != 0) {
                anweisung_fehlt(anw->rechts, r, "nach else");
                return melde(r_.meldungen, kRecaQuelle, 754, " fehler\n");
            }
        } else {
            *cursor = vor;
        }
        return 0;
    }
    if (ist_wort(tok, "for")) {
        Tok t;
        if (get_tok(cursor, &t) || t.typ != TOK_RUND_AUF) {
            merke(t.ort, erwartet("'(' nach for", t));
            return melde(r_.meldungen, kRecaQuelle, 767, " fehler\n");
        }
        // The first two parts must end at ';' and only the third at ')'. klammer_ is therefore set
        // only before the third part, which is the one that closes the '('.
        anw->typ = AnwTyp::schleife;
        anw->init = r_.neuer_term();
        anw->term = r_.neuer_term();
        anw->schritt = r_.neuer_term();
        constexpr std::string_view kFor = "; for schreibt sich for (start; bedingung; schritt)";
        if (get_einf_anw(cursor, anw->init, &ende))
            return melde(r_.meldungen, kRecaQuelle, 773, " fehler\n");
        if (ende != TOK_SEMIKOLON) {
            merke(ende_.ort, erwartet("';'", ende_).append(kFor));
            return melde(r_.meldungen, kRecaQuelle, 775, " kein semikolon\n");
        }
        if (get_einf_anw(cursor, anw->term, &ende))
            return melde(r_.meldungen, kRecaQuelle, 777, " kein semikolon\n");
        if (ende != TOK_SEMIKOLON) {
            merke(ende_.ort, erwartet("';'", ende_).append(kFor));
            return melde(r_.meldungen, kRecaQuelle, 779, " kein semikolon\n");
        }
        klammer_ = &t;
        if (get_einf_anw(cursor, anw->schritt, &ende))
            return melde(r_.meldungen, kRecaQuelle, 781, " fehler\n");
        if (ende != TOK_RUND_ZU) {
            fehlt_zu(t, ende_);
            return melde(r_.meldungen, kRecaQuelle, 783, " keine rundklammer zu\n");
        }
        anw->links = r_.neue_anw();
        if (int r = get_anw(cursor, anw->links); r != 0) {
            anweisung_fehlt(anw->links, r, "nach for (...)");
            return melde(r_.meldungen, kRecaQuelle, 791, " fehler\n");
        }
        return 0;
    }
    if (ist_wort(tok, "prolog") || ist_wort(tok, "epilog")) {
        bool ist_prolog = tok.text == "prolog";
        // Each of prolog and epilog is allowed once. The statement is stored in r_ rather than
        // returned, so the result is 3 and the sequence gets no statement.
        Anw** ziel = ist_prolog ? &r_.prolog : &r_.epilog;
        if (*ziel) {
            merke(tok.ort, "ein zweiter " + tok.text + "; ein Programm hat hoechstens einen");
            return ist_prolog ? melde(r_.meldungen, kRecaQuelle, 797, " fehler: 2. prolog_anw\n")
                              : melde(r_.meldungen, kRecaQuelle, 809, " fehler\n");
        }
        // The prolog or epilog is stored only after its statement parsed. When get_anw returned 2
        // or 3 (end of input or a declaration), message 802 also reports that the statement is
        // missing.
        Anw* a = r_.neue_anw();
        int r = get_anw(cursor, a);
        if (r != 0) {
            anweisung_fehlt(a, r, "nach " + tok.text);
            if (r != 1) melde(r_.meldungen, kRecaQuelle, 802, " " + tok.text + " ohne Anweisung\n");
            return melde(r_.meldungen, kRecaQuelle, ist_prolog ? 801 : 813, " fehler\n");
        }
        *ziel = a;
        return 3;
    }
    // Reads the function's name and parameters straight from the characters rather than as tokens.
    // A name must start with a letter or '_'.
    if (ist_wort(tok, "function")) {
        const char* p = *cursor;
        ueberspringe(&p);
        if (!ist_buchstabe(*p) && *p != '_') {
            merke(ort_von(p),
                  "Name der Funktion nach function erwartet, gefunden " + gefunden_bei(p));
            return melde(r_.meldungen, kRecaQuelle, 824, " fehler bei function\n");
        }
        const char* e = name_ende(p);
        std::string name(p, static_cast<size_t>(e - p));
        p = e;
        ueberspringe(&p);
        // A function declared earlier is looked up by name, so function f; and a later definition
        // share one record. idx equal to fun.size() means the function is new.
        const int64_t schon = r_.finde_fun(name);
        size_t idx = schon >= 0 ? static_cast<size_t>(schon) : r_.fun.size();
        // A declaration alone creates the record if needed, consumes the ';' and produces no
        // statement.
        if (*p == ';') {
            if (idx == r_.fun.size()) r_.neue_fun(name);
            *cursor = p + 1;
            return 3;
        }
        if (*p != '(') {
            merke(ort_von(p),
                  "'(' oder ';' nach function " + name + " erwartet, gefunden " + gefunden_bei(p));
            return melde(r_.meldungen, kRecaQuelle, 873, " fehler\n");
        }
        Tok auf;
        auf.typ = TOK_RUND_AUF;
        auf.ort = ort_von(p);
        ++p;
        // The list starts with an empty entry, so parameters begin at index 1 and anz is the count
        // without it. For example, function f(a, b) gives {"", "a", "b"} and anz 2.
        std::vector<std::string> namen{""};
        for (;;) {
            ueberspringe(&p);
            if (*p == ',') {
                ++p;
                continue;
            }
            if (*p == ')') {
                ++p;
                break;
            }
            if (!ist_buchstabe(*p) && !ist_ziffer(*p) && *p != '_') {
                // Reaching the end of the text inside the list is reported as a missing ')'
                // pointing at the '('. Any other character is reported where it stands.
                if (*p == '\0') {
                    Tok schluss;
                    schluss.ort = ort_von(p);
                    fehlt_zu(auf, schluss);
                } else {
                    merke(ort_von(p), "Name eines Parameters, ',' oder ')' erwartet, gefunden " +
                                          gefunden_bei(p));
                }
                return melde(r_.meldungen, kRecaQuelle, 875,
                             " fehler in der Parameterliste von function " + name + "\n");
            }
            const char* q = name_ende(p);
            namen.emplace_back(p, static_cast<size_t>(q - p));
            p = q;
        }
        // The record is created or overwritten only after the whole parameter list is read. A
        // second definition therefore replaces the names and the count.
        if (idx == r_.fun.size()) r_.neue_fun(name);
        r_.fun[idx].anz = static_cast<uint32_t>(namen.size() - 1);
        r_.fun[idx].namen = std::move(namen);
        *cursor = p;
        // aktfun names the function whose body is being read. It is restored before the result is
        // checked, so a failed body leaves it as it was.
        int32_t vorher = aktfun;
        aktfun = static_cast<int32_t>(idx);
        Anw* rumpf = r_.neue_anw();
        int r = get_anw(cursor, rumpf);
        aktfun = vorher;
        if (r != 0) {
            anweisung_fehlt(rumpf, r, "nach function " + name + "(...)");
            return melde(r_.meldungen, kRecaQuelle, 870, " fehler\n");
        }
        r_.fun[idx].rumpf = rumpf;
        return 3;
    }
    // An include needs a quoted file name and then ';'. The file is read at once by einbinden, and
    // the result is 1 on failure or 3 because the include leaves no statement.
    if (ist_wort(tok, "include")) {
        Tok name, t;
        if (get_tok(cursor, &name) || name.typ != TOK_TEXT) {
            merke(name.ort,
                  erwartet("der Name einer Datei in Anfuehrungszeichen nach include", name));
            return melde(r_.meldungen, kRecaQuelle, 881, " fehler bei include\n");
        }
        if (get_tok(cursor, &t) || t.typ != TOK_SEMIKOLON) {
            merke(t.ort, erwartet("';' nach include " + std::string(r_.orte.token(name.ort)), t));
            return melde(r_.meldungen, kRecaQuelle, 883, " fehler bei include\n");
        }
        return einbinden(name.text, *cursor, name.ort) ? 1 : 3;
    }
    if (ist_wort(tok, "continue") || ist_wort(tok, "break")) {
        bool weiter = tok.text == "continue";
        Tok t;
        if (get_tok(cursor, &t) || t.typ != TOK_SEMIKOLON) {
            merke(t.ort, erwartet("';' nach " + tok.text, t));
            return melde(r_.meldungen, kRecaQuelle, weiter ? 947 : 953, " fehler\n");
        }
        anw->typ = weiter ? AnwTyp::weiter : AnwTyp::abbruch;
        return 0;
    }
    // The expression after return may be empty. A NONE term then becomes a null term, so return;
    // carries no value.
    if (ist_wort(tok, "return")) {
        Term* t = r_.neuer_term();
        if (get_einf_anw(cursor, t, &ende))
            return melde(r_.meldungen, kRecaQuelle, 961, " fehler\n");
        // The expression ended at a ')' that had no '(' inside it.
        if (!statement_ende(ende)) {
            merke(ende_.ort, "')' ohne passendes '('");
            return melde(r_.meldungen, kRecaQuelle, 965, " kein semikolon\n");
        }
        anw->typ = AnwTyp::zurueck;
        anw->term = t->typ == NONE ? nullptr : t;
        return 0;
    }
    *cursor = start;
    // The cursor was rewound to start, so the first token is read again as part of the expression.
    anw->typ = AnwTyp::term;
    anw->term = r_.neuer_term();
    if (get_einf_anw(cursor, anw->term, &ende))
        return melde(r_.meldungen, kRecaQuelle, 977, " fehler\n");
    if (!statement_ende(ende)) {
        merke(ende_.ort, "')' ohne passendes '('");
        return melde(r_.meldungen, kRecaQuelle, 981,
                     " kein semikolon abschluss " + std::to_string(ende) + "\n");
    }
    return 0;
}

// Reads statements until '}' or the end of input; both close the block without an error. A lone
// ';' adds nothing, declarations (result 3) add nothing, and 2 ends the block.
int Parser::block_lesen(const char** cursor, Anw* anw, const char* start) {
    anw->typ = AnwTyp::block;
    for (;;) {
        // The token is only peeked at and is given back when it starts a statement.
        const char* vor = *cursor;
        Tok t;
        if (get_tok(cursor, &t)) return melde(r_.meldungen, kRecaQuelle, 926, " fehler\n");
        if (t.typ == TOK_SCHWEIF_ZU || t.typ == TOK_ENDE) return 0;
        if (t.typ == TOK_SEMIKOLON) continue;
        *cursor = vor;
        Anw* a = r_.neue_anw();
        int r = get_anw(cursor, a);
        if (r == 1)
            return melde(r_.meldungen, kRecaQuelle, 936, std::string(" fehler ") + start + "\n");
        if (r == 0) anw->block.push_back(a);
        if (r == 2) return 0;
    }
}

// Refused with message 884 when the run is shielded. Otherwise the file is read whole and its
// statements are parsed in place, with the reader pointed at its text.
int Parser::einbinden(const std::string& name, const char* rest, uint32_t ort) {
    if (r_.abgeschirmt(884)) {
        merke(ort, "include ist in diesem Lauf abgeschirmt");
        return 1;
    }
    // realpath allocates its result, which is freed right after. If it fails, the name as written
    // is the key, so one file reached by two spellings is then not recognised as the same.
    char* echt = ::realpath(name.c_str(), nullptr);
    std::string schluessel = echt ? echt : name;
    std::free(echt);
    // einbettung_ holds only the files currently being included. A file that includes itself,
    // directly or through others, is refused, while including the same file twice one after the
    // other is allowed.
    for (const std::string& e : einbettung_) {
        if (e == schluessel) {
            merke(ort, "die Include-Datei " + name + " bindet sich selbst ein");
            return melde(r_.meldungen, kRecaQuelle, 902,
                         " Include-Datei " + name + " bindet sich selbst ein\n");
        }
    }
    FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) {
        // errno is read at once, before merke or string building can change it.
        const int e = errno;
        merke(ort, "die Include-Datei " + name +
                       (e == ENOENT   ? " gibt es nicht"
                        : e == EACCES ? " darf nicht gelesen werden"
                                      : " laesst sich nicht oeffnen"));
        return melde(r_.meldungen, kRecaQuelle, 899,
                     std::string(" fehler bei Include-Datei") + rest + "\n");
    }
    std::string text;
    // Reads in 64 KiB blocks until fread returns 0. ferror then tells a read error apart from the
    // end of the file, and it is checked before fclose.
    char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
    bool fehler = std::ferror(f);
    std::fclose(f);
    if (fehler) {
        merke(ort, "die Include-Datei " + name + " laesst sich nicht lesen");
        return melde(r_.meldungen, kRecaQuelle, 896, std::string(" fehler ") + rest + "\n");
    }
    einbettung_.push_back(schluessel);
    // The text stays with the interpreter: a failure while running may point into it.
    std::string_view inhalt;
    // The text is moved into r_.orte and read back through the view it returns. basis offsets the
    // file's positions so messages can find the file.
    const uint32_t basis = r_.orte.quelle_behalten(name, std::move(text), &inhalt);
    // The includer's text and basis are saved so its positions are right again once the included
    // file is done. They are restored on failure too.
    const std::string_view alt_text = text_;
    const uint32_t alt_basis = basis_;
    lies_aus(inhalt, basis);
    const char* c = inhalt.data();
    int r;
    // The included statements go straight onto r_.anw_seq, wherever the include stands. Parsing
    // stops at the first failure or at the end of the file.
    for (;;) {
        Anw* a = r_.neue_anw();
        r = get_anw(&c, a);
        if (r == 0) r_.anw_seq.push_back(a);
        if (r == 1 || r == 2) break;
    }
    lies_aus(alt_text, alt_basis);
    einbettung_.pop_back();
    if (r == 1) return melde(r_.meldungen, kRecaQuelle, 908, " fehler \n");
    return 0;
}

// Collects the tokens of one expression up to ';', '}', end of input, or a ')' at round depth 0.
// That ending token is not part of the expression: it is kept in ende_ and its type in *ende. The
// caller's klammer_ is taken here and cleared for any nested parse.
int Parser::get_einf_anw(const char** cursor, Term* term, int32_t* ende) {
    ueberspringe(cursor);
    const char* start = *cursor;
    // The "(" of an if or for that this expression closes, for the messages of get_term.
    const Tok* const klammer = std::exchange(klammer_, nullptr);
    std::vector<Tok> toks;
    int klammern = 0;
    size_t offen = 0;  // brackets of both kinds open: each is a level of the tree
    for (;;) {
        Tok t;
        if (get_tok(cursor, &t)) return melde(r_.meldungen, kRecaQuelle, 1001, " get_tok fehler\n");
        // Square brackets do not affect where an expression ends. A ';' inside parentheses ends
        // it, and the unclosed '(' is then reported when the tree is built.
        if (t.typ == TOK_ENDE || t.typ == TOK_SCHWEIF_ZU || t.typ == TOK_SEMIKOLON ||
            (t.typ == TOK_RUND_ZU && klammern == 0)) {
            *ende = t.typ;
            ende_ = std::move(t);
            break;
        }
        if (t.typ == TOK_RUND_AUF) ++klammern;
        if (t.typ == TOK_RUND_ZU) --klammern;
        // offen counts open brackets of both kinds, and a closer with nothing open does not lower
        // it.
        if (oeffnet(t)) {
            // Refused as soon as it is read: building the tree would go as deep.
            if (passt_nicht(++offen, t.ort)) return 1;
        } else if (schliesst(t) && offen > 0) {
            --offen;
        }
        // The pattern after scanf is not tokenized. init_scan reads it up to ')' into a new entry
        // of r_.muster_, and it joins the run as one operand token that points at that entry.
        bool ist_scanf = t.typ == TOK_OPER && t.oper == &scanf_;
        toks.push_back(std::move(t));
        if (ist_scanf) {
            const char* p = *cursor;
            ueberspringe(&p);
            if (*p != '(') {
                merke(ort_von(p), "'(' nach scanf erwartet, gefunden " + gefunden_bei(p));
                return melde(r_.meldungen, kRecaQuelle, 1015, " init_scan fehler\n");
            }
            Tok auf;
            auf.typ = TOK_RUND_AUF;
            auf.ort = ort_von(p);
            ++p;
            std::vector<Mus>& m = r_.muster_.emplace_back();
            const int f = init_scan(&p, &m, ')');
            if (f || *p != ')') {
                if (f) {
                    merke(ort_von(p), "ungueltiges Muster nach scanf");
                } else {
                    Tok e;
                    e.ort = ort_von(p);
                    fehlt_zu(auf, e);
                }
                return melde(r_.meldungen, kRecaQuelle, 1018, " init_scan fehler\n");
            }
            *cursor = p + 1;
            Tok mt;
            mt.typ = TOK_MUSTER;
            mt.ort = auf.ort;
            mt.prio = PRIO_OPERAND;
            mt.muster = &m;
            mt.text = "scanf-muster";
            toks.push_back(std::move(mt));
        }
    }
    // An empty expression, such as each part of for (;;), gives a NONE term and success.
    term->typ = NONE;
    if (toks.empty()) return 0;
    // Pairs are computed afresh for this vector on its first bracket.
    paare_von_ = nullptr;  // the brackets are paired when the first is met
    klammer_ = klammer;
    const int r = get_term(term, toks, 0, static_cast<int>(toks.size()));
    klammer_ = nullptr;
    paare_von_ = nullptr;
    if (r) {
        // awk's /regex/ at the start of an expression: whatever failed, that is why.
        const Tok& erst = toks.front();
        // The hint replaces the message at the first token unless the failure came from exceeding
        // the depth limit (zu_tief_).
        if (erst.oper == &mal && erst.izahl == 1 && !r_.zu_tief_)
            r_.orte.ersetze(erst.ort, awk_hinweis("/"));
        return melde(r_.meldungen, kRecaQuelle, 1028, std::string(" fehler ") + start + "\n");
    }
    return 0;
}

// Finds where this level splits: the loosest splitting operators outside brackets in [von, bis).
// Their positions are pushed onto ketten_ above whatever outer levels left there. Leading and
// trailing operator runs are skipped as prefixes and postfixes. For a + b * c - d, the positions
// of + and - are pushed, because * binds tighter.
int Parser::kette_suchen(const std::vector<Tok>& toks, int von, int bis) {
    const size_t anfang = ketten_.size();
    int a = von, b = bis;
    while (a < b && toks[a].typ == TOK_OPER) ++a;
    while (b > a && toks[b - 1].typ == TOK_OPER) --b;
    int32_t tiefste = PRIO_OPERAND;
    bool nach_oper = false;
    for (int i = a; i < b; ++i) {
        const Tok& t = toks[i];
        if (oeffnet(t)) {
            const int m = paar(toks, i);
            // An opener whose partner is missing or lies past the range is a bracket error.
            if (m < 0 || m >= b) {
                klammer_ohne_paar(toks, i);
                return melde(r_.meldungen, kRecaQuelle, 1246, " Klammerfehler\n");
            }
            // Jumps to the partner, because what is inside the brackets belongs to a deeper level.
            // The token after ')' therefore counts as following an operand.
            i = m;
            nach_oper = false;
            continue;
        }
        // A closer reached directly had no opener inside the range.
        if (schliesst(t)) {
            klammer_ohne_paar(toks, i);
            return melde(r_.meldungen, kRecaQuelle, 1246, " Klammerfehler\n");
        }
        if (t.typ == TOK_OPER) {
            if (!spaltet(t.prio)) continue;
            // The first operator of a run of adjacent ones is a candidate; the lowest priority
            // splits, at its rightmost operator, so every operator is left-associative.
            if (!nach_oper && t.prio <= tiefste) {
                // A looser priority drops the candidates found so far at this level. An equal one
                // joins them, so a - b + c keeps both when they share a priority.
                if (t.prio < tiefste) ketten_.resize(anfang);
                tiefste = t.prio;
                ketten_.push_back(i);
            }
            nach_oper = true;
            continue;
        }
        nach_oper = false;
    }
    return 0;
}

int Parser::oper_suchen(const std::vector<Tok>& toks, int von, int bis, int* pos) {
    const size_t anfang = ketten_.size();
    const int r = kette_suchen(toks, von, bis);
    *pos = r == 0 && ketten_.size() > anfang ? ketten_.back() : -1;
    ketten_.resize(anfang);
    return r;
}

// Builds a TERMLIST by splitting at operator tokens with no oper that stand outside brackets. The
// loop runs up to i == bis so the last element is built too. For example, a, f(b, c) gives two
// elements, and an empty range gives an empty list.
int Parser::get_arglist(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    term->typ = TERMLIST;
    term->ort = von < bis ? toks[von].ort : kKeinOrt;
    neues_objekt<ListeObj>(&term->wert, TERMLIST);
    if (von >= bis) return 0;
    int tiefe = 0, anfang = von;
    for (int i = von; i <= bis; ++i) {
        if (i < bis) {
            if (oeffnet(toks[i])) {
                ++tiefe;
            } else if (schliesst(toks[i]) && --tiefe < 0) {
                // A closer with no opener makes tiefe negative, and the break leaves it so that
                // the error is returned below.
                klammer_ohne_paar(toks, i);
                break;
            }
            if (tiefe > 0 || toks[i].typ != TOK_OPER || toks[i].oper != nullptr) continue;
        }
        Term element;
        if (get_term(&element, toks, anfang, i))
            return melde(r_.meldungen, kRecaQuelle, 1279, " fehler\n");
        term->termlist()->push_back(std::move(element));
        anfang = i + 1;
    }
    // Some opener in the range was never closed. The first one whose partner is missing or lies
    // beyond the range is reported.
    if (tiefe > 0) {
        for (int i = von; i < bis; ++i) {
            if (oeffnet(toks[i]) && (paar(toks, i) < 0 || paar(toks, i) >= bis)) {
                klammer_ohne_paar(toks, i);
                break;
            }
        }
    }
    if (tiefe != 0) return melde(r_.meldungen, kRecaQuelle, 1295, " Klammerfehler \n");
    return 0;
}

int Parser::name_der_erweiterung(const Tok& t) {
    merke(t.ort, "'" + t.text +
                     "' ist ein eingebauter Name der Erweiterung und keine Variable "
                     "(zebo reca -R " +
                     t.text + ")");
    return melde(r_.meldungen, kRecaQuelle, 1079,
                 " '" + t.text +
                     "' ist ein eingebauter Name der Erweiterung (zebo reca -X) und kann keine "
                     "Variable sein: bitte umbenennen\n");
}

// Every level of the tree is counted in tiefe_, and message 1040 refuses a level once
// parse_zu_tief says it is too deep.
int Parser::get_term(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    ++tiefe_;
    const uint32_t ort = von < bis ? toks[von].ort : kKeinOrt;
    int r = parse_zu_tief(1040, ort) ? 1 : get_term_innen(term, toks, von, bis);
    --tiefe_;
    return r;
}

int Parser::get_term_innen(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    // A range wrapped whole in one bracket pair of either kind is read without it. For example, (a
    // + b) is read as a + b, and ((x)) is unwrapped twice.
    if (von < bis && oeffnet(toks[von])) {
        const int m = paar(toks, von);
        if (m < 0 || m >= bis) {
            fehlt_zu(toks[von], ende_);
            return melde(r_.meldungen, kRecaQuelle, toks[von].typ == TOK_RUND_AUF ? 1048 : 1053,
                         " Klammerfehler \n");
        }
        if (m == bis - 1) return get_term(term, toks, von + 1, bis - 1);
    }
    // An empty range is a NONE term and succeeds. Callers such as the indexing branch check for
    // NONE themselves.
    term->typ = NONE;
    if (von >= bis) return 0;

    // One token: a leaf.
    if (bis - von == 1) {
        // A single token must be a literal, a pattern, a function, a variable or an operator with
        // an oper. Anything else, such as a separator or a lone bracket, is not an operand.
        const Tok& t = toks[von];
        term->ort = t.ort;
        switch (t.typ) {
            case TOK_IZAHL:
                term->typ = IZAHL;
                term->wert.setze_izahl(t.izahl);
                return 0;
            case TOK_FZAHL:
                term->typ = FZAHL;
                term->wert.setze_fzahl(t.fzahl);
                return 0;
            case TOK_TEXT:
                term->typ = TEXT;
                term->wert.setze_text(t.text);
                return 0;
            case TOK_MUSTER:
                term->typ = MUSTER;
                term->muster = t.muster;
                return 0;
            case TOK_FUN:
                term->typ = FUNKTION;
                term->izahl = t.izahl;
                term->wert.leere();
                term->wert.typ = FUNKTION;
                term->wert.izahl = t.izahl;
                return 0;
            case TOK_VAR:
                term->typ = VARIABLE;
                term->izahl = t.izahl;
                term->lokal = static_cast<uint32_t>(t.lokal);
                return 0;
            case TOK_OPER:
                if (!t.oper) break;
                // A name of the extension cannot stand alone as an operand.
                if (ist_erweiterung(t.text)) return name_der_erweiterung(t);
                term->typ = OPERATOR;
                term->oper = t.oper;
                term->izahl = t.izahl;
                return 0;
            default: break;
        }
        kein_operand(t);
        return melde(r_.meldungen, kRecaQuelle, 1077, " fehler\n");
    }

    // Entries of ketten_ above this height belong to this level. They are cut back on every path
    // so that outer levels find their own entries again.
    const size_t kette = ketten_.size();
    if (kette_suchen(toks, von, bis)) {
        ketten_.resize(kette);
        return melde(r_.meldungen, kRecaQuelle, 1082,
                     " fehler " + std::to_string(toks[von].typ) + "\n");
    }
    if (ketten_.size() > kette) {
        const size_t k = ketten_.size() - kette;
        // When the rightmost candidate has no oper, the level splits at separators and becomes an
        // argument list. Otherwise it is a chain of operators of one priority.
        const int r = toks[ketten_.back()].oper ? kette_bauen(term, toks, von, bis, kette, k)
                                                : get_arglist(term, toks, von, bis);
        ketten_.resize(kette);
        return r;
    }
    const Tok& erst = toks[von];
    const Tok& letzt = toks[bis - 1];
    // No splitting operator was found and the range starts with an operator, so it is a run of
    // prefix operators.
    if (erst.typ == TOK_OPER && erst.oper) return praefixe_bauen(term, toks, von, bis);
    if (erst.typ != TOK_OPER && letzt.typ == TOK_OPER && letzt.oper) {
        // A run of operators at the end that holds an assignment splits at the rightmost one.
        for (int k = bis - 1; k > von && toks[k].typ == TOK_OPER; --k) {
            // Only an assignment operator with an oper can split here. The right side is built
            // only when tokens follow it.
            if (toks[k].prio != PRIO_ZUWEISUNG || !toks[k].oper) continue;
            term->typ = OPERATOR;
            term->oper = toks[k].oper;
            term->izahl = toks[k].izahl;
            term->ort = toks[k].ort;
            term->links = r_.neuer_term();
            if (get_term(term->links, toks, von, k))
                return melde(r_.meldungen, kRecaQuelle, 1132, " fehler\n");
            if (k + 1 < bis) {
                term->rechts = r_.neuer_term();
                if (get_term(term->rechts, toks, k + 1, bis))
                    return melde(r_.meldungen, kRecaQuelle, 1137, " fehler\n");
            }
            return 0;
        }
        // With no assignment among the trailing operators, all of them are postfixes.
        return postfixe_bauen(term, toks, von, bis);
    }
    // The range ends in ']' and its partner m must have something before it. The split is at the
    // last pair, so x[i][j] becomes an indexing of x[i] by j, and x[i] is built by the recursion.
    if (erst.typ != TOK_OPER && letzt.typ == TOK_ECKIG_ZU) {
        const int m = paar(toks, bis - 1);
        if (m <= von) {
            merke(toks[bis - 1].ort, "vor '[' fehlt, was indiziert wird");
            return melde(r_.meldungen, kRecaQuelle, 1168,
                         " Fehler in Term ab Token '" + erst.text + "'\n");
        }
        // x[i][j]... indexes one level a bracket pair: refused at once when they are too many.
        size_t n = 0;
        // Counts the chain of trailing bracket pairs, stopping once past kMaxParseTiefe. For
        // example, x[i][j] gives n = 2, and a chain too long is refused before any recursion.
        for (int z = bis - 1; z > von && toks[z].typ == TOK_ECKIG_ZU; ++n) {
            const int a = paar(toks, z);
            if (a <= von || n > static_cast<size_t>(kMaxParseTiefe)) break;
            z = a - 1;
        }
        if (passt_nicht(n, toks[m].ort)) return 1;
        term->typ = OPERATOR;
        term->oper = &indizierung;
        term->ort = toks[m].ort;
        // The lokal flag comes from the token just before '[', the one being indexed.
        term->lokal = static_cast<uint32_t>(toks[m - 1].lokal);
        term->links = r_.neuer_term();
        if (get_term(term->links, toks, von, m))
            return melde(r_.meldungen, kRecaQuelle, 1172, " fehler \n");
        if (term->links->typ == NONE) {
            merke(toks[m].ort, "vor '[' fehlt, was indiziert wird");
            return melde(r_.meldungen, kRecaQuelle, 1174, " fehler \n");
        }
        term->rechts = r_.neuer_term();
        if (get_term(term->rechts, toks, m + 1, bis - 1))
            return melde(r_.meldungen, kRecaQuelle, 1176, " fehler \n");
        if (term->rechts->typ == NONE) {
            merke(toks[m].ort, "'[]' ohne Index");
            return melde(r_.meldungen, kRecaQuelle, 1178, " fehler \n");
        }
        return 0;
    }
    // A call needs f, then '(' and a closing ')' at the end. Otherwise it is either a missing '('
    // or something after the ')' that matches the first '('.
    if (erst.typ == TOK_FUN) {
        if (bis - von < 3 || toks[von + 1].typ != TOK_RUND_AUF || letzt.typ != TOK_RUND_ZU) {
            if (bis - von < 2 || toks[von + 1].typ != TOK_RUND_AUF)
                merke(toks[von + 1].ort,
                      erwartet("'(' nach der Funktion " + erst.text, toks[von + 1]));
            else
                nebeneinander(toks, von, bis, paar(toks, von + 1) + 1);
            return melde(r_.meldungen, kRecaQuelle, 1190, " fehler\n");
        }
        term->typ = AUFRUF;
        term->izahl = erst.izahl;
        if (get_arglist(term, toks, von + 2, bis - 1))
            return melde(r_.meldungen, kRecaQuelle, 1194, " fehler\n");
        // get_arglist set the type to TERMLIST, so AUFRUF is set again after it.
        term->typ = AUFRUF;
        term->ort = erst.ort;
        // The function's record never moves: the call reaches it without a look-up.
        if (erst.izahl >= 0 && static_cast<size_t>(erst.izahl) < r_.fun.size())
            term->funktion = &r_.fun[static_cast<size_t>(erst.izahl)];
        return 0;
    }
    // No rule fits, for example two operands side by side like a b. The message lists each token
    // of the range with its index.
    nebeneinander(toks, von, bis, -1);
    std::string text = " get_term fehler\n";
    for (int i = von; i < bis; ++i) {
        const Tok& t = toks[i];
        text += std::to_string(i) + ": ";
        if (t.typ == TOK_IZAHL)
            text += std::to_string(t.izahl);
        else if (t.typ == TOK_FZAHL)
            haenge_double_an(&text, t.fzahl);
        else if (t.typ == TOK_TEXT || t.typ == TOK_VAR)
            text += t.text;
        else
            text += "tok_typ " + std::to_string(t.typ);
        text += "\n";
    }
    return melde(r_.meldungen, kRecaQuelle, 1201, text);
}

int Parser::kette_bauen(Term* term, const std::vector<Tok>& toks, int von, int bis, size_t kette,
                        size_t k) {
    // Operators of one priority are left-associative: a - b - c is (a - b) - c. The chain's
    // first operator is the deepest node, as deep as the chain is long. Its positions are
    // read by index: the operands' levels push onto the same stacks.
    const auto pos = [&](size_t j) { return ketten_[kette + j]; };
    // The chain is as deep as it is long, so k is refused at once when it is too many levels.
    if (passt_nicht(k, toks[pos(0)].ort)) return 1;
    if (k == 1) {  // one operator, the common case: its two sides
        const Tok& op = toks[pos(0)];
        term->typ = OPERATOR;
        term->oper = op.oper;
        term->izahl = op.izahl;
        term->ort = op.ort;
        const int p = pos(0);
        term->links = r_.neuer_term();
        if (get_term(term->links, toks, von, p))
            return melde(r_.meldungen, kRecaQuelle, 1093, " fehler\n");
        term->rechts = r_.neuer_term();
        if (get_term(term->rechts, toks, p + 1, bis))
            return melde(r_.meldungen, kRecaQuelle, 1098, " fehler\n");
        waehle_ganzzahlform(term);
        return 0;
    }
    // Builds a left-deep spine of nodes. Node j's left side is node j-1, and the last node is term
    // itself, the root. For a - b - c, node0 is the first '-' with left a and right b, and term is
    // the second '-' with left node0 and right c.
    const size_t knoten = knoten_.size();
    for (size_t j = 0; j < k; ++j) {
        Term* n = j + 1 == k ? term : r_.neuer_term();
        const Tok& op = toks[pos(j)];
        n->typ = OPERATOR;
        n->oper = op.oper;
        n->izahl = op.izahl;
        n->ort = op.ort;
        if (j > 0) n->links = knoten_.back();
        knoten_.push_back(n);
    }
    // knoten_ is shared with nested levels, so each return cuts it back to the height this call
    // found.
    const auto zu = [&](int r) {
        knoten_.resize(knoten);
        return r;
    };
    const auto knoten_j = [&](size_t j) { return knoten_[knoten + j]; };
    // Each operand is read at the depth the tree gives it, left to right; a failure is passed
    // up through the chain's nodes as through nested calls.
    const int aussen = tiefe_;
    const int tiefe = static_cast<int>(k);
    // tiefe_ is raised to the depth the operand will have in the tree. The leftmost operand lies
    // k-1 levels below the root, and node j's right side lies k-1-j levels below it. For k = 3 the
    // depths are +2 for the leftmost operand, then +2, +1 and +0 for the right sides.
    tiefe_ = aussen + tiefe - 1;
    Term* links = knoten_j(0)->links = r_.neuer_term();
    int r = get_term(links, toks, von, pos(0));
    tiefe_ = aussen;
    if (r) {
        // A failed leftmost operand gives one message per node, as if the failure had passed up
        // through k nested calls.
        for (size_t j = 0; j < k; ++j) melde(r_.meldungen, kRecaQuelle, 1093, " fehler\n");
        return zu(1);
    }
    for (size_t j = 0; j < k; ++j) {
        tiefe_ = aussen + tiefe - 1 - static_cast<int>(j);
        Term* rechts = knoten_j(j)->rechts = r_.neuer_term();
        r = get_term(rechts, toks, pos(j) + 1, j + 1 < k ? pos(j + 1) : bis);
        tiefe_ = aussen;
        if (r) {
            melde(r_.meldungen, kRecaQuelle, 1098, " fehler\n");
            // A failure in node j's right side reports 1098 for node j and then 1093 for each node
            // above it.
            for (size_t i = j + 1; i < k; ++i) melde(r_.meldungen, kRecaQuelle, 1093, " fehler\n");
            return zu(1);
        }
        // Both sides of node j are built by now, and its integer form is chosen from them.
        waehle_ganzzahlform(knoten_j(j));
    }
    return zu(0);
}

int Parser::praefixe_bauen(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    // Each prefix operator takes the rest as its operand: - - x is -(-x). The run ends where
    // the rest is one token or begins with no operator; an extension's name before an
    // assignment (felder = 1) is meant as a variable and refused.
    size_t n = 0;
    // Counts the prefix operators. After each one, the run continues only if at least two tokens
    // remain and the next one is an operator with an oper. For - - x: at i=0, n=1 and the next is
    // '-'; at i=1, n=2 and only x remains, so the operand range starts at von+2.
    bool erweiterung = false;
    for (int i = von;; ++i) {
        // An extension name followed by an assignment or step operator was meant as a variable. At
        // that break n equals i - von, so toks[von + n] is that name.
        if (i + 1 < bis && ist_erweiterung(toks[i].text) && toks[i + 1].typ == TOK_OPER &&
            (toks[i + 1].prio == PRIO_ZUWEISUNG || toks[i + 1].prio == PRIO_SCHRITT)) {
            erweiterung = true;
            break;
        }
        ++n;
        if (bis - (i + 1) < 2 || toks[i + 1].typ != TOK_OPER || !toks[i + 1].oper) break;
        if (n > static_cast<size_t>(kMaxParseTiefe)) break;
    }
    if (passt_nicht(n, toks[von].ort)) return 1;
    if (erweiterung) {
        name_der_erweiterung(toks[von + static_cast<int>(n)]);
        for (size_t c = 0; c < n; ++c) melde(r_.meldungen, kRecaQuelle, 1116, " fehler\n");
        return 1;
    }
    // The prefixes are nested from left to right, each node taking its operand on the right.
    return lauf_bauen(term, toks, von, 1, n, von + static_cast<int>(n), bis, 1116);
}

int Parser::lauf_bauen(Term* term, const std::vector<Tok>& toks, int erster, int richtung, size_t n,
                       int von, int bis, int nr) {
    // Builds n nested one-operand nodes from toks[erster] in the given direction. Each node's
    // single operand is its right side (richtung 1) or its left side (richtung -1). The innermost
    // operand is then read from [von, bis).
    Term* t = term;
    for (size_t c = 0; c < n; ++c) {
        const Tok& op = toks[erster + richtung * static_cast<int>(c)];
        t->typ = OPERATOR;
        t->oper = op.oper;
        t->izahl = op.izahl;
        t->ort = op.ort;
        // A reference to the child slot, so that the new term lands in the node and becomes the
        // next one to fill.
        Term*& operand = richtung > 0 ? t->rechts : t->links;
        operand = r_.neuer_term();
        t = operand;
    }
    // The innermost operand is read n-1 levels deeper than the outermost node, and a failure
    // reports message nr once per node.
    const int aussen = tiefe_;
    tiefe_ = aussen + static_cast<int>(n) - 1;
    const int r = get_term(t, toks, von, bis);
    tiefe_ = aussen;
    if (r) {
        for (size_t c = 0; c < n; ++c) melde(r_.meldungen, kRecaQuelle, nr, " fehler\n");
        return 1;
    }
    return 0;
}

int Parser::postfixe_bauen(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    // Each postfix operator takes all before it as its operand: x++ -- is (x++)--.
    size_t n = 0;
    // At least one token is kept before the postfixes, and the count stops past kMaxParseTiefe.
    // For x ++ --, e goes from 3 to 1 with n = 2.
    int e = bis;
    while (e - von >= 2 && toks[e - 1].typ == TOK_OPER && toks[e - 1].oper &&
           n <= static_cast<size_t>(kMaxParseTiefe)) {
        ++n;
        --e;
    }
    if (passt_nicht(n, toks[bis - 1].ort)) return 1;
    // Starts at the last operator and goes left, so -- is the root, ++ its left side and x the
    // innermost operand: (x++)--.
    return lauf_bauen(term, toks, bis - 1, -1, n, von, e, 1148);
}

}  // namespace zebo
