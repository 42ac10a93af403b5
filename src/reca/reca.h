// The reca interpreter: tree nodes, variables, tokens, statements, user functions, and the
// interpreter object with the run state and the evaluator. Values are `Wert` (reca/wert.h); the
// parser is reca/parser.h; operators and builtins are free functions under reca/builtins/.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/argumente.h"
#include "base/ausgabe.h"
#include "base/bruch.h"
#include "base/rohpuffer.h"
#include "base/zieldatei.h"
#include "base/zeilen.h"
#include "reca/fehlerort.h"
#include "reca/wert.h"

namespace zebo {

// The source tag of the interpreter's messages.
inline constexpr std::string_view kRecaQuelle = "src/reca";

class MusterVorrat;
class Reca;
struct Fun;
struct Term;
class Tonausgabe;
struct Zeichnung;

// Every operator and builtin is a free function of its theme file: operands unevaluated, the
// node's selector in ergebnis->izahl on entry (the result is NONE otherwise); 0, or non-zero
// after a message.
using Handler = int (*)(Reca& reca, Term* links, Term* rechts, Wert* ergebnis);

// Types of a variable's value.
enum VarTyp : uint32_t {
    VNONE = 0,
    VIZAHL = 1,
    VRZAHL = 2,
    VFZAHL = 3,
    VTEXT = 4,
    VBYTE = 5,
    VBOOL = 6,
    VIZAHLPTR = 7,
    VTEXTPTR = 8,
    VTERMLIST = 10,
    VNLOBJ = 11,
    VVEKOOBJ = 12,
    VRDIROBJ = 13,
    VBVECTOR = 14,
    VIVECTOR = 15,
    VRVECTOR = 16,
    VFVECTOR = 17,
    VSVECTOR = 18,
    VTABELLE = 19,
};

// The variable type that holds a value of type t (assignment, arguments, return values), or
// VNONE for a type that no variable takes.
inline uint32_t var_typ(uint32_t t) {
    // clang-format off
    static constexpr uint8_t kTabelle[32] = {
        VNONE, VNONE, VIZAHL, VRZAHL, VFZAHL, VBOOL, VBYTE, VTEXT, VIZAHLPTR, VTEXTPTR,
        VNONE, VNONE, VNONE, VNONE, VNONE, VNONE, VNONE, VNONE, VNLOBJ, VVEKOOBJ, VRDIROBJ,
        VBVECTOR, VIVECTOR, VRVECTOR, VFVECTOR, VSVECTOR, VTABELLE, VNONE, VNONE, VTERMLIST,
        VNONE, VNONE,
    };
    // clang-format on
    return t < 32 ? uint32_t{kTabelle[t]} : uint32_t{VNONE};
}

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

enum AnwTyp : int32_t {
    ANW_TERM = 0,
    ANW_BLOCK = 1,
    ANW_FOR = 2,
    ANW_IF = 3,
    ANW_CONTINUE = 4,
    ANW_BREAK = 5,
    ANW_RETURN = 6,
    ANW_FUNCTION = 7,
    ANW_LEER = 9,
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

// Fixed slots of the predefined global variables.
enum Slot : int64_t {
    SLOT_ZEILE = 10,  // "&"
    SLOT_AUS = 11,    // "$"
    SLOT_MELD = 12,   // "$$"
    SLOT_TA = 13,
    SLOT_ZNR = 14,
    SLOT_POS = 15,
    SLOT_TAG = 16,
    SLOT_UHR = 17,
    SLOT_CPUZEIT = 18,
    SLOT_RECSIZE = 19,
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

// A variable: its type and its value. VBOOL holds a BOOL value, VIZAHLPTR an IZAHLPTR and so
// on by the type mapping of assignment. Globals carry their name; the slots of a function
// frame do not (the names are the function's).
struct Var {
    Wert wert;
    std::string name;

