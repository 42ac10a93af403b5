// The second input and the closing messages shared by the line and the word comparison.
#include "modules/abgleich.h"

#include <cerrno>
#include <cstring>

namespace zebo {

ZweiteDatei::ZweiteDatei(const Argumente* a, std::ostream* m) {
    if (!a->zwei_datei) {
        *m << "zweite datei fehlt\n";
        return;
    }
    f_ = std::fopen(a->zwei_datei, "rb");
    if (!f_) *m << "zweite datei open fehler\n";
}

ZweiteDatei::~ZweiteDatei() {
    if (f_) std::fclose(f_);
}

int melde_abgleich(Abgleich e, bool ausgabe_ok, uint64_t gleiche, bool zaehlt_bei_kein_sync,
                   std::string_view quelle, std::ostream* m) {
    switch (e) {
        case Abgleich::LESEFEHLER_EINS: return melde_lesefehler(m, quelle, 61);
        case Abgleich::LESEFEHLER_ZWEI: {
            int fehler = errno;
            *m << quelle << 62 << " lesefehler zweite datei: " << std::strerror(fehler) << "\n";
            return 1;
        }
        case Abgleich::SCHREIBFEHLER: return melde_schreibfehler(m, quelle, 63);
        case Abgleich::KEIN_SYNC:
        case Abgleich::FERTIG: break;
    }
    if (!ausgabe_ok) return melde_schreibfehler(m, quelle, 63);
    if (e == Abgleich::KEIN_SYNC) {
        *m << "kein sync\n";
        if (!zaehlt_bei_kein_sync) return 0;
    }
    melde_zaehlung(m, "gleiche_anz ", gleiche, "\n");
    return 0;
}

}  // namespace zebo
