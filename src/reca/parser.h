// The reader of a reca program: the lexer, the scan patterns and the parser. It builds the
// trees into the interpreter's arena and enters the globals and functions it meets into the
// interpreter's tables; what only reading needs (the function being defined, the include
// files being read, the nesting) lives here, apart from the run state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reca/reca.h"

namespace zebo {

class Parser {
public:
    explicit Parser(Reca& r) : r_(r) {}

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
    int einbinden(const std::string& name, const char* rest);
    // A name of the extension's builtins used as a variable: the message names the clash.
    int name_der_erweiterung(const std::string& name);
    // The parser's own bound: nobody nests a program this deep by hand; the stack is checked
    // as the evaluation checks it.
    bool parse_zu_tief(int nr) {
        return tiefe_ > kMaxParseTiefe ? r_.zu_tief_melden(nr) : r_.zu_tief(nr);
    }
    static constexpr int kMaxParseTiefe = 2000;

    Reca& r_;
    std::vector<std::string> einbettung_;  // include files being read, against cycles
    int tiefe_ = 0;
};

}  // namespace zebo
