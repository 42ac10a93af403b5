// Rewriting text by patterns: reccon tries its statements at the start of every line,
// muscon at every position of the whole file. Both share the pattern language, the
// matcher (no backtracking) and the replacement writer of class Convert.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "base/argumente.h"
#include "base/meldung.h"
#include "base/zeichenklasse.h"

namespace zebo {

class Ausgabe;

class Convert {
public:
    using Klasse = Zeichenklasse;

    struct Var {
        std::string name;
        int64_t znr = 0;  // line counter, kept by the first variable only
        std::string wert;
        std::string_view sicht;  // the value: wert, or the bound bytes of muscon's text
    };

    enum Art : uint32_t { KONSTANTE = 0, KLAMMER = 1, DATUM = 2 };

    struct Mus {
        uint32_t art = KONSTANTE;
        std::string text;
        int32_t var = -1;
        int32_t laenge = -1;  // pattern: -1 none given; replacement: 0 none given
        const Klasse* klasse = nullptr;

        // Remembered searches, valid for one text (muscon's whole file): the first place at
        // or after `such_von` where this element can begin (a constant: its first
        // occurrence; a class: its first member byte), or the end when there is none; and
        // the end of the run of class bytes that contains `lauf_von`.
        const char* such_von = nullptr;
        const char* such_fund = nullptr;
        const char* lauf_von = nullptr;
        const char* lauf_ende = nullptr;
    };

    struct Anw {
        std::vector<Mus> muster;
        std::vector<Mus> ersatz;
    };

    // `jetzt` is the moment whose date `$datum` writes.
    explicit Convert(std::time_t jetzt = std::time(nullptr)) : jetzt_(jetzt) {}

    int reccon(Argumente* a);
    int muscon(Argumente* a);

    // From this many statements on, muscon finds the statements whose leading constant can
    // match at a position with one automaton over all of them instead of trying each.
    size_t suche_ab = 8;

    // Parses the whole control text into anw_seq; 0, or non-zero after the messages.
    int get_anw_seq(const char* text);

    // Matches `muster` at `anf` without reaching past `end`: the position behind the match,
    // or nullptr. Variables are bound as their elements match. *status becomes non-zero
    // (after a message) for an element of unknown kind.
    const char* work_scan(const char* anf, const char* end, std::vector<Mus>& muster,
                          int* status);

private:
    int get_anw(const char** cursor);
    int init_scan(const char** cursor, std::vector<Mus>* muster);
    int get_ersatz(const char** cursor, std::vector<Mus>* ersatz);
    int get_klammer(const char** cursor, Mus* m);
    int get_klasse(const char** cursor, Klasse* k);
    int get_datum(const char** cursor);
    int weisse_zeichen(const char** cursor);
    int get_zeichen(const char** cursor, std::string* out, Meldestelle<0> fehler);
    int get_text(const char** cursor, std::string* out);
    int get_text_unquotiert(const char** cursor, std::string* out);
    int32_t var_index(std::string_view name, bool anlegen);

    int beginne(Argumente* a);
    // Tries the statements in order at p (only those numbered in `nur`, ascending, when it is
    // given); at the first match writes its replacement and sets *hinter behind the match.
    // 1 match, 0 none, -1 matching failed, -2 writing failed.
    int ersetze(const char* p, const char* end, const char** hinter,
                const std::vector<uint32_t>* nur = nullptr);
    int versuche(Anw& anw, const char* p, const char* end, const char** hinter);
    Klasse start_bytes() const;

    // Writes a replacement; returns non-zero after a message for an element of unknown kind.
    int put_neu(const std::vector<Mus>& ersatz);
    void schreibe(std::string_view s);
    void schreibe_leer(size_t n);

    void binde(int32_t v, const char* von, const char* bis);
    const char* suche(Mus& m, const char* p, const char* end);
    const char* lauf(Mus& m, const char* p, const char* end);

    std::vector<Var> var;
    std::vector<Anw> anw_seq;
    std::deque<Klasse> klassen_;  // the class tables the elements point to
    FILE* aus_datei = nullptr;
    std::ostream* aus_strom = nullptr;
    std::ostream* meldungen = nullptr;
    std::string datum;

    std::time_t jetzt_;
    Ausgabe* aus_ = nullptr;      // the buffered writer over aus_datei during a run
    uint64_t geschrieben_ = 0;    // bytes written by put_neu and the copies
    bool fester_text_ = false;    // one text for the whole run (muscon): searches are
                                  // remembered, values point into it
};

}  // namespace zebo
