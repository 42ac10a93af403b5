// I/O faults over every module of the module table: output to /dev/full, output into a pipe
// whose reader has gone (after a large input, and with an input that never ends), an input
// that cannot be read (/proc/self/mem gives EIO), a directory as input, an empty input, and a
// line far longer than the memory budget ZEBO_MEM. Each run of the executable must end on its
// own, without a signal or a sanitizer report, and either succeed or fail with a message; the
// write and read faults must fail, and the long line must stay within the budget. Then the
// output path: a standard stream named as the output is written through the stream, between
// what the shell writes before and after the run; a replaced file keeps its identity (a second
// name, another user's file of the writer's group, a file in a sticky folder); a run killed
// by SIGKILL leaves neither a part of its output nor a temporary file. The modules come from
// the module table, so a new one is tested as soon as it is listed there (and modul_aufruf.h
// must say how to run it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../kind.h"
#include "frontend/module_table.h"
#include "modul_aufruf.h"

namespace {

namespace fs = std::filesystem;

// How each module is called (a module missing there fails the test).
const auto& kAufruf = zebo_test::kModulAufruf;

enum class Soll {
    ERFOLG,        // status 0 and output: the row of kAufruf works
    FEHLER,        // non-zero exit with a message
    KEIN_ABSTURZ,  // success, or non-zero exit with a message
    IM_BUDGET,     // success, or non-zero exit with the budget message; memory held in bounds
    GETOETET,      // SIGKILL once the output is open: nothing of it, no temporary file left
};

// What the output is besides a file of the test's own (ERFOLG: the output is that of the
// first row, "Normalfall", wherever it goes).
enum class Lage {
    EIGENE,         // aus.txt, the test's own
    STROM,          // a standard stream by name: "kopf" is written to it before, "fuss" after
    ZWEITER_NAME,   // aus.txt has a second name, zweitname.txt, which shows the result too
    FREMDE_GRUPPE,  // aus.txt is daemon:users 0664, the run nobody in the group users (root)
    STICKY,         // sticky/aus.txt, daemon's and 0666 in a sticky folder, the run nobody (root)
};

// Where the standard input comes from when the input argument is "stdin": a writer process
// feeding a pipe.
enum class Zufluss {
    KEINER,       // /dev/null
    ENDLOS,       // the titles of ein.txt over and over, until the pipe breaks
    LANGE_ZEILE,  // kLangeZeile bytes without a line feed, then the end
};

// The long line against the budget: a module that held it whole would need far more memory
// than one that stops at the budget or streams it (under AddressSanitizer up to 48 MiB).
constexpr size_t kLangeZeile = size_t{96} << 20;
constexpr const char* kBudget = "ZEBO_MEM=8M";
constexpr long kHoechstensKiB = 64 << 10;  // peak resident size allowed for that run

// The resident size of this process in KiB. A child's peak includes what it held before its
// exec, a copy of this process (large under a sanitizer): a peak up to that says nothing.
long eigene_kib() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.starts_with("VmRSS:")) return std::atol(zeile.c_str() + 6);
    return 0;
}

std::string inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Ergebnis {
    bool beendet = false;  // exited by itself (no signal)
    int status = -1;
    int signal = 0;
    std::string meldungen;
    long kib = 0;                // peak resident size of the run
    long vorher_kib = 0;         // resident size of the test process when it started the run
    bool alt_geblieben = false;  // the output file still holds what it held before the run
    std::string aus;             // the output file after the run
    std::string strom;           // standard output, a file here, after the run
    bool selbe_datei = false;    // the output file is what it was: inode, owner, group, mode
    // The temporary files left beside the output and in $TMPDIR.
    std::vector<std::string> reste;
};

// What aus.txt holds before each run: a failed run must leave it so, a successful one replace it.
constexpr const char* kAlt = "alte ausgabe\n";

