// Help tables and their printing.
#pragma once

#include <cstdio>

#include "frontend/module_table.h"

namespace zebo {

extern const char* const help_zebo[];
extern const char* const Help_zebo[];

// Prints each line of the table followed by a line feed, up to the empty end entry.
void drucke_hilfe(HilfeTabelle tabelle, FILE* f);

// "   Kompiliert: YYYY-MM-DD HH:MM:SS\n" from the compiler's build date and time.
void drucke_kompiliert(FILE* f);

}  // namespace zebo
