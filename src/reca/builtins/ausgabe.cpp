// Output files, an extension of the language: what awk writes with print > file.
//   schreibe(name, a, b, ...)  the values, as "$ = a, b, ..." writes them, at the end of the file
//                              `name`, which the run opens on its first schreibe (emptied, as
//                              the run's output is) and puts in place when it ends
//   schliesse(name)            puts the file in place now: 0, or -1 when it was not open; the
//                              next schreibe starts it anew
// Every write is checked; a file that replaces one does so only after a run that succeeded
// (reca/dienste/schreibdateien.h). A name that is the run's input is refused.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/meldung.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/dienste/schreibdateien.h"
#include "reca/lauf.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {

namespace {

// Whether the file `name` is the run's input file.
bool ist_eingabe(Reca& reca, const std::string& name) {
    FILE* ein = reca.lauf().ein();
    struct stat e {};
    struct stat d {};
    return ein && ::fstat(::fileno(ein), &e) == 0 && ::stat(name.c_str(), &d) == 0 &&
           S_ISREG(e.st_mode) && e.st_dev == d.st_dev && e.st_ino == d.st_ino;
}

// The file name of the first element of a list: 0, or 1 after the message (nr: its operands).
int dateiname(Reca& reca, Term* links, Term* rechts, const Meldung& m, std::vector<Term>** liste,
              std::string* name) {
    if (links || Reca::fehlt(rechts)) return melde(reca, m);
    *liste = rechts->typ == TERMLIST ? rechts->termlist() : nullptr;
    Wert w;
    if (reca.wert(*liste ? &(**liste)[0] : rechts, &w)) return melde(reca, m);
    if (w.typ != TEXT || w.sicht().empty()) {
        std::string t(1, ' ');
        t.append(m.name).append(": der dateiname muss ein text sein\n");
        return melde(reca.meldungen, kRecaQuelle, m.nr + 1, t);
    }
    name->assign(w.sicht());
    return 0;
}

}  // namespace

// schreibe(name, a, b, ...).
static int schreibe(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6950)) return 1;
    std::vector<Term>* liste;
    std::string name;
    if (dateiname(reca, links, rechts, {6951, "schreibe", W_OPERANDEN}, &liste, &name)) return 1;
    if (!liste || liste->size() < 2) return melde(reca, {6951, "schreibe", W_OPERANDEN});
    // The values rendered whole before anything is written: a failing one writes nothing.
    std::string& puffer = reca.lauf().aus_puffer();
    const size_t anfang = puffer.size();
    struct Rest {
        std::string& p;
        size_t n;
        ~Rest() { p.resize(n); }
    } rest{puffer, anfang};
    uint32_t typ = 0;
    const size_t falsch = haenge_liste_an(reca, *liste, 1, &puffer, &typ);
    if (falsch != SIZE_MAX) {
        std::string t = " schreibe: wert ";
        t.append(std::to_string(falsch)).append(" vom typ ").append(std::to_string(typ));
        return melde(reca.meldungen, kRecaQuelle, 6953, t + " laesst sich nicht schreiben\n");
    }
    // A file already open was checked when it was opened.
    Schreibdateien& dateien = reca.lauf().schreibdateien();
    Zieldatei* d = dateien.offen(name);
    if (!d && ist_eingabe(reca, name))
        return melde(
            reca.meldungen, kRecaQuelle, 6954,
            verbinde({" schreibe: ", name, " ist die Eingabedatei des Laufs: abgelehnt\n"}));
    std::string fehler;
    if (!d) d = dateien.datei(name, &fehler);
    if (!d)
        return melde(reca.meldungen, kRecaQuelle, 6955,
                     verbinde({" schreibe: ", name, " laesst sich nicht oeffnen: ", fehler, "\n"}));
    const std::string_view text = std::string_view(puffer).substr(anfang);
    if (!reca.lauf().vor_datei(*d) ||
        std::fwrite(text.data(), 1, text.size(), d->strom()) != text.size() ||
        std::ferror(d->strom()))
        return melde(reca.meldungen, kRecaQuelle, 6956,
                     verbinde({" schreibe: schreibfehler in ", name, "\n"}));
    e->setze_izahl(0);
    return 0;
}

// schliesse(name).
static int schliesse(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6960)) return 1;
    std::vector<Term>* liste;
    std::string name;
    if (dateiname(reca, links, rechts, {6961, "schliesse", W_OPERANDEN}, &liste, &name)) return 1;
    if (liste) return melde(reca, {6961, "schliesse", W_OPERANDEN});
    std::string fehler;
    const int r = reca.lauf().schreibdateien().schliesse(name, &fehler);
    if (r < 0)
        return melde(reca.meldungen, kRecaQuelle, 6963,
                     verbinde({" schliesse: ", name, ": ", fehler, "\n"}));
    e->setze_izahl(r == 0 ? 0 : -1);
    return 0;
}

// clang-format off
const Builtin kAusgabe[] = {
    {"schreibe",  &schreibe,  0},
    {"schliesse", &schliesse, 0},
};
// clang-format on

std::span<const Builtin> builtins_ausgabe() { return kAusgabe; }

}  // namespace zebo
