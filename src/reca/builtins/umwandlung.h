// One conversion of a format ("%-10.2f"), as printf and format read it, and the formatter
// that applies it to a value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "reca/wert.h"

namespace zebo {

// Widths and precisions are taken up to this (a larger one makes the format invalid); the text
// they make is the program's data and counts against the memory budget like any other.
inline constexpr int kPrintfMax = 100000000;

// A conversion checked before the formatter sees it: flags, width and precision (bounded),
// length modifiers dropped, the conversion letter.
struct Umwandlung {
    size_t anf = 0, ende = 0;  // its place in the format
    std::string flaggen;
    int breite = -1, genau = -1;
    char art = 0;  // 0: the format has no conversion
};

// Formats the value by the conversion into *t; false when they do not fit together.
bool formatiere(const Umwandlung& u, const Wert& w, Text* t);
// The literal text of a format piece, "%%" as "%".
void haenge_literal_an(Text* t, std::string_view s);

}  // namespace zebo
