// addsub's parameter language: what a control text sets, and the messages of faulty ones; the
// bytes held back for the cut at the end, in memory and in a file; a pipe streaming through.
#include "modules/addsub.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "../kind.h"
#include "base/temporaer.h"

namespace zebo {
namespace {

struct Fall {
    const char* text;
    std::optional<std::string> anf, end;
    int64_t subanf, subend;
};

// clang-format off
const Fall kGut[] = {
    {"",                              std::nullopt, std::nullopt, 0, 0},
    {";;subanf=1;;subend=2;",         std::nullopt, std::nullopt, 1, 2},
    {"subanf=1 subend=2",             std::nullopt, std::nullopt, 1, 2},
    {"/* c */ subanf=5 // x\n;subend=9223372036854775807", std::nullopt, std::nullopt, 5, INT64_MAX},
    {"subanf=1;subanf=7",             std::nullopt, std::nullopt, 7, 0},
    {"addanf='a;b' subend=1",         "a;b",   std::nullopt, 0, 1},
    {"addend=x y;subanf=1",           std::nullopt, "x y",   1, 0},
    {"addend= x // y ",               std::nullopt, " x // y ", 0, 0},
    {"addanf=\"'\";addanf=\"z\"",     "z",     std::nullopt, 0, 0},
    {"addanf=\\ef\\bb\\bf",           "\xEF\xBB\xBF", std::nullopt, 0, 0},
    {"addanf='\\[20ac]\\s'",          "\xE2\x82\xAC ", std::nullopt, 0, 0},
    {"addanf=a\\00b",                 std::string("a\0b", 3), std::nullopt, 0, 0},
    {"addanf=;addend=''",             "",      "",      0, 0},
};
// clang-format on

TEST(Addsub, Parameter) {
    for (const Fall& f : kGut) {
        Addsub a;
        a.subanf = 99;  // init starts from the defaults
        a.addend = "alt";
        ASSERT_EQ(a.init(f.text), 0) << f.text;
        EXPECT_EQ(a.addanf, f.anf) << f.text;
        EXPECT_EQ(a.addend, f.end) << f.text;
        EXPECT_EQ(a.subanf, f.subanf) << f.text;
        EXPECT_EQ(a.subend, f.subend) << f.text;
    }
}

TEST(Addsub, Fehlermeldungen) {
    struct Fehler {
        const char* text;
        const char* meldung;
    };
    // clang-format off
    const Fehler faelle[] = {
        {"subanf=",                      "src\\addsub87 fehler\n"},
        {"subend=x",                     "src\\addsub96 fehler\n"},
        {"subanf=9223372036854775808",   "src\\addsub88 zahl zu gross\nsrc\\addsub87 fehler\n"},
        {"subanf=3xyz",                  "src\\addsub102 fehler .xyz.\n"},
        {"subend=1; /* offen",           "src\\addsub102 fehler . /* offen.\n"},
        {"addanf='abc",                  "src\\addsub116quotierung nicht paarig\nsrc\\addsub76 fehler\n"},
        {"addanf='\\xg1'",               "src/up162kein quotzeichen q1, q2\nsrc\\addsub123quotierung nicht paarig\nsrc\\addsub76 fehler\n"},
        {"addend=\"\\xg1\"",             "src/up162kein quotzeichen q1, q2\nsrc\\addsub135quotierung nicht paarig\nsrc\\addsub82 fehler\n"},
        {"addanf=\\o777",                "src/up146fehler bei oktalstring\nsrc\\addsub149backslash fehler\nsrc\\addsub76 fehler\n"},
        {"addend=ab\\",                  "src/up116backslash am ende\nsrc\\addsub162backslash fehler\nsrc\\addsub82 fehler\n"},
    };
    // clang-format on
    for (const Fehler& f : faelle) {
        std::ostringstream m;
        Argumente arg;
        arg.meldungen = &m;
        arg.steuerung = f.text;
        Addsub a;
        EXPECT_NE(a.work(&arg), 0) << f.text;
        EXPECT_EQ(m.str(), std::string(f.meldung) + "src\\addsub42 Fehler \n") << f.text;
    }
}

// Whatever the pieces the input comes in, the last h bytes are held and all before them have
// gone out in order; the file ring wraps around and reads back in more than one piece.
TEST(Addsub, RueckhaltHaeltDieLetztenBytes) {
    std::mt19937 zufall(12);
    for (const uint64_t h :
         {uint64_t{0}, uint64_t{1}, uint64_t{7}, uint64_t{1000}, uint64_t{3} << 20}) {
        for (const bool datei : {false, true}) {
            const std::string was = "h=" + std::to_string(h) + (datei ? " datei" : " speicher");
            std::string daten(static_cast<size_t>(h + h / 2 + 5000), '\0');
            for (char& c : daten) c = static_cast<char>(zufall());
            FILE* aus = std::tmpfile();
            ASSERT_TRUE(aus);
            Rueckhalt halt(h, datei ? anonyme_temp_datei() : -1);
            size_t gegeben = 0;
            while (gegeben < daten.size()) {
                const size_t n = std::min<size_t>(daten.size() - gegeben,
                                                  zufall() % (2 * h + 3) + (zufall() % 4 == 0));
                ASSERT_EQ(halt.nimm(daten.data() + gegeben, n, aus), 0) << was;
                gegeben += n;
                ASSERT_EQ(halt.gehalten(), std::min<uint64_t>(h, gegeben)) << was;
            }
            std::fflush(aus);
            std::rewind(aus);
            std::string raus(daten.size(), '\0');
            raus.resize(std::fread(raus.data(), 1, raus.size(), aus));
            std::fclose(aus);
            EXPECT_TRUE(raus == daten.substr(0, daten.size() - h)) << was << ": " << raus.size();
        }
    }
}

// A pipe streams through: the first bytes come out while the input is still open (nothing is
// spooled to find its end), and the last ones, cut off, never do.
TEST(Addsub, PipeStroemtDurch) {
    int ein[2], aus[2];
    ASSERT_EQ(::pipe2(ein, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(aus, O_CLOEXEC), 0);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    zebo_test::Kind k;
    k.argv = {zebo_test::zebo_exe(), "addsub", "stdin", "stdout", "ss=addanf=X;subend=5"};
    k.ordner = std::filesystem::temp_directory_path().string();
    k.kanal[0] = ein[0];
    k.kanal[1] = aus[1];
    k.kanal[2] = null;
    k.wecker = 120;
    const pid_t pid = zebo_test::starte_kind(k);
    ::close(ein[0]);
    ::close(aus[1]);
    ::close(null);
    ASSERT_GT(pid, 0);

    // More than the program's input and output buffers, written while the pipe stays open.
    std::string daten(size_t{3} << 20, '\0');
    for (size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<char>('a' + i % 23);
    std::atomic<bool> schliessen{false};
    std::thread schreiber([&] {
        // A program that ends early breaks the pipe: EPIPE here, not the signal for all.
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        for (size_t i = 0; i < daten.size();) {
            const ssize_t w = ::write(ein[1], daten.data() + i, daten.size() - i);
            if (w <= 0) break;
            i += static_cast<size_t>(w);
        }
        while (!schliessen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(ein[1]);
    });
    std::string raus;
    char block[65536];
    bool vor_dem_ende = false;
    struct pollfd p = {aus[0], POLLIN, 0};
    while (!vor_dem_ende && ::poll(&p, 1, 30000) == 1) {
        const ssize_t n = ::read(aus[0], block, sizeof block);
        if (n <= 0) break;
        raus.append(block, static_cast<size_t>(n));
        vor_dem_ende = raus.size() >= (size_t{1} << 20);
    }
    schliessen = true;
    for (ssize_t n; (n = ::read(aus[0], block, sizeof block)) > 0;)
        raus.append(block, static_cast<size_t>(n));
    schreiber.join();
    ::close(aus[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(vor_dem_ende) << "keine Ausgabe, solange die Eingabe offen war: " << raus.size()
                              << " Bytes";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(raus == "X" + daten.substr(0, daten.size() - 5)) << raus.size();
}

}  // namespace
}  // namespace zebo
