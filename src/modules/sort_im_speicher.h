// The in-memory sorter of the sort: the records of one block of the input get fixed-width
// entries (key words and offset), which are sorted, or numbered and placed when few keys are
// distinct, and the records are written in key order from the block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/ausgabe.h"
#include "modules/sort.h"

namespace zebo::sortierung {

struct Ergebnis {
    uint64_t anzahl = 0;
    int status = 0;  // 3: too little memory for the keys
};

// Builds, sorts and writes the records of [basis, basis + groesse); the part is split at a
// record boundary for a second thread when it is large and no key file asks for the input
// order of the keys. With `kontrolle` the keys go there as well: in input order for lines,
// in sorted order for titles.
Ergebnis sortiere_alle(const Sort& s, const char* basis, size_t groesse, Ausgabe* aus,
                       Ausgabe* kontrolle, bool titel);

// What one record costs in memory beside its text while a part is sorted: its entry, the key
// tail of long keys, and the numbers and places of the counting pass.
size_t bedarf_je_satz(const Sort& s);

// A key for the control file: its bytes up to the first 0x00, padded with blanks to the key
// width, on the left (rechts = true) or on the right.
void schreibe_kontrolle(Ausgabe* aus, const unsigned char* key, size_t len, bool rechts);

}  // namespace zebo::sortierung
