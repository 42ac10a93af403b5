// Every name a reca program can write (builtins, keywords, constants, predefined variables,
// operator symbols) in one list, and the nearest of them to a name that is none: for the
// reference, for messages that offer "gemeint: ..." and for tests that every name is covered.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace zebo {

enum class Namensart {
    builtin,         // a row of a theme table (reca/builtins/)
    schluesselwort,  // prolog, if, for, ...
    konstante,       // PI, LLONG_MAX, ...
    variable,        // the predefined variables: &, $, ZNR, ...
    symbol,          // an operator written as a symbol: +, ==, ...
};

struct Sprachname {
    std::string_view name;
    Namensart art;
};

// The lexer's and the interpreter's own lists (reca/lexer.cpp, reca/werte.cpp).
std::span<const std::string_view> reca_schluesselworte();
std::span<const std::string_view> reca_konstanten();
std::span<const std::string_view> reca_symbole();
std::span<const std::string_view> reca_vordefinierte();

// All names of the language, builtins first in the order of their theme tables.
const std::vector<Sprachname>& sprachnamen();

// Levenshtein distance of two byte strings.
size_t editierabstand(std::string_view a, std::string_view b);

// The candidates nearest to `name` by edit distance, at most `hoechstens` of them, nearest
// first (equal distances in the candidates' order); only those within a third of the name's
// length (at least 1). Empty when none is near.
std::vector<std::string_view> naechste_namen(std::string_view name,
                                             std::span<const std::string_view> kandidaten,
                                             size_t hoechstens = 3);
// The same over every name of the language.
std::vector<std::string_view> naechste_sprachnamen(std::string_view name, size_t hoechstens = 3);

}  // namespace zebo
