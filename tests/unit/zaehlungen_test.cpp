// Quiet runs over every module of the module table: with ZEBO_COUNTS=0 a run that succeeds
// writes the same output and nothing at all on standard error, where it writes its closing
// counts without; a run that fails says what it says without the variable, but the counts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../kind.h"
#include "frontend/module_table.h"
#include "modul_aufruf.h"

namespace {

namespace fs = std::filesystem;

struct Lauf {
    int status = -1;  // exit status, -1: not started or ended by a signal
    std::string aus, meldungen;
};

struct Fall {
    const char* name;
    const char* eingabe;
    const char* ausgabe;
    bool scheitert;
};

// The first case succeeds.
// clang-format off
const Fall kFaelle[] = {
    {"Erfolg",            "ein.txt",        "aus.txt",   false},
    {"unlesbare Eingabe", "/proc/self/mem", "aus.txt",   true},   // the module's read error
    {"volle Platte",      "ein.txt",        "/dev/full", true},   // a write error
};
// clang-format on

std::string inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Zaehlungen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char muster[] = "/tmp/zebo-zaehlungen-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        dir_ = muster;
        const std::string titel = zebo_test::titel_eingabe();
        std::ofstream(dir_ / "ein.txt", std::ios::binary) << titel;
        std::ofstream(dir_ / "zwei.txt", std::ios::binary) << titel.substr(0, titel.size() / 2);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // Runs zebo with the arguments in dir_ and ZEBO_COUNTS=`zaehlungen`.
    static Lauf starte(const std::vector<std::string>& args, const char* zaehlungen) {
        fs::remove(dir_ / "aus.txt");
        zebo_test::Kind kind;
        kind.argv.push_back(zebo_test::zebo_exe());
        kind.argv.insert(kind.argv.end(), args.begin(), args.end());
        kind.umgebung.push_back(std::string("ZEBO_COUNTS=") + zaehlungen);
        kind.ordner = dir_.string();
        kind.wecker = 60;
        const fs::path meld = dir_ / "meldungen.txt";
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        const int m = ::open(meld.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        kind.kanal[0] = kind.kanal[1] = null;
        kind.kanal[2] = m;
        const pid_t pid = null < 0 || m < 0 ? -1 : zebo_test::starte_kind(kind);
        for (int d : {null, m})
            if (d >= 0) ::close(d);
        int st = 0;
        Lauf l;
        if (pid < 0 || ::waitpid(pid, &st, 0) != pid) return l;
        l.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        l.aus = inhalt(dir_ / "aus.txt");
        l.meldungen = inhalt(meld);
        return l;
    }

    static inline fs::path dir_;
};

// The messages `laut` without the lines in `zaehlungen`.
std::string ohne(const std::string& laut, const std::string& zaehlungen) {
    std::string rest, zeile;
    std::istringstream in(laut);
    while (std::getline(in, zeile)) {
        const std::string z = zeile + "\n";
        if (zeile.empty() || zaehlungen.find(z) == std::string::npos) rest += z;
    }
    return rest;
}

TEST_F(Zaehlungen, JedesModulSchweigtMitZeboCounts0) {
    for (const zebo::Modul& modul : zebo::modul_tabelle()) {
        auto zeile = zebo_test::kModulAufruf.find(modul.name);
        ASSERT_NE(zeile, zebo_test::kModulAufruf.end())
            << "Modul " << modul.name << " fehlt in modul_aufruf.h: wie wird es aufgerufen?";
        std::string zaehlungen;  // what the run that succeeds writes without the variable
        for (const Fall& f : kFaelle) {
            const std::string was = std::string(modul.name) + ", " + f.name + ": ";
            std::vector<std::string> args{std::string(modul.name), f.eingabe, f.ausgabe};
            args.insert(args.end(), zeile->second.begin(), zeile->second.end());
            const Lauf laut = starte(args, "1");
            const Lauf still = starte(args, "0");
            if (!f.scheitert) {
                EXPECT_EQ(laut.status, 0) << was << laut.meldungen;
                EXPECT_NE(laut.meldungen.find_first_not_of('\n'), std::string::npos)
                    << was << "keine Zaehlung ohne ZEBO_COUNTS=0";
                EXPECT_EQ(still.status, 0) << was << still.meldungen;
                EXPECT_EQ(still.meldungen, "") << was;
                EXPECT_EQ(still.aus, laut.aus) << was;
                zaehlungen = laut.meldungen;
                continue;
            }
            // A module may count before its output fails: all of it but those counts.
            EXPECT_GT(laut.status, 0) << was << laut.meldungen;
            EXPECT_EQ(still.status, laut.status) << was;
            EXPECT_NE(still.meldungen.find_first_not_of('\n'), std::string::npos) << was;
            EXPECT_EQ(still.meldungen, ohne(laut.meldungen, zaehlungen)) << was;
        }
    }
}

}  // namespace
