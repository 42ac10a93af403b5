// The reca interpreter: the run (prolog, one pass of the main statements per input line,
// epilog), statement execution, term evaluation, user-function calls, and the interactive
// mode.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include "base/meldung.h"
#include "base/speicher.h"
#include "reca/builtins/tabellen.h"
#include "reca/dienste/schreibdateien.h"
#include "reca/ganzzahl.h"
#include "reca/interpreter_intern.h"
#include "reca/modul.h"
#include "reca/parser.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// Swallows the chain of messages the enclosing levels add after a runaway recursion.
class Stumm : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

std::ostream* stumm() {
    static Stumm puffer;
    static std::ostream strom(&puffer);
    return &strom;
}

// ---------------------------------------------------------------------------------------------
// Guard against runaway nesting

bool Reca::zu_tief_melden(int nr) {
    if (zu_tief_) return true;
    melde(meldungen, kRecaQuelle, nr, " Verschachtelung zu tief (Rekursion ohne Ende?), Abbruch\n");
    zu_tief_ = true;
    // The levels that unwind now would each add a line; the first message says it all.
    echte_meldungen_ = meldungen;
    meldungen = stumm();
    return true;
}

int Reca::fehler(int nr, std::string_view text) { return melde(meldungen, kRecaQuelle, nr, text); }

int Reca::typ_fehler(int nr, std::string_view text, uint32_t typ) {
    std::string t(text);
    t += std::to_string(typ);
    t += '\n';
    return melde(meldungen, kRecaQuelle, nr, t);
}

// ---------------------------------------------------------------------------------------------
// Evaluation

int Reca::operator_fehlgeschlagen(const Term* term, Wert* ergebnis) {
    ergebnis->leere();
    knoten_fehlgeschlagen(term);
    return fehler(702, " fehler bei wert\n");
}

int Reca::knoten_wert(Term* term, Wert* e) {
    if (!term) {
        e->leere();
        return 0;
    }
    switch (term->typ) {
        case OPERATOR: return wert(term, e);  // evaluated there
        case VARIABLE: return lies_variable(term, e);
        case IZAHL:
            e->setze_izahl(term->wert.izahl);
            return 0;
        case AUFRUF: return aufruf(term, e);
        case BOOL:
        case FZAHL:
        case TEXT:
        case NONE:
        case RZAHL:
        case BYTE:
        case TEXTPTR:
        case FUNKTION:
        case NLOBJ:
        case VEKOOBJ:
        case BVECTOR:
        case IVECTOR:
        case RVECTOR:
        case FVECTOR:
        case SVECTOR:
        case TERMLIST: *e = term->wert; return 0;
        case IZAHLPTR: {
            const int64_t* zelle = term->wert.izahlptr();
            e->setze_izahl(zelle ? *zelle : 0);
            return 0;
        }
        default: break;
    }
    knoten_fehlgeschlagen(term);
    return typ_fehler(707, " fehler bei wert, term_typ ", term->typ);
}

int Reca::sondervariable(const Term* knoten, Wert* e) {
    std::time_t jetzt;
    std::tm t{};
    char b[32];
    if (knoten->izahl == SLOT_CPUZEIT) {
        e->setze_fzahl(static_cast<float>(std::clock()) / static_cast<float>(CLOCKS_PER_SEC));
        return 0;
    }
    jetzt = std::time(nullptr);
    ::localtime_r(&jetzt, &t);
    if (knoten->izahl == SLOT_TAG)
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    else
        std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    e->setze_text(b);
    return 0;
}

int Reca::variable_lesen(const Term* knoten, Wert* e) {
    if (!knoten->lokal && static_cast<uint64_t>(knoten->izahl) - SLOT_TAG < 3)
        return sondervariable(knoten, e);
    Var* v = schneller_slot(knoten);
    if (!v && !(v = variable(knoten))) {  // variable() writes the message
        knoten_fehlgeschlagen(knoten);
        return 1;
    }
    if (aus_var(*v, e)) return 0;
    if (v->typ() == VNONE)
        ohne_wert(knoten, name_von(v));
    else
        knoten_fehlgeschlagen(knoten);
    std::string text = " var '";
    text += name_von(v);
    text += "' hat ungueltigen typ";
    return typ_fehler(614, text, v->typ());
}

