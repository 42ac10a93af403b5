// trim: removes the blanks at the ends of lines. Lines come from the block reader, so the
// carriage return before a line feed goes too and every written line ends with one line feed.
#include <cstdint>
#include <ostream>
#include <string_view>

#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/zeilen.h"
#include "modules/module.h"

namespace zebo {

// clang-format off
constexpr Meldetext kTrimTexte[] = {
    {610, " keine Eingabedatei angegeben\n"},
    {614, kLesefehler},
    {630, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kTrimMeldungen{"src\\charcon", kTrimTexte};

int trim(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei) return melde(m, kTrimMeldungen[610]);
    Zeilenleser ein(a->ein_datei);
    Ausgabe aus(a->aus_datei);
    uint64_t zeilen = 0;
    std::string_view z;
    int r;
    while ((r = ein.lies(&z)) == 0) {
        size_t n = z.size();
        while (n > 0 && z[n - 1] == ' ') --n;  // blanks only; tabs stay
        char* p = aus.platz(n + 1);
        z.copy(p, n);
        p[n] = '\n';
        aus.gefuellt(n + 1);
        ++zeilen;
    }
    if (r < 0) return melde_lesefehler(m, kTrimMeldungen[614]);
    if (!aus.leere()) return melde_schreibfehler(m, kTrimMeldungen[630]);
    melde_zaehlung(m, zeilen, " Zeilen bearbeitet\n");
    return 0;
}

}  // namespace zebo