    // The variable's type is its value's: VIZAHL for an IZAHL, VBOOL for a BOOL and so on by
    // the mapping of assignment; VNONE for no value (or one that no variable holds).
    uint32_t typ() const { return var_typ(wert.typ); }
    bool ist_vektor() const { return wert.typ >= BVECTOR && wert.typ <= SVECTOR; }
    // Back to VNONE.
    void leere() { wert.leere(); }
    // The text of a VTEXT variable, copied first when it is shared.
    Text& text_schreibbar() { return wert.text_schreibbar(); }
    const Text& text() const { return wert.txt(); }
    int64_t* izahlptr() const { return wert.izahlptr(); }
    TextZelle* textptr() const { return wert.textptr(); }
    BVektor* bvector() const { return wert.bvector(); }
    IVektor* ivector() const { return wert.ivector(); }
    RVektor* rvector() const { return wert.rvector(); }
    FVektor* fvector() const { return wert.fvector(); }
    SVektor* svector() const { return wert.svector(); }
    std::vector<Term>* termlist() const { return wert.termlist(); }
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

struct Anw {
    int32_t typ = ANW_LEER;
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

// One row of the builtin table: name, handler, selector.
struct Builtin {
    std::string_view name;
    Handler oper;
    int64_t selektor;
};
const Builtin* finde_builtin(std::string_view name);
// The name under which a handler and selector appear in the table, for messages.
std::string_view builtin_name(Handler oper, int64_t selektor);

// The input of the line loop: lines (with their "\n") or fixed-size records copied into texts,
// read by base's line reader, with the offsets that "POS" shows and takes.
class Eingabe {
public:
    explicit Eingabe(FILE* f);
    // 0 a line (without CR LF or LF, then "\n" appended); 1 end; -1 read error.
    int zeile(Text* ziel);
    // 0 exactly n bytes; 1 fewer were left; -1 read error.
    int satz(size_t n, Text* ziel);
    // How many lines or records were read, for the messages of a failure.
    int64_t gelesen() const { return gelesen_; }
    bool positioniere(int64_t pos) {
        return pos >= 0 && leser_.positioniere(static_cast<uint64_t>(pos));
    }
    int64_t position() const { return static_cast<int64_t>(leser_.zeilen_ende()); }
    FILE* datei() const { return f_; }

private:
    FILE* f_;
    Zeilenleser leser_;
    int64_t gelesen_ = 0;
};

// Which operands a builtin takes, for Reca::operanden.
enum Stelle {
    KEINE,         // neither
    NUR_RECHTS,    // a right operand and no left one
    NUR_LINKS,     // a left operand and no right one
    BEIDE,         // both
    RECHTS,        // a right operand, the left one optional
};

// A set of value types, for the operand checks of the builtins.
struct Typen {
    uint64_t bits = 0;
    constexpr Typen(std::initializer_list<uint32_t> l) {
        for (uint32_t t : l) bits |= uint64_t{1} << t;
    }
    constexpr bool hat(uint32_t t) const { return t < 64 && ((bits >> t) & 1); }
};
inline constexpr Typen kZahlen{IZAHL, RZAHL, FZAHL, BOOL, BYTE};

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

class Parser;

class Reca {
    // The parser reads a program into this interpreter's arena and tables.
    friend class Parser;

public:
    Reca();
    ~Reca();

    int berechne(Argumente* a);
    // Parses the whole program into anw_seq (prolog, epilog and functions take effect while
    // parsing); 0, or 1 after the message and the lines that point into the program, which
    // name it `name` ("ss" for a program given on the command line). The text must live as
    // long as this interpreter.
    int lies_programm(const char* text, std::string_view name = "ss");