// The current block has no room: the next one that has, made when there is none.
Var* Reca::neue_slots_block(uint32_t n) {
    size_t b = slot_frei_ ? slot_block_ + 1 : 0;
    for (;; ++b) {
        if (b == slot_bloecke_.size()) {
            size_t g = std::max<size_t>(4096, n);
            slot_bloecke_.push_back(std::make_unique<Var[]>(g));
            slot_groessen_.push_back(g);
        }
        if (n <= slot_groessen_[b]) {
            slot_block_ = b;
            Var* p = slot_bloecke_[b].get();
            slot_frei_ = p + n;
            slot_ende_ = p + slot_groessen_[b];
            return p;
        }
    }
}

// The block a frame had left when it opened another one is current again; no block is
// current before the first call.
void Reca::slots_zurueck(size_t block) {
    slot_block_ = block;
    slot_ende_ = slot_frei_ ? slot_bloecke_[block].get() + slot_groessen_[block] : nullptr;
}

namespace {

// Where the slot store stood before a frame took its slots. A frame that found room in the
// current block gives its slots back by moving the free pointer; one that had to open
// another block (or the first) puts the block back too.
struct SlotMarke {
    size_t block;
    Var* frei;
};

// Evaluates `t` into `w`, which holds nothing (a slot of a new frame): an operator, the
// usual argument and result of a recursion, writes there without the way through wert, and
// its handler finds the NONE it expects.
[[gnu::always_inline]] inline int in_leeres(Reca& r, Term* t, Wert* w) {
    if (t->typ != OPERATOR) return r.wert(t, w);
    return t->oper(r, t->izahl, t->links, t->rechts, w) ? r.operator_fehlgeschlagen(t, w) : 0;
}

constexpr uint64_t typen(std::initializer_list<uint32_t> l) {
    uint64_t b = 0;
    for (uint32_t t : l) b |= uint64_t{1} << t;
    return b;
}
constexpr bool in(uint64_t menge, uint32_t typ) { return typ < 64 && ((menge >> typ) & 1); }

// What an argument may be, what a function returns to its caller, and what a return
// statement may give.
constexpr uint64_t kUebergebbar = typen({IZAHL, RZAHL, FZAHL, BOOL, BYTE, TEXT, BVECTOR, IVECTOR,
                                         RVECTOR, FVECTOR, SVECTOR, TERMLIST, TABELLE});
constexpr uint64_t kErgebnis = typen({BOOL, IZAHL, RZAHL, FZAHL, BYTE, TEXT, TERMLIST, BVECTOR,
                                      IVECTOR, RVECTOR, FVECTOR, SVECTOR, TABELLE});
constexpr uint64_t kRueckgabe =
    typen({BOOL, IZAHL, FZAHL, RZAHL, BYTE, TEXT, FVECTOR, TERMLIST, TABELLE});

}  // namespace

const Fun* Reca::unbekannte_funktion(const Term* knoten) {
    if (knoten->izahl < 0 || static_cast<size_t>(knoten->izahl) >= fun.size()) {
        knoten_fehlgeschlagen(knoten);
        melde(meldungen, kRecaQuelle, 650, " unbekannte function\n");
        return nullptr;
    }
    return &fun[static_cast<size_t>(knoten->izahl)];
}

