// The reca lexer: reads one token at a time and resolves names against the builtin table,
// the keywords, the constants, the user functions and the variables, creating a variable the
// first time its name is met.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "base/escapes.h"
#include "base/meldung.h"
#include "reca/builtins/tabellen.h"
#include "reca/ganzzahl.h"
#include "reca/namen.h"
#include "reca/parser.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// One row of kSymbole: the symbol's text, the priority the parser groups it by, its handler (null
// for the comma), and a selector that get_tok copies into tok->izahl to pick a variant of a shared
// handler, e.g. 1 makes &plus subtract and 3 makes &zuweisung do "-=".
struct Symbol {
    std::string_view zeichen;
    int32_t prio;
    Handler oper;
    int64_t selektor;
};

// The operators written as symbols, with their priority (parser.h, which also says how each
// priority groups), handler and selector. Longest match first: every two-character symbol
// precedes its one-character prefix.
// clang-format off
const Symbol kSymbole[] = {
    {"==", PRIO_VERGLEICH, &gleich,     V_GLEICH},
    {"+=", PRIO_ZUWEISUNG, &zuweisung,  2},
    {"++", PRIO_SCHRITT,   &incr,       0},
    {"-=", PRIO_ZUWEISUNG, &zuweisung,  3},
    {"--", PRIO_SCHRITT,   &incr,       1},
    {"!=", PRIO_VERGLEICH, &vergleich,  V_UNGLEICH},
    {"<=", PRIO_VERGLEICH, &vergleich,  V_KL_GL},
    {">=", PRIO_VERGLEICH, &vergleich,  V_GR_GL},
    {"**", PRIO_NAME,      &hoch,       0},
    {"&&", PRIO_LOGIK,     &und,        0},
    {"||", PRIO_LOGIK,     &oder,       0},
    {",",  PRIO_LISTE,     nullptr,     0},
    {"=",  PRIO_ZUWEISUNG, &zuweisung,  0},
    {"+",  PRIO_SUMME,     &plus,       0},
    {"-",  PRIO_SUMME,     &plus,       1},
    {"!",  PRIO_LOGIK,     &nicht,      0},
    {"<",  PRIO_VERGLEICH, &vergleich,  V_KLEINER},
    {">",  PRIO_VERGLEICH, &vergleich,  V_GROESSER},
    {"*",  PRIO_PRODUKT,   &mal,        0},
    {"/",  PRIO_PRODUKT,   &mal,        1},
    {"^",  PRIO_NAME,      &hoch,       0},
};
// clang-format on

constexpr std::string_view kWorte[] = {"prolog",   "epilog", "function", "break", "return",
                                       "continue", "for",    "if",       "else",  "include"};

// A named constant: typ says whether izahl (TOK_IZAHL) or fzahl (TOK_FZAHL) carries the value;
// get_tok copies both fields into the token, the unused one being 0.
struct Konstante {
    const char* name;
    int32_t typ;
    int64_t izahl;
    double fzahl;
};
const Konstante kKonstanten[] = {
    {"PI", TOK_FZAHL, 0, 3.141592653589793}, {"EULER", TOK_FZAHL, 0, 2.718281828459045},
    {"JULDAT", TOK_IZAHL, 1721060, 0},       {"LLONG_MAX", TOK_IZAHL, LLONG_MAX, 0},
    {"LLONG_MIN", TOK_IZAHL, LLONG_MIN, 0},
};


// The names of the tables above, for the list of all names (reca/namen.h).
template <typename Zeile, size_t N, typename Feld>
std::vector<std::string_view> namen_von(const Zeile (&tabelle)[N], Feld feld) {
    std::vector<std::string_view> v;
    // z.*feld reads the chosen member of each row, e.g. &Konstante::name gives "PI", "EULER", ...;
    // the string_views point into string literals of static storage, so they stay valid.
    for (const Zeile& z : tabelle) v.emplace_back(z.*feld);
    return v;
}

// An integer literal beyond the 64-bit range.
int ausserhalb(std::ostream* meldungen, const std::string& zahl) {
    return melde(meldungen, kRecaQuelle, 1830,
                 " Zahl " + zahl + " ausserhalb des 64-bit-bereichs\n");
}

