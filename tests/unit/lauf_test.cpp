// The run frame's decisions about where the output goes, its temporary files under signals,
// and its message buffer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../kind.h"
#include "frontend/meldungspuffer.h"
#include "frontend/zielwahl.h"

namespace zebo {
namespace {

namespace fs = std::filesystem;

class Zielwahltest : public ::testing::Test {
protected:
    void SetUp() override {
        char muster[] = "/tmp/zebo-ziel-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        dir_ = fs::canonical(muster);
        std::ofstream(dir_ / "a") << "a\n";
        std::ofstream(dir_ / "b") << "b\n";
        fs::create_symlink("a", dir_ / "sym");
        fs::create_hard_link(dir_ / "a", dir_ / "hart");
        fs::create_symlink("fehlt", dir_ / "lose");
        ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
        alt_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(alt_);
        fs::remove_all(dir_);
    }
    fs::path dir_, alt_;
};

TEST_F(Zielwahltest, Faelle) {
    struct Fall {
        const char* ein;   // null: no input; "": standard input
        const char* aus;   // "": standard output
        const char* zwei;  // null: none
        bool anhaengen;    // aus+=
        Zielart art;
        const char* ziel;  // ERSETZEN: the file replaced, relative to the directory
    };
    // clang-format off
    const Fall faelle[] = {
        {"a",     "b",          nullptr, false, Zielart::ERSETZEN,  "b"},     // a named output
        {"a",     "",           nullptr, false, Zielart::NORMAL,    ""},
        {"",      "a",          nullptr, false, Zielart::ERSETZEN,  "a"},
        {nullptr, "a",          nullptr, false, Zielart::ERSETZEN,  "a"},
        {"a",     "neu",        nullptr, false, Zielart::ERSETZEN,  "neu"},   // not there yet
        {"a",     "lose",       nullptr, false, Zielart::ERSETZEN,  "fehlt"}, // a link to none
        {"a",     "sym",        nullptr, false, Zielart::ERSETZEN,  "a"},
        {"a",     "/dev/null",  nullptr, false, Zielart::NORMAL,    ""},      // a device
        {"a",     "pipe",       nullptr, false, Zielart::NORMAL,    ""},
        {"pipe",  "b",          nullptr, false, Zielart::ERSETZEN,  "b"},
        {"a",     "b",          nullptr, true,  Zielart::NORMAL,    ""},      // appended to
        {"a",     "a",          nullptr, true,  Zielart::ERSETZEN,  "a"},     // a copy appended to
        {"a",     "a",          nullptr, false, Zielart::ERSETZEN,  "a"},
        {"a",     "./a",        nullptr, false, Zielart::ERSETZEN,  "a"},
        {"sym",   "sym",        nullptr, false, Zielart::ERSETZEN,  "a"},     // io=link: the target
        {"a",     "hart",       nullptr, false, Zielart::ERSETZEN,  "hart"},  // the named output
        {"hart",  "a",          nullptr, false, Zielart::ERSETZEN,  "a"},
        {"a",     "~TMP",       nullptr, false, Zielart::ERSETZEN,  "a"},
        {"sym",   "~TMP",       nullptr, false, Zielart::ERSETZEN,  "a"},
        {"a",     "b",          "b",     false, Zielart::ERSETZEN,  "b"},     // zwei= is the output
        {"",      "b",          "b",     false, Zielart::ERSETZEN,  "b"},
        {"a",     "neu",        "neu",   false, Zielart::ERSETZEN,  "neu"},   // never created first
        {"/dev/null", "/dev/null", nullptr, false, Zielart::DIREKT, ""},
        {"a",     "/dev/null",  "/dev/null", false, Zielart::DIREKT, ""},
        {"pipe",  "pipe",       nullptr, false, Zielart::ABGELEHNT, "pipe"},
        {"a",     "pipe",       "pipe",  false, Zielart::ABGELEHNT, "pipe"},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.ein ? f.ein : "-") + " " + f.aus + " " +
                     (f.zwei ? f.zwei : "-") + (f.anhaengen ? " +" : ""));
        std::string ein = f.ein ? f.ein : "", zwei = f.zwei ? f.zwei : "";
        Zielwahl w =
            waehle_ziel(f.ein ? &ein : nullptr, f.aus, f.zwei ? &zwei : nullptr, f.anhaengen);
        EXPECT_EQ(w.art, f.art);
        if (f.art == Zielart::ERSETZEN) {  // resolved where it exists
            EXPECT_EQ(fs::absolute(w.ziel), dir_ / f.ziel);
        }
        if (f.art == Zielart::ABGELEHNT) {
            EXPECT_EQ(w.ziel, f.ziel);
        }
    }
}

// An output that may not be written is opened as named, so that it fails as it would have,
// instead of being replaced by a new file (root may write it, and so replaces it).
TEST_F(Zielwahltest, NichtBeschreibbareAusgabe) {
    std::ofstream(dir_ / "fest") << "fest\n";
    ASSERT_EQ(::chmod((dir_ / "fest").c_str(), 0444), 0);
    const std::string ein = "a";
    Zielwahl w = waehle_ziel(&ein, "fest", nullptr, false);
    EXPECT_EQ(w.art, ::access("fest", W_OK) == 0 ? Zielart::ERSETZEN : Zielart::NORMAL);
}

std::string inhalt(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary files beside an output that are left in `dir`.
std::vector<std::string> temporaere_in(const fs::path& dir) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(".~zebo.")) r.push_back(e.path().string());
    return r;
}

