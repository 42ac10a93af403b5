// The reca interpreter: value and node records, variables, tokens, statements, user
// functions, and the interpreter object whose member functions are the lexer, the parser,
// the evaluator and every operator and builtin handler.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/ausgabe.h"
#include "base/bruch.h"
#include "base/argumente.h"

namespace zebo {

class Reca;
struct Term;

// Every operator and builtin: operands unevaluated, the node's selector in ergebnis->izahl.
using Handler = int (Reca::*)(Term* links, Term* rechts, Term* ergebnis);

// Value types of a Term; the numbers appear in messages.
enum TermTyp : uint32_t {
    NONE = 0,
    BELEMENT = 1,
    IZAHL = 2,
    RZAHL = 3,
    FZAHL = 4,
    BOOL = 5,
    BYTE = 6,
    TEXT = 7,
    IZAHLPTR = 8,
    TEXTPTR = 9,
    OPERATOR = 10,
    AUFRUF = 11,
    FUNKTION = 12,
    VARIABLE = 13,
    NLOBJ = 18,
    VEKOOBJ = 19,
    RDIROBJ = 20,
    BVECTOR = 21,
    IVECTOR = 22,
    RVECTOR = 23,
    FVECTOR = 24,
    SVECTOR = 25,
    MUSTER = 27,
    TERMLIST = 29,
};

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
};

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

using TextVektor = std::vector<std::string>;

// A value, and a node of an expression tree. Shared parts (vectors, lists, cells) are
// reference counted, so a copy never outlives what it points to.
struct Term {
    uint32_t typ = NONE;
    int8_t bytewert = 0;
    uint8_t byte = 0;
    uint32_t lokal = 0;
    int64_t izahl = 0;
    Bruch rzahl;
    double fzahl = 0;
    std::string text;
    // A TEXT value may borrow the text of a variable or of the program instead of copying
    // it; txt() gives the text either way.
    const std::string* tref = nullptr;
    // The shared object of an IZAHLPTR, TEXTPTR, vector or TERMLIST value (and the argument
    // list of an AUFRUF node), reference counted; `typ` says what it is, and the accessors
    // below give it only under that type.
    std::shared_ptr<void> anteil;
    void* handle = nullptr;
    Term* links = nullptr;
    Term* rechts = nullptr;
    const std::vector<Mus>* muster = nullptr;
    Handler oper = nullptr;

    const std::string& txt() const { return tref ? *tref : text; }
    int64_t* izahlptr() const { return als<int64_t>(IZAHLPTR); }
    std::string* textptr() const { return als<std::string>(TEXTPTR); }
    std::vector<uint8_t>* bvector() const { return als<std::vector<uint8_t>>(BVECTOR); }
    std::vector<int64_t>* ivector() const { return als<std::vector<int64_t>>(IVECTOR); }
    std::vector<Bruch>* rvector() const { return als<std::vector<Bruch>>(RVECTOR); }
    std::vector<double>* fvector() const { return als<std::vector<double>>(FVECTOR); }
    TextVektor* svector() const { return als<TextVektor>(SVECTOR); }
    std::vector<Term>* termlist() const {
        return typ == TERMLIST || typ == AUFRUF ? static_cast<std::vector<Term>*>(anteil.get())
                                                : nullptr;
    }
    void setze_text(std::string s) {
        typ = TEXT;
        tref = nullptr;
        text = std::move(s);
    }

private:
    template <class T>
    T* als(uint32_t t) const {
        return typ == t ? static_cast<T*>(anteil.get()) : nullptr;
    }
};

struct Var {
    uint32_t typ = VNONE;
    std::string name;
    std::string text;
    uint8_t byte = 0;
    int64_t izahl = 0;
    Bruch rzahl;
    double fzahl = 0;
    void* handle = nullptr;
    // The shared object of a VIZAHLPTR, VTEXTPTR, vector or VTERMLIST variable, as in Term.
    std::shared_ptr<void> anteil;
    void* veko = nullptr;

