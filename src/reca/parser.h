// The reader of a reca program: the lexer, the scan patterns and the parser. It builds the
// trees into the interpreter's arena and enters the globals and functions it meets into the
// interpreter's tables; what only reading needs (the function being defined, the include
// files being read, the nesting) lives here, apart from the run state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reca/interpreter_intern.h"
#include "reca/reca.h"

namespace zebo {

// The row of the builtin table of that name, or null.
const Builtin* finde_builtin(std::string_view name);
// The name under which a handler and selector appear in the table, for messages.
std::string_view builtin_name(Handler oper, int64_t selektor);

// The tokens of the lexer.
enum TOK_TYP : int32_t {
    TOK_ENDE = 0,
    TOK_IZAHL = 1,
    TOK_FZAHL = 2,
    TOK_TEXT = 3,
    TOK_MUSTER = 5,
    TOK_OPER = 7,
    TOK_FUN = 8,
    TOK_VAR = 10,
    TOK_SCHWEIF_AUF = 14,
    TOK_SCHWEIF_ZU = 15,
    TOK_RUND_AUF = 16,
    TOK_RUND_ZU = 17,
    TOK_ECKIG_AUF = 18,
    TOK_ECKIG_ZU = 19,
    TOK_SEMIKOLON = 21,
    TOK_WORT = 22,
    TOK_REF = 23,
    TOK_PUNKT = 25,
};

struct Tok {
    int32_t typ = TOK_ENDE;
    uint32_t ort = kKeinOrt;  // where the token begins (reca/fehlerort.h)
    int64_t izahl = 0;
    double fzahl = 0;
    std::string text;
    int32_t lokal = 0;
    int32_t prio = 0;
    const std::vector<Mus>* muster = nullptr;
    Handler oper = nullptr;
};

// One element of a compiled scan pattern: a literal or a field.
struct Mus {
    uint32_t art = 0;  // 0 literal, 1 field
    std::string text;
    int32_t global = -1;  // receiving global variable
    int32_t lokal = -1;   // receiving slot of the function being defined
    int32_t breite = -1;
    const std::array<bool, 256>* menge = nullptr;  // owned by the interpreter
};

// The priorities of the tokens (Tok::prio), loosest first. An expression splits at its
// loosest operator outside brackets; of a chain of one priority at the rightmost, so each
// binary operator groups to the left: a - b - c is (a - b) - c, a = b = c is (a = b) = c.
enum Prio : int32_t {
    PRIO_ZUWEISUNG = 0,  // =  +=  -=
    PRIO_LISTE = 1,      // ,
    PRIO_LOGIK = 2,      // &&  ||  !
    PRIO_VERGLEICH = 5,  // ==  !=  <  <=  >  >=
    PRIO_SUMME = 7,      // +  -
    PRIO_PRODUKT = 8,    // *  /
    PRIO_NAME = 9,       // ^  **, the builtins and the user functions
    PRIO_SCHRITT = 11,   // ++  --
    PRIO_REF = 13,       // & before a name
    PRIO_OPERAND = 16,   // literals, variables, a scan pattern
    PRIO_KLAMMER = 17,   // (  )
};

// How the operators of a priority group, for kette_suchen.
enum class Bindung : uint8_t {
    links,  // a binary operator: the chain splits at its rightmost one
    keine,  // never splits: a prefix or postfix run that takes its neighbour ("++", "--")
};
// clang-format off
inline constexpr struct {
    Prio prio;
    Bindung bindung;
} kPrioritaeten[] = {
    {PRIO_ZUWEISUNG, Bindung::links},
    {PRIO_LISTE,     Bindung::links},
    {PRIO_LOGIK,     Bindung::links},
    {PRIO_VERGLEICH, Bindung::links},
    {PRIO_SUMME,     Bindung::links},
    {PRIO_PRODUKT,   Bindung::links},
    {PRIO_NAME,      Bindung::links},
    {PRIO_SCHRITT,   Bindung::keine},
};
// clang-format on
// The priorities whose operators never split, one bit each, and whether an operator of
// priority p may split an expression.
inline constexpr uint32_t kSpaltetNie = [] {
    uint32_t b = 0;
    for (const auto& z : kPrioritaeten)
        if (z.bindung == Bindung::keine) b |= uint32_t{1} << z.prio;
    return b;
}();
constexpr bool spaltet(int32_t p) {
    return static_cast<uint32_t>(p) >= 32 || !((kSpaltetNie >> p) & 1);
}

class Parser {
public:
    explicit Parser(Reca& r) : r_(r) {}

    // The text read from here on, entered in the interpreter's program positions with its
    // first byte at `basis` (kKeinOrt: the tokens get no positions, as in the dialog).
    void lies_aus(std::string_view text, uint32_t basis) {
        text_ = text;
        basis_ = basis;
    }

    // Lexer: the next token; 0, or 1 after a message.
    int get_tok(const char** cursor, Tok* tok);
    int get_zahl(const char** cursor, Tok* tok);
    int get_text(const char** cursor, std::string* text);
    // Scan patterns: the pattern up to `ende`.
    int init_scan(const char** cursor, std::vector<Mus>* muster, char ende);
    // Parser: one statement. 0 a statement, 1 an error (after the message), 2 the end of the
    // text, 3 a declaration or definition that leaves no statement.
    int get_anw(const char** cursor, Anw* anw);
    int get_einf_anw(const char** cursor, Term* term, int32_t* ende);
    int get_term(Term* term, const std::vector<Tok>& toks, int von, int bis);
    int oper_suchen(const std::vector<Tok>& toks, int von, int bis, int* pos);
    int get_arglist(Term* term, const std::vector<Tok>& toks, int von, int bis);