    // Interpreter
    // Executes one statement: how control goes on after it, or Fluss::fehler after a message.
    Fluss work_anw(Anw* anw);
    // Evaluates `term` into `ergebnis` (whatever it held is released first); 0, or 1 after a
    // message. A null term gives NONE. A failed evaluation leaves NONE, never a value: the
    // caller passes the failure on, and one that looks only at the type sees a wrong one.
    // Integer literals and integer variables are read and operators and user functions called
    // here; everything else goes to knoten_wert.
    [[gnu::always_inline]] int wert(Term* term, Wert* ergebnis) {
        if (__builtin_expect(term != nullptr, 1)) {
            if (term->typ == VARIABLE) {
                if (variable_direkt(term, ergebnis)) return 0;
            } else if (term->typ == IZAHL) {
                ergebnis->setze_izahl(term->wert.izahl);
                return 0;
            } else if (term->typ == TEXT) {
                *ergebnis = term->wert;
                return 0;
            } else if (term->typ == OPERATOR) {
                // No depth check here: operators nest only as deep as the program text (the
                // parser bounds that); runaway recursion passes through calls, which are
                // checked.
                ergebnis->leere();
                ergebnis->izahl = term->izahl;
                if (__builtin_expect(term->oper(*this, term->links, term->rechts, ergebnis), 0))
                    return operator_fehlgeschlagen(term, ergebnis);
                return 0;
            } else if (term->typ == AUFRUF) {
                if (__builtin_expect(aufruf(term, ergebnis), 0)) {
                    ergebnis->leere();
                    return 1;
                }
                return 0;
            }
        }
        if (__builtin_expect(knoten_wert(term, ergebnis), 0)) {
            ergebnis->leere();
            return 1;
        }
        return 0;
    }
    int knoten_wert(Term* term, Wert* ergebnis);
    // An operator failed: its result goes and the evaluation says so (702).
    [[gnu::cold, gnu::noinline]] int operator_fehlgeschlagen(const Term* term, Wert* ergebnis);

    // Conversions in place.
    Wert* to_izahl(Wert* t);
    Wert* to_rzahl(Wert* t);
    Wert* to_fzahl(Wert* t);

    // Rational reduction and integer arithmetic with overflow reports.
    void kuerze(Bruch* b);
    static int64_t Ggt(int64_t a, int64_t b);
    int plus_mitpruef(int64_t a, int64_t b, int64_t* out) {
        return __builtin_add_overflow(a, b, out) ? ueberlauf(a, b, false, out) : 0;
    }
    int minus_mitpruef(int64_t a, int64_t b, int64_t* out) {
        return __builtin_sub_overflow(a, b, out) ? ueberlauf(a, b, true, out) : 0;
    }
    // Reports an overflow of "+" or "-" and leaves LLONG_MAX.
    [[gnu::cold, gnu::noinline]] int ueberlauf(int64_t a, int64_t b, bool minus, int64_t* out);
    int mal_mitpruef(int64_t a, int64_t b, int64_t* out) {
        // Products whose magnitude fits are the common case; the rest (LLONG_MIN among them)
        // goes the exact way with its report.
        if (!__builtin_mul_overflow(a, b, out) && *out != INT64_MIN) return 0;
        return mal_genau(a, b, out);
    }
    [[gnu::noinline]] int mal_genau(int64_t a, int64_t b, int64_t* out);

    // Operand checks shared by the builtins, each writing the builtin's own message:
    //   if (operanden(links, rechts, NUR_RECHTS, 4687, " fehler bei wochentag\n")) return 1;
    //   Wert r;
    //   if (operand(rechts, &r, {IZAHL, TEXT}, 4691, " fehler bei wochentag\n")) return 1;
    // operanden asks only whether an operand is there; fehlt also counts an empty term
    // ("clock()") as absent.
    static bool fehlt(const Term* t) { return !t || t->typ == NONE; }
    int operanden(const Term* links, const Term* rechts, Stelle soll, int nr,
                  std::string_view text);
    // Evaluates t into *w and checks its type; a failed evaluation is the same message.
    int operand(Term* t, Wert* w, Typen typen, int nr, std::string_view text);
    // The variable an operand names (the operand is not evaluated); null after the message
    // when it names none.
    Var* benannte_variable(Term* t, int nr, std::string_view text);