    bool ist_vektor() const { return typ >= VBVECTOR && typ <= VSVECTOR; }
    int64_t* izahlptr() const { return als<int64_t>(VIZAHLPTR); }
    std::string* textptr() const { return als<std::string>(VTEXTPTR); }
    std::vector<uint8_t>* bvector() const { return als<std::vector<uint8_t>>(VBVECTOR); }
    std::vector<int64_t>* ivector() const { return als<std::vector<int64_t>>(VIVECTOR); }
    std::vector<Bruch>* rvector() const { return als<std::vector<Bruch>>(VRVECTOR); }
    std::vector<double>* fvector() const { return als<std::vector<double>>(VFVECTOR); }
    TextVektor* svector() const { return als<TextVektor>(VSVECTOR); }
    std::vector<Term>* termlist() const { return als<std::vector<Term>>(VTERMLIST); }

private:
    template <class T>
    T* als(uint32_t t) const {
        return typ == t ? static_cast<T*>(anteil.get()) : nullptr;
    }
};

struct Tok {
    int32_t typ = TOK_ENDE;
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

// Reads input lines or fixed-size records from a stream in large blocks and can be
// positioned, which the line reader of the base library does not offer.
class Eingabe {
public:
    explicit Eingabe(FILE* f);
    // 0 a line (without CR LF or LF, then "\n" appended); 1 end; -1 read error.
    int zeile(std::string* ziel);
    // 0 exactly n bytes; 1 fewer were left; -1 read error.
    int satz(size_t n, std::string* ziel);
    bool positioniere(int64_t pos);
    int64_t position() const { return basis_ + static_cast<int64_t>(beg_); }
    FILE* datei() const { return f_; }

private:
    bool fuelle();
    FILE* f_;
    std::vector<char> buf_;
    size_t beg_ = 0, end_ = 0;
    int64_t basis_ = 0;
    bool eof_ = false;
    bool fehler_ = false;
};

class Reca {
public:
    Reca();
    ~Reca();

    int berechne(Argumente* a);

    // Lexer
    int get_tok(const char** cursor, Tok* tok);
    int get_zahl(const char** cursor, Tok* tok);
    int get_text(const char** cursor, std::string* text);
    // Scan patterns
    int init_scan(const char** cursor, std::vector<Mus>* muster, char ende);
    // Parser
    int get_anw(const char** cursor, Anw* anw);
    int get_einf_anw(const char** cursor, Term* term, int32_t* ende);
    int get_term(Term* term, const std::vector<Tok>& toks, int von, int bis);
    int oper_suchen(const std::vector<Tok>& toks, int von, int bis, int* pos);
    int get_arglist(Term* term, const std::vector<Tok>& toks, int von, int bis);
    // Interpreter
    int work_anw(Anw* anw, int* abbruch, int* weiter, int* zurueck);
    int wert(Term* term, Term* ergebnis);

    // Conversions in place.
    Term* to_izahl(Term* t);
    Term* to_rzahl(Term* t);
    Term* to_fzahl(Term* t);

    // Rational reduction and integer arithmetic with overflow reports.
    void kuerze(Bruch* b);
    static int64_t Ggt(int64_t a, int64_t b);
    int plus_mitpruef(int64_t a, int64_t b, int64_t* out);
    int minus_mitpruef(int64_t a, int64_t b, int64_t* out);
    int mal_mitpruef(int64_t a, int64_t b, int64_t* out);

    // Text form of a value as `$`, `$$`, "+" and the interactive mode write it. Appends to
    // *ziel; 0, or the failing TERMLIST element's type + 1000 / the value's type + 2000.
    int als_text(const Term& w, std::string* ziel);

    // Handlers. Operators:
    int zuweisung(Term* links, Term* rechts, Term* ergebnis);
    int indizierung(Term* links, Term* rechts, Term* ergebnis);
    int incr(Term* links, Term* rechts, Term* ergebnis);
    int gleich(Term* links, Term* rechts, Term* ergebnis);
    int ungleich(Term* links, Term* rechts, Term* ergebnis);
    int kleiner(Term* links, Term* rechts, Term* ergebnis);
    int kl_gl(Term* links, Term* rechts, Term* ergebnis);
    int groesser(Term* links, Term* rechts, Term* ergebnis);
    int gr_gl(Term* links, Term* rechts, Term* ergebnis);
    int und(Term* links, Term* rechts, Term* ergebnis);
    int oder(Term* links, Term* rechts, Term* ergebnis);
    int nicht(Term* links, Term* rechts, Term* ergebnis);
    int plus(Term* links, Term* rechts, Term* ergebnis);
    int mal(Term* links, Term* rechts, Term* ergebnis);
    // Builtins, in the order of the builtin table.
#define ZEBO_FERTIG(f) int f(Term* links, Term* rechts, Term* ergebnis);
#define ZEBO_AUSSTEHEND(f) ZEBO_FERTIG(f)
#include "reca/handler_liste.h"
#undef ZEBO_AUSSTEHEND
#undef ZEBO_FERTIG

