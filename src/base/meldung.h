// Error reporting: a message is a source tag, the number of the check site and a German text,
// written into the run's message stream. Check sites return what `melde` returns. The closing
// counts go into the same stream through `melde_zaehlung`.
#pragma once

#include <cstdlib>
#include <ostream>
#include <string_view>

namespace zebo {

// Writes tag, number and text to `m` and returns 1, so a check site is one line:
//   return melde(m, kEscapesQuelle, 116, "backslash am ende\n");
inline int melde(std::ostream* m, std::string_view quelle, int nr, std::string_view text) {
    if (m) *m << quelle << nr << text;
    return 1;
}

// A switch in the environment as ZEBO_PROGRESS is one: the value "0" turns its feature off,
// any other value, or none, leaves it on.
inline bool abgeschaltet(const char* variable) {
    const char* wert = std::getenv(variable);
    return wert && wert[0] == '0' && wert[1] == '\0';
}

// The closing counts of a run ("12 Zeilen bearbeitet", "RECSORT hat 5 Zeilen sortiert") are
// written this one way, so that ZEBO_COUNTS=0 turns every one of them off for scripts. Failures
// and warnings are written as above and are never turned off.
inline bool zaehlungen_an() { return !abgeschaltet("ZEBO_COUNTS"); }

template <class... Teile>
void melde_zaehlung(std::ostream* m, const Teile&... teile) {
    if (m && zaehlungen_an()) (*m << ... << teile);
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
