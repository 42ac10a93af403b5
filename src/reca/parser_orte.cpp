// What the parser says at the position where reading a program failed: what it expected and
// what it found, an unknown name and the names nearest to it, and the reca way of what a
// reader of awk wrote.
#include <string>
#include <string_view>
#include <vector>

#include "base/escapes.h"
#include "base/zeichenklasse.h"
#include "reca/fehlerort.h"
#include "reca/parser.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

bool ist_auf(const Tok& t) { return t.typ == TOK_RUND_AUF || t.typ == TOK_ECKIG_AUF; }
bool ist_zu(const Tok& t) { return t.typ == TOK_RUND_ZU || t.typ == TOK_ECKIG_ZU; }

}  // namespace

void Parser::zu_tief_hier(uint32_t ort) {
    merke(ort, "Verschachtelung zu tief (hoechstens " + std::to_string(kMaxParseTiefe) +
                   " Ebenen von Klammern, Operatoren und Anweisungen)");
}

std::string Parser::erwartet(std::string_view was, const Tok& gefunden) const {
    std::string t(was);
    t += " erwartet, gefunden ";
    const std::string_view token = r_.orte.token(gefunden.ort);
    if (gefunden.typ == TOK_ENDE)
        t += "das Ende des Programms";
    else
        t.append(1, '\'')
            .append(token.empty() ? std::string_view(gefunden.text) : token)
            .append(1, '\'');
    return t;
}

void Parser::fehlt_zu(const Tok& auf, const Tok& gefunden) {
    std::string t = erwartet(auf.typ == TOK_ECKIG_AUF ? "']'" : "')'", gefunden);
    const size_t z = r_.orte.stelle(gefunden.ort).zeile;
    if (z != 0 && z != r_.orte.stelle(auf.ort).zeile) t += " in zeile " + std::to_string(z);
    merke(auf.ort, std::move(t));
}

std::string Parser::gefunden_bei(const char* p) const {
    ueberspringe(&p);
    if (*p == '\0') return "das Ende des Programms";
    const std::string_view token = r_.orte.token(ort_von(p));
    std::string t = "'";
    t.append(token.empty() ? std::string_view(p, 1) : token).append(1, '\'');
    return t;
}

void Parser::anweisung_fehlt(const Anw* a, int r, std::string_view nach) {
    // r: 1 the statement failed (its own position is recorded), 2 the text ended, 3 a
    // declaration stood there.
    if (r == 1) return;
    std::string t = "eine Anweisung ";
    t += nach;
    t += r == 2
             ? " erwartet, gefunden das Ende des Programms"
             : " erwartet, gefunden die Deklaration '" + std::string(r_.orte.token(a->ort)) + "'";
    merke(a->ort, std::move(t));
}

void Parser::klammer_ohne_paar(const std::vector<Tok>& toks, int i) {
    const Tok& t = toks[static_cast<size_t>(i)];
    if (ist_auf(t)) {
        fehlt_zu(t, ende_);
        return;
    }
    merke(t.ort, t.typ == TOK_ECKIG_ZU ? "']' ohne passendes '['" : "')' ohne passendes '('");
}

void Parser::kein_operand(const Tok& t) {
    if (t.typ == TOK_WORT) {
        merke(t.ort, t.text == "else"
                         ? std::string("else ohne if davor")
                         : "das Schluesselwort " + t.text + " steht mitten in einem Ausdruck");
    } else if (t.typ == TOK_PUNKT) {
        merke(t.ort, "'.' ist in reca kein Operator; eine Zahl beginnt mit einer Ziffer (0.5)");
    } else if (t.typ == TOK_REF) {
        merke(t.ort, "'&' direkt vor einem Namen ist kein Operand; & allein ist die Zeile");
    } else if (t.typ == TOK_SCHWEIF_AUF) {
        merke(t.ort, "'{' mitten in einem Ausdruck; ein Block steht an Stelle einer Anweisung");
    } else {
        Tok ohne;
        ohne.ort = t.ort;
        ohne.typ = t.typ;
        ohne.text = t.text;
        merke(t.ort, erwartet("ein Wert", ohne));
    }
}