    // The index of the function whose definition is being read, -1 outside.
    int32_t aktfun = -1;

private:
    int get_anw_innen(const char** cursor, Anw* anw);
    int get_term_innen(Term* term, const std::vector<Tok>& toks, int von, int bis);
    int block_lesen(const char** cursor, Anw* anw, const char* start);
    int einbinden(const std::string& name, const char* rest, uint32_t ort);
    // A name of the extension's builtins used as a variable: the message names the clash.
    int name_der_erweiterung(const Tok& t);
    // The operators of the lowest priority where the range splits, left to right (the last
    // one is the split point), appended to ketten_; none for no split. 0, or 1 for unbalanced
    // brackets.
    int kette_suchen(const std::vector<Tok>& toks, int von, int bis);
    // The parts of get_term: a chain of operators of one priority (ketten_[kette] ...
    // ketten_[kette + k - 1]), a run of prefix operators and a run of postfix operators, each
    // built in one pass: built level by level, a chain of n operators cost n passes over the
    // range.
    int kette_bauen(Term* term, const std::vector<Tok>& toks, int von, int bis, size_t kette,
                    size_t k);
    int praefixe_bauen(Term* term, const std::vector<Tok>& toks, int von, int bis);
    int postfixe_bauen(Term* term, const std::vector<Tok>& toks, int von, int bis);
    // n operators at toks[erster], toks[erster + richtung], ..., each the operand of the one
    // before (its right one for prefixes, richtung 1; its left one for postfixes, -1), and the
    // tokens von ... bis-1 the operand of the last; a failure passes through each with `nr`.
    int lauf_bauen(Term* term, const std::vector<Tok>& toks, int erster, int richtung, size_t n,
                   int von, int bis, int nr);

    // The bracket that closes or opens the one at i (both kinds counted together), or -1;
    // the pairs of a token run are found once.
    int paar(const std::vector<Tok>& toks, int i);
    void paare_finden(const std::vector<Tok>& toks);

    // The parser's own bound: nobody nests a program this deep by hand; the stack is checked
    // as the evaluation checks it.
    bool parse_zu_tief(int nr, uint32_t ort) {
        if (tiefe_ <= kMaxParseTiefe && !r_.zu_tief(nr)) return false;
        if (tiefe_ > kMaxParseTiefe) r_.zu_tief_melden(nr);
        zu_tief_hier(ort);
        return true;
    }
    // A run of n nested levels from here passes the bound: refused at once, as the descent
    // into it would be.
    bool passt_nicht(size_t n, uint32_t ort) {
        if (static_cast<size_t>(tiefe_) + n <= static_cast<size_t>(kMaxParseTiefe)) return false;
        r_.zu_tief_melden(1040);
        zu_tief_hier(ort);
        return true;
    }
    static constexpr int kMaxParseTiefe = 2000;

    // A pointer that lies in the text read (up to its end) has a position; any other none.
    bool im_text(const char* p) const {
        const auto a = reinterpret_cast<uintptr_t>(text_.data());
        const auto q = reinterpret_cast<uintptr_t>(p);
        return basis_ != kKeinOrt && q >= a && q - a <= text_.size();
    }
    uint32_t ort_von(const char* p) const {
        return im_text(p) ? basis_ + static_cast<uint32_t>(p - text_.data()) : kKeinOrt;
    }
    // Where reading failed (reca/parser_orte.cpp): the position and what was expected there.
    void merke(uint32_t ort, std::string text) { r_.orte.merke(ort, std::move(text)); }
    void zu_tief_hier(uint32_t ort);
    // "X erwartet, gefunden Y"; for a closing bracket that is missing, the position is the
    // opening one and the found token's line is named when it lies on another line.
    std::string erwartet(std::string_view was, const Tok& gefunden) const;
    void fehlt_zu(const Tok& auf, const Tok& gefunden);
    std::string gefunden_bei(const char* p) const;
    void anweisung_fehlt(const Anw* a, int r, std::string_view nach);
    void klammer_ohne_paar(const std::vector<Tok>& toks, int i);
    void kein_operand(const Tok& t);
    void nebeneinander(const std::vector<Tok>& toks, int von, int bis, int j);
    std::string unbekannter_name(const std::string& name) const;

    Reca& r_;
    std::vector<std::string> einbettung_;  // include files being read, against cycles
    int tiefe_ = 0;
    std::string_view text_;
    uint32_t basis_ = kKeinOrt;
    // The token that ended the expression last collected, and the "(" of an if or for that
    // the expression being collected is to close (null when none).
    Tok ende_;
    const Tok* klammer_ = nullptr;
    std::vector<int> paare_;
    const std::vector<Tok>* paare_von_ = nullptr;
    // Stacks that the nested levels of get_term share, so that a level allocates nothing: the
    // chains found (each level's above the one it is read in), the nodes of a chain, and the
    // brackets open while pairing.
    std::vector<int> ketten_;
    std::vector<Term*> knoten_;
    std::vector<int> offen_;
};

}  // namespace zebo