// What the message says of a character no token begins with, and what was perhaps meant.
std::string ungueltiges_zeichen(char c) {
    const auto b = static_cast<unsigned char>(c);
    std::string t = "ungueltiges Zeichen ";
    // Control bytes and bytes from 0x7F up are shown as hex instead of raw, e.g. the byte 0xC3
    // becomes "(Byte 0xC3)".
    if (b < 0x20 || b >= 0x7F) {
        // Room for "0x", two hex digits and the terminating NUL.
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", b);
        t.append("(Byte ").append(hex).append(
            "): Namen bestehen aus ASCII-Buchstaben, Ziffern und '_'");
        return t;
    }
    t.append(1, '\'').append(1, c).append(1, '\'');
    switch (c) {
        case '%': t.append("; den Rest einer Division gibt a mod b"); break;
        case '|': t.append("; oder heisst ||"); break;
        case '#': t.append("; ein Kommentar beginnt mit // oder steht in /* */"); break;
        case '?': t.append("; eine Auswahl schreibt sich if (bedingung) ... else ..."); break;
        case '~': t.append("; ein Muster prueft passt(text, \"muster\")"); break;
        default: break;
    }
    return t;
}

}  // namespace

std::span<const std::string_view> reca_schluesselworte() { return kWorte; }
std::span<const std::string_view> reca_konstanten() {
    // Built once, on the first call, and kept for the program's life, so the returned span stays
    // valid.
    static const std::vector<std::string_view> kNamen = namen_von(kKonstanten, &Konstante::name);
    return kNamen;
}
std::span<const std::string_view> reca_symbole() {
    static const std::vector<std::string_view> kNamen = namen_von(kSymbole, &Symbol::zeichen);
    return kNamen;
}

