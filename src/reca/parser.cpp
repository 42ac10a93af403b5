// The reca parser: statements one at a time, expressions collected as token runs and built
// into trees by splitting at the loosest-binding operator. Declarations (prolog, epilog,
// function, include) take effect while parsing and leave no statement.
#include "reca/parser.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "base/escapes.h"
#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

bool oeffnet(const Tok& t) { return t.typ == TOK_RUND_AUF || t.typ == TOK_ECKIG_AUF; }
bool schliesst(const Tok& t) { return t.typ == TOK_RUND_ZU || t.typ == TOK_ECKIG_ZU; }
bool ist_wort(const Tok& t, const char* w) { return t.typ == TOK_WORT && t.text == w; }
bool statement_ende(int32_t e) {
    return e == TOK_SEMIKOLON || e == TOK_SCHWEIF_ZU || e == TOK_ENDE;
}

// Index of the bracket that closes the one at `von` (both kinds counted together), or -1.
int partner(const std::vector<Tok>& toks, int von, int bis) {
    int tiefe = 0;
    for (int i = von; i < bis; ++i) {
        if (oeffnet(toks[i]))
            ++tiefe;
        else if (schliesst(toks[i]) && --tiefe == 0)
            return i;
    }
    return -1;
}

// Index of the bracket that opens the one at `zu`, searching back to `von`, or -1.
int partner_rueckwaerts(const std::vector<Tok>& toks, int von, int zu) {
    int tiefe = 0;
    for (int i = zu; i >= von; --i) {
        if (schliesst(toks[i]))
            ++tiefe;
        else if (oeffnet(toks[i]) && --tiefe == 0)
            return i;
    }
    return -1;
}

}  // namespace

int Parser::get_anw(const char** cursor, Anw* anw) {
    ++tiefe_;
    int r = parse_zu_tief(720) ? 1 : get_anw_innen(cursor, anw);
    --tiefe_;
    return r;
}