    // Run state; public so that the builtins' files and the tests can reach it.
    Programmorte orte;    // the program's texts, and where reading or running it failed
    Stapel stapel;        // the frame of the innermost running call
    std::deque<Fun> fun;  // a call node keeps the address of its function
    uint32_t status = 0;
    int32_t recsize = 0;
    std::array<std::string, 10> par;
    FILE* ein = nullptr;
    FILE* aus = nullptr;
    std::ostream* aus_strom = nullptr;
    std::ostream* svg = nullptr;
    std::shared_ptr<Zeichnung> zeichnung;  // what `svg` writes into, while a drawing is open
    // Set by a builtin that could not write a file it was asked to: the program goes on, the
    // run ends with status 1.
    bool datei_verloren = false;
    std::ostream* meldungen = nullptr;
    Anw* prolog = nullptr;
    Anw* epilog = nullptr;
    std::deque<Var> var;
    std::vector<Anw*> anw_seq;
    // The input of the line loop (the builtins next, titel and the assignment to POS move it).
    std::unique_ptr<Eingabe> eingabe_;
    std::istream* ein_strom_ = nullptr;  // input object when there is no input file
    std::vector<Var*> globale_;  // the entries of `var`, indexed without the deque's arithmetic
    std::string puffer_;         // scratch text of the line readers of an input stream object
    // The text of the "$" lists being rendered, reused so lines allocate nothing. A list whose
    // element calls a function that writes "$" renders that one behind its own beginning and
    // cuts it off again once it is written.
    std::string aus_puffer_;
    // Set for runs that must not reach outside the interpreter (fuzzing): the builtins that
    // touch files, processes, the network or the sound device refuse with `abgeschirmt(nr)`.
    bool abschirmung = false;
    // Where the run's melodies sound (reca/ton.h), made by the first one.
    std::shared_ptr<Tonausgabe> ton;
    // The compiled regular expressions of the run (builtins/regex.cpp), made by the first one.
    std::shared_ptr<MusterVorrat> muster_vorrat;
    // Steps the run may still take (a fuzzed program must end); negative: no bound. Every
    // statement is a step, and so is every round of a loop inside a builtin.
    int64_t schritte = -1;
    // Counts one step: 0, or 1 after the message when the budget is spent.
    int schritt() {
        if (__builtin_expect(schritte < 0, 1)) return 0;
        if (schritte == 0) return fehler(537, " Schrittbudget erschoepft, Abbruch\n");
        --schritte;
        return 0;
    }
    // At the start of such a builtin: 1 after the message when the run is shielded, else 0.
    int abgeschirmt(int nr);
    // Appends a global variable (the lexer and the scan patterns do, while parsing); a named
    // one is found again by finde_globale.
    Var& neue_globale(std::string_view name = {});
    // The slot of the global variable of that name, or -1.
    int64_t finde_globale(const std::string& name) const {
        auto it = globale_namen_.find(name);
        return it == globale_namen_.end() ? -1 : it->second;
    }
    // The index of the user function of that name, or -1; a new one is appended by neue_fun.
    int64_t finde_fun(const std::string& name) const {
        auto it = fun_namen_.find(name);
        return it == fun_namen_.end() ? -1 : it->second;
    }
    Fun& neue_fun(const std::string& name);

    // Arena of the program: nodes, statements, patterns and character sets live as long as
    // the interpreter object and never move.
    Term* neuer_term();
    Anw* neue_anw();

    // The variable a VARIABLE node addresses, or null after a message (a local slot that the
    // current frame does not have).
    Var* variable(const Term* knoten);
    // The name of a variable for messages (frame slots are named by their function).
    std::string_view name_von(const Var* v) const;

