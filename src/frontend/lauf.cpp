// The run frame around one module call: open the streams, call the entry, close and check the
// streams, put the output in place, print the collected messages, map the status to an exit
// code.
#include "frontend/lauf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

#include "base/abbruch.h"
#include "base/meldung.h"
#include "base/speicher.h"
#include "base/temporaer.h"
#include "base/zieldatei.h"
#include "frontend/hilfe.h"
#include "frontend/kommandozeile.h"
#include "frontend/meldungspuffer.h"
#include "frontend/module_table.h"
#include "frontend/statuszeile.h"
#include "frontend/zielwahl.h"

namespace zebo {

// clang-format off
constexpr Meldetext kLaufTexte[] = {
    {239, " reca fehler\n"},
    {560, " temporaere datei fuer die eingabe im ordner {} nicht anlegbar: {}\n"},
    {561, " schreibfehler temporaere datei der eingabe\n"},
    {562, " lesefehler eingabe\n"},
    {572, " open fehler eingabedatei {} \n"},
    {584, " open fehler ausgabedatei {} \n"},
    {586, " ein- und ausgabe sind dieselbe benannte pipe {}: ein lauf kann sie nicht zugleich "
          "lesen und schreiben\n"},
    {587, " die standardausgabe ist die eingabedatei {}: ein lauf kann sie nicht zugleich lesen "
          "und schreiben\n"},
    {588, " die standardfehlerausgabe ist die eingabedatei {}: ein lauf kann sie nicht zugleich "
          "lesen und schreiben\n"},
    {590, " zu wenig speicher\n"},
    {592, " schreibfehler ausgabedatei {}: {}\n"},
    {593, " eingabe nicht zu ende gelesen: die ausgabe nimmt nichts mehr an\n"},
    {594, " datei {} {} (modul fehlgeschlagen)\n"},
    {595, " datei {} auf ihre alte laenge gekuerzt (modul fehlgeschlagen)\n"},
    {596, " ZEBO_MEM={} unlesbar: erwartet wird eine ganze Zahl von Bytes, wahlweise mit K, M "
          "oder G (zum Beispiel ZEBO_MEM=512M)\n"},
    {597, " {}\n"},
};
// clang-format on
extern constexpr Meldungstabelle kLaufMeldungen{kKonsolenQuelle, kLaufTexte};

namespace {

constexpr size_t kPuffer = size_t{1} << 20;

// A status that is not 0 must not become exit code 0 (256 would wrap to it).
int exit_code(int status) { return status == 0 ? 0 : (status > 0 && status < 256 ? status : 1); }

// An input that cannot be positioned (a pipe) is copied into an unnamed temporary file for
// modules that read their input twice.
FILE* spule(FILE* ein, std::ostream& m) {
    if (std::fseek(ein, 0, SEEK_CUR) == 0) {
        struct stat st;
        if (::fstat(::fileno(ein), &st) == 0 && S_ISREG(st.st_mode)) return ein;
    }
    int fd = anonyme_temp_datei();
    FILE* t = fd < 0 ? nullptr : ::fdopen(fd, "w+b");
    if (!t) {
        int e = errno;
        if (fd >= 0) ::close(fd);
        melde(&m, kLaufMeldungen[560], temp_ordner(), std::strerror(e));
        return nullptr;
    }
    static char block[65536];
    size_t n;
    while (!ausgabe_verloren() && (n = std::fread(block, 1, sizeof block, ein)) > 0) {
        if (std::fwrite(block, 1, n, t) != n) {
            melde(&m, kLaufMeldungen[561]);
            std::fclose(t);
            return nullptr;
        }
    }
    if (std::ferror(ein)) {
        melde(&m, kLaufMeldungen[562]);
        std::fclose(t);
        return nullptr;
    }
    if (std::fflush(t) != 0 || std::fseek(t, 0, SEEK_SET) != 0) {
        melde(&m, kLaufMeldungen[561]);
        std::fclose(t);
        return nullptr;
    }
    return t;
}

// An output appended to directly: its length before the run, to cut it back to after a
// failure. Only regular files are cut.
struct Anhang {
    int fd = -1;
    off_t laenge = 0;
    void merke(FILE* f) {
        struct stat st;
        if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return;
        fd = ::dup(::fileno(f));
        laenge = st.st_size;
    }
    // After the stream is closed: cut back on failure (true when that was done), then let go.
    bool beende(bool fehlgeschlagen) {
        if (fd < 0) return false;
        bool gekuerzt = fehlgeschlagen && ::ftruncate(fd, laenge) == 0;
        ::close(fd);
        fd = -1;
        return gekuerzt;
    }
};

int lauf(const Aufruf& r) {
    const std::string* zwei = r.zwei ? &*r.zwei : nullptr;
    const Zielwahl wahl = waehle_ziel(r.ein ? &*r.ein : nullptr, *r.aus, zwei, r.anhaengen);
    if (wahl.art == Zielart::ABGELEHNT) {
        return melde(stderr, kLaufMeldungen[586], wahl.ziel);
    }
    if (wahl.art == Zielart::GELESEN) {
        return wahl.strom == 1 ? melde(stderr, kLaufMeldungen[587], wahl.ziel)
                               : melde(stderr, kLaufMeldungen[588], wahl.ziel);
    }
    const bool ersetzen = wahl.art == Zielart::ERSETZEN;

    Meldungspuffer puffer;
    std::ostream meldungen(&puffer);
    Argumente a;
    a.meldungen = &meldungen;
    a.steuerung = r.steuerung.c_str();
    a.steuer_name = r.steuer_name;
    a.zwei_datei = r.zwei ? r.zwei->c_str() : nullptr;
    a.invers = r.invers;
    a.modul = r.modul->code;
    a.parameter = r.parameter;

    // Input first, so that a missing input never truncates the output.
    if (r.ein) {
        if (r.ein->empty()) {
            a.ein_datei = stdin;
        } else {
            a.ein_datei = std::fopen(r.ein->c_str(), "rb");
            if (!a.ein_datei) return melde(stderr, kLaufMeldungen[572], *r.ein);
            a.ein_name = *r.ein;
        }
        std::setvbuf(a.ein_datei, nullptr, _IOFBF, kPuffer);
    }
    Zieldatei ziel;
    Anhang anhang;
    if (r.aus->empty()) {
        a.aus_datei = stdout;
    } else if (wahl.art == Zielart::STROM) {
        a.aus_datei = wahl.strom == 1 ? stdout : stderr;
    } else if (ersetzen) {
        if (ziel.oeffne_ersetzend(wahl.ziel, wahl.name, r.anhaengen)) {
            a.aus_datei = ziel.strom();
        } else {
            // Without its folder the output could not be opened either; a folder that is there
            // but takes no new file is named, as the output itself might still be writable.
            int e = errno;
            melde(stderr, kLaufMeldungen[584],
                  e == ENOENT || e == ENOTDIR || ziel.ordner().empty()
                      ? *r.aus
                      : *r.aus + ": keine temporaere datei im ordner " + ziel.ordner() +
                            " anlegbar: " + std::strerror(e));
            if (a.ein_datei && a.ein_datei != stdin) std::fclose(a.ein_datei);
            return 1;
        }
    } else {
        a.aus_datei = std::fopen(r.aus->c_str(), r.anhaengen ? "ab" : "wb");
        if (!a.aus_datei) {
            melde(stderr, kLaufMeldungen[584], *r.aus);
            if (a.ein_datei && a.ein_datei != stdin) std::fclose(a.ein_datei);
            return 1;
        }
        if (r.anhaengen) anhang.merke(a.aus_datei);
    }
    const bool standardstrom = a.aus_datei == stdout || a.aus_datei == stderr;
    std::setvbuf(a.aus_datei, nullptr, _IOFBF, kPuffer);
    if (!r.aus->empty()) a.aus_name = ersetzen ? wahl.ziel : *r.aus;

    int status = 0;
    // From here on every reader of the run stops once the output is lost.
    bewache_ausgabe(a.aus_datei);
    FILE* gespult = nullptr;
    if (a.ein_datei && (r.modul->flags & LIEST_ZWEIMAL)) {
        gespult = spule(a.ein_datei, meldungen);
        if (!gespult) status = 1;
        else if (gespult == a.ein_datei) gespult = nullptr;
    }
    if (status == 0) {
        FILE* original = a.ein_datei;
        if (gespult) a.ein_datei = gespult;
        Statuszeile statuszeile(gespult ? nullptr : original, a.aus_datei, r.modul->name);
        try {
            status = r.modul->eintritt(&a);
        } catch (const std::bad_alloc&) {
            melde(&meldungen, kLaufMeldungen[590]);
            status = 1;
        }
        statuszeile.beende();
        a.ein_datei = original;
    }
    if (gespult) std::fclose(gespult);
    if (eingabe_abgebrochen()) {
        melde(&meldungen, kLaufMeldungen[593]);
        if (status == 0) status = 1;
    }
    bewache_ausgabe(nullptr);

    // Closing: the output's close is its last write and is checked like any other.
    // The standard streams stay open for main; they are flushed and checked here; a result
    // that replaces a file is checked here and put in place below.
    if (a.ein_datei && a.ein_datei != stdin) std::fclose(a.ein_datei);
    if (a.aus_datei) {
        bool ok = !std::ferror(a.aus_datei);
        if (standardstrom || ersetzen) ok = std::fflush(a.aus_datei) == 0 && ok;
        else ok = std::fclose(a.aus_datei) == 0 && ok;
        if (!ok) {
            const std::string& name = r.aus->empty() ? "stdout" : ersetzen ? wahl.name : *r.aus;
            melde(&meldungen, kLaufMeldungen[592], name, std::strerror(errno));
            if (status == 0) status = 1;
        }
    }

    if (anhang.beende(status != 0))
        melde(&meldungen, kLaufMeldungen[595], *r.aus);
    if (ersetzen) {
        std::string grund;
        if (status != 0) {
            ziel.verwirf();
            struct stat st;
            melde(&meldungen, kLaufMeldungen[594], wahl.name,
                  ::stat(wahl.ziel.c_str(), &st) == 0 ? "bleibt unveraendert" : "nicht angelegt");
        } else if (!ziel.setze_ein(&grund)) {
            melde(&meldungen, kLaufMeldungen[597], grund);
            status = 1;
        }
    }

    // The line that ends the messages; a quiet run (ZEBO_COUNTS=0) with nothing to say writes
    // nothing at all.
    if (zaehlungen_an() || !puffer.leer()) meldungen << '\n';
    meldungen.flush();
    puffer.gib_aus(stderr);
    return exit_code(status);
}

// ZEBO_MEM, the memory budget, must be readable before any module runs.
bool budget_lesbar() {
    std::string wert;
    if (speicher_budget_lesbar(&wert)) return true;
    melde(stderr, kLaufMeldungen[596], wert);
    return false;
}

}  // namespace

int zebo_main(int argc, char** argv) {
    // A closed pipe and a file-size limit are write errors with a message (EPIPE, EFBIG), not a
    // silent death that leaves a temporary file behind.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    if (argc == 3 && std::strcmp(argv[1], "reca") == 0 && std::strcmp(argv[2], "-d") == 0) {
        if (!budget_lesbar()) return 1;
        std::ostringstream meldungen;
        Argumente a;
        a.meldungen = &meldungen;
        a.dialog = 1;
        a.modul = RECA;
        if (finde_modul("reca")->eintritt(&a) != 0) {
            return melde(stderr, kLaufMeldungen[239]);
        }
        return 0;
    }
    if (argc < 2) {
        drucke_hilfe(help_zebo, stdout);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "-H") == 0)) {
        drucke_hilfe(argv[1][1] == 'h' ? help_zebo : Help_zebo, stdout);
        drucke_kompiliert(stdout);
        return 0;
    }
    // The two long options users expect of an installed command.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        drucke_hilfe(Help_zebo, stdout);
        drucke_kompiliert(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zebo %s\n", versionstext().c_str());
        return 0;
    }
    const Modul* modul = finde_modul(argv[1]);
    if (!modul) {
        std::fprintf(stderr, "Modul %s undefiniert (Siehe folgende Hilfe)\n", argv[1]);
        drucke_hilfe(help_zebo, stdout);
        return 1;
    }
    if (argc == 2 || (argc == 3 && std::strcmp(argv[2], "-h") == 0)) {
        drucke_hilfe(modul->kurz, stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[2], "-H") == 0) {
        drucke_hilfe(modul->lang, stdout);
        return 0;
    }
    if (argc == 3 && modul->code == RECA && std::strcmp(argv[2], "-X") == 0) {
        drucke_hilfe(help_reca_erweiterung, stdout);
        return 0;
    }
    if ((argc == 3 || argc == 4) && modul->code == RECA && std::strcmp(argv[2], "-R") == 0)
        return zeige_reca_referenz(argc == 4 ? argv[3] : nullptr);

    if (!budget_lesbar()) return 1;
    Aufruf r;
    r.modul = modul;
    if (lies_aufruf(argc, argv, &r) != 0) return 1;
    // An interrupted run leaves the old output and no temporary file.
    raeume_bei_signalen_auf();
    return lauf(r);
}

}  // namespace zebo