// Tries the token kinds in a fixed order: end of text, one-character punctuation, symbol
// operators, "$" and "&", numbers, quoted text, then names. A name is resolved as builtin,
// keyword, constant, fixed name, function, local, global, and otherwise created, so a builtin name
// can never be used as a variable and a local shadows a global of the same name. Returns 0 on
// success, otherwise what melde returns after the position text has been recorded with merke.
int Parser::get_tok(const char** cursor, Tok* tok) {
    ueberspringe(cursor);  // an open block comment is read as "/" and "*"
    const char* p = *cursor;
    // Tok is reused from call to call: ort, oper, lokal, prio and text are reset so a branch that
    // does not set them cannot carry over the previous token's values (izahl and fzahl are set
    // only by the branches that use them).
    tok->ort = ort_von(p);
    tok->oper = nullptr;
    tok->lokal = 0;
    tok->prio = 0;
    tok->text.clear();
    char c = *p;
    if (c == '\0') {
        // A message about the end points just past the program's last character.
        const char* e = p;
        // Whitespace is stepped back over only when p lies inside text_, and never before its
        // start, so for "x = 1;\n\n" the end is placed just after ';'.
        if (im_text(p))
            while (e > text_.data() && ist_leerraum(e[-1])) --e;
        tok->ort = ort_von(e);
        tok->typ = TOK_ENDE;
        return 0;
    }
    // -1 means c is none of the one-character punctuation tokens.
    int32_t einzel = -1;
    switch (c) {
        case ';': einzel = TOK_SEMIKOLON; break;
        case '{': einzel = TOK_SCHWEIF_AUF; break;
        case '}': einzel = TOK_SCHWEIF_ZU; break;
        case '(': einzel = TOK_RUND_AUF; break;
        case ')': einzel = TOK_RUND_ZU; break;
        case '[': einzel = TOK_ECKIG_AUF; break;
        case ']': einzel = TOK_ECKIG_ZU; break;
        case '.': einzel = TOK_PUNKT; break;
        default: break;
    }
    if (einzel >= 0) {
        tok->typ = einzel;
        tok->text.assign(1, c);
        // Only parentheses get a priority; the other punctuation keeps 0.
        if (c == '(' || c == ')') tok->prio = PRIO_KLAMMER;
        *cursor = p + 1;
        return 0;
    }
    for (const Symbol& s : kSymbole) {
        // The first character rules out most rows before their text is compared.
        if (s.zeichen[0] != c || std::strncmp(p, s.zeichen.data(), s.zeichen.size()) != 0)
            continue;
        // For "-=", for example, this yields oper &zuweisung, izahl 3 and text "-=", and the
        // cursor moves on by two characters.
        tok->typ = TOK_OPER;
        tok->prio = s.prio;
        tok->oper = s.oper;
        tok->izahl = s.selektor;
        tok->text = s.zeichen;
        *cursor = p + s.zeichen.size();
        return 0;
    }
    // "&&" was already taken as a symbol above, so a '&' reaching here is never followed by
    // another '&'.
    if (c == '$' || c == '&') {
        tok->typ = TOK_VAR;
        tok->prio = PRIO_OPERAND;
        if (c == '$') {
            bool doppelt = p[1] == '$';
            tok->izahl = doppelt ? SLOT_MELD : SLOT_AUS;
            tok->text = doppelt ? "$$" : "$";
            *cursor = p + (doppelt ? 2 : 1);
        } else if (ist_ziffer(p[1])) {
            // Only one digit is read: "&3" is slot 3, while "&12" gives slot 1 and leaves "2" as
            // the next token.
            tok->izahl = p[1] - '0';
            tok->text.assign(p, 2);
            *cursor = p + 2;
        } else if (ist_buchstabe(p[1])) {
            // Only the '&' is consumed; the name after it is read as the next token.
            tok->typ = TOK_REF;
            tok->prio = PRIO_REF;
            tok->text.assign(1, '&');
            *cursor = p + 1;
        } else {
            tok->izahl = SLOT_ZEILE;
            tok->text.assign(1, '&');
            *cursor = p + 1;
        }
        return 0;
    }
    if (ist_ziffer(c)) {
        // get_zahl has already recorded the position's text; this adds the general message.
        if (get_zahl(cursor, tok)) return melde(r_.meldungen, kRecaQuelle, 1380, " fehler\n");
        tok->prio = PRIO_OPERAND;
        return 0;
    }
    if (c == '"' || c == '\'') {
        // Both ' and " open a text; get_text closes it only at the same character.
        if (get_text(cursor, &tok->text))
            return melde(r_.meldungen, kRecaQuelle, 1387, " fehler\n");
        tok->typ = TOK_TEXT;
        tok->prio = PRIO_OPERAND;
        return 0;
    }
    if (!ist_buchstabe(c)) {
        merke(tok->ort, ungueltiges_zeichen(c));
        return melde(r_.meldungen, kRecaQuelle, 1715,
                     std::string(" ungueltiges zeichen '") + p + "'\n");
    }

    // Only the name from p to e is consumed, so the character after it starts the next token.
    const char* e = name_ende(p);
    std::string name(p, static_cast<size_t>(e - p));
    *cursor = e;
    tok->text = name;

    if (const Builtin* b = finde_builtin(name)) {
        tok->typ = TOK_OPER;
        tok->prio = PRIO_NAME;
        tok->oper = b->oper;
        tok->izahl = b->selektor;
        // A builtin whose name is already held by a global variable is refused with a hint rather
        // than silently read as the builtin.
        if (r_.finde_globale(name) >= 0) {
            merke(tok->ort, "'" + name +
                                "' ist ein eingebauter Name und keine Variable (zebo reca -R " +
                                name + ")");
            return melde(r_.meldungen, kRecaQuelle, 1562,
                         " Operator schon als Var verwendet:" + name + ".\n");
        }
        return 0;
    }
    for (std::string_view w : kWorte) {
        if (name == w) {
            tok->typ = TOK_WORT;
            return 0;
        }
    }
    // A constant becomes a literal token, e.g. "PI" gives TOK_FZAHL with fzahl 3.141592653589793;
    // no variable is made for it.
    for (const Konstante& k : kKonstanten) {
        if (name == k.name) {
            tok->typ = k.typ;
            tok->izahl = k.izahl;
            tok->fzahl = k.fzahl;
            tok->prio = PRIO_OPERAND;
            return 0;
        }
    }
    tok->prio = PRIO_OPERAND;
    tok->typ = TOK_VAR;
    // A fixed name is a TOK_VAR with its reserved slot and lokal 0, whether or not a function is
    // being read.
    for (const FesterName& s : kFeste) {
        if (name == s.name) {
            tok->izahl = s.slot;
            return 0;
        }
    }
    // A known function name wins over locals and globals of the same name; izahl is its index in
    // r_.fun.
    if (const int64_t i = r_.finde_fun(name); i >= 0) {
        tok->typ = TOK_FUN;
        tok->prio = PRIO_NAME;
        tok->izahl = i;
        return 0;
    }
    // Inside a function (aktfun >= 0), the local names are searched from index 1; index 0 of namen
    // is never matched here.
    if (aktfun >= 0) {
        std::vector<std::string>& namen = r_.fun[static_cast<size_t>(aktfun)].namen;
        for (size_t i = 1; i < namen.size(); ++i) {
            if (namen[i] == name) {
                tok->izahl = static_cast<int64_t>(i);
                tok->lokal = 1;
                return 0;
            }
        }
    }
    if (const int64_t i = r_.finde_globale(name); i >= 0) {
        tok->izahl = i;
        return 0;
    }
    // Inside a function, an unknown name never becomes a global: it is appended as a new local,
    // e.g. with namen holding 3 entries it gets slot 3.
    if (aktfun >= 0) {
        std::vector<std::string>& namen = r_.fun[static_cast<size_t>(aktfun)].namen;
        namen.push_back(name);
        tok->izahl = static_cast<int64_t>(namen.size() - 1);
        tok->lokal = 1;
        return 0;
    }
    // Outside any function the new global is the last one, so its index is the count minus one.
    r_.neue_globale(name);
    tok->izahl = static_cast<int64_t>(r_.anzahl_globale() - 1);
    return 0;
}

