// The reca interpreter: the evaluator and what every builtin needs from it (operand checks,
// overflow-checked arithmetic, variables, the step budget). Values and variables are reca/wert.h,
// the program's nodes reca/baum.h, the tokens and the parser reca/parser.h; operators and
// builtins are free functions under reca/builtins/.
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
#include "base/bruch.h"
#include "base/rohpuffer.h"
#include "reca/baum.h"
#include "reca/fehlerort.h"
#include "reca/lauf.h"
#include "reca/vordefiniert.h"
#include "reca/wert.h"

namespace zebo {

// The source tag of the interpreter's messages.
inline constexpr std::string_view kRecaQuelle = "src/reca";

struct Mus;

// How control goes on after a statement. Ordered: when several are raised, the larger one
// decides (a return ends more than a break, a break more than a continue).
enum class Fluss : uint8_t {
    normal,   // on to the next statement
    weiter,   // continue: the rest of the loop body (or of this input line) is skipped
    abbruch,  // break: the loop (or the input loop) ends
    zurueck,  // return: the function call (or the input loop) ends
    fehler,   // failed, after its message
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
                if (__builtin_expect(
                        term->oper(*this, term->izahl, term->links, term->rechts, ergebnis), 0))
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
    std::ostream* meldungen = nullptr;
    Anw* prolog = nullptr;
    Anw* epilog = nullptr;
    std::deque<Var> var;
    std::vector<Anw*> anw_seq;
    std::vector<Var*> globale_;  // the entries of `var`, indexed without the deque's arithmetic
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
        return slot - SLOT_TAG >= kBerechnete && slot < globale_.size() ? globale_[slot] : nullptr;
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
    // The run's outside world: input, output, drawing, sound, the files a program writes.
    Lauf& lauf() { return lauf_; }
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
    Fluss anw_zurueck(Anw* anw);
    [[gnu::noinline]] Fluss anw_return(Anw* anw);
    Fluss anw_term(Anw* anw);
    Fluss anw(Anw* a);
    // The statements of a block, and a function body run by its call.
    Fluss block(Anw* anw);
    Fluss rumpf(Anw* anw);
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
    [[gnu::cold, gnu::noinline]] void slots_zurueck(size_t block);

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
    int tiefe_ = 0;
    uintptr_t stapel_limit_ = 0;  // the lowest stack address the evaluation may reach
    bool zu_tief_ = false;
    std::ostream* echte_meldungen_ = nullptr;
    size_t alte_grenze_ = 0;
    // The main statement, prolog or epilog running (for a failure that names no node).
    const Anw* laufende_ = nullptr;
    // The run's outside world.
    Lauf lauf_;
};

}  // namespace zebo