    // The variable of a VARIABLE node that needs no checks beyond its slot (not one of the
    // computed specials), or null.
    Var* schneller_slot(const Term* knoten) const {
        const uint64_t slot = static_cast<uint64_t>(knoten->izahl);
        if (knoten->lokal) return slot < stapel.oben.anzahl ? &stapel.oben.slots[slot] : nullptr;
        return slot - SLOT_TAG >= 3 && slot < globale_.size() ? globale_[slot] : nullptr;
    }
    // The integer of an integer literal or of a variable that holds an IZAHL, read where it
    // stands; null for any other term, which must be evaluated.
    const int64_t* ganzzahl(const Term* t) const {
        if (t->typ == VARIABLE) {
            const Var* v = schneller_slot(t);
            return v && v->wert.typ == IZAHL ? &v->wert.izahl : nullptr;
        }
        return t->typ == IZAHL ? &t->wert.izahl : nullptr;
    }
    // The program's output, null while none is open.
    Ausgabe* ausgabe() const { return ausgabe_.get(); }
    // Writes text to the program's output.
    int ausgeben(std::string_view s);
    // Reads a variable node into *e, as the evaluation does.
    int lies_variable(const Term* knoten, Wert* e) {
        return variable_direkt(knoten, e) ? 0 : variable_lesen(knoten, e);
    }
    // The common cases of reading a variable: integers and truth values as integers, texts,
    // text vectors and tables shared as they are (aus_var). False, with *e untouched, for the
    // rest, the computed specials and the messages, which variable_lesen reads.
    bool variable_direkt(const Term* knoten, Wert* e) const {
        const Var* v = schneller_slot(knoten);
        if (!v) return false;
        const uint32_t t = v->wert.typ;
        if (t == IZAHL || t == BOOL) {
            e->setze_izahl(v->wert.izahl);
            return true;
        }
        if (t == TEXT || t == SVECTOR || t == TABELLE) {
            *e = v->wert;
            return true;
        }
        return false;
    }

private:
    // A call of a user function, with the depth check; the result into *ergebnis.
    int aufruf(Term* knoten, Wert* ergebnis);
    [[gnu::cold, gnu::noinline]] const Fun* unbekannte_funktion(const Term* knoten);
    [[gnu::noinline]] int variable_lesen(const Term* knoten, Wert* e);
    // The condition of an if or a loop when it is an integer comparison (reca/ganzzahl.h).
    bool ganzzahl_bedingung(const Term* t, int64_t* b) const;
    Fluss anw_if(Anw* anw);
    Fluss anw_return(Anw* anw);
    Fluss anw_term(Anw* anw);
    Fluss anw(Anw* a);
    // A statement failed because what it evaluated failed (where that was is recorded).
    [[gnu::cold, gnu::noinline]] Fluss fehlschlag(int nr, std::string_view text);
    enum class Anwfehler : uint8_t { keiner, bedingung, rueckgabe, status, speicher };
    // A statement failed by itself: its message, and where it stands unless a failure inside
    // it was recorded (reca/laufort.cpp); `art` and `typ` say what went wrong in it.
    [[gnu::cold, gnu::noinline]] Fluss fehlschlag(const Anw* anw, int nr, std::string_view text,
                                                  Anwfehler art = Anwfehler::keiner,
                                                  uint32_t typ = 0);
    // An if's condition is no number (511).
    [[gnu::cold, gnu::noinline]] Fluss bedingung_fehlt(const Anw* anw, uint32_t typ);
    [[gnu::cold, gnu::noinline]] Fluss falsche_anw(const Anw* anw);
    [[gnu::noinline]] Fluss schleife(Anw* anw);
    int lies_satz(int* ende);
    int zeilen_schleife(Fluss prolog_fluss);
    int lauf(Argumente* a);
    bool liest_seine_ausgabe();
    void setze_stapel_limit();
    int dialog();
    int budget_erschoepft();