struct Fall {
    const char* name;
    const char* eingabe;  // input argument
    const char* ausgabe;  // output argument; "stdout" with `pipe`: a pipe without a reader
    bool pipe;
    Soll soll;
    Zufluss zufluss;
    Lage lage = Lage::EIGENE;
};

// clang-format off
const Fall kFaelle[] = {
    {"Normalfall",            "ein.txt",        "aus.txt",   false, Soll::ERFOLG,       Zufluss::KEINER},
    {"volle Platte",          "ein.txt",        "/dev/full", false, Soll::FEHLER,       Zufluss::KEINER},
    {"Pipe ohne Leser",       "gross.txt",      "stdout",    true,  Soll::FEHLER,       Zufluss::KEINER},
    {"endlos in Pipe ohne Leser", "stdin",      "stdout",    true,  Soll::FEHLER,       Zufluss::ENDLOS},
    {"unlesbare Eingabe",     "/proc/self/mem", "aus.txt",   false, Soll::FEHLER,       Zufluss::KEINER},
    {"Ordner als Eingabe",    "ordner",         "aus.txt",   false, Soll::FEHLER,       Zufluss::KEINER},
    {"leere Eingabe",         "leer.txt",       "aus.txt",   false, Soll::KEIN_ABSTURZ, Zufluss::KEINER},
    {"Zeile ueber dem Budget", "stdin",         "/dev/null", false, Soll::IM_BUDGET,    Zufluss::LANGE_ZEILE},
};

// The output path, in a suite of its own (so that ctest runs it beside the faults).
const Fall kWege[] = {
    {"Normalfall",            "ein.txt",        "aus.txt",   false, Soll::ERFOLG,       Zufluss::KEINER},
    {"Name der Standardausgabe", "ein.txt",   "/dev/stdout", false, Soll::ERFOLG,     Zufluss::KEINER, Lage::STROM},
    {"Name der Standardfehlerausgabe", "ein.txt", "/dev/stderr", false, Soll::ERFOLG, Zufluss::KEINER, Lage::STROM},
    {"zweiter Name",          "ein.txt",        "aus.txt",   false, Soll::ERFOLG,       Zufluss::KEINER, Lage::ZWEITER_NAME},
    {"Datei der Gruppe",      "ein.txt",        "aus.txt",   false, Soll::ERFOLG,       Zufluss::KEINER, Lage::FREMDE_GRUPPE},
    {"Sticky-Ordner",         "ein.txt",        "sticky/aus.txt", false, Soll::ERFOLG,  Zufluss::KEINER, Lage::STICKY},
    {"SIGKILL",               "stdin",          "aus.txt",   false, Soll::GETOETET,     Zufluss::ENDLOS},
};
// clang-format on

bool als_anderer(const Fall& f) { return f.lage == Lage::FREMDE_GRUPPE || f.lage == Lage::STICKY; }

