// A reca program as the parser builds it: the nodes of its expressions (Term), its statements
// (Anw) and its user functions (Fun), and how control goes on after a statement (Fluss) and
// the frame of a running call (Rahmen). Values are reca/wert.h; the parser is reca/parser.h, the
// evaluator reca/reca.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reca/fehlerort.h"
#include "reca/wert.h"

namespace zebo {

class Reca;
struct Fun;
struct Mus;
struct Term;

// Every operator and builtin is a free function of its theme file: `sel` is the selector of its
// table row (one function may serve several names), the operands are unevaluated, the result
// is NONE on entry; 0, or non-zero after a message. A handler that serves one name alone
// leaves the selector unnamed.
using Handler = int (*)(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* ergebnis);

// The kinds of statement (a function definition takes effect while parsing and leaves none);
// the numbers appear in the message of a statement of no known kind.
enum class AnwTyp : int32_t {
    term = 0,      // an expression
    block = 1,     // { ... }
    schleife = 2,  // for
    wenn = 3,      // if, with its else in `rechts`
    weiter = 4,    // continue
    abbruch = 5,   // break
    zurueck = 6,   // return
    leer = 9,      // ;
};

// A node of an expression tree: an operator or builtin with its operands, a variable
// reference, a user-function call, or a literal value. Evaluation never writes into nodes.
struct Term {
    uint32_t typ = NONE;  // OPERATOR, VARIABLE, AUFRUF, or the type of the literal
    uint32_t lokal = 0;   // VARIABLE: 1 for a slot of the current function frame
    int64_t izahl = 0;    // OPERATOR: selector; VARIABLE: slot; AUFRUF, FUNKTION: function
    Wert wert;            // a literal's value; AUFRUF: the argument list (TERMLIST)
    Term* links = nullptr;
    Term* rechts = nullptr;
    Handler oper = nullptr;
    union {
        const std::vector<Mus>* muster = nullptr;  // MUSTER: the compiled pattern
        const Fun* funktion;  // AUFRUF: the function called (its record never moves)
    };
    // Where the node's token stands in the program (reca/fehlerort.h); read only when it
    // fails, so it takes the room the layout leaves free.
    uint32_t ort = kKeinOrt;

    // The list of a TERMLIST literal or the arguments of an AUFRUF; null otherwise.
    std::vector<Term>* termlist() const { return wert.termlist(); }
};
// Every evaluation walks these nodes: a position must not make them larger.
static_assert(sizeof(Term) <= 72, "Term waechst");

// A list value: terms evaluated when the list is used.
struct ListeObj final : Objekt {
    ListeObj() : Objekt(TERMLIST) {}
    std::vector<Term> el;
};
inline ListeObj* Wert::liste() const {
    return typ == TERMLIST ? static_cast<ListeObj*>(obj) : nullptr;
}
inline std::vector<Term>* Wert::termlist() const {
    ListeObj* l = liste();
    return l ? &l->el : nullptr;
}

struct Anw {
    AnwTyp typ = AnwTyp::leer;
    uint32_t ort = kKeinOrt;  // where the statement begins (reca/fehlerort.h)
    std::vector<Anw*> block;
    Anw* links = nullptr;
    Anw* rechts = nullptr;
    Term* init = nullptr;
    Term* term = nullptr;
    Term* schritt = nullptr;
};

struct Fun {
    std::string name;
    uint32_t anz = 0;
    std::vector<std::string> namen;  // slot 0 "" (result), parameters, locals
    Anw* rumpf = nullptr;
};

// How control goes on after a statement. Ordered: when several are raised, the larger one
// decides (a return ends more than a break, a break more than a continue).
enum class Fluss : uint8_t {
    normal,   // on to the next statement
    weiter,   // continue: the rest of the loop body (or of this input line) is skipped
    abbruch,  // break: the loop (or the input loop) ends
    zurueck,  // return: the function call (or the input loop) ends
    fehler,   // failed, after its message
};

// The frame of one user-function call: its slots live in Reca's slot store.
struct Rahmen {
    Var* slots;
    uint32_t anzahl;
    int32_t fun;
};

// The frame of the innermost running call; each call keeps the frame around it in its own
// machine frame and puts it back when it returns. Outside every call the frame has no slots,
// so a slot number is checked with one comparison.
struct Stapel {
    Rahmen oben{nullptr, 0, -1};
    bool empty() const { return oben.slots == nullptr; }
    const Rahmen& back() const { return oben; }
};

}  // namespace zebo