int Parser::get_zahl(const char** cursor, Tok* tok) {
    const char* p = *cursor;
    const char* start = p;
    // The p[1] != '\0' test is needed because strchr also finds the terminating NUL of its set, so
    // "0" at the end of the text would otherwise pass. 'z' and 'd' fall to the default of base 10.
    if (p[0] == '0' && std::strchr("ibozdx", p[1]) && p[1] != '\0') {
        unsigned basis = 10;
        switch (p[1]) {
            case 'i':
            case 'b': basis = 2; break;
            case 'o': basis = 8; break;
            case 'x': basis = 16; break;
            default: basis = 10;
        }
        p += 2;
        // The 64 bits are taken as a two's complement (0xFFFFFFFFFFFFFFFF is -1); more digits
        // than 64 bits hold are refused like a decimal number beyond the range.
        uint64_t v = 0;
        bool zu_gross = false;
        for (;; ++p) {
            // Underscores are skipped anywhere after the prefix, e.g. "0b1010_0101".
            if (*p == '_') continue;
            int d = hexwert(*p);
            // A character whose value is negative or not below the base ends the number, e.g.
            // "0b12" stops at "2", which becomes the next token; "0x" with no digits gives 0.
            if (d < 0 || static_cast<unsigned>(d) >= basis) break;
            // zu_gross stays true once set, and the || then skips the arithmetic, but the loop
            // still consumes the remaining digits so tok->text holds the whole literal for the
            // message.
            zu_gross = zu_gross || __builtin_mul_overflow(v, uint64_t{basis}, &v) ||
                       __builtin_add_overflow(v, static_cast<uint64_t>(d), &v);
        }
        tok->typ = TOK_IZAHL;
        tok->izahl = static_cast<int64_t>(v);
        tok->text.assign(start, static_cast<size_t>(p - start));
        *cursor = p;
        if (!zu_gross) return 0;
        merke(ort_von(start), "die Zahl " + tok->text + " liegt ausserhalb des 64-bit-Bereichs");
        return ausserhalb(r_.meldungen, tok->text);
    }
    // Decimal digits are gathered into s without underscores, with at most one '.'.
    std::string s;
    bool punkt = false, exponent = false;
    for (;; ++p) {
        if (ist_ziffer(*p))
            s.push_back(*p);
        else if (*p == '_')
            continue;
        else if (*p == '.') {
            // E.g. "1.2.3" is refused at the second '.'.
            if (punkt) {
                merke(ort_von(start), "eine Zahl mit zwei Punkten");
                return melde(r_.meldungen, kRecaQuelle, 1818,
                             std::string("Fehler in Zahl ") + start + "\n");
            }
            punkt = true;
            s.push_back('.');
        } else
            break;
    }
    // An 'e' or 'E' must be followed by digits, after an optional sign: "1e+" is refused, while
    // "1e5" puts "1e5" into s.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (!ist_ziffer(*q)) {
            merke(ort_von(start),
                  "nach dem Exponenten " + std::string(1, *p) + " einer Zahl fehlen seine Ziffern");
            return melde(r_.meldungen, kRecaQuelle, 1826,
                         std::string("Fehler in Zahl ") + start + "\n");
        }
        exponent = true;
        s.push_back('e');
        // q - p - 1 is 1 when a sign was written and 0 when not, so the sign goes into s as well.
        s.append(p + 1, static_cast<size_t>(q - p - 1));
        for (p = q; ist_ziffer(*p) || *p == '_'; ++p)
            if (*p != '_') s.push_back(*p);
    }
    tok->text.assign(start, static_cast<size_t>(p - start));
    *cursor = p;
    if (punkt || exponent) {
        tok->typ = TOK_FZAHL;
        // A value too large for a double comes out infinite after the cast and is refused; a
        // number always starts with a digit, so ".5" is not read here but as TOK_PUNKT followed by
        // 5.
        tok->fzahl = static_cast<double>(std::strtold(s.c_str(), nullptr));
        if (std::isinf(tok->fzahl)) {
            merke(ort_von(start),
                  "die Zahl " + tok->text + " liegt ausserhalb des Bereichs einer FZAHL");
            return melde(r_.meldungen, kRecaQuelle, 1831,
                         " Zahl " + tok->text + " ausserhalb des bereichs einer FZAHL\n");
        }
        return 0;
    }
    int64_t v = 0;
    for (char d : s) {
        // E.g. 9223372036854775808, one past LLONG_MAX, overflows and is refused; a leading '-' is
        // a separate token, so it cannot save that literal.
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, d - '0', &v)) {
            merke(ort_von(start),
                  "die Zahl " + tok->text + " liegt ausserhalb des 64-bit-Bereichs");
            return ausserhalb(r_.meldungen, tok->text);
        }
    }
    tok->typ = TOK_IZAHL;
    tok->izahl = v;
    return 0;
}

