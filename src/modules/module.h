// Entry functions of the modules. Each takes the filled Argumente record and returns the
// run's status: 0 for success, anything else after writing the reason into meldungen.
#pragma once

#include "base/argumente.h"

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
int recsel(Argumente* a);
int titsel(Argumente* a);
int recsort(Argumente* a);
int titsort(Argumente* a);
int wortsta(Argumente* a);

// Fixed code pages: dos = code page 850, win = code page 1252, iso = ISO-8859-15.
int dos2win(Argumente* a);
int win2dos(Argumente* a);
int dos2utf(Argumente* a);
int win2utf(Argumente* a);
int iso2utf(Argumente* a);
int utf2dos(Argumente* a);
int utf2win(Argumente* a);
int utf2iso(Argumente* a);
int trim(Argumente* a);

// Runs Addsub::work (modules/addsub.h).
int addsub(Argumente* a);

}  // namespace zebo
