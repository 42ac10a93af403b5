// Error reporting: a message is a source tag, the number of the check site and a German text,
// written into the run's message stream. Check sites return what `melde` returns.
#pragma once

#include <ostream>
#include <string_view>

namespace zebo {

// Writes tag, number and text to `m` and returns 1, so a check site is one line:
//   return melde(m, kEscapesQuelle, 116, "backslash am ende\n");
inline int melde(std::ostream* m, std::string_view quelle, int nr, std::string_view text) {
    if (m) *m << quelle << nr << text;
    return 1;
}

}  // namespace zebo

#include <cerrno>
#include <cstring>

#include "base/abbruch.h"

namespace zebo {

// The messages every module gives for a failed read of its input or write of its output. A
// reader that stopped because a line, record or file would pass the memory budget makes the
// read error the budget's.
inline int melde_lesefehler(std::ostream* m, std::string_view quelle, int nr) {
    int e = errno;
    if (budget_ueberschritten_abholen()) {
        if (m) *m << quelle << nr << budget_meldung("eine zeile, ein satz oder die datei");
        return 1;
    }
    if (m) *m << quelle << nr << " lesefehler eingabe: " << std::strerror(e) << "\n";
    return 1;
}
inline int melde_schreibfehler(std::ostream* m, std::string_view quelle, int nr) {
    int e = errno;
    if (m) *m << quelle << nr << " schreibfehler ausgabe: " << std::strerror(e) << "\n";
    return 1;
}

}  // namespace zebo