int Parser::get_text(const char** cursor, std::string* text) {
    const char* p = *cursor;
    // Only the opening character closes the text, so "it's" reads as one text.
    const char quote = *p++;
    text->clear();
    char bytes[4];
    for (;;) {
        char c = *p;
        // The end of the program was reached inside the text.
        if (c == '\0') {
            merke(ort_von(*cursor), std::string("die Quotierung ") + quote +
                                        " ist nicht geschlossen: zu ihr fehlt das zweite " + quote);
            return melde(r_.meldungen, kRecaQuelle, 1920,
                         std::string("Ende Quotierung ") + quote + " fehlt " + *cursor + "\n");
        }
        if (c == quote) {
            ++p;
            break;
        }
        if (c == '\\') {
            // A backslash before a line end (LF or CR LF) is a continuation: both are skipped and
            // nothing is added to the text.
            if (p[1] == '\n') {
                p += 2;
                continue;
            }
            if (p[1] == '\r' && p[2] == '\n') {
                p += 3;
                continue;
            }
            const char* escape = p;
            // The loop does not advance p after an escape, so get_backslash moves it past the
            // escape and leaves n bytes in bytes, which are appended next.
            int n = get_backslash(&p, bytes, r_.meldungen);
            if (n < 0) {
                merke(ort_von(escape), "ungueltiges Escape nach '\\'");
                return melde(r_.meldungen, kRecaQuelle, 1926, "Backslash fehler\n");
            }
            text->append(bytes, static_cast<size_t>(n));
            continue;
        }
        text->push_back(c);
        ++p;
    }
    *cursor = p;
    return 0;
}

}  // namespace zebo
