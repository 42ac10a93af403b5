// The reca interpreter: the evaluator and what every builtin needs from it (operand checks,
// overflow-checked arithmetic, variables, the step budget). Values and variables are reca/wert.h,
// the program's nodes reca/baum.h, the tokens and the parser reca/parser.h; operators and
// builtins are free functions under reca/builtins/.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/argumente.h"
#include "base/bruch.h"
#include "reca/baum.h"
#include "reca/lauf.h"
#include "reca/vordefiniert.h"
#include "reca/wert.h"

namespace zebo {

// The source tag of the interpreter's messages.
inline constexpr std::string_view kRecaQuelle = "src/reca";

// One row of the builtin table: name, handler, selector.
struct Builtin {
    std::string_view name;
    Handler oper;
    int64_t selektor;
};

// Which operands a builtin takes, for Reca::operanden: none, only a right one, only a left one,
// both, or a right one with the left one optional.
enum Stelle { KEINE, NUR_RECHTS, NUR_LINKS, BEIDE, RECHTS };

// A set of value types, for the operand checks of the builtins.
struct Typen {
    uint64_t bits = 0;
    constexpr Typen(std::initializer_list<uint32_t> l) {
        for (uint32_t t : l) bits |= uint64_t{1} << t;
    }
    constexpr bool hat(uint32_t t) const { return t < 64 && ((bits >> t) & 1); }
};
inline constexpr Typen kZahlen{IZAHL, RZAHL, FZAHL, BOOL, BYTE};

class Reca {
    friend class Parser;  // reads a program into the arena and tables

public:
    Reca();
    ~Reca();

    int berechne(Argumente* a);
    // Parses the whole program (the text must outlive the interpreter); 0, or 1 after the
    // messages, which name it `name`.
    int lies_programm(const char* text, std::string_view name = "ss");
    // Executes one statement: how control goes on after it, or Fluss::fehler after a message.
    Fluss work_anw(Anw* anw);
    // Evaluates `term` into `ergebnis` (released first; a null term gives NONE); 0, or 1 after a
    // message, leaving NONE: a failed evaluation is never a value.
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
                // No depth check: the parser bounds the nesting; recursion goes through calls.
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
        // Fitting products are the common case; the rest (LLONG_MIN too) goes the exact way.
        if (!__builtin_mul_overflow(a, b, out) && *out != INT64_MIN) return 0;
        return mal_genau(a, b, out);
    }
    [[gnu::noinline]] int mal_genau(int64_t a, int64_t b, int64_t* out);

    // Operand checks shared by the builtins, each writing the builtin's own message (nr, text).
    // operanden asks only whether the operands are there; fehlt counts "clock()" as absent.
    static bool fehlt(const Term* t) { return !t || t->typ == NONE; }
    int operanden(const Term* links, const Term* rechts, Stelle soll, int nr,
                  std::string_view text);
    // Evaluates t into *w and checks its type; a failed evaluation is the same message.
    int operand(Term* t, Wert* w, Typen typen, int nr, std::string_view text);
    // The variable an operand names, unevaluated; null after the message when it names none.
    Var* benannte_variable(Term* t, int nr, std::string_view text);

    std::ostream* meldungen = nullptr;
    // The program's texts, and where reading or running it failed.
    Programmorte& programmorte() { return orte; }
    // The frame of the innermost running call (no slots outside every call).
    const Rahmen& rahmen() const { return stapel.oben; }
    // The global variables by slot (the predefined ones first, reca/vordefiniert.h).
    Var& globale(size_t slot) { return *globale_[slot]; }
    const Var& globale(size_t slot) const { return *globale_[slot]; }
    size_t anzahl_globale() const { return globale_.size(); }
    const Fun& funktion(size_t i) const { return fun[i]; }
    size_t anzahl_funktionen() const { return fun.size(); }
    const Anw* prolog_anw() const { return prolog; }
    const Anw* epilog_anw() const { return epilog; }
    // The step budget (a fuzzed program must end): a step per statement and per round of a
    // builtin's loop; negative: no bound.
    void setze_schritte(int64_t n) { schritte = n; }
    // Counts one step, or n at once for a loop whose rounds do plain work: 0, or 1 after the
    // message when the budget does not reach that far.
    int schritt() { return schritte_zaehlen(1); }
    int schritte_zaehlen(uint64_t n) {
        return __builtin_expect(schritte < 0, 1) ? 0 : schritte_abziehen(n);
    }
    // At the start of such a builtin: 1 after the message when the run is shielded, else 0.
    int abgeschirmt(int nr);
    // Appends a global variable while parsing; a named one is found again by finde_globale.
    Var& neue_globale(std::string_view name = {});
    // The slot of the global variable, or the index of the user function, of that name; -1.
    int64_t finde_globale(const std::string& name) const;
    int64_t finde_fun(const std::string& name) const;
    Fun& neue_fun(const std::string& name);

    // The program's arena: its nodes and statements live as long as the interpreter, unmoved.
    Term* neuer_term();
    Anw* neue_anw();