std::string Parser::unbekannter_name(const std::string& name) const {
    std::string t = "unbekannter Name '" + name + "'";
    // A function defined further down is not known yet where it is called.
    const std::string_view text = r_.orte.text_von(basis_);
    const auto namenszeichen = [](char c) { return ist_buchstabe(c) || ist_ziffer(c) || c == '_'; };
    for (size_t p = text.find("function"); p != std::string_view::npos;
         p = text.find("function", p + 1)) {
        size_t q = p + 8;
        while (q < text.size() && ist_leerraum(text[q])) ++q;
        const size_t e = q + name.size();
        if ((p == 0 || !namenszeichen(text[p - 1])) && q > p + 8 &&
            text.substr(q, name.size()) == name && (e == text.size() || !namenszeichen(text[e])))
            return t +
                   "; eine Funktion, die weiter unten steht, braucht davor die Deklaration "
                   "function " +
                   name + ";";
    }
    std::vector<std::string_view> eigene = r_.eigene_namen(false);
    if (aktfun >= 0)
        for (const std::string& n : r_.fun[static_cast<size_t>(aktfun)].namen) eigene.push_back(n);
    const std::string g = gemeint(name, eigene);
    return g.empty() ? t + ": weder eingebaut noch eine Funktion des Programms" : t + "; " + g;
}

void Parser::nebeneinander(const std::vector<Tok>& toks, int von, int bis, int j) {
    const Tok& a = toks[static_cast<size_t>(von)];
    if (a.typ != TOK_VAR && a.typ != TOK_IZAHL && a.typ != TOK_FZAHL && a.typ != TOK_TEXT &&
        a.typ != TOK_FUN && !ist_auf(a)) {
        kein_operand(a);
        return;
    }
    if (a.typ == TOK_VAR) {
        if (const char* h = awk_hinweis(a.text)) {
            merke(a.ort, h);
            return;
        }
        // awk's $0 and $1: the output variable followed right away by a number.
        const Tok& b = toks[static_cast<size_t>(von + 1)];
        if (a.izahl == SLOT_AUS && !a.lokal && b.typ == TOK_IZAHL && b.ort == a.ort + 1) {
            merke(a.ort, awk_hinweis(b.izahl == 0 ? "$0" : "$1"));
            return;
        }
    }
    // Past the first operand: a bracket group, a call's argument list, then any index and
    // "++" or "--" after it.
    if (j <= von) {
        j = von + 1;
        if (ist_auf(a)) j = paar(toks, von) + 1;
        while (j > von && j < bis && toks[static_cast<size_t>(j)].typ == TOK_ECKIG_AUF &&
               paar(toks, j) > j)
            j = paar(toks, j) + 1;
        if (j <= von || j >= bis) j = von + 1;
    }
    if (a.typ == TOK_VAR && j == von + 1 && toks[static_cast<size_t>(j)].typ == TOK_RUND_AUF) {
        merke(a.ort, unbekannter_name(a.text));
        return;
    }
    while (j + 1 < bis && toks[static_cast<size_t>(j)].typ == TOK_OPER &&
           toks[static_cast<size_t>(j)].prio == PRIO_SCHRITT)
        ++j;
    const Tok& b = toks[static_cast<size_t>(j)];
    if (b.typ == TOK_OPER) {
        // An operator that has no operand after it: x = , or a + ;
        const Tok& c = j + 1 < bis ? toks[static_cast<size_t>(j + 1)] : ende_;
        merke(c.ort, erwartet("ein Wert nach '" + b.text + "'", c));
        return;
    }
    if (b.typ == TOK_WORT || b.typ == TOK_PUNKT || b.typ == TOK_REF) {
        kein_operand(b);
        return;
    }
    // What should have come: an operator, or the bracket that closes the group around.
    for (int k = j - 1, tiefe = 0; k >= 0; --k) {
        const Tok& t = toks[static_cast<size_t>(k)];
        if (ist_zu(t)) {
            ++tiefe;
        } else if (ist_auf(t) && tiefe-- == 0) {
            merke(b.ort, erwartet(t.typ == TOK_ECKIG_AUF ? "ein Operator oder ']'"
                                                         : "ein Operator oder ')'",
                                  b));
            return;
        }
    }
    if (klammer_)
        fehlt_zu(*klammer_, b);  // the condition of if or the step of for is not closed
    else if (b.typ == TOK_SCHWEIF_AUF)
        kein_operand(b);
    else
        merke(b.ort, erwartet("ein Operator oder ';'", b));
}

}  // namespace zebo
