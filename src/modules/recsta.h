// The field description of recsta: which part of a line is counted.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace zebo {

// The counted field of recsta; not a sort key (that is sort's Sortfeld).
struct Zaehlfeld {
    int32_t trenner = 0;  // separator byte; 0: none, columns are byte positions
    int32_t spalte = 0;   // column index from 0: a byte, or with a separator a cell
    int32_t laenge = 0;   // 0: up to the end of the cell or line
    int32_t i = 0;        // accepted flags without effect
    int32_t z = 0;
};

// Parses "t=", "s=", "l=", "i", "z" and "anz=" subfields separated by blanks or commas.
// Returns 0, or 1 after a message naming the faulty rest of the text.
int init_sortfeld(const char* text, Zaehlfeld* feld, int32_t* anz, std::ostream* m);

// The field of `zeile` (a line without its line end), as a view into it.
std::string_view get_feld(std::string_view zeile, const Zaehlfeld& feld);

}  // namespace zebo