class IoFehler : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("zebo_io_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "ordner");
        // The temporary files of every run, in reach of the runs as another user too.
        fs::create_directories(dir_ / "tmp");
        fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
        std::ofstream(dir_ / "leer.txt");
        const std::string titel = zebo_test::titel_eingabe();
        std::ofstream(dir_ / "ein.txt", std::ios::binary) << titel;
        std::ofstream(dir_ / "zwei.txt", std::ios::binary) << titel.substr(0, titel.size() / 2);
        // Far more than a pipe and the output buffer hold, so a write meets the closed pipe.
        std::ofstream gross(dir_ / "gross.txt", std::ios::binary);
        for (int i = 0; i < 200; ++i) gross << titel;
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // The writer behind an input pipe, a thread of this program; it ends when its work is
    // done or the pipe breaks, and closes its end. SIGPIPE is blocked in it alone: the broken
    // pipe shows as EPIPE there and leaves the rest of the program, and zebo, as they were.
    static std::thread starte_zufluss(Zufluss z, int fd) {
        return std::thread([z, fd] {
            sigset_t pipe_signal;
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            std::string block;
            if (z == Zufluss::ENDLOS) {
                std::ifstream in(dir_ / "ein.txt", std::ios::binary);
                std::ostringstream t;
                t << in.rdbuf();
                block = t.str();
            } else {
                block.assign(size_t{1} << 20, 'x');
            }
            bool offen = true;
            for (size_t n = 0; offen && (z == Zufluss::ENDLOS || n < kLangeZeile);
                 n += block.size()) {
                for (size_t k = 0; offen && k < block.size();) {
                    const ssize_t w = ::write(fd, block.data() + k, block.size() - k);
                    offen = w > 0;
                    k += offen ? static_cast<size_t>(w) : 0;
                }
            }
            ::close(fd);
        });
    }

    // The output file of the case, in the working directory.
    static fs::path ziel(const fs::path& arbeit, const Fall& f) {
        return arbeit / (f.lage == Lage::STICKY ? "sticky/aus.txt" : "aus.txt");
    }

    // Prepares the output file of the case (aus.txt holds kAlt).
    static void bereite_vor(const fs::path& arbeit, const Fall& f) {
        const fs::path aus = ziel(arbeit, f);
        if (f.lage == Lage::STICKY) {
            fs::create_directory(arbeit / "sticky");
            fs::permissions(arbeit / "sticky", fs::perms::all | fs::perms::sticky_bit);
            std::ofstream(aus, std::ios::binary) << kAlt;
        }
        if (f.lage == Lage::ZWEITER_NAME) fs::create_hard_link(aus, arbeit / "zweitname.txt");
        if (f.lage == Lage::FREMDE_GRUPPE) {
            EXPECT_EQ(::chown(aus.c_str(), 1, 100), 0);  // daemon:users
            fs::permissions(aus, fs::perms(0664));
        }
        if (f.lage == Lage::STICKY) {
            EXPECT_EQ(::chown(aus.c_str(), 1, 1), 0);  // daemon:daemon
            fs::permissions(aus, fs::perms(0666));
        }
    }

    // The temporary files left beside the output and in $TMPDIR.
    static std::vector<std::string> reste(const fs::path& arbeit) {
        std::vector<std::string> r;
        for (const fs::path& d : {arbeit, arbeit / "sticky", dir_ / "tmp"}) {
            std::error_code f;
            for (const auto& e : fs::directory_iterator(d, f))
                if (d == dir_ / "tmp" || e.path().filename().string().starts_with(".~zebo."))
                    r.push_back(e.path().string());
        }
        return r;
    }

    // Runs zebo with the arguments in a fresh working directory below dir_.
    static Ergebnis starte(const std::vector<std::string>& args, const Fall& f) {
        const fs::path arbeit = dir_ / "lauf";
        fs::remove_all(arbeit);
        fs::create_directories(arbeit);
        for (const char* d : {"ein.txt", "zwei.txt", "gross.txt", "leer.txt"})
            fs::copy_file(dir_ / d, arbeit / d);
        fs::create_directory(arbeit / "ordner");
        std::ofstream(arbeit / "aus.txt", std::ios::binary) << kAlt;  // an output from before
        bereite_vor(arbeit, f);
        struct stat vorher {};
        ::stat(ziel(arbeit, f).c_str(), &vorher);
        const fs::path meld = arbeit / "meldungen.txt";

        int p[2] = {-1, -1}, q[2] = {-1, -1};
        if (f.zufluss != Zufluss::KEINER && ::pipe2(q, O_CLOEXEC) != 0) return {};
        if (f.pipe && ::pipe2(p, O_CLOEXEC) != 0) return {};
        zebo_test::Kind kind;
        if (als_anderer(f))
            kind.argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--groups=100"};
        kind.argv.push_back(zebo_test::zebo_exe());
        kind.argv.insert(kind.argv.end(), args.begin(), args.end());
        kind.umgebung.push_back("TMPDIR=" + (dir_ / "tmp").string());
        if (f.zufluss == Zufluss::LANGE_ZEILE) kind.umgebung.push_back(kBudget);
        kind.ordner = arbeit.string();
        // A module that never stops writes no more than this into a file.
        kind.dateigrenze = 256LL << 20;
        kind.wecker = 60;  // a hang ends as SIGALRM
        kind.kopie = f.soll == Soll::IM_BUDGET;
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int m = ::open(meld.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int aus = f.pipe ? p[1]
                               : ::open((arbeit / "stdout.txt").c_str(),
                                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // What a shell writes into the stream before the run, and after it.
        const int strom = f.lage != Lage::STROM                          ? -1
                          : std::string_view(f.ausgabe) == "/dev/stdout" ? aus
                                                                         : m;
        const bool kopf = strom < 0 || ::write(strom, "kopf\n", 5) == 5;
        kind.kanal[0] = q[0] >= 0 ? q[0] : null;
        kind.kanal[1] = aus;
        kind.kanal[2] = m;
        const long vorher_kib = eigene_kib();
        const pid_t kind_pid = null < 0 || m < 0 || aus < 0 ? -1 : zebo_test::starte_kind(kind);
        // The reader of the output pipe is gone before the program writes.
        for (int d : {null, f.pipe ? aus : -1, p[0], q[0]})
            if (d >= 0) ::close(d);
        std::thread schreiber;
        if (q[1] >= 0) {
            if (kind_pid > 0)
                schreiber = starte_zufluss(f.zufluss, q[1]);
            else
                ::close(q[1]);
        }
        int st = 0;
        struct rusage ru {};
        Ergebnis e;
        if (f.soll == Soll::GETOETET && kind_pid > 0) {
            // Killed once its output is open and some of it written (or when it ended first).
            siginfo_t ende{};
            while (!zebo_test::haelt_temporaere(kind_pid, arbeit.string()) &&
                   ::waitid(P_PID, static_cast<id_t>(kind_pid), &ende,
                            WEXITED | WNOHANG | WNOWAIT) == 0 &&
                   ende.si_pid == 0)
                std::this_thread::yield();
            // A run that has put its output in place meanwhile ends as it will. The run is
            // stopped while its files are looked at: it is killed while its temporary has no
            // name yet, and goes on otherwise (between giving the finished file a name and
            // renaming it into place, a moment no program can guard against SIGKILL).
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (::kill(kind_pid, SIGSTOP) == 0 && zebo_test::angehalten(kind_pid)) {
                const bool unbenannt = zebo_test::haelt_temporaere(kind_pid, arbeit.string()) &&
                                       reste(arbeit).empty();
                ::kill(kind_pid, unbenannt ? SIGKILL : SIGCONT);
            }
        }
        const pid_t fertig = kind_pid < 0 ? -1 : ::wait4(kind_pid, &st, 0, &ru);
        if (schreiber.joinable()) schreiber.join();
        const bool fuss = strom < 0 || ::write(strom, "fuss\n", 5) == 5;
        for (int d : {m, f.pipe ? -1 : aus})
            if (d >= 0) ::close(d);
        if (fertig != kind_pid || !kopf || !fuss) return e;
        e.beendet = WIFEXITED(st);
        e.status = e.beendet ? WEXITSTATUS(st) : -1;
        e.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
        e.kib = ru.ru_maxrss;
        e.vorher_kib = vorher_kib;
        e.meldungen = inhalt(meld);
        e.aus = inhalt(ziel(arbeit, f));
        e.alt_geblieben = e.aus == kAlt;
        e.strom = inhalt(arbeit / "stdout.txt");
        struct stat nachher {};
        e.selbe_datei = ::stat(ziel(arbeit, f).c_str(), &nachher) == 0 &&
                        nachher.st_ino == vorher.st_ino && nachher.st_uid == vorher.st_uid &&
                        nachher.st_gid == vorher.st_gid && nachher.st_mode == vorher.st_mode;
        if (f.lage == Lage::ZWEITER_NAME)
            e.selbe_datei = e.selbe_datei && inhalt(arbeit / "zweitname.txt") == e.aus;
        e.reste = reste(arbeit);
        return e;
    }

    static void pruefe(std::span<const Fall> faelle);

    static inline fs::path dir_;
};

// Runs every module of the module table through the cases; the first case is the normal run.
void IoFehler::pruefe(std::span<const Fall> faelle) {
    for (const zebo::Modul& modul : zebo::modul_tabelle()) {
        auto zeile = kAufruf.find(modul.name);
        ASSERT_NE(zeile, kAufruf.end())
            << "Modul " << modul.name << " fehlt in kAufruf: wie wird es aufgerufen?";
        Ergebnis normal;  // the first case's
        for (const Fall& f : faelle) {
            if (als_anderer(f) && ::geteuid() != 0) continue;
            const std::string was = std::string(modul.name) + ", " + f.name + ": ";
            std::vector<std::string> args{std::string(modul.name), f.eingabe, f.ausgabe};
            args.insert(args.end(), zeile->second.begin(), zeile->second.end());
            const Ergebnis e = starte(args, f);
            if (&f == &faelle[0]) normal = e;
            EXPECT_EQ(e.meldungen.find("Sanitizer"), std::string::npos) << was << e.meldungen;
            EXPECT_EQ(e.meldungen.find("runtime error"), std::string::npos) << was << e.meldungen;
            if (f.soll == Soll::GETOETET) {
                EXPECT_TRUE(e.beendet || e.signal == SIGKILL) << was << "Signal " << e.signal;
                EXPECT_EQ(e.reste, std::vector<std::string>()) << was;
                if (e.signal == SIGKILL) {
                    EXPECT_TRUE(e.alt_geblieben) << was << "Teil der Ausgabe geschrieben";
                }
                continue;
            }
            EXPECT_TRUE(e.beendet) << was << "Signal " << e.signal << "\n" << e.meldungen;
            if (!e.beendet) continue;
            if (f.soll == Soll::ERFOLG) {
                EXPECT_EQ(e.status, 0) << was << e.meldungen;
            }
            if (f.soll == Soll::ERFOLG && f.lage == Lage::STROM) {
                // Through the stream, between what the shell writes before and after the run;
                // the messages follow the output on standard error.
                EXPECT_TRUE(e.alt_geblieben) << was << "aus.txt geschrieben";
                if (std::string_view(f.ausgabe) == "/dev/stdout") {
                    EXPECT_EQ(e.strom, "kopf\n" + normal.aus + "fuss\n") << was;
                } else {
                    EXPECT_EQ(e.meldungen, "kopf\n" + normal.aus + normal.meldungen + "fuss\n")
                        << was;
                }
            } else if (f.soll == Soll::ERFOLG) {
                EXPECT_FALSE(e.alt_geblieben) << was << "alte Ausgabe nicht ersetzt";
                EXPECT_EQ(e.aus, normal.aus) << was << e.meldungen;
            }
            if (f.soll == Soll::ERFOLG && f.lage != Lage::EIGENE && f.lage != Lage::STROM) {
                EXPECT_TRUE(e.selbe_datei) << was << "Datei ausgetauscht";
            }
            if (f.soll == Soll::FEHLER) {
                EXPECT_NE(e.status, 0) << was << "Erfolg gemeldet\n" << e.meldungen;
            }
            if (e.status != 0 && std::string_view(f.ausgabe) == "aus.txt") {
                EXPECT_TRUE(e.alt_geblieben) << was << "alte Ausgabe verloren\n" << e.meldungen;
            }
            if (f.soll == Soll::IM_BUDGET) {
                EXPECT_LT(e.kib, std::max(kHoechstensKiB, e.vorher_kib + (8 << 10)))
                    << was << "Speicher ueber dem Budget";
                if (e.status != 0) {
                    EXPECT_NE(e.meldungen.find("ZEBO_MEM"), std::string::npos)
                        << was << e.meldungen;
                }
            }
            if (e.status != 0) {
                EXPECT_NE(e.meldungen.find_first_not_of(" \n"), std::string::npos)
                    << was << "Status " << e.status << " ohne Meldung";
            }
            EXPECT_EQ(e.reste, std::vector<std::string>()) << was;
        }
    }
}

TEST_F(IoFehler, JedesModulMeldetJedenFehler) { pruefe(kFaelle); }

class Ausgabeweg : public IoFehler {};

TEST_F(Ausgabeweg, JedesModulSchreibtSeineAusgabeWohin) {
    if (::geteuid() != 0)
        std::cout << "Ausgabeweg: die Faelle mit einem zweiten Benutzer (Datei der Gruppe, "
                     "Sticky-Ordner) brauchen root und werden uebersprungen\n";
    pruefe(kWege);
}

// Control files over every module: the module's own control text read from a file works as
// it does inline; the same text with a NUL byte inside, or saved as UTF-16, is refused before
// the module runs, naming the byte's position, and the old output stays. No module's language
// takes the raw byte (each writes it as \00), so no module reads such a file.
struct SteuerFall {
    const char* name;
    std::string (*inhalt)(const std::string& text);  // the file from the module's control text
    bool erfolg;
    const char* position;  // where the message puts the first NUL byte
};

// clang-format off
const SteuerFall kSteuerFaelle[] = {
    {"Steuerdatei",                [](const std::string& t) { return t + "\r\n"; },  true,  ""},
    {"NUL in der Steuerdatei",     [](const std::string& t) {
         return "\n" + t + std::string(1, '\0') + t; },                             false, "(zeile 2,"},
    {"Steuerdatei in UTF-16",      [](const std::string& t) {
         std::string u("\xff\xfe", 2);
         for (char c : t) u += std::string{c, '\0'};
         return u; },                                                               false, "position 4 "},
};
// clang-format on

TEST_F(IoFehler, JedesModulLiestSeineSteuerdateiGanz) {
    const Fall lauf = {"Steuerdatei", "ein.txt", "aus.txt", false, Soll::KEIN_ABSTURZ,
                       Zufluss::KEINER};
    for (const zebo::Modul& modul : zebo::modul_tabelle()) {
        auto zeile = kAufruf.find(modul.name);
        ASSERT_NE(zeile, kAufruf.end()) << "Modul " << modul.name << " fehlt in kAufruf";
        for (const SteuerFall& f : kSteuerFaelle) {
            const std::string was = std::string(modul.name) + ", " + f.name + ": ";
            std::vector<std::string> args{std::string(modul.name), lauf.eingabe, lauf.ausgabe};
            std::string text = "x";  // a module without a control language ignores it
            for (const std::string& a : zeile->second) {
                if (a.starts_with("ss="))
                    text = a.substr(3);
                else
                    args.push_back(a);
            }
            const fs::path datei = dir_ / "steuer.txt";
            std::ofstream(datei, std::ios::binary) << f.inhalt(text);
            args.push_back("sf=" + datei.string());
            const Ergebnis e = starte(args, lauf);
            ASSERT_TRUE(e.beendet) << was << "Signal " << e.signal << "\n" << e.meldungen;
            if (f.erfolg) {
                EXPECT_EQ(e.status, 0) << was << e.meldungen;
                EXPECT_FALSE(e.alt_geblieben) << was << "alte Ausgabe nicht ersetzt";
                continue;
            }
            EXPECT_EQ(e.status, 1) << was << e.meldungen;
            EXPECT_NE(e.meldungen.find("NUL-Byte an position"), std::string::npos)
                << was << e.meldungen;
            EXPECT_NE(e.meldungen.find(f.position), std::string::npos) << was << e.meldungen;
            EXPECT_TRUE(e.alt_geblieben) << was << "alte Ausgabe verloren";
        }
    }
}

}  // namespace