    // Run state; public so that the builtins' files and the tests can reach it.
    std::vector<std::vector<Var>> stapel;
    std::vector<Fun> fun;
    int32_t aktfun = -1;
    uint32_t status = 0;
    int32_t recsize = 0;
    std::array<std::string, 10> par;
    FILE* ein = nullptr;
    FILE* aus = nullptr;
    std::ostream* aus_strom = nullptr;
    std::ostream* svg = nullptr;
    std::ostream* meldungen = nullptr;
    Anw* prolog = nullptr;
    Anw* epilog = nullptr;
    std::deque<Var> var;
    std::vector<Anw*> anw_seq;

    // Arena of the program: nodes, statements, patterns and character sets live as long as
    // the interpreter object and never move.
    Term* neuer_term();
    Anw* neue_anw();

    // The variable a VARIABLE node addresses, or null after a message (a local slot that the
    // current frame does not have).
    Var* variable(const Term* knoten);

private:
    friend struct Tiefe;
    int noch_nicht(Handler h, int64_t selektor);
    int lies_variable(const Term* knoten, Term* ergebnis);
    int aufruf(Term* knoten, Term* ergebnis);
    int ausgeben(std::string_view s);
    int weise_aus_zu(Term* w);
    int weise_meld_zu(const Term& w);
    int weise_pos_zu(const Term& w);
    int element_speichern(Term* ziel, Term* w, int64_t sel);
    int vergleiche(Term* links, Term* rechts, const char* name, int nr_fehlt, int nr_links,
                   int nr_rechts, int nr_typ, int* cmp);
    int lies_satz(int* ende);
    int zeilen_schleife(int* abbruch, int* weiter, int* zurueck);
    int dialog();
    int einbinden(const std::string& name, const char* rest);
    // True (after a message) when the nesting has grown too deep for the stack.
    bool zu_tief(int nr) {
        if (!zu_tief_ && tiefe_ <= kMaxTiefe) {
            if (!stapel_basis_) return false;
            const char* hier = static_cast<const char*>(__builtin_frame_address(0));
            if (hier <= stapel_basis_ && static_cast<size_t>(stapel_basis_ - hier) < stapel_grenze_)
                return false;
        }
        return zu_tief_melden(nr, false);
    }
    // The parser's own bound: nobody nests a program this deep by hand.
    bool parse_zu_tief(int nr) {
        return tiefe_ > kMaxParseTiefe ? zu_tief_melden(nr, true) : zu_tief(nr);
    }
    bool zu_tief_melden(int nr, bool erzwungen);
    static constexpr int kMaxTiefe = 200000;
    static constexpr int kMaxParseTiefe = 2000;
    int block_lesen(const char** cursor, Anw* anw, const char* start);

    std::deque<Term> terme_;
    std::deque<Anw> anws_;
    std::deque<std::vector<Mus>> muster_;
    std::deque<std::array<bool, 256>> mengen_;
    std::unique_ptr<Eingabe> eingabe_;
    std::istream* ein_strom_ = nullptr;  // input object when there is no input file
    std::unique_ptr<Ausgabe> ausgabe_;
    FILE* eigene_ein_ = nullptr;
    FILE* eigene_aus_ = nullptr;
    std::string puffer_;  // scratch text for `$`, reused so lines allocate nothing
    // A text buffer handed from a written-out concatenation back to the next one, so that
    // `$ = a + b` allocates nothing per line.
    std::string frei_;

public:
    std::string nimm_puffer() {
        std::string s;
        s.swap(frei_);
        s.clear();
        return s;
    }

private:
    std::vector<std::string> einbettung_;  // include files being read, against cycles
    int tiefe_ = 0;
    const char* stapel_basis_ = nullptr;
    size_t stapel_grenze_ = 0;
    bool zu_tief_ = false;
    std::ostream* echte_meldungen_ = nullptr;
};

}  // namespace zebo
