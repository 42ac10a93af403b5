// Selection of lines (recsel) and title records (titsel) by a boolean query: texts that must
// occur, prefix patterns a line must begin with, "+" (and), "-" (and not), "/" (or), groups.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/argumente.h"
#include "base/meldung.h"
#include "base/zeichenklasse.h"

namespace zebo {

class Tit;

class Select {
public:
    // The module entries.
    int recsel(Argumente* a);
    int titsel(Argumente* a);

    // Reads the query; 0, or 1 after messages into `m`. Must precede the work_ calls.
    int init(const char* text, std::ostream* m);
    // Whether a line (as Getline gives it, with its line feed) or a title satisfies the query.
    bool work_rec(std::string_view zeile) const;
    bool work_tit(const Tit& tit) const;
    // The parsed query as a bracketed tree, for checking the parser.
    std::string zeige() const;

    // [n,'class']: a length (-1 when none was given) and a byte class.
    struct Element {
        int64_t laenge = -1;
        bool hat_klasse = false;
        Zeichenklasse klasse{};
    };
    enum TokArt : uint32_t { PLUS = 1, MINUS = 2, STRICH = 3, GLEICH = 4, AUF = 5, ZU = 6,
                             KLAMMER = 9, TEXT = 10 };
    struct Tok {
        uint32_t art = 0;
        uint32_t rang = 0;
        std::string text;               // TEXT
        const Element* element = nullptr;  // KLAMMER
    };
    // One element of a prefix pattern: a text constant or a class element.
    struct Mus {
        uint32_t art = 0;  // 0 text, 1 element
        std::string text;
        const Element* element = nullptr;
    };
    enum TermArt : uint32_t { WAHR = 0, UND = 1, OHNE = 2, ODER = 3, KATEGORIE = 4,
                              PRAEFIX_PLUS = 5, PRAEFIX_MINUS = 6, PRAEFIX_STRICH = 7,
                              MUSTER = 8, SUCHTEXT = 9 };
    // Finds a fixed text in a block: compares the text's first and last byte at 16 start
    // positions at once and looks at the middle only where both agree. The text must outlive
    // the search.
    class Textsuche {
    public:
        Textsuche() = default;
        explicit Textsuche(std::string_view text) : t_(text) {}
        const char* finde(const char* heu, size_t n) const;
        bool in(std::string_view heu) const { return finde(heu.data(), heu.size()) != nullptr; }

    private:
        std::string_view t_;
    };
    struct Term;
    // A link of an and-chain (a+b-c...) or or-chain (a/b/c...): the operator before it
    // (UND or OHNE in an and-chain; the first link's is UND) and the operand.
    struct Glied {
        uint32_t art;
        const Term* term;
    };
    struct Term {
        uint32_t art = WAHR;
        std::string text;            // SUCHTEXT
        Textsuche suche;             // SUCHTEXT, over `text`
        std::vector<Mus> muster;     // MUSTER
        const Term* links = nullptr;   // KATEGORIE: the MUSTER node
        const Term* rechts = nullptr;  // KATEGORIE and the prefix operators
        std::vector<Glied> kette;    // UND (with OHNE links) and ODER: evaluated left to right
    };

private:
    int get_ausdruck(const char* text);
    int get_tok(const char** cursor, Tok* tok);
    int get_text(const char** cursor, Tok* tok);
    int get_element(const char** cursor, Tok* tok);
    int get_klasse(const char** cursor, Element* el);
    int get_zahl(const char** cursor, int64_t* zahl);
    const Term* get_term(size_t von, size_t bis, int tiefe);
    const Term* kette(uint32_t art, const std::vector<size_t>& trenner, size_t von, size_t bis,
                      int tiefe);
    const Term* operand(size_t von, size_t bis, int tiefe, Meldestelle<0> fehlt);
    const Term* fehler(Meldestelle<0> s);
    const Term* neu(uint32_t art);

    template <class Ziel>
    bool pruefe(const Term* t, const Ziel& z) const;
    static bool work_scan(const std::vector<Mus>& muster, std::string_view zeile);
    const std::string* pflichttext(const Term* t) const;

    std::ostream* m_ = nullptr;
    const char* quelltext_ = "";
    std::vector<Tok> toks_;
    std::vector<size_t> partner_;  // for each "(" the index of its ")"
    std::deque<Term> terme_;
    std::deque<Element> elemente_;
    const Term* wurzel_ = nullptr;
};

}  // namespace zebo
