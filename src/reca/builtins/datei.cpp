// Files, the environment and processes: `putfile` writes a text or a text vector to a file,
// `getfile`/`getta` read a whole file as a text, `agetfile` reads one line per element into a
// text vector, `getenv`/`putenv` read and set environment variables, `system` runs a shell
// command, `Rdir` and `read` walk a directory entry by entry, `delete` lets a variable go, and
// `sommer` shifts the modification times of all files below a directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/abbruch.h"
#include "base/meldung.h"
#include "base/zieldatei.h"
#include "reca/builtins/ablage.h"
#include "reca/builtins/pruefe.h"
#include "reca/builtins/tabellen.h"
#include "reca/dienste/ganze_datei.h"
#include "reca/reca.h"
#include "reca/werte.h"

namespace zebo {
namespace {

// A path for the C library: false when the text holds a NUL byte, which would cut the name
// short and reach another file.
bool als_pfad(std::string_view s, std::string* pfad) {
    if (s.find('\0') != std::string_view::npos) return false;
    pfad->assign(s);
    return true;
}

// A message with the reason of the last failed system call.
int melde_errno(std::ostream* m, int nr, std::string_view text, std::string_view pfad) {
    const int e = errno;
    std::string t(text);
    t += pfad;
    t += ": ";
    t += std::strerror(e);
    t += '\n';
    return melde(m, kRecaQuelle, nr, t);
}

// A directory being read entry by entry: the value behind a directory handle.
struct Rdir final : Objekt {
    explicit Rdir(std::string_view pfad) : Objekt(RDIROBJ), verzeichnis(pfad) {
        std::string p;
        if (als_pfad(pfad, &p)) strom = ::opendir(p.c_str());
        if (verzeichnis.empty() || (verzeichnis.back() != '/' && verzeichnis.back() != '\\'))
            verzeichnis += '/';
    }
    ~Rdir() override { schliesse(); }

    // The next entry: 1 regular file, 2 directory, 3 anything else; 0 at the end, the entry
    // path then stays what it was.
    int lies() {
        const dirent* d = strom ? ::readdir(strom) : nullptr;
        if (!d) return typ = 0;
        eintrag = verzeichnis;
        eintrag += d->d_name;
        struct stat st {};
        if (::stat(eintrag.c_str(), &st) != 0) return typ = 3;  // a dangling link, say
        return typ = S_ISREG(st.st_mode) ? 1 : S_ISDIR(st.st_mode) ? 2 : 3;
    }
    void schliesse() {
        if (strom) ::closedir(strom);
        strom = nullptr;
    }