// A run ended by SIGINT, SIGTERM or SIGHUP while its temporary file beside the output exists
// leaves the old output (or, had it finished, the whole new one) and no temporary file. The
// named output waits for its input from a pipe that stays open, so the signal finds the run
// in the middle; the in-place run works on a large file.
TEST(Signal, LaesstKeineTemporaereDateiZurueck) {
    const std::string gross(size_t{8} << 20, 'a');
    const std::string gross_neu(size_t{8} << 20, 'b');
    struct Fall {
        const char* aus;  // the file the run writes
        bool pipe;        // input from a pipe, else io= on the file
    };
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (Fall f : {Fall{"out.txt", true}, Fall{"f.txt", false}}) {
            SCOPED_TRACE(std::string(f.aus) + " Signal " + std::to_string(signal));
            char muster[] = "/tmp/zebo-signal-XXXXXX";
            ASSERT_NE(::mkdtemp(muster), nullptr);
            const fs::path dir = muster;
            const std::string alt = f.pipe ? std::string("alt\n") : gross;
            std::ofstream(dir / f.aus, std::ios::binary) << alt;
            int p[2];
            ASSERT_EQ(::pipe(p), 0);
            std::string exe = zebo_test::zebo_exe();
            std::vector<std::string> args = {"charcon", "stdin", f.aus, "ss=a=b"};
            if (!f.pipe) args = {"charcon", "io=f.txt", "ss=a=b"};
            pid_t kind = ::fork();
            if (kind == 0) {
                std::vector<char*> argv{exe.data()};
                for (std::string& a : args) argv.push_back(a.data());
                argv.push_back(nullptr);
                int null = ::open("/dev/null", O_RDWR);
                if (::chdir(dir.c_str()) != 0 || null < 0) ::_exit(120);
                ::dup2(f.pipe ? p[0] : null, 0);
                ::dup2(null, 2);
                ::close(p[0]);
                ::close(p[1]);
                std::signal(signal, SIG_DFL);
                ::execv(argv[0], argv.data());
                ::_exit(122);
            }
            ::close(p[0]);
            if (f.pipe) {
                ASSERT_EQ(::write(p[1], "aaa\n", 4), 4);
            }
            // Waits for the run to make its temporary file; a run that ended first has none.
            int st = 0;
            pid_t fertig = 0;
            while (temporaere_in(dir).empty() && (fertig = ::waitpid(kind, &st, WNOHANG)) == 0)
                std::this_thread::yield();
            if (fertig == 0) {
                ::kill(kind, signal);
                ASSERT_EQ(::waitpid(kind, &st, 0), kind);
            }
            ::close(p[1]);
            EXPECT_EQ(temporaere_in(dir), std::vector<std::string>());
            if (f.pipe) {
                EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == signal);
                EXPECT_EQ(inhalt(dir / f.aus), alt);
            } else {
                std::string jetzt = inhalt(dir / f.aus);
                EXPECT_TRUE(jetzt == alt || jetzt == gross_neu) << jetzt.size() << " Bytes";
            }
            fs::remove_all(dir);
        }
    }
}

// The output written through a temporary file keeps the old file's permission bits; a new
// one gets those that "wb" would have given it.
TEST(Ausgabe, BehaeltDieRechteDerAltenDatei) {
    char muster[] = "/tmp/zebo-rechte-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const fs::path dir = muster;
    std::ofstream(dir / "in.txt") << "abc\n";
    std::ofstream(dir / "alt.txt") << "alt\n";
    ASSERT_EQ(::chmod((dir / "alt.txt").c_str(), 0751), 0);
    const mode_t maske = ::umask(022);
    for (const char* aus : {"alt.txt", "neu.txt"}) {
        std::string befehl = std::string("cd ") + dir.string() + " && " + zebo_test::zebo_exe() +
                             " charcon in.txt " + aus + " ss=a=b 2>/dev/null";
        EXPECT_EQ(std::system(befehl.c_str()), 0) << aus;
        EXPECT_EQ(inhalt(dir / aus), "bbc\n") << aus;
    }
    ::umask(maske);
    struct stat st;
    ASSERT_EQ(::stat((dir / "alt.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    ASSERT_EQ(::stat((dir / "neu.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    fs::remove_all(dir);
}

std::string ausgabe_von(Meldungspuffer* p) {
    FILE* f = std::tmpfile();
    EXPECT_TRUE(p->gib_aus(f));
    std::string r(static_cast<size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(r.data(), 1, r.size(), f), r.size());
    std::fclose(f);
    return r;
}

TEST(Meldungspuffer, ReihenfolgeInUndUeberDerGrenze) {
    struct Fall {
        size_t grenze, zeilen;
        bool ausgelagert;
    };
    for (Fall f : {Fall{1 << 20, 100, false}, Fall{64, 100, true}, Fall{0, 1, true}}) {
        Meldungspuffer p(f.grenze);
        std::ostream m(&p);
        std::string erwartet;
        for (size_t i = 0; i < f.zeilen; ++i) {
            m << "src\\test" << i << " zeile\n";
            erwartet += "src\\test" + std::to_string(i) + " zeile\n";
        }
        m.flush();
        EXPECT_EQ(p.ausgelagert(), f.ausgelagert);
        EXPECT_EQ(ausgabe_von(&p), erwartet);
    }
}

}  // namespace
}  // namespace zebo