int Reca::aufruf(Term* knoten, Wert* e) {
    if (zu_tief(701)) {
        aufruf_fehlgeschlagen(knoten, nullptr, Aufruffehler::zu_tief, 0);
        return 1;
    }
    const Fun* f = knoten->funktion;  // set by the parser; a node made otherwise looks it up
    if (__builtin_expect(!f, 0) && !(f = unbekannte_funktion(knoten))) return 1;
    const std::vector<Term>* args = knoten->termlist();
    const size_t n = args ? args->size() : 0;
    const size_t groesse = std::max(f->namen.size(), n + 1);
    if (groesse > UINT32_MAX) {
        knoten_fehlgeschlagen(knoten);
        return melde(meldungen, kRecaQuelle, 650, " unbekannte function\n");
    }
    const uint32_t anzahl = static_cast<uint32_t>(groesse);
    ++tiefe_;
    // The arguments are evaluated in the caller's frame into the slots of the new one, which
    // no nested call can take: slots are handed out and returned last in, first out.
    const SlotMarke vorher{slot_block_, slot_frei_};
    Var* slots = neue_slots(anzahl);
    // Empties the frame's slots from `von` on (those before it hold nothing) and gives them
    // back.
    auto raeume = [&](uint32_t von) {
        for (Var *v = slots + von, *ende = slots + anzahl; v != ende; ++v) v->leere();
        slot_frei_ = vorher.frei;
        if (__builtin_expect(slots != vorher.frei, 0)) slots_zurueck(vorher.block);
        --tiefe_;
    };
    for (size_t i = 0; i < n; ++i) {
        // Straight into the parameter's slot, which holds nothing yet.
        Wert& w = slots[i + 1].wert;
        const int falsch = in_leeres(*this, const_cast<Term*>(&(*args)[i]), &w);
        if (__builtin_expect(!falsch && w.typ == IZAHL, 1)) continue;
        if (falsch || !in(kUebergebbar, w.typ)) {
            const uint32_t typ = w.typ;
            raeume(0);
            aufruf_fehlgeschlagen(knoten, f, Aufruffehler::argument, i + 1);
            return typ_fehler(654, " term hat ungueltigen typ", typ);
        }
        if (w.typ == BOOL) w.izahl = w.izahl != 0;
    }
    if (__builtin_expect(n != f->anz, 0)) {
        raeume(0);
        aufruf_fehlgeschlagen(knoten, f, Aufruffehler::anzahl, n);
        *meldungen << "function " << f->name << " definiert mit " << f->anz << " Argumenten"
                   << "\n        aber aufgerufen mit " << n << " Argumenten\n";
        return 1;
    }
    if (__builtin_expect(!f->rumpf, 0)) {
        raeume(0);
        aufruf_fehlgeschlagen(knoten, f, Aufruffehler::ohne_rumpf, 0);
        return melde(meldungen, kRecaQuelle, 655,
                     " function " + f->name + " ist deklariert, aber nicht definiert\n");
    }
    const Rahmen aussen = stapel.oben;
    stapel.oben = Rahmen{slots, anzahl, static_cast<int32_t>(knoten->izahl)};
    const bool fehlgeschlagen = rumpf(f->rumpf) == Fluss::fehler;
    stapel.oben = aussen;
    Wert& slot0 = slots[0].wert;
    if (__builtin_expect(!fehlgeschlagen && slot0.typ == IZAHL, 1)) {
        e->setze_izahl(slot0.izahl);
        slot0.typ = NONE;  // an integer holds nothing to release
        raeume(1);
        return 0;
    }
    int ergebnis = 0;
    if (fehlgeschlagen)
        ergebnis = 1;
    else if (in(kErgebnis, slot0.typ))
        *e = std::move(slot0);
    else if (var_typ(slot0.typ) == VNONE)  // no value for a variable: none for the caller
        e->leere();
    else {
        aufruf_fehlgeschlagen(knoten, f, Aufruffehler::ergebnis, slot0.typ);
        ergebnis = melde(meldungen, kRecaQuelle, 691, " ungueltiger typ\n");
    }
    raeume(0);
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// Statements

// A statement that is one expression, run without the general statement switch.
inline Fluss Reca::anw_term(Anw* anw) {
    Wert w;
    return wert(anw->term, &w) ? fehlschlag(533, " fehler\n") : Fluss::normal;
}

// A statement of a block: expressions, ifs and returns (what a function body is made of)
// directly, each counted as work_anw counts it; the rest through work_anw.
[[gnu::always_inline]] inline Fluss Reca::anw(Anw* a) {
    switch (a->typ) {
        case AnwTyp::term: return anw_term(a);
        case AnwTyp::wenn: return schritt() ? Fluss::fehler : anw_if(a);
        case AnwTyp::zurueck: return schritt() ? Fluss::fehler : anw_zurueck(a);
        default: return work_anw(a);
    }
}

inline Fluss Reca::block(Anw* anw) {
    Fluss f = Fluss::normal;
    for (Anw* a : anw->block) {
        f = this->anw(a);
        if (f == Fluss::normal) continue;
        if (f == Fluss::fehler) fehler(466, " fehler\n");
        break;
    }
    return f;
}

// A function body, whose block runs here: a call saves the way through work_anw's switch.
inline Fluss Reca::rumpf(Anw* anw) {
    if (anw->typ != AnwTyp::block) return work_anw(anw);
    return schritt() ? Fluss::fehler : block(anw);
}

Fluss Reca::falsche_anw(const Anw* anw) {
    return fehlschlag(anw, 535, " anw_typ fehler " + std::to_string(static_cast<int32_t>(anw->typ)) + " \n");
}

// An if's condition is no number (511).
Fluss Reca::bedingung_fehlt(const Anw* anw, uint32_t typ) {
    anw_fehlgeschlagen(anw, Anwfehler::bedingung, typ);
    typ_fehler(511, " typ fehler ", typ);
    return Fluss::fehler;
}

Fluss Reca::fehlschlag(int nr, std::string_view text) {
    fehler(nr, text);
    return Fluss::fehler;
}

Fluss Reca::fehlschlag(const Anw* anw, int nr, std::string_view text, Anwfehler art,
                       uint32_t typ) {
    anw_fehlgeschlagen(anw, art, typ);
    fehler(nr, text);
    return Fluss::fehler;
}

// A for loop: its own function, so that the frame of work_anw stays small.
Fluss Reca::schleife(Anw* anw) {
    Wert w;
    if (wert(anw->init, &w)) return fehlschlag(482, " fehler\n");
    Fluss f = Fluss::normal;
    for (;;) {
        int64_t b;
        if (ganzzahl_bedingung(anw->term, &b)) {
            if (b == 0) break;
        } else {
            if (wert(anw->term, &w)) {
                f = fehlschlag(486, " fehler\n");
                break;
            }
            if (w.typ != NONE && w.typ != IZAHL && w.typ != BOOL) {
                f = fehlschlag(anw, 488, " fehler\n", Anwfehler::bedingung, w.typ);
                break;
            }
            if (w.typ != NONE && w.izahl == 0) break;
        }
        const Fluss rumpf = work_anw(anw->links);
        if (rumpf == Fluss::fehler) {
            f = fehlschlag(492, " fehler\n");
            break;
        }
        if (rumpf == Fluss::zurueck) {  // passed up
            f = rumpf;
            break;
        }
        if (rumpf == Fluss::abbruch) break;  // consumed here
        if (wert(anw->schritt, &w)) {
            f = fehlschlag(500, " fehler\n");
            break;
        }
    }
    return f;
}

// The condition of an if or a loop when it is an integer comparison: decided here, without
// the call of its handler. False for any other one, which is evaluated.
inline bool Reca::ganzzahl_bedingung(const Term* t, int64_t* b) const {
    if (!t) return false;
    if (t->oper == &vergleich_ganz_lit)
        return ganzzahl_vergleich<true>(*this, t->links, t->rechts, t->izahl, b);
    return t->oper == &vergleich_ganz &&
           ganzzahl_vergleich<false>(*this, t->links, t->rechts, t->izahl, b);
}

inline Fluss Reca::anw_if(Anw* anw) {
    int64_t b;
    if (!ganzzahl_bedingung(anw->term, &b)) {
        Wert w;
        if (wert(anw->term, &w)) return fehlschlag(507, " fehler\n");
        switch (w.typ) {
            case IZAHL:
            case BOOL: b = w.izahl; break;
            case BELEMENT: b = w.bytewert; break;
            case BYTE: b = w.byte; break;
            default: return bedingung_fehlt(anw, w.typ);
        }
    }
    Anw* a = b != 0 ? anw->links : anw->rechts;
    if (!a) return Fluss::normal;
    const Fluss f = this->anw(a);
    if (f == Fluss::fehler) return fehlschlag(b != 0 ? 518 : 523, " fehler\n");
    return f;
}

// A return: inside a call straight into the result slot of the call, which no program text
// names, inline where it gives an integer; the rest through anw_return.
[[gnu::always_inline]] inline Fluss Reca::anw_zurueck(Anw* anw) {
    if (__builtin_expect(!stapel.empty() && anw->term, 1)) {
        Wert& w = stapel.oben.slots[0].wert;  // empty: one return per call writes it
        if (in_leeres(*this, anw->term, &w))
            return fehlschlag(399, " fehler in work_anw bei return bei wert\n");
        if (__builtin_expect(w.typ == IZAHL, 1)) return Fluss::zurueck;
    }
    return anw_return(anw);
}

// A return without a value, one outside every call (the run's status), or one whose value is
// not an integer (already in the result slot).
Fluss Reca::anw_return(Anw* anw) {
    if (!stapel.empty()) {
        Wert& w = stapel.oben.slots[0].wert;
        if (!anw->term) {
            w.setze_izahl(0);
            return Fluss::zurueck;
        }
        if (!in(kRueckgabe, w.typ)) {
            const uint32_t typ = w.typ;
            w.leere();
            return fehlschlag(anw, 414, " fehler in work_anw bei return bei wert\n",
                              Anwfehler::rueckgabe, typ);
        }
        if (w.typ == BOOL) w.izahl = w.izahl != 0;
        return Fluss::zurueck;
    }
    Wert w;
    if (anw->term) {
        if (wert(anw->term, &w))
            return fehlschlag(399, " fehler in work_anw bei return bei wert\n");
    } else {
        w.setze_izahl(0);
    }
    if (w.typ != IZAHL)
        return fehlschlag(anw, 420, " fehler in work_anw bei return bei wert\n", Anwfehler::status,
                          w.typ);
    status = static_cast<uint32_t>(w.izahl);
    return Fluss::zurueck;
}

// No depth check here: statements nest only as deep as the program text (the parser bounds
// that); recursion passes through calls, which are checked.
Fluss Reca::work_anw(Anw* anw) {
    if (schritt()) return Fluss::fehler;
    switch (anw->typ) {
        case AnwTyp::leer: return Fluss::normal;
        case AnwTyp::weiter: return Fluss::weiter;
        case AnwTyp::abbruch: return Fluss::abbruch;
        case AnwTyp::term: return anw_term(anw);
        case AnwTyp::wenn: return anw_if(anw);
        case AnwTyp::schleife: return schleife(anw);
        case AnwTyp::block: return block(anw);
        case AnwTyp::zurueck: return anw_zurueck(anw);
    }
    return falsche_anw(anw);
}

// ---------------------------------------------------------------------------------------------
// The run

// Reads the next line or record into "&". 0 a line; 1 end of the loop.
int Reca::lies_satz(int* ende) {
    *ende = 0;
    Var& zeile = *globale_[SLOT_ZEILE];
    Var& rs = *globale_[SLOT_RECSIZE];
    int64_t laenge = rs.typ() == VIZAHL ? rs.wert.izahl : 0;
    recsize = laenge > 0 && laenge <= INT32_MAX ? static_cast<int32_t>(laenge) : 0;
    // The line is read into the text of "&" itself, unless a value still shares it.
    if (zeile.typ() != VTEXT || zeile.wert.obj->refs > 1)
        zeile.wert.setze_objekt(TEXT, neuer_text());
    Text& text = zeile.text_schreibbar();
    Var& pos = *globale_[SLOT_POS];
    int r;
    if (!lauf_.eingabe_) {
        // An input stream object: lines only, without offsets.
        pos.wert.setze_izahl(0);
        r = lauf_.strom_lies(&text);
        if (r < 0) return melde(meldungen, kRecaQuelle, 341, " lesefehler eingabe\n");
        if (r == 1) *ende = 1;
        else ++lauf_.strom_zeilen_;
        return 0;
    }
    pos.wert.setze_izahl(lauf_.eingabe_->position());
    if (recsize > 0) {
        r = lauf_.eingabe_->satz(static_cast<size_t>(recsize), &text);
        if (r == 1) {
            *meldungen << " letzte Zeile zu kurz\n";
            *ende = 1;
            return 0;
        }
    } else {
        r = lauf_.eingabe_->zeile(&text);
    }
    if (r < 0) {
        melde_lesefehler(meldungen, kRecaQuelle, 340);
        return 1;
    }
    if (r == 1) *ende = 1;
    return 0;
}

int Reca::zeilen_schleife(Fluss prolog_fluss) {
    Var& znr = var[SLOT_ZNR];
    znr.wert.setze_izahl(0);
    // A break, continue or return of the prolog is still raised on the first line: that line's
    // first statement runs, then it takes effect.
    Fluss fluss = prolog_fluss;
    for (;;) {
        int ende;
        if (lies_satz(&ende)) return 1;
        if (ende) return 0;
        for (Anw* a : anw_seq) {
            // The statement running is noted only when it fails or runs out of memory: a
            // store per statement and line would cost the loop.
            Fluss f;
            try {
                f = work_anw(a);
            } catch (const BudgetErschoepft&) {
                laufende_ = a;
                throw;
            }
            if (f == Fluss::fehler) {
                laufende_ = a;
                return melde(meldungen, kRecaQuelle, 349, " fehler\n");
            }
            if (f > fluss) fluss = f;
            if (fluss != Fluss::normal) break;
        }
        if (fluss == Fluss::abbruch || fluss == Fluss::zurueck) return 0;
        fluss = Fluss::normal;
        if (znr.typ() != VIZAHL) {
            znr.wert.setze_izahl(0);
        }
        if (znr.wert.izahl < LLONG_MAX) ++znr.wert.izahl;
    }
}

int Reca::budget_erschoepft() {
    if (zu_tief_) {
        meldungen = echte_meldungen_;
        zu_tief_ = false;
    }
    const uint64_t budget = speicher_budget();
    const uint64_t doppelt = budget > UINT64_MAX / 2 ? budget : budget * 2;
    return melde(meldungen, kRecaQuelle, 95,
                 " Speicherbudget von " + speicher_budget_text() +
                     " erschoepft: das Programm haelt zu viele Daten auf einmal; mehr erlaubt "
                     "die Umgebungsvariable ZEBO_MEM, zum Beispiel ZEBO_MEM=" +
                     speichergroesse_text(doppelt) + "\n");
}

namespace {

// The text of the global variable `name` when it is a text (the prolog's EIN and AUS).
const Var* globaler_text(const std::deque<Var>& var, std::string_view name) {
    for (const Var& v : var)
        if (v.name == name) return v.typ() == VTEXT ? &v : nullptr;
    return nullptr;
}

}  // namespace

// An output that replaces its file is written into a file of its own until the end, so the
// input may be that file (the run then works in place). One written directly must not be the
// regular file the run reads: the run would read what it writes. That is the output appended
// to or a standard stream, when EIN names it, or AUS naming a standard stream that is the
// input.
bool Reca::liest_seine_ausgabe() {
    struct stat e {};
    struct stat a {};
    if (!lauf_.ein_ || !lauf_.aus_ || ::fstat(::fileno(lauf_.ein_), &e) != 0 ||
        ::fstat(::fileno(lauf_.aus_), &a) != 0 ||
        e.st_dev != a.st_dev || e.st_ino != a.st_ino || !S_ISREG(e.st_mode))
        return false;
    const Var* ein_var = globaler_text(var, "EIN");
    if (lauf_.eigene_aus_.weg() == Weg::STROM || !ein_var) {
        const Var* aus_var = globaler_text(var, "AUS");
        melde(meldungen, kRecaQuelle, 291,
              " AUS nennt die Eingabedatei " +
                  std::string(aus_var ? aus_var->wert.sicht() : std::string_view()) +
                  ", in die dieser Lauf dann unmittelbar schriebe: abgelehnt\n");
    } else {
        melde(meldungen, kRecaQuelle, 293,
              " EIN nennt die Ausgabedatei " + std::string(ein_var->wert.sicht()) +
                  ", in die dieser Lauf unmittelbar schreibt: abgelehnt\n");
    }
    return true;
}

int Reca::lies_programm(const char* text, std::string_view name) {
    if (stapel_limit_ == 0) setze_stapel_limit();
    orte.abschnitt = Laufabschnitt::lesen;
    const std::string_view programm = text;
    const uint32_t anfang = orte.quelle(std::string(name), programm);
    if (text[0] == '\0') {
        melde(meldungen, kRecaQuelle, 259, "Keine Anweisungen gefunden 1\n");
        orte.merke(anfang, "das Programm ist leer; ein leeres ';' genuegt als Anweisung");
        return programm_fehler();
    }
    const char* c = text;
    const char* gelesen = text;  // just past the last statement or declaration
    Parser parser(*this);
    parser.lies_aus(programm, anfang);
    for (;;) {
        Anw* anw = neue_anw();
        int e = parser.get_anw(&c, anw);
        if (e == 0 || e == 3) gelesen = c;
        if (e == 0) {
            anw_seq.push_back(anw);
        } else if (e == 1) {
            melde(meldungen, kRecaQuelle, 268, " fehler \n");
            return programm_fehler();
        } else if (e == 2) {
            break;
        }
    }
    if (anw_seq.empty()) {
        melde(meldungen, kRecaQuelle, 272, "Keine Anweisungen gefunden 2\n");
        orte.merke(anfang == kKeinOrt ? kKeinOrt : anfang + static_cast<uint32_t>(gelesen - text),
                   "keine Anweisung fuer die Eingabezeilen (prolog, epilog und function zaehlen "
                   "nicht); ein leeres ';' genuegt");
        return programm_fehler();
    }
    return 0;
}

int Reca::lauf(Argumente* a) {
    if (lies_programm(a->steuerung, a->steuer_name.empty() ? "ss" : a->steuer_name)) return 1;
    lauf_.ein_name_ = a->ein_name;
    if (lauf_.aus_) lauf_.ausgabe_ = std::make_unique<Ausgabe>(lauf_.aus_);
    if (lauf_.ein_)
        lauf_.eingabe_ = std::make_unique<Eingabe>(lauf_.ein_);
    else
        lauf_.ein_strom_ = a->ein_strom;
    status = 0;
    Fluss fluss = Fluss::normal;
    if (prolog) {
        orte.abschnitt = Laufabschnitt::prolog;
        laufende_ = prolog;
        fluss = work_anw(prolog);
        if (fluss == Fluss::fehler) return melde(meldungen, kRecaQuelle, 280, " fehler\n");
        for (const Var& v : var) {
            if ((v.name == "EIN" || v.name == "AUS") && abgeschirmt(292)) return 1;
            if (v.name == "EIN") {
                std::string name = v.typ() == VTEXT ? std::string(v.wert.sicht()) : std::string();
                FILE* f = std::fopen(name.c_str(), "rb");
                if (!f) {
                    std::fputs("eingabedatei fehler\n", stdout);
                    return 1;
                }
                if (lauf_.eigene_ein_) std::fclose(lauf_.eigene_ein_);
                lauf_.eigene_ein_ = lauf_.ein_ = f;
                lauf_.eingabe_ = std::make_unique<Eingabe>(lauf_.ein_);
            } else if (v.name == "AUS") {
                std::string name = v.typ() == VTEXT ? std::string(v.wert.sicht()) : std::string();
                // The run's own output stays the one output of that file.
                if (!a->aus_name.empty() && aufgeloest(name) == aufgeloest(a->aus_name)) continue;
                // What went to the run's output so far stays there.
                if (lauf_.ausgabe_ && !lauf_.ausgabe_->leere())
                    return melde_schreibfehler(meldungen, kRecaQuelle, 290);
                if (!lauf_.eigene_aus_.oeffne(name)) {
                    std::fputs("ausgabedatei fehler\n", stdout);
                    return 1;
                }
                lauf_.aus_ = lauf_.eigene_aus_.strom();
                lauf_.ausgabe_ = std::make_unique<Ausgabe>(lauf_.aus_);
            }
        }
        if (liest_seine_ausgabe()) return 1;
    }
    if (lauf_.eingabe_ || lauf_.ein_strom_) {
        orte.abschnitt = Laufabschnitt::zeilen;
        laufende_ = nullptr;  // the loop notes the statement that fails
        if (zeilen_schleife(fluss)) return 1;
    } else {
        orte.abschnitt = Laufabschnitt::ohne_eingabe;
        for (Anw* anw : anw_seq) {
            laufende_ = anw;
            const Fluss f = work_anw(anw);
            if (f == Fluss::fehler) return melde(meldungen, kRecaQuelle, 362, " fehler\n");
            if (f > fluss) fluss = f;
            if (fluss != Fluss::normal) break;
        }
    }
    const Var& znr = var[SLOT_ZNR];
    if (znr.typ() == VIZAHL && znr.wert.izahl > 0)
        melde_zaehlung(meldungen, znr.wert.izahl, " Zeilen bearbeitet\n");
    if (epilog) {
        orte.abschnitt = Laufabschnitt::epilog;
        laufende_ = epilog;
        if (work_anw(epilog) == Fluss::fehler)
            return melde(meldungen, kRecaQuelle, 372, " fehler\n");
    }
    if (zeichnung_am_ende(*this)) lauf_.datei_verloren_ = true;
    return static_cast<int>(status);
}

void Reca::setze_stapel_limit() {
    const uintptr_t basis = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    struct rlimit rl {};
    size_t groesse = size_t{8} << 20;
    if (::getrlimit(RLIMIT_STACK, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
        groesse = static_cast<size_t>(rl.rlim_cur);
    if (groesse > (size_t{64} << 20)) groesse = size_t{64} << 20;
    // The stack grows downward here; half of it is left for the builtins and the library.
    stapel_limit_ = basis > groesse / 2 ? basis - groesse / 2 : 0;
}

int Reca::berechne(Argumente* a) {
    meldungen = a->meldungen;
    setze_stapel_limit();
    if (!a->dialog && !a->aus_datei && !a->aus_strom)
        return melde(meldungen, kRecaQuelle, 92, " keine Ausgabedatei\n");
    lauf_.ein_ = a->ein_datei;
    lauf_.aus_ = a->aus_datei;
    lauf_.aus_strom_ = a->aus_strom;
    par = a->parameter;
    for (int i = 0; i < 10; ++i)
        var[static_cast<size_t>(i)].wert.setze_text(par[static_cast<size_t>(i)]);
    // The program's data is counted from here on: what it holds beyond what the run had
    // already (the predefined variables) must fit into the budget.
    Konto::setze_grenze(Konto::belegt() + static_cast<size_t>(speicher_budget()));
    if (a->dialog) return dialog();

    int r;
    try {
        r = lauf(a);
    } catch (const BudgetErschoepft&) {
        r = budget_erschoepft();
        // Nothing failed before the budget: it is the statement running that ran out.
        orte.vergiss();
        if (orte.abschnitt != Laufabschnitt::lesen) anw_fehlgeschlagen(laufende_, Anwfehler::speicher);
    }
    if (schritte == 0 && r != 0) {
        // The step budget of a fuzzed run is spent: where the run was, said so.
        const uint32_t ort = orte.gemerkt()  ? orte.gemerkter_ort()
                             : laufende_     ? laufende_->ort
                                             : kKeinOrt;
        orte.vergiss();
        orte.merke(ort, "Schrittbudget erschoepft");
    }

    if (zu_tief_) {
        meldungen = echte_meldungen_;
        zu_tief_ = false;
        r = 1;
    }
    if (r != 0) laufort_melden();
    if (lauf_.datei_verloren_ && r == 0) r = 1;
    if (lauf_.ausgabe_ && !lauf_.ausgabe_->leere())
        r = melde_schreibfehler(meldungen, kRecaQuelle, 380);
    lauf_.ausgabe_.reset();
    // The prolog's AUS is put in place only after a run that succeeded, as the run's own output.
    std::string grund;
    if (r != 0 && lauf_.eigene_aus_.ersetzt()) {
        melde(meldungen, kRecaQuelle, 381,
              " AUS-Datei " + lauf_.eigene_aus_.name() +
                  (lauf_.eigene_aus_.war_da() ? " bleibt unveraendert" : " nicht angelegt") +
                  " (Lauf fehlgeschlagen)\n");
    } else if (r == 0 && !lauf_.eigene_aus_.setze_ein(&grund)) {
        r = melde(meldungen, kRecaQuelle, 382, " AUS: " + grund + "\n");
    }
    lauf_.eigene_aus_.verwirf();
    // The files of schreibe likewise: in place after a run that succeeded, else dropped.
    if (lauf_.schreibdateien_) {
        const int nr = r == 0 ? 383 : 384;
        for (const std::string& m : lauf_.schreibdateien_->beende(r == 0))
            r = melde(meldungen, kRecaQuelle, nr, " " + m + "\n");
    }
    if (lauf_.eigene_ein_) std::fclose(lauf_.eigene_ein_);
    lauf_.eigene_ein_ = nullptr;
    globale_.clear();
    var.clear();
    return r;
}

int reca(Argumente* a) {
    Reca r;
    return r.berechne(a);
}

}  // namespace zebo