int Parser::get_anw_innen(const char** cursor, Anw* anw) {
    ueberspringe(cursor);
    const char* start = *cursor;
    Tok tok;
    if (get_tok(cursor, &tok)) return melde(r_.meldungen, kRecaQuelle, 719, " fehler\n");
    switch (tok.typ) {
        case TOK_ENDE: return 2;
        case TOK_SEMIKOLON: anw->typ = ANW_LEER; return 0;
        case TOK_SCHWEIF_ZU:
            return melde(r_.meldungen, kRecaQuelle, 915, " unerwartetes Zeichen '}' \n");
        case TOK_SCHWEIF_AUF: return block_lesen(cursor, anw, start);
        default: break;
    }
    int32_t ende = TOK_ENDE;
    if (ist_wort(tok, "if")) {
        Tok t;
        if (get_tok(cursor, &t) || t.typ != TOK_RUND_AUF)
            return melde(r_.meldungen, kRecaQuelle, 728, " fehler\n");
        anw->typ = ANW_IF;
        anw->term = r_.neuer_term();
        if (get_einf_anw(cursor, anw->term, &ende))
            return melde(r_.meldungen, kRecaQuelle, 732, " fehler\n");
        if (ende != TOK_RUND_ZU) return melde(r_.meldungen, kRecaQuelle, 736, " keine rund zu\n");
        anw->links = r_.neue_anw();
        if (get_anw(cursor, anw->links) != 0)
            return melde(r_.meldungen, kRecaQuelle, 741, " fehler\n");
        const char* vor = *cursor;
        if (get_tok(cursor, &t)) return melde(r_.meldungen, kRecaQuelle, 748, " fehler\n");
        if (ist_wort(t, "else")) {
            anw->rechts = r_.neue_anw();
            if (get_anw(cursor, anw->rechts) != 0)
                return melde(r_.meldungen, kRecaQuelle, 754, " fehler\n");
        } else {
            *cursor = vor;
        }
        return 0;
    }
    if (ist_wort(tok, "for")) {
        Tok t;
        if (get_tok(cursor, &t) || t.typ != TOK_RUND_AUF)
            return melde(r_.meldungen, kRecaQuelle, 767, " fehler\n");
        anw->typ = ANW_FOR;
        anw->init = r_.neuer_term();
        anw->term = r_.neuer_term();
        anw->schritt = r_.neuer_term();
        if (get_einf_anw(cursor, anw->init, &ende))
            return melde(r_.meldungen, kRecaQuelle, 773, " fehler\n");
        if (ende != TOK_SEMIKOLON)
            return melde(r_.meldungen, kRecaQuelle, 775, " kein semikolon\n");
        if (get_einf_anw(cursor, anw->term, &ende))
            return melde(r_.meldungen, kRecaQuelle, 777, " kein semikolon\n");
        if (ende != TOK_SEMIKOLON)
            return melde(r_.meldungen, kRecaQuelle, 779, " kein semikolon\n");
        if (get_einf_anw(cursor, anw->schritt, &ende))
            return melde(r_.meldungen, kRecaQuelle, 781, " fehler\n");
        if (ende != TOK_RUND_ZU)
            return melde(r_.meldungen, kRecaQuelle, 783, " keine rundklammer zu\n");
        anw->links = r_.neue_anw();
        if (get_anw(cursor, anw->links) != 0)
            return melde(r_.meldungen, kRecaQuelle, 791, " fehler\n");
        return 0;
    }
    if (ist_wort(tok, "prolog") || ist_wort(tok, "epilog")) {
        bool ist_prolog = tok.text == "prolog";
        Anw** ziel = ist_prolog ? &r_.prolog : &r_.epilog;
        if (*ziel) {
            return ist_prolog ? melde(r_.meldungen, kRecaQuelle, 797, " fehler: 2. prolog_anw\n")
                              : melde(r_.meldungen, kRecaQuelle, 809, " fehler\n");
        }
        Anw* a = r_.neue_anw();
        int r = get_anw(cursor, a);
        if (r != 0) {
            if (r != 1) melde(r_.meldungen, kRecaQuelle, 802, " " + tok.text + " ohne Anweisung\n");
            return melde(r_.meldungen, kRecaQuelle, ist_prolog ? 801 : 813, " fehler\n");
        }
        *ziel = a;
        return 3;
    }
    if (ist_wort(tok, "function")) {
        const char* p = *cursor;
        ueberspringe(&p);
        if (!ist_buchstabe(*p) && *p != '_')
            return melde(r_.meldungen, kRecaQuelle, 824, " fehler bei function\n");
        const char* e = name_ende(p);
        std::string name(p, static_cast<size_t>(e - p));
        p = e;
        ueberspringe(&p);
        const int64_t schon = r_.finde_fun(name);
        size_t idx = schon >= 0 ? static_cast<size_t>(schon) : r_.fun.size();
        if (*p == ';') {
            if (idx == r_.fun.size()) r_.neue_fun(name);
            *cursor = p + 1;
            return 3;
        }
        if (*p != '(') return melde(r_.meldungen, kRecaQuelle, 873, " fehler\n");
        ++p;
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
                return melde(r_.meldungen, kRecaQuelle, 875,
                             " fehler in der Parameterliste von function " + name + "\n");
            }
            const char* q = name_ende(p);
            namen.emplace_back(p, static_cast<size_t>(q - p));
            p = q;
        }
        if (idx == r_.fun.size()) r_.neue_fun(name);
        r_.fun[idx].anz = static_cast<uint32_t>(namen.size() - 1);
        r_.fun[idx].namen = std::move(namen);
        *cursor = p;
        int32_t vorher = aktfun;
        aktfun = static_cast<int32_t>(idx);
        Anw* rumpf = r_.neue_anw();
        int r = get_anw(cursor, rumpf);
        aktfun = vorher;
        if (r != 0) return melde(r_.meldungen, kRecaQuelle, 870, " fehler\n");
        r_.fun[idx].rumpf = rumpf;
        return 3;
    }
    if (ist_wort(tok, "include")) {
        Tok name, t;
        if (get_tok(cursor, &name) || name.typ != TOK_TEXT)
            return melde(r_.meldungen, kRecaQuelle, 881, " fehler bei include\n");
        if (get_tok(cursor, &t) || t.typ != TOK_SEMIKOLON)
            return melde(r_.meldungen, kRecaQuelle, 883, " fehler bei include\n");
        return einbinden(name.text, *cursor) ? 1 : 3;
    }
    if (ist_wort(tok, "continue") || ist_wort(tok, "break")) {
        bool weiter = tok.text == "continue";
        Tok t;
        if (get_tok(cursor, &t) || t.typ != TOK_SEMIKOLON)
            return melde(r_.meldungen, kRecaQuelle, weiter ? 947 : 953, " fehler\n");
        anw->typ = weiter ? ANW_CONTINUE : ANW_BREAK;
        return 0;
    }
    if (ist_wort(tok, "return")) {
        Term* t = r_.neuer_term();
        if (get_einf_anw(cursor, t, &ende))
            return melde(r_.meldungen, kRecaQuelle, 961, " fehler\n");
        if (!statement_ende(ende))
            return melde(r_.meldungen, kRecaQuelle, 965, " kein semikolon\n");
        anw->typ = ANW_RETURN;
        anw->term = t->typ == NONE ? nullptr : t;
        return 0;
    }
    *cursor = start;
    anw->typ = ANW_TERM;
    anw->term = r_.neuer_term();
    if (get_einf_anw(cursor, anw->term, &ende))
        return melde(r_.meldungen, kRecaQuelle, 977, " fehler\n");
    if (!statement_ende(ende)) {
        return melde(r_.meldungen, kRecaQuelle, 981,
                     " kein semikolon abschluss " + std::to_string(ende) + "\n");
    }
    return 0;
}

