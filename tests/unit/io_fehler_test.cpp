// I/O faults over every module of the module table: output to /dev/full, output into a pipe
// whose reader has gone (after a large input, and with an input that never ends), an input
// that cannot be read (/proc/self/mem gives EIO), a directory as input, an empty input, and a
// line far longer than the memory budget ZEBO_MEM. Each run of the executable must end on its
// own, without a signal or a sanitizer report, and either succeed or fail with a message; the
// write and read faults must fail, and the long line must stay within the budget. The modules come from the module table, so a new one is tested as soon as it is
// listed there (and the table below must say how to run it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../kind.h"
#include "frontend/module_table.h"

namespace {

namespace fs = std::filesystem;

// What each module needs besides input and output so that it writes output for the standard
// input below. A module missing here fails the test: add its row.
const std::map<std::string, std::vector<std::string>, std::less<>> kAufruf = {
    {"reca", {"ss=$=&;"}},
    {"recapis", {"ss=$=&;"}},
    {"ansi2utf", {}},
    {"utf2ansi", {}},
    {"utf8sta", {}},
    {"recsort", {"ss=s=1,l=5"}},
    {"titsort", {"ss=kat=3000,s=1,l=20"}},
    {"recsel", {"ss=Titel"}},
    {"titsel", {"ss=Titel"}},
    {"reccon", {"ss=[a]=[a]"}},
    {"muscon", {"ss=e=E"}},
    {"charcon", {"ss=e=E"}},
    {"addsub", {"ss=addanf=x"}},
    {"charsta", {}},
    {"utfsta", {}},
    {"recsta", {"ss=s=1,l=4"}},
    {"katsta", {}},
    {"wortsta", {}},
    {"hexdump", {}},
    {"dos2win", {}},
    {"win2dos", {}},
    {"trim", {}},
    {"utf2dos", {}},
    {"dos2utf", {}},
    {"utf2win", {}},
    {"win2utf", {}},
    {"utf2iso", {}},
    {"iso2utf", {}},
    {"wortvgl", {"zwei=zwei.txt"}},
    {"recvgl", {"zwei=zwei.txt"}},
};

enum class Soll {
    ERFOLG,         // status 0 and output: the row of kAufruf works
    FEHLER,         // non-zero exit with a message
    KEIN_ABSTURZ,   // success, or non-zero exit with a message
    IM_BUDGET,      // success, or non-zero exit with the budget message; memory held in bounds
};

// Where the standard input comes from when the input argument is "stdin": a writer process
// feeding a pipe.
enum class Zufluss {
    KEINER,       // /dev/null
    ENDLOS,       // the titles of ein.txt over and over, until the pipe breaks
    LANGE_ZEILE,  // kLangeZeile bytes without a line feed, then the end
};

// The long line against the budget: a module that held it whole would need far more memory
// than one that stops at the budget or streams it.
constexpr size_t kLangeZeile = size_t{192} << 20;
constexpr const char* kBudget = "ZEBO_MEM=8M";
constexpr long kHoechstensKiB = 128 << 10;  // peak resident size allowed for that run

// The resident size of this process in KiB. A child's peak includes what it held before its
// exec, a copy of this process (large under a sanitizer): a peak up to that says nothing.
long eigene_kib() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.starts_with("VmRSS:")) return std::atol(zeile.c_str() + 6);
    return 0;
}

struct Ergebnis {
    bool beendet = false;  // exited by itself (no signal)
    int status = -1;
    int signal = 0;
    std::string meldungen;
    long kib = 0;           // peak resident size of the run
    long vorher_kib = 0;    // resident size of the test process when it started the run
    bool alt_geblieben = false;  // aus.txt still holds what it held before the run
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

// clang-format on

class IoFehler : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("zebo_io_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "ordner");
        std::ofstream(dir_ / "leer.txt");
        std::string titel;
        for (int i = 0; i < 50; ++i) {
            titel += "3000 Titel " + std::to_string(i) + " ueber Haeuser\n";
            titel += "4000 Autor " + std::to_string(i % 7) + "\n\n";
        }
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

    // Runs zebo with the arguments in a fresh working directory below dir_.
    static Ergebnis starte(const std::vector<std::string>& args, const Fall& f) {
        const fs::path arbeit = dir_ / "lauf";
        fs::remove_all(arbeit);
        fs::create_directories(arbeit);
        for (const char* d : {"ein.txt", "zwei.txt", "gross.txt", "leer.txt"})
            fs::copy_file(dir_ / d, arbeit / d);
        fs::create_directory(arbeit / "ordner");
        std::ofstream(arbeit / "aus.txt", std::ios::binary) << kAlt;  // an output from before
        const fs::path meld = arbeit / "meldungen.txt";

        int p[2] = {-1, -1}, q[2] = {-1, -1};
        if (f.zufluss != Zufluss::KEINER && ::pipe2(q, O_CLOEXEC) != 0) return {};
        if (f.pipe && ::pipe2(p, O_CLOEXEC) != 0) return {};
        zebo_test::Kind kind;
        kind.argv.push_back(zebo_test::zebo_exe());
        kind.argv.insert(kind.argv.end(), args.begin(), args.end());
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
        kind.kanal[0] = q[0] >= 0 ? q[0] : null;
        kind.kanal[1] = aus;
        kind.kanal[2] = m;
        const long vorher_kib = eigene_kib();
        const pid_t kind_pid = null < 0 || m < 0 || aus < 0 ? -1 : zebo_test::starte_kind(kind);
        // The reader of the output pipe is gone before the program writes.
        for (int d : {null, m, aus, p[0], q[0]})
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
        const pid_t fertig = kind_pid < 0 ? -1 : ::wait4(kind_pid, &st, 0, &ru);
        if (schreiber.joinable()) schreiber.join();
        if (fertig != kind_pid) return e;
        e.beendet = WIFEXITED(st);
        e.status = e.beendet ? WEXITSTATUS(st) : -1;
        e.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
        e.kib = ru.ru_maxrss;
        e.vorher_kib = vorher_kib;
        std::ifstream in(meld, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        e.meldungen = s.str();
        std::ifstream alt(arbeit / "aus.txt", std::ios::binary);
        std::ostringstream a;
        a << alt.rdbuf();
        e.alt_geblieben = a.str() == kAlt;
        return e;
    }

    static inline fs::path dir_;
};

TEST_F(IoFehler, JedesModulMeldetJedenFehler) {
    for (const zebo::Modul& modul : zebo::modul_tabelle()) {
        auto zeile = kAufruf.find(modul.name);
        ASSERT_NE(zeile, kAufruf.end())
            << "Modul " << modul.name << " fehlt in kAufruf: wie wird es aufgerufen?";
        for (const Fall& f : kFaelle) {
            const std::string was = std::string(modul.name) + ", " + f.name + ": ";
            std::vector<std::string> args{std::string(modul.name), f.eingabe, f.ausgabe};
            args.insert(args.end(), zeile->second.begin(), zeile->second.end());
            const Ergebnis e = starte(args, f);
            EXPECT_TRUE(e.beendet) << was << "Signal " << e.signal << "\n" << e.meldungen;
            EXPECT_EQ(e.meldungen.find("Sanitizer"), std::string::npos) << was << e.meldungen;
            EXPECT_EQ(e.meldungen.find("runtime error"), std::string::npos) << was << e.meldungen;
            if (!e.beendet) continue;
            if (f.soll == Soll::ERFOLG) {
                EXPECT_EQ(e.status, 0) << was << e.meldungen;
                EXPECT_FALSE(e.alt_geblieben) << was << "alte Ausgabe nicht ersetzt";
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
        }
    }
}

}  // namespace