    std::string verzeichnis;  // ends in a separator
    std::string eintrag;
    int typ = 0;
    DIR* strom = nullptr;
};

// Writes all of s; false after a failed write.
bool schreibe(FILE* f, std::string_view s) {
    return s.empty() || std::fwrite(s.data(), 1, s.size(), f) == s.size();
}

// Shifts the modification time of every regular file below `wurzel` by `sekunden`, each file
// once however many names it has in the tree, and returns how many files that were. Entries
// are examined without following symbolic links: a link neither moves the file it points to
// (which may lie outside the tree) nor is entered as a directory, so a link loop cannot go on
// for ever. Directories are visited from a list, not by recursion, so a deep tree cannot
// exhaust the stack.
int64_t verschiebe_zeiten(const std::string& wurzel, int32_t sekunden) {
    int64_t anzahl = 0;
    std::set<std::pair<dev_t, ino_t>> verschoben;
    std::vector<std::string> offen{wurzel};
    while (!offen.empty()) {
        const std::string dir = std::move(offen.back());
        offen.pop_back();
        DIR* d = ::opendir(dir.c_str());
        if (!d) continue;
        while (const dirent* e = ::readdir(d)) {
            const std::string pfad = dir + "/" + e->d_name;
            struct stat st {};
            if (::lstat(pfad.c_str(), &st) != 0) continue;
            if (S_ISREG(st.st_mode)) {
                if (!verschoben.insert({st.st_dev, st.st_ino}).second) continue;  // a second name
                struct timespec zeiten[2];
                zeiten[0].tv_sec = 0;
                zeiten[0].tv_nsec = UTIME_OMIT;  // the access time stays exactly as it was
                zeiten[1] = st.st_mtim;
                zeiten[1].tv_sec += sekunden;
                (void)::utimensat(AT_FDCWD, pfad.c_str(), zeiten, AT_SYMLINK_NOFOLLOW);
                ++anzahl;
            } else if (S_ISDIR(st.st_mode) && std::strcmp(e->d_name, ".") != 0 &&
                       std::strcmp(e->d_name, "..") != 0) {
                offen.push_back(pfad);
            }
        }
        ::closedir(d);
    }
    return anzahl;
}

}  // namespace

static int putfile(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6001)) return 1;
    if (reca.operanden(links, rechts, BEIDE, 6002, " operanden fehlen bei iarray \n")) return 1;
    Wert ziel;
    if (reca.operand(rechts, &ziel, {TEXT}, 6003, " operanden fehlen bei putfile1 \n")) return 1;
    std::string pfad;
    Zieldatei datei;
    if (!als_pfad(ziel.sicht(), &pfad) || !datei.oeffne(pfad))
        return melde(reca.meldungen, kRecaQuelle, 6004, " openfehler bei putfile \n");
    // The file gets the content only when all of it is written: a left operand that fails, or
    // a full disk, leaves it as it was.
    FILE* f = datei.strom();
    Wert inhalt;
    const SVektor* zeilen = nullptr;
    int fehler = 0;
    if (links->typ == TEXT) {
        inhalt = links->wert;
    } else if (links->typ == OPERATOR) {
        if (reca.wert(links, &inhalt) || inhalt.typ != TEXT)
            fehler = melde(reca.meldungen, kRecaQuelle, 6005, " operanden fehlen bei putfile1 \n");
    } else if (links->typ == VARIABLE) {
        const Var* v = reca.variable(links);
        if (!v) {
            fehler = 1;
        } else if (v->typ() == VSVECTOR) {
            zeilen = v->svector();
        } else if (v->typ() == VTEXT) {
            inhalt = v->wert;
        } else {
            fehler = melde(reca.meldungen, kRecaQuelle, 6006, " operanden fehlen bei putfile \n");
        }
    } else {
        fehler = melde(reca.meldungen, kRecaQuelle, 6007, " operanden fehlen bei putfile \n");
    }
    if (fehler) return 1;
    // A standard stream gets the content after what the program wrote to it so far.
    bool ok = reca.lauf().vor_datei(datei);
    if (ok && zeilen) {
        for (const Text& z : *zeilen)
            if (!(ok = schreibe(f, {z.data(), z.size()}))) break;
    } else if (ok) {
        ok = schreibe(f, inhalt.sicht());
    }
    // A full disk often shows only when the stream's buffer is handed over.
    ok = ok && std::fflush(f) == 0;
    std::string grund;
    if (!ok) {
        const int grund_nr = errno;
        datei.verwirf();
        errno = grund_nr;
        return melde_errno(reca.meldungen, 6008, " schreibfehler bei putfile ", pfad);
    }
    if (!datei.setze_ein(&grund))
        return melde(reca.meldungen, kRecaQuelle, 6009, " putfile: " + grund + "\n");
    e->setze_izahl(0);
    return 0;
}

static int getfile(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6010)) return 1;
    if (reca.operanden(links, rechts, RECHTS, 6011, " operanden fehlen bei iarray \n")) return 1;
    Wert quelle;
    if (reca.operand(rechts, &quelle, {TEXT}, 6012, " operanden fehlen bei getfile1 \n")) return 1;
    Var* v = nullptr;
    if (links && !(v = reca.benannte_variable(links, 6013, " operanden fehlen bei getfile2 \n")))
        return 1;
    Wert inhalt;
    inhalt.setze_text("");
    std::string pfad;
    // A file that cannot be opened (a directory among them) reads as the empty text.
    OffeneDatei d(als_pfad(quelle.sicht(), &pfad) ? std::fopen(pfad.c_str(), "r") : nullptr);
    struct stat st {};
    if (d.f && (::fstat(::fileno(d.f), &st) != 0 || !S_ISDIR(st.st_mode)) &&
        lies_ganze_datei(d.f, &inhalt.text_schreibbar()) < 0)
        return melde_errno(reca.meldungen, 6014, " lesefehler bei getfile ", pfad);
    if (v)
        in_var(v, std::move(inhalt));
    else
        *e = std::move(inhalt);
    return 0;
}

static int getta(Reca& reca, int64_t sel, Term* links, Term* rechts, Wert* e) {
    return getfile(reca, sel, links, rechts, e);
}