int Parser::block_lesen(const char** cursor, Anw* anw, const char* start) {
    anw->typ = ANW_BLOCK;
    for (;;) {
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

int Parser::einbinden(const std::string& name, const char* rest) {
    if (r_.abgeschirmt(884)) return 1;
    char* echt = ::realpath(name.c_str(), nullptr);
    std::string schluessel = echt ? echt : name;
    std::free(echt);
    for (const std::string& e : einbettung_) {
        if (e == schluessel) {
            return melde(r_.meldungen, kRecaQuelle, 902,
                         " Include-Datei " + name + " bindet sich selbst ein\n");
        }
    }
    FILE* f = std::fopen(name.c_str(), "rb");
    if (!f)
        return melde(r_.meldungen, kRecaQuelle, 899,
                     std::string(" fehler bei Include-Datei") + rest + "\n");
    std::string text;
    char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
    bool fehler = std::ferror(f);
    std::fclose(f);
    if (fehler) return melde(r_.meldungen, kRecaQuelle, 896, std::string(" fehler ") + rest + "\n");
    einbettung_.push_back(schluessel);
    const char* c = text.c_str();
    int r;
    for (;;) {
        Anw* a = r_.neue_anw();
        r = get_anw(&c, a);
        if (r == 0) r_.anw_seq.push_back(a);
        if (r == 1 || r == 2) break;
    }
    einbettung_.pop_back();
    if (r == 1) return melde(r_.meldungen, kRecaQuelle, 908, " fehler \n");
    return 0;
}

int Parser::get_einf_anw(const char** cursor, Term* term, int32_t* ende) {
    ueberspringe(cursor);
    const char* start = *cursor;
    std::vector<Tok> toks;
    int klammern = 0;
    for (;;) {
        Tok t;
        if (get_tok(cursor, &t)) return melde(r_.meldungen, kRecaQuelle, 1001, " get_tok fehler\n");
        if (t.typ == TOK_ENDE || t.typ == TOK_SCHWEIF_ZU || t.typ == TOK_SEMIKOLON ||
            (t.typ == TOK_RUND_ZU && klammern == 0)) {
            *ende = t.typ;
            break;
        }
        if (t.typ == TOK_RUND_AUF) ++klammern;
        if (t.typ == TOK_RUND_ZU) --klammern;
        bool ist_scanf = t.typ == TOK_OPER && t.oper == &scanf_;
        toks.push_back(std::move(t));
        if (ist_scanf) {
            const char* p = *cursor;
            ueberspringe(&p);
            if (*p != '(') return melde(r_.meldungen, kRecaQuelle, 1015, " init_scan fehler\n");
            ++p;
            std::vector<Mus>& m = r_.muster_.emplace_back();
            if (init_scan(&p, &m, ')') || *p != ')')
                return melde(r_.meldungen, kRecaQuelle, 1018, " init_scan fehler\n");
            *cursor = p + 1;
            Tok mt;
            mt.typ = TOK_MUSTER;
            mt.prio = 16;
            mt.muster = &m;
            mt.text = "scanf-muster";
            toks.push_back(std::move(mt));
        }
    }
    term->typ = NONE;
    if (toks.empty()) return 0;
    if (get_term(term, toks, 0, static_cast<int>(toks.size())))
        return melde(r_.meldungen, kRecaQuelle, 1028, std::string(" fehler ") + start + "\n");
    return 0;
}

int Parser::oper_suchen(const std::vector<Tok>& toks, int von, int bis, int* pos) {
    *pos = -1;
    int a = von, b = bis;
    while (a < b && toks[a].typ == TOK_OPER) ++a;
    while (b > a && toks[b - 1].typ == TOK_OPER) --b;
    int32_t tiefste = 16;
    bool nach_oper = false;
    for (int i = a; i < b; ++i) {
        const Tok& t = toks[i];
        if (oeffnet(t)) {
            int m = partner(toks, i, b);
            if (m < 0) return melde(r_.meldungen, kRecaQuelle, 1246, " Klammerfehler\n");
            i = m;
            nach_oper = false;
            continue;
        }
        if (schliesst(t)) return melde(r_.meldungen, kRecaQuelle, 1246, " Klammerfehler\n");
        if (t.typ == TOK_OPER) {
            if (t.prio == 11) continue;  // "++" and "--" never split
            if (!nach_oper && t.prio <= tiefste) {
                tiefste = t.prio;
                *pos = i;
            }
            nach_oper = true;
            continue;
        }
        nach_oper = false;
    }
    return 0;
}

int Parser::get_arglist(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    term->typ = TERMLIST;
    neues_objekt<ListeObj>(&term->wert, TERMLIST);
    if (von >= bis) return 0;
    int tiefe = 0, anfang = von;
    for (int i = von; i <= bis; ++i) {
        if (i < bis) {
            if (oeffnet(toks[i]))
                ++tiefe;
            else if (schliesst(toks[i]) && --tiefe < 0)
                break;
            if (tiefe > 0 || toks[i].typ != TOK_OPER || toks[i].oper != nullptr) continue;
        }
        Term element;
        if (get_term(&element, toks, anfang, i))
            return melde(r_.meldungen, kRecaQuelle, 1279, " fehler\n");
        term->termlist()->push_back(std::move(element));
        anfang = i + 1;
    }
    if (tiefe != 0) return melde(r_.meldungen, kRecaQuelle, 1295, " Klammerfehler \n");
    return 0;
}

int Parser::name_der_erweiterung(const std::string& name) {
    return melde(r_.meldungen, kRecaQuelle, 1079,
                 " '" + name +
                     "' ist ein eingebauter Name der Erweiterung (zebo reca -X) und kann keine "
                     "Variable sein: bitte umbenennen\n");
}

int Parser::get_term(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    ++tiefe_;
    int r = parse_zu_tief(1040) ? 1 : get_term_innen(term, toks, von, bis);
    --tiefe_;
    return r;
}

int Parser::get_term_innen(Term* term, const std::vector<Tok>& toks, int von, int bis) {
    if (von < bis && oeffnet(toks[von])) {
        int m = partner(toks, von, bis);
        if (m < 0) {
            return melde(r_.meldungen, kRecaQuelle, toks[von].typ == TOK_RUND_AUF ? 1048 : 1053,
                         " Klammerfehler \n");
        }
        if (m == bis - 1) return get_term(term, toks, von + 1, bis - 1);
    }
    term->typ = NONE;
    if (von >= bis) return 0;

    // One token: a leaf.
    if (bis - von == 1) {
        const Tok& t = toks[von];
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
                if (ist_erweiterung(t.text)) return name_der_erweiterung(t.text);
                term->typ = OPERATOR;
                term->oper = t.oper;
                term->izahl = t.izahl;
                return 0;
            default: break;
        }
        return melde(r_.meldungen, kRecaQuelle, 1077, " fehler\n");
    }

    // Splits at toks[pos]: the tokens before and after it become the operands.
    auto teile = [&](int pos, int nr_links, int nr_rechts) {
        term->typ = OPERATOR;
        term->oper = toks[pos].oper;
        term->izahl = toks[pos].izahl;
        if (pos > von) {
            term->links = r_.neuer_term();
            if (get_term(term->links, toks, von, pos))
                return melde(r_.meldungen, kRecaQuelle, nr_links, " fehler\n");
        }
        if (pos + 1 < bis) {
            term->rechts = r_.neuer_term();
            if (get_term(term->rechts, toks, pos + 1, bis))
                return melde(r_.meldungen, kRecaQuelle, nr_rechts, " fehler\n");
        }
        return 0;
    };

    int pos = -1;
    if (oper_suchen(toks, von, bis, &pos)) {
        return melde(r_.meldungen, kRecaQuelle, 1082,
                     " fehler " + std::to_string(toks[von].typ) + "\n");
    }
    if (pos >= 0) {
        if (!toks[pos].oper) return get_arglist(term, toks, von, bis);
        return teile(pos, 1093, 1098);
    }
    const Tok& erst = toks[von];
    const Tok& letzt = toks[bis - 1];
    if (erst.typ == TOK_OPER && erst.oper) {
        // An extension name followed by an assignment or "++"/"--" is meant as a variable.
        if (von + 1 < bis && ist_erweiterung(erst.text) && toks[von + 1].typ == TOK_OPER &&
            (toks[von + 1].prio == 0 || toks[von + 1].prio == 11))
            return name_der_erweiterung(erst.text);
        term->typ = OPERATOR;
        term->oper = erst.oper;
        term->izahl = erst.izahl;
        term->rechts = r_.neuer_term();
        if (get_term(term->rechts, toks, von + 1, bis))
            return melde(r_.meldungen, kRecaQuelle, 1116, " fehler\n");
        return 0;
    }
    if (erst.typ != TOK_OPER && letzt.typ == TOK_OPER && letzt.oper) {
        for (int k = bis - 1; k > von && toks[k].typ == TOK_OPER; --k)
            if (toks[k].prio == 0 && toks[k].oper) return teile(k, 1132, 1137);
        term->typ = OPERATOR;
        term->oper = letzt.oper;
        term->izahl = letzt.izahl;
        term->links = r_.neuer_term();
        if (get_term(term->links, toks, von, bis - 1))
            return melde(r_.meldungen, kRecaQuelle, 1148, " fehler\n");
        return 0;
    }
    if (erst.typ != TOK_OPER && letzt.typ == TOK_ECKIG_ZU) {
        int m = partner_rueckwaerts(toks, von, bis - 1);
        if (m <= von) {
            return melde(r_.meldungen, kRecaQuelle, 1168,
                         " Fehler in Term ab Token '" + erst.text + "'\n");
        }
        term->typ = OPERATOR;
        term->oper = &indizierung;
        term->lokal = static_cast<uint32_t>(toks[m - 1].lokal);
        term->links = r_.neuer_term();
        if (get_term(term->links, toks, von, m))
            return melde(r_.meldungen, kRecaQuelle, 1172, " fehler \n");
        if (term->links->typ == NONE) return melde(r_.meldungen, kRecaQuelle, 1174, " fehler \n");
        term->rechts = r_.neuer_term();
        if (get_term(term->rechts, toks, m + 1, bis - 1))
            return melde(r_.meldungen, kRecaQuelle, 1176, " fehler \n");
        if (term->rechts->typ == NONE) return melde(r_.meldungen, kRecaQuelle, 1178, " fehler \n");
        return 0;
    }
    if (erst.typ == TOK_FUN) {
        if (bis - von < 3 || toks[von + 1].typ != TOK_RUND_AUF || letzt.typ != TOK_RUND_ZU)
            return melde(r_.meldungen, kRecaQuelle, 1190, " fehler\n");
        term->typ = AUFRUF;
        term->izahl = erst.izahl;
        if (get_arglist(term, toks, von + 2, bis - 1))
            return melde(r_.meldungen, kRecaQuelle, 1194, " fehler\n");
        term->typ = AUFRUF;
        // The function's record never moves: the call reaches it without a look-up.
        if (erst.izahl >= 0 && static_cast<size_t>(erst.izahl) < r_.fun.size())
            term->funktion = &r_.fun[static_cast<size_t>(erst.izahl)];
        return 0;
    }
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

}  // namespace zebo
