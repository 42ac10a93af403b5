// Entry functions of the modules. Each takes the filled Argumente record and returns the
// run's status: 0 for success, anything else after writing the reason into meldungen.
#pragma once

#include "frontend/argumente.h"

namespace zebo {

int charcon(Argumente* a);
int charsta(Argumente* a);
int utfsta(Argumente* a);
int recsta(Argumente* a);
int katsta(Argumente* a);
int hexdump(Argumente* a);
int recvgl(Argumente* a);
int wortvgl(Argumente* a);
int reccon(Argumente* a);
int muscon(Argumente* a);

// Placeholder for modules that this build does not contain yet: says so and fails.
int nicht_verfuegbar(Argumente* a);

}  // namespace zebo