static int agetfile(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    static constexpr std::string_view kText = " operanden fehlen bei agetfile \n";
    Wert quelle;
    if (aussen_mit_text(reca, links, rechts, BEIDE, 6020, kText, &quelle)) return 1;
    Var* v = reca.benannte_variable(links, 6023, kText);
    if (!v) return 1;
    std::string pfad;
    OffeneDatei d(als_pfad(quelle.sicht(), &pfad) ? std::fopen(pfad.c_str(), "rb") : nullptr);
    if (!d.f) return melde(reca.meldungen, kRecaQuelle, 6024, " openfehler bei agetfile \n");
    // Read into a vector of its own first, so that a failed read leaves the variable as it was.
    SVektor zeilen;
    Eingabe leser(d.f);
    Text zeile;
    int r;
    while ((r = leser.zeile(&zeile)) == 0) zeilen.push_back(zeile);
    if (r < 0) {
        // A line beyond the memory budget (endless input without a line feed) says so.
        if (budget_ueberschritten_abholen())
            return melde(reca.meldungen, kRecaQuelle, 6026, budget_meldung("zeile"));
        return melde_errno(reca.meldungen, 6025, " lesefehler bei agetfile ", pfad);
    }
    zeilen_ablegen(v, &zeilen);
    e->setze_izahl(0);
    return 0;
}

static int getenv_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6030)) return 1;
    if (!rechts)
        return melde(reca.meldungen, kRecaQuelle, 6031,
                     " getenv benoetigt 1 rechtes textargument !!!\n");
    static constexpr std::string_view kText = " getenv rechtsarg muss text sein\n";
    Wert name;
    if (reca.operand(rechts, &name, {TEXT}, 6032, kText)) return 1;
    Var* v = nullptr;
    if (links && !(v = reca.benannte_variable(links, 6033, kText))) return 1;
    std::string n;
    const char* s = als_pfad(name.sicht(), &n) ? std::getenv(n.c_str()) : nullptr;
    Wert inhalt;
    inhalt.setze_text(s ? s : "");
    return text_ablegen(v, std::move(inhalt), e);
}

static int putenv_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6040)) return 1;
    if (reca.operanden(links, rechts, NUR_RECHTS, 6041,
                       " putenv benoetigt 1 rechtes textargument !!!\n"))
        return 1;
    Wert setzung;
    if (reca.operand(rechts, &setzung, {TEXT}, 6042, " putenv fehler\n")) return 1;
    // NAME=value sets, NAME= removes the variable; the result is not examined, as a setting
    // without "=" or with an empty name changes nothing.
    std::string s(setzung.sicht().substr(0, setzung.sicht().find('\0')));
    const size_t gleich = s.find('=');
    if (gleich != std::string::npos && gleich > 0) {
        const std::string name = s.substr(0, gleich);
        if (gleich + 1 == s.size())
            (void)::unsetenv(name.c_str());
        else
            (void)::setenv(name.c_str(), s.c_str() + gleich + 1, 1);
    }
    e->setze_izahl(0);
    return 0;
}

static int system_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    Wert befehl;
    if (aussen_mit_text(reca, links, rechts, NUR_RECHTS, 6050,
                        " up system benoetigt 1 rechtes textargument !!!\n", &befehl))
        return 1;
    // What the program wrote so far comes before what the command writes.
    if (!reca.lauf().ausgabe_weitergeben())
        return melde_schreibfehler(reca.meldungen, kRecaQuelle, 6053);
    std::fflush(nullptr);
    std::string b(befehl.sicht().substr(0, befehl.sicht().find('\0')));
    const int r = std::system(b.c_str());
    // The command's exit status; a command ended by a signal gives 128 plus the signal, as
    // the shell reports it, and a shell that could not be started -1: never 0.
    int64_t ergebnis = -1;
    if (r != -1) {
        if (WIFEXITED(r))
            ergebnis = WEXITSTATUS(r);
        else if (WIFSIGNALED(r))
            ergebnis = 128 + WTERMSIG(r);
    }
    e->setze_izahl(ergebnis);
    return 0;
}

