// Reading a whole file into a text that counts against the memory budget.
#pragma once

#include <cstdio>

#include "reca/wert.h"

namespace zebo {

// Appends the rest of `f` to *ziel in large reads. 0 at the end of the file; -1 after a read
// error (errno tells which). Throws BudgetErschoepft when the text would exceed the budget.
int lies_ganze_datei(FILE* f, Text* ziel);

}  // namespace zebo
