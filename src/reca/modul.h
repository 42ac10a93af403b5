// The module entry of the reca interpreter (names `reca` and `recapis`), beside the entries of
// the other modules in the module table.
#pragma once

#include "base/argumente.h"

namespace zebo {

// Runs Reca::berechne for one run of the module.
int reca(Argumente* a);

}  // namespace zebo