    // Where running failed (reca/laufort.cpp): a node or a statement, the first with a
    // position; `text` says what went wrong there (otherwise its kind says it). Also looks for
    // a hint in the node's shape as the failure passes outwards.
    [[gnu::cold, gnu::noinline]] void knoten_fehlgeschlagen(const Term* t, std::string text = {});
    enum class Aufruffehler : uint8_t { zu_tief, argument, anzahl, ohne_rumpf, ergebnis };
    // `zahl`: the argument's number, the number of arguments, or the result's type.
    [[gnu::cold, gnu::noinline]] void aufruf_fehlgeschlagen(const Term* knoten, const Fun* f,
                                                            Aufruffehler art, uint64_t zahl);
    [[gnu::cold, gnu::noinline]] void anw_fehlgeschlagen(const Anw* a,
                                                         Anwfehler art = Anwfehler::keiner,
                                                         uint32_t typ = 0);
    [[gnu::cold, gnu::noinline]] void ohne_wert(const Term* knoten, std::string_view name);
    // The lines that point at what failed while running, once, after the messages.
    void laufort_melden();
    // The lines that point at what failed while reading; 1.
    int programm_fehler();
    // The names of the program's own, for "gemeint: ...".
    std::vector<std::string_view> eigene_namen(bool nur_mit_wert) const;
    // Slots for a frame of n variables; they never move while the frame lives.
    Var* neue_slots(uint32_t n) {
        if (n <= static_cast<size_t>(slot_ende_ - slot_frei_)) {
            Var* p = slot_frei_;
            slot_frei_ += n;
            return p;
        }
        return neue_slots_block(n);
    }
    Var* neue_slots_block(uint32_t n);

    // The guard against runaway nesting: a counter and the depth of the machine stack.
    // True (after a message) when the nesting has grown too deep.
    bool zu_tief(int nr) {
        const uintptr_t hier = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        if (__builtin_expect(hier >= stapel_limit_ && tiefe_ <= kMaxTiefe && !zu_tief_, 1))
            return false;
        return zu_tief_melden(nr);
    }
    bool zu_tief_melden(int nr);
    // The messages of the evaluation's rare paths, kept out of the hot functions.
    [[gnu::cold, gnu::noinline]] int fehler(int nr, std::string_view text);
    [[gnu::cold, gnu::noinline]] int typ_fehler(int nr, std::string_view text, uint32_t typ);
    [[gnu::cold, gnu::noinline]] int sondervariable(const Term* knoten, Wert* e);
    static constexpr int kMaxTiefe = 200000;

    // Names to slots and function indexes: a program with many names parses in linear time.
    std::unordered_map<std::string, int64_t> globale_namen_;
    std::unordered_map<std::string, int64_t> fun_namen_;
    std::deque<Term> terme_;
    std::deque<Anw> anws_;
    std::deque<std::vector<Mus>> muster_;
    std::deque<std::array<bool, 256>> mengen_;
    // Blocks of frame slots, reused from call to call: the free slots of the current block
    // run from slot_frei_ to slot_ende_ (both null before the first call).
    std::vector<std::unique_ptr<Var[]>> slot_bloecke_;
    std::vector<size_t> slot_groessen_;
    size_t slot_block_ = 0;
    Var* slot_frei_ = nullptr;
    Var* slot_ende_ = nullptr;
    std::unique_ptr<Ausgabe> ausgabe_;
    FILE* eigene_ein_ = nullptr;
    Zieldatei eigene_aus_;  // the prolog's AUS
    int tiefe_ = 0;
    uintptr_t stapel_limit_ = 0;  // the lowest stack address the evaluation may reach
    bool zu_tief_ = false;
    std::ostream* echte_meldungen_ = nullptr;
    size_t alte_grenze_ = 0;
    // The main statement, prolog or epilog running (for a failure that names no node), the
    // input's name, and the lines read from an input object.
    const Anw* laufende_ = nullptr;
    std::string ein_name_;
    int64_t strom_zeilen_ = 0;
};

}  // namespace zebo