    // The variable a VARIABLE node addresses, or null after a message.
    Var* variable(const Term* knoten);
    // The name of a variable for messages (frame slots are named by their function).
    std::string_view name_von(const Var* v) const;

    // The variable of a VARIABLE node that is no computed special, or null.
    Var* schneller_slot(const Term* knoten) const {
        const uint64_t slot = static_cast<uint64_t>(knoten->izahl);
        if (knoten->lokal) return slot < stapel.oben.anzahl ? &stapel.oben.slots[slot] : nullptr;
        return slot - SLOT_TAG >= kBerechnete && slot < globale_.size() ? globale_[slot] : nullptr;
    }
    // The integer of an integer literal or IZAHL variable, where it stands; else null.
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
    // Integers, truth values (as integers), texts, text vectors and tables; false, with *e
    // untouched, for the rest, which variable_lesen reads.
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
    Programmorte orte;    // the program's texts, and where reading or running it failed
    Stapel stapel;        // the frame of the innermost running call
    std::deque<Fun> fun;  // a call node keeps the address of its function
    uint32_t status = 0;
    int32_t recsize = 0;
    std::array<std::string, 10> par;
    Anw* prolog = nullptr;
    Anw* epilog = nullptr;
    std::deque<Var> var;
    std::vector<Anw*> anw_seq;
    std::vector<Var*> globale_;  // the entries of `var`, indexed without the deque's arithmetic
    int64_t schritte = -1;       // see schritt()
    [[gnu::noinline]] int schritte_abziehen(uint64_t n);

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
    Fluss block(Anw* anw);  // the statements of a block
    Fluss rumpf(Anw* anw);  // a function body, run by its call
    // A statement failed because what it evaluated failed (where that was is recorded).
    [[gnu::cold, gnu::noinline]] Fluss fehlschlag(int nr, std::string_view text);
    enum class Anwfehler : uint8_t { keiner, bedingung, rueckgabe, status, speicher };
    // A statement failed by itself: its message, and where it stands (reca/laufort.cpp).
    [[gnu::cold, gnu::noinline]] Fluss fehlschlag(const Anw* anw, int nr, std::string_view text,
                                                  Anwfehler art = Anwfehler::keiner,
                                                  uint32_t typ = 0);
    [[gnu::cold, gnu::noinline]] Fluss bedingung_fehlt(const Anw* anw, uint32_t typ),
        falsche_anw(const Anw* anw);
    [[gnu::noinline]] Fluss schleife(Anw* anw);
    int lies_satz(int* ende), zeilen_schleife(Fluss prolog_fluss);
    int lauf(Argumente* a);
    bool liest_seine_ausgabe();
    void setze_stapel_limit();
    int dialog();
    int budget_erschoepft();

    // Where running failed (reca/laufort.cpp): a node, a call or a statement.
    [[gnu::cold, gnu::noinline]] void knoten_fehlgeschlagen(const Term* t, std::string text = {});
    enum class Aufruffehler : uint8_t { zu_tief, argument, anzahl, ohne_rumpf, ergebnis };
    [[gnu::cold, gnu::noinline]] void aufruf_fehlgeschlagen(const Term* knoten, const Fun* f,
                                                            Aufruffehler art, uint64_t zahl);
    [[gnu::cold, gnu::noinline]] void anw_fehlgeschlagen(const Anw* a,
                                                         Anwfehler art = Anwfehler::keiner,
                                                         uint32_t typ = 0);
    [[gnu::cold, gnu::noinline]] void ohne_wert(const Term* knoten, std::string_view name);
    void laufort_melden();
    int programm_fehler();
    std::vector<std::string_view> eigene_namen(bool nur_mit_wert) const;
    // The frame slots and the guard against runaway nesting (reca/interpreter_intern.h).
    Var* neue_slots(uint32_t n);
    Var* neue_slots_block(uint32_t n);
    [[gnu::cold, gnu::noinline]] void slots_zurueck(size_t block);
    bool zu_tief(int nr), zu_tief_melden(int nr);
    // The messages of the evaluation's rare paths, kept out of the hot functions.
    [[gnu::cold, gnu::noinline]] int fehler(int nr, std::string_view text),
        typ_fehler(int nr, std::string_view text, uint32_t typ);
    [[gnu::cold, gnu::noinline]] int sondervariable(const Term* knoten, Wert* e);
    static constexpr int kMaxTiefe = 200000;

    // Names to slots and function indexes: a program with many names parses in linear time.
    std::unordered_map<std::string, int64_t> globale_namen_, fun_namen_;
    std::deque<Term> terme_;
    std::deque<Anw> anws_;
    std::deque<std::vector<Mus>> muster_;
    std::deque<std::array<bool, 256>> mengen_;
    // Blocks of frame slots, reused from call to call; the current block's free slots.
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
    const Anw* laufende_ = nullptr;  // the statement running, for a failure naming no node
    Lauf lauf_;
};

}  // namespace zebo
