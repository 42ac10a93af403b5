// I/O faults over every module of the module table: output to /dev/full, output into a pipe
// whose reader has gone, an input that cannot be read (/proc/self/mem gives EIO), a directory
// as input, an empty input. Each run of the executable must end on its own, without a signal
// or a sanitizer report, and either succeed or fail with a message; the write and read faults
// must fail. The modules come from the module table, so a new one is tested as soon as it is
// listed there (and the table below must say how to run it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/module_table.h"

namespace {

namespace fs = std::filesystem;

// What each module needs besides input and output so that it writes output for the standard
// input below. A module missing here fails the test: add its row.
const std::map<std::string, std::vector<std::string>, std::less<>> kAufruf = {
    {"reca", {"ss=$=&;"}},
    {"recapis", {"ss=$=&;"}},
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
};

struct Ergebnis {
    bool beendet = false;  // exited by itself (no signal)
    int status = -1;
    int signal = 0;
    std::string meldungen;
    uintmax_t ausgabe = 0;  // size of aus.txt after the run
};

struct Fall {
    const char* name;
    const char* eingabe;  // input argument
    const char* ausgabe;  // output argument; "stdout" with `pipe`: a pipe without a reader
    bool pipe;
    Soll soll;
};

// clang-format off
const Fall kFaelle[] = {
    {"Normalfall",            "ein.txt",        "aus.txt",   false, Soll::ERFOLG},
    {"volle Platte",          "ein.txt",        "/dev/full", false, Soll::FEHLER},
    {"Pipe ohne Leser",       "gross.txt",      "stdout",    true,  Soll::FEHLER},
    {"unlesbare Eingabe",     "/proc/self/mem", "aus.txt",   false, Soll::FEHLER},
    {"Ordner als Eingabe",    "ordner",         "aus.txt",   false, Soll::FEHLER},
    {"leere Eingabe",         "leer.txt",       "aus.txt",   false, Soll::KEIN_ABSTURZ},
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

    // Runs zebo with the arguments in a fresh working directory below dir_.
    static Ergebnis starte(const std::vector<std::string>& args, bool pipe) {
        const fs::path arbeit = dir_ / "lauf";
        fs::remove_all(arbeit);
        fs::create_directories(arbeit);
        for (const char* d : {"ein.txt", "zwei.txt", "gross.txt", "leer.txt"})
            fs::copy_file(dir_ / d, arbeit / d);
        fs::create_directory(arbeit / "ordner");
        const fs::path meld = arbeit / "meldungen.txt";

        int p[2] = {-1, -1};
        if (pipe && ::pipe(p) != 0) return {};
        std::vector<char*> argv;
        std::string exe = ZEBO_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> kopie = args;
        for (std::string& a : kopie) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t kind = ::fork();
        if (kind == 0) {
            if (::chdir(arbeit.c_str()) != 0) ::_exit(120);
            int null = ::open("/dev/null", O_RDONLY);
            int m = ::open(meld.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int aus = pipe ? p[1] : ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (null < 0 || m < 0 || aus < 0) ::_exit(121);
            ::dup2(null, 0);
            ::dup2(aus, 1);
            ::dup2(m, 2);
            if (pipe) ::close(p[0]);
            ::alarm(60);  // a hang ends as SIGALRM
            ::execv(argv[0], argv.data());
            ::_exit(122);
        }
        if (pipe) {
            ::close(p[0]);  // the reader is gone before the program writes
            ::close(p[1]);
        }
        int st = 0;
        Ergebnis e;
        if (kind < 0 || ::waitpid(kind, &st, 0) != kind) return e;
        e.beendet = WIFEXITED(st);
        e.status = e.beendet ? WEXITSTATUS(st) : -1;
        e.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
        std::ifstream in(meld, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        e.meldungen = s.str();
        std::error_code fehler;
        e.ausgabe = fs::file_size(arbeit / "aus.txt", fehler);
        if (fehler) e.ausgabe = 0;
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
            std::vector<std::string> args{std::string(modul.name), f.eingabe, f.ausgabe};
            args.insert(args.end(), zeile->second.begin(), zeile->second.end());
            const Ergebnis e = starte(args, f.pipe);
            const std::string was = std::string(modul.name) + ", " + f.name + ": ";
            EXPECT_TRUE(e.beendet) << was << "Signal " << e.signal << "\n" << e.meldungen;
            EXPECT_EQ(e.meldungen.find("Sanitizer"), std::string::npos) << was << e.meldungen;
            EXPECT_EQ(e.meldungen.find("runtime error"), std::string::npos) << was << e.meldungen;
            if (!e.beendet) continue;
            if (f.soll == Soll::ERFOLG) {
                EXPECT_EQ(e.status, 0) << was << e.meldungen;
                EXPECT_GT(e.ausgabe, 0u) << was << "keine Ausgabe";
            }
            if (f.soll == Soll::FEHLER) {
                EXPECT_NE(e.status, 0) << was << "Erfolg gemeldet\n" << e.meldungen;
            }
            if (e.status != 0) {
                EXPECT_NE(e.meldungen.find_first_not_of(" \n"), std::string::npos)
                    << was << "Status " << e.status << " ohne Meldung";
            }
        }
    }
}

}  // namespace
