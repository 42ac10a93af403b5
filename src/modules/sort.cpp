// recsort and titsort: sort the lines or the title records of a file by composite keys. Each
// record's key is built once into a fixed width; the sort sees only (key, offset) entries, and
// the records are written from the window of the input that holds them, in key order. An input
// larger than the memory budget is sorted window by window into runs of a temporary file, which
// are then merged. The sort is stable: equal keys keep the input order, in both directions.
//
// The rooms: sort_schluessel.cpp (the control text and the key parts), sort_satz (lines and
// titles in a block), sort_im_speicher (the in-memory sorter), sort_fenster.h (input windows),
// sort_mischen (runs and merge); this file drives them.
#include "modules/sort.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "base/abbruch.h"
#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/speicher.h"
#include "base/temporaer.h"
#include "base/zieldatei.h"
#include "modules/module.h"
#include "modules/sort_fenster.h"
#include "modules/sort_im_speicher.h"
#include "modules/sort_mischen.h"
#include "modules/sort_satz.h"

namespace zebo {

// clang-format off
constexpr Meldetext kSortTexte[] = {
    {178, " Fehler \n"},
    {193, "RECSORT ein/aus file fehlen \n"},
    {200, kLesefehler},
    {201, kSchreibfehler},
    {231, " sortkontrolle-datei {} ist die ein- oder ausgabedatei\n"},
    {232, " sortkontrolle-datei {} nicht anlegbar: {}\n"},
    {233, " schreibfehler sortkontrolle-datei {}\n"},
    {234, " zu wenig speicher fuer die schluessel\n"},
    {235, " nicht anlegbare temporaere datei im ordner {}: {}\n"},
    {236, " schreibfehler temporaere datei: {}\n"},
    {237, " lesefehler temporaere datei: {}\n"},
    {282, " Titsort benötigt Ein- und Ausgabedatei !!! \n"},
    {291, " Fehler \n"},
    {294, " was soll sortieren? \n"},
    {300, kLesefehler},
    {301, kSchreibfehler},
};
// clang-format on
extern constexpr Meldungstabelle kSortMeldungen{kSortQuelle, kSortTexte};

namespace {

using namespace sortierung;

int melde_speicher(std::ostream* m) { return melde(m, kSortMeldungen[234]); }

// The messages of the temporary files; each returns 1.
int melde_temp_schreibfehler(std::ostream* m) { return melde_errno(m, kSortMeldungen[236]); }
int melde_temp_lesefehler(std::ostream* m) { return melde_errno(m, kSortMeldungen[237]); }
int melde_temp_anlegen(std::ostream* m) {
    const int e = errno;
    return melde(m, kSortMeldungen[235], temp_ordner(), std::strerror(e));
}

// The check sites that differ between the two modules: reading the input, writing the output.
struct EinAus {
    Meldestelle<1> lesen, schreiben;
};

// Sorts the whole input into `aus`. When the records and their entries fit in the memory
// budget, that is one sort in memory; else parts that fit are sorted into runs of a temporary
// file and merged, in several passes when there are more runs than kFaecher. 0, or 1 after a
// message.
int sortiere_eingabe(const Sort& s, Argumente* a, bool titel, Meldestelle<1> lesen, Ausgabe* aus,
                     Ausgabe* kontrolle, uint64_t* anzahl) {
    std::ostream* m = a->meldungen;
    const uint64_t budget = speicher_budget();
    const uint64_t je_satz = bedarf_je_satz(s);
    // Half the budget for the text of a part, the rest for its entries.
    const size_t fenster = static_cast<size_t>(std::min<uint64_t>(budget / 2, SIZE_MAX / 4)) + 1;
    const uint64_t hoechstens = std::max<uint64_t>((budget - budget / 2) / je_satz, 1);
    Fenster ein(a->ein_datei);
    size_t ziel = fenster;
    if (ein.erwartet() < ziel) ziel = static_cast<size_t>(ein.erwartet()) + 1;  // to see the end
    Laufdatei laeufe;
    std::vector<Abschnitt> teile;
    size_t ohne_lf = 0;  // a line longer than the window: how far it has been searched
    // A record larger than the window: the window grows by a quarter, so that the record takes
    // not much more than its own size, but never past the budget.
    auto wachse = [&] {
        if (ein.groesse() >= budget) return false;
        ziel = static_cast<size_t>(
            std::min<uint64_t>(ein.groesse() + ein.groesse() / 4 + 1, budget));
        return true;
    };
    for (;;) {
        if (!ein.fuelle(ziel)) return melde_lesefehler(m, lesen);
        if (ein.gekuerzt()) return melde(m, lesen, "die datei wurde beim lesen kuerzer");
        uint64_t n = 0;
        const char* p = ein.daten();
        if (ohne_lf > 0 && !ein.ende() &&
            !std::memchr(p + ohne_lf, '\n', ein.groesse() - ohne_lf)) {
            ohne_lf = ein.groesse();
            if (!wachse()) return melde_budget(m, lesen, "ein satz");
            continue;
        }
        ohne_lf = 0;
        size_t g = schnitt(p, ein.groesse(), ein.ende(), hoechstens, titel, &n);
        if (n == 0) {
            if (g > 0) {  // empty lines between titles
                ein.verwerfe(g, fenster);
                continue;
            }
            if (ein.ende()) break;
            if (!wachse()) return melde_budget(m, lesen, "ein satz");
            if (!titel) ohne_lf = ein.groesse();
            continue;
        }
        bool alles = ein.ende() && g == ein.groesse();
        if (alles && teile.empty()) {  // everything fits: sorted in memory straight to the output
            Ergebnis r = sortiere_alle(s, p, g, aus, kontrolle, titel);
            *anzahl += r.anzahl;
            if (r.status == 3) return melde_speicher(m);
            return 0;
        }
        if (!laeufe.f && !laeufe.oeffne()) return melde_temp_anlegen(m);
        uint64_t von = laeufe.aus->geschrieben();
        Ergebnis r = sortiere_alle(s, p, g, laeufe.aus.get(), titel ? nullptr : kontrolle, titel);
        *anzahl += r.anzahl;
        if (r.status == 3) return melde_speicher(m);
        if (laeufe.aus->fehler()) return melde_temp_schreibfehler(m);
        teile.push_back({von, laeufe.aus->geschrieben()});
        ein.verwerfe(g, fenster);
        ziel = std::max(fenster, ein.groesse() + 1);
        if (alles) break;
    }
    ein.gib_frei();
    if (teile.empty()) return 0;
    if (!laeufe.aus->leere()) return melde_temp_schreibfehler(m);

    const size_t block = static_cast<size_t>(
        std::clamp<uint64_t>(budget / 2 / kFaecher, 4096, size_t{1} << 20));
    while (teile.size() > kFaecher) {  // a pass: each group of kFaecher runs becomes one
        Laufdatei neu;
        if (!neu.oeffne()) return melde_temp_anlegen(m);
        std::vector<Abschnitt> neue;
        for (size_t i = 0; i < teile.size(); i += kFaecher) {
            uint64_t von = neu.aus->geschrieben();
            if (mische(s, titel, ::fileno(laeufe.f), teile.data() + i,
                       std::min(kFaecher, teile.size() - i), block, neu.aus.get(), nullptr) != 0)
                return melde_temp_lesefehler(m);
            if (neu.aus->fehler()) return melde_temp_schreibfehler(m);
            neue.push_back({von, neu.aus->geschrieben()});
        }
        if (!neu.aus->leere()) return melde_temp_schreibfehler(m);
        std::swap(laeufe.f, neu.f);
        std::swap(laeufe.aus, neu.aus);
        teile.swap(neue);
    }
    if (mische(s, titel, ::fileno(laeufe.f), teile.data(), teile.size(), block, aus,
               titel ? kontrolle : nullptr) != 0)
        return melde_temp_lesefehler(m);
    return 0;
}

// The shared part of both modules once the keys are parsed: sort, write, report.
int laufe(const Sort& s, Argumente* a, bool titel, EinAus nr) {
    std::ostream* m = a->meldungen;
    // The key file, like the output, gets its content only after a run that succeeded.
    Zieldatei kontroll_datei;
    FILE* kontrolle = nullptr;
    if (!s.sortkontrolle_fn.empty()) {
        // The key file replaces its file: it must be neither the input nor the output.
        struct stat k, x;
        if (::stat(s.sortkontrolle_fn.c_str(), &k) == 0) {
            for (FILE* f : {a->ein_datei, a->aus_datei}) {
                if (::fstat(::fileno(f), &x) == 0 && x.st_dev == k.st_dev && x.st_ino == k.st_ino) {
                    return melde(m, kSortMeldungen[231], s.sortkontrolle_fn);
                }
            }
        }
        if (kontroll_datei.oeffne(s.sortkontrolle_fn)) kontrolle = kontroll_datei.strom();
        if (!kontrolle) {
            return melde(m, kSortMeldungen[232], s.sortkontrolle_fn, std::strerror(errno));
        }
    }
    uint64_t anzahl = 0;
    int status;
    bool aus_ok, kontrolle_ok = true;
    {
        Ausgabe aus(a->aus_datei);
        std::unique_ptr<Ausgabe> kontroll_aus;
        if (kontrolle) kontroll_aus = std::make_unique<Ausgabe>(kontrolle, size_t{1} << 16);
        status = sortiere_eingabe(s, a, titel, nr.lesen, &aus, kontroll_aus.get(), &anzahl);
        aus_ok = aus.leere();
        if (kontroll_aus) kontrolle_ok = kontroll_aus->leere();
    }
    if (status != 0) return status;
    if (!aus_ok) return melde_schreibfehler(m, nr.schreiben);
    std::string grund;
    if (!kontrolle_ok || !kontroll_datei.setze_ein(&grund)) {
        return melde(m, kSortMeldungen[233], s.sortkontrolle_fn);
    }
    if (titel)
        melde_zaehlung(m, "TITSORT hat ", anzahl, " Titel sortiert \n");
    else
        melde_zaehlung(m, "RECSORT hat ", anzahl, " Zeilen sortiert \n");
    return 0;
}

}  // namespace

int Sort::recsort(Argumente* a) {
    meldungen = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(meldungen, kSortMeldungen[193]);
    if (init(a->steuerung) != 0) return melde(meldungen, kSortMeldungen[178]);
    if (felder.empty()) {
        Sortfeld standard;
        standard.len = 80;
        felder.push_back(standard);
        sortrec_len = 80;
    }
    return laufe(*this, a, false, {kSortMeldungen[200], kSortMeldungen[201]});
}

int Sort::titsort(Argumente* a) {
    meldungen = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(meldungen, kSortMeldungen[282]);
    if (init(a->steuerung) != 0) return melde(meldungen, kSortMeldungen[291]);
    if (felder.empty()) return melde(meldungen, kSortMeldungen[294]);
    return laufe(*this, a, true, {kSortMeldungen[300], kSortMeldungen[301]});
}

int recsort(Argumente* a) { return Sort(a->meldungen).recsort(a); }
int titsort(Argumente* a) { return Sort(a->meldungen).titsort(a); }

}  // namespace zebo