static int rdir(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6060)) return 1;
    if (links) return melde(reca.meldungen, kRecaQuelle, 6061, " operanden fehler bei rdir \n");
    Wert pfad;
    if (reca.operand(rechts, &pfad, {TEXT}, 6062, "Rdir init1 fehler\n")) return 1;
    Rdir* d = new Rdir(pfad.sicht());
    e->setze_objekt(RDIROBJ, d);
    if (!d->strom) {
        e->leere();
        return melde(reca.meldungen, kRecaQuelle, 6063, "Rdir init2 fehler\n");
    }
    return 0;
}

static int read_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6070)) return 1;
    if (reca.operanden(links, rechts, NUR_RECHTS, 6071, " read fehler1 !!!\n")) return 1;
    const std::vector<Term>* liste = rechts->termlist();
    if (rechts->typ != TERMLIST || !liste)
        return melde(reca.meldungen, kRecaQuelle, 6072, " read fehler2 !!!\n");
    if (liste->size() != 2)
        return melde(reca.meldungen, kRecaQuelle, 6073,
                     " read fehler3 !!!" + std::to_string(liste->size()) + "\n");
    const Term& erstes = (*liste)[0];
    const Term& zweites = (*liste)[1];
    Var* dv = erstes.typ == VARIABLE ? reca.variable(&erstes) : nullptr;
    Var* tv = zweites.typ == VARIABLE ? reca.variable(&zweites) : nullptr;
    TextZelle* zelle = tv ? tv->textptr() : nullptr;
    if (!dv || dv->typ() != VRDIROBJ || !zelle)
        return melde(reca.meldungen, kRecaQuelle, 6074,
                     " read fehler4 !!!" + std::to_string(erstes.typ) + "\n");
    Rdir* d = dv->wert.handle<Rdir>();
    const int typ = d->lies();
    Text& ziel = zelle->schreiben();
    ziel.assign(d->eintrag.data(), d->eintrag.size());
    e->setze_izahl(typ);
    return 0;
}

static int delete_(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (links || !rechts || rechts->typ != VARIABLE)
        return melde(reca.meldungen, kRecaQuelle, 6080, " operanden fehlen bei delete \n");
    Var* v = reca.variable(rechts);
    if (!v) return 1;
    // A directory is closed now, also for the copies of its handle; vectors, stores and the
    // rest go with their last holder.
    if (v->typ() == VRDIROBJ) v->wert.handle<Rdir>()->schliesse();
    v->leere();
    e->setze_izahl(0);
    return 0;
}

static int sommer(Reca& reca, int64_t, Term* links, Term* rechts, Wert* e) {
    if (reca.abgeschirmt(6090)) return 1;
    if (!rechts) return melde(reca.meldungen, kRecaQuelle, 6091, " sommer rarg fehlt\n");
    Wert dir, sekunden;
    if (links) {
        if (reca.operand(links, &sekunden, {IZAHL}, 6092, " sommer braucht liarg\n")) return 1;
        if (reca.operand(rechts, &dir, {TEXT}, 6093, " sommer braucht rearg\n")) return 1;
    } else {
        static constexpr std::string_view kText = " sommer arg fehler\n";
        Wert liste;
        if (reca.operand(rechts, &liste, {TERMLIST}, 6094, kText)) return 1;
        std::vector<Term>* l = liste.termlist();
        if (l->size() != 2) return melde(reca.meldungen, kRecaQuelle, 6095, kText);
        if (reca.operand(&(*l)[0], &dir, {TEXT}, 6096, kText)) return 1;
        if (reca.operand(&(*l)[1], &sekunden, {IZAHL}, 6097, kText)) return 1;
    }
    std::string pfad;
    int64_t anzahl = 0;
    if (als_pfad(dir.sicht(), &pfad))
        anzahl = verschiebe_zeiten(pfad, static_cast<int32_t>(static_cast<uint32_t>(sekunden.izahl)));
    e->setze_izahl(anzahl);
    return 0;
}

// Files, environment and processes.
// clang-format off
const Builtin kDatei[] = {
    {"putfile",       &putfile,         0},
    {"getfile",       &getfile,         0},
    {"agetfile",      &agetfile,        0},
    {"getenv",        &getenv_,         0},
    {"putenv",        &putenv_,         0},
    {"getta",         &getta,           0},
    {"Rdir",          &rdir,            0},
    {"read",          &read_,           0},
    {"delete",        &delete_,         0},
    {"system",        &system_,         0},
    {"sommer",        &sommer,          0},
};
// clang-format on

std::span<const Builtin> builtins_datei() { return kDatei; }

}  // namespace zebo
