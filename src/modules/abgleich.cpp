// The second input and the closing messages shared by the line and the word comparison.
#include "modules/abgleich.h"

namespace zebo {

// The two comparisons give the same messages, each under its module's tag.
// clang-format off
constexpr Meldetext kAbgleichTexte[] = {
    {20, " keine Eingabe Datei\n"},
    {61, kLesefehler},
    {62, " lesefehler zweite datei: {}\n"},
    {63, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kRecvglMeldungen{"src\\recvgl", kAbgleichTexte};
extern constexpr Meldungstabelle kWortvglMeldungen{"src\\wortvgl", kAbgleichTexte};
// The check sites are taken by number in the order of AbgleichMeldungen's fields: 20
// keine_eingabe, 61 and 62 the read errors of input 1 and input 2, 63 the write error.
constexpr AbgleichMeldungen kRecvglAbgleich{kRecvglMeldungen[20], kRecvglMeldungen[61],
                                            kRecvglMeldungen[62], kRecvglMeldungen[63]};
constexpr AbgleichMeldungen kWortvglAbgleich{kWortvglMeldungen[20], kWortvglMeldungen[61],
                                             kWortvglMeldungen[62], kWortvglMeldungen[63]};

ZweiteDatei::ZweiteDatei(const Argumente* a, std::ostream* m) {
    // Without "zwei=" f_ stays null, so offen() is false and vergleiche_dateien ends the run with
    // 1 before reading anything.
    if (!a->zwei_datei) {
        *m << "zweite datei fehlt\n";
        return;
    }
    // Closed by the destructor, so the second input stays open exactly as long as the ZweiteDatei
    // that holds it.
    f_ = std::fopen(a->zwei_datei, "rb");
    if (!f_) *m << "zweite datei open fehler\n";
}

ZweiteDatei::~ZweiteDatei() {
    if (f_) std::fclose(f_);
}

int melde_abgleich(Abgleich e, bool ausgabe_ok, uint64_t gleiche, bool zaehlt_bei_kein_sync,
                   const AbgleichMeldungen& nr, std::ostream* m) {
    switch (e) {
        case Abgleich::LESEFEHLER_EINS: return melde_lesefehler(m, nr.lesefehler_eins);
        case Abgleich::LESEFEHLER_ZWEI: return melde_errno(m, nr.lesefehler_zwei);
        case Abgleich::SCHREIBFEHLER: return melde_schreibfehler(m, nr.schreibfehler);
        case Abgleich::KEIN_SYNC:
        case Abgleich::FERTIG: break;
    }
    // A false ausgabe_ok after FERTIG or KEIN_SYNC is still a write error and fails the run,
    // although the comparison itself went through.
    if (!ausgabe_ok) return melde_schreibfehler(m, nr.schreibfehler);
    if (e == Abgleich::KEIN_SYNC) {
        *m << "kein sync\n";
        // With zaehlt_bei_kein_sync false, "kein sync" is the only message and the run still
        // returns 0.
        if (!zaehlt_bei_kein_sync) return 0;
    }
    melde_zaehlung(m, "gleiche_anz ", gleiche, "\n");
    return 0;
}

}  // namespace zebo
