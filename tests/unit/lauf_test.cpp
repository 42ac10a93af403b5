// The run frame's decisions about where the output goes, how a result takes a file's place
// (renamed, or written over), its temporary files under signals, and its message buffer.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../kind.h"
#include "base/temporaer.h"
#include "base/zieldatei.h"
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

// The cases run with the test's own standard streams on files of the folder ("a" the input,
// "eins" standard output, "zwei" standard error), so that the names leading to them are known.
TEST_F(Zielwahltest, Faelle) {
    struct Fall {
        const char* ein;   // null: no input; "": standard input
        const char* aus;   // "": standard output
        const char* zwei;  // null: none
        bool anhaengen;    // aus+=
        Zielart art;
        const char* ziel;  // ERSETZEN: the file replaced, relative to the directory; GELESEN:
                           // the file read
        int strom;         // STROM, GELESEN: the standard stream
    };
    // clang-format off
    const Fall faelle[] = {
        {"a",     "b",          nullptr, false, Zielart::ERSETZEN,  "b",     0},  // a named output
        {"a",     "",           nullptr, false, Zielart::NORMAL,    "",      0},
        {"",      "a",          nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"",      "a",          nullptr, true,  Zielart::ERSETZEN,  "a",     0},  // standard input is a
        {"",      "b",          nullptr, true,  Zielart::NORMAL,    "",      0},
        {nullptr, "a",          nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"a",     "neu",        nullptr, false, Zielart::ERSETZEN,  "neu",   0},  // not there yet
        {"a",     "lose",       nullptr, false, Zielart::ERSETZEN,  "fehlt", 0},  // a link to none
        {"a",     "sym",        nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"a",     "/dev/null",  nullptr, false, Zielart::NORMAL,    "",      0},  // a device
        {"a",     "pipe",       nullptr, false, Zielart::NORMAL,    "",      0},
        {"pipe",  "b",          nullptr, false, Zielart::ERSETZEN,  "b",     0},
        {"a",     "b",          nullptr, true,  Zielart::NORMAL,    "",      0},  // appended to
        {"a",     "a",          nullptr, true,  Zielart::ERSETZEN,  "a",     0},  // a copy appended to
        {"a",     "a",          nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"a",     "./a",        nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"sym",   "sym",        nullptr, false, Zielart::ERSETZEN,  "a",     0},  // io=link: the target
        {"a",     "hart",       nullptr, false, Zielart::ERSETZEN,  "hart",  0},  // the named output
        {"hart",  "a",          nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"a",     "~TMP",       nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"sym",   "~TMP",       nullptr, false, Zielart::ERSETZEN,  "a",     0},
        {"a",     "b",          "b",     false, Zielart::ERSETZEN,  "b",     0},  // zwei= is the output
        {"",      "b",          "b",     false, Zielart::ERSETZEN,  "b",     0},
        {"a",     "neu",        "neu",   false, Zielart::ERSETZEN,  "neu",   0},  // never created first
        {"/dev/null", "/dev/null", nullptr, false, Zielart::DIREKT, "",      0},
        {"a",     "/dev/null",  "/dev/null", false, Zielart::DIREKT, "",     0},
        {"pipe",  "pipe",       nullptr, false, Zielart::ABGELEHNT, "pipe",  0},
        {"a",     "pipe",       "pipe",  false, Zielart::ABGELEHNT, "pipe",  0},
        // A standard stream under any name is written through the stream.
        {"b",     "/dev/stdout",     nullptr, false, Zielart::STROM,   "",     1},
        {"b",     "/dev/fd/1",       nullptr, false, Zielart::STROM,   "",     1},
        {"b",     "/proc/self/fd/1", nullptr, true,  Zielart::STROM,   "",     1},
        {"b",     "eins",            nullptr, false, Zielart::STROM,   "",     1},  // its file
        {"b",     "/dev/stderr",     nullptr, false, Zielart::STROM,   "",     2},
        {"b",     "zwei",            nullptr, false, Zielart::STROM,   "",     2},
        // ... unless it is the file the run reads.
        {"eins",  "",                nullptr, false, Zielart::GELESEN, "eins", 1},
        {"eins",  "/dev/stdout",     nullptr, false, Zielart::GELESEN, "eins", 1},
        {"b",     "/dev/stderr",     "zwei",  false, Zielart::GELESEN, "zwei", 2},
    };
    // clang-format on
    std::vector<Zielwahl> wahlen;
    {
        std::ofstream(dir_ / "eins");
        std::ofstream(dir_ / "zwei");
        std::fflush(stdout);
        std::fflush(stderr);
        const int alt[3] = {::dup(0), ::dup(1), ::dup(2)};
        const int neu[3] = {::open("a", O_RDONLY), ::open("eins", O_WRONLY),
                            ::open("zwei", O_WRONLY)};
        for (int i = 0; i < 3; ++i) ASSERT_EQ(::dup2(neu[i], i), i);
        for (const Fall& f : faelle) {
            std::string ein = f.ein ? f.ein : "", zwei = f.zwei ? f.zwei : "";
            wahlen.push_back(
                waehle_ziel(f.ein ? &ein : nullptr, f.aus, f.zwei ? &zwei : nullptr, f.anhaengen));
        }
        for (int i = 0; i < 3; ++i) {
            ::dup2(alt[i], i);
            ::close(alt[i]);
            ::close(neu[i]);
        }
    }
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        const Zielwahl& w = wahlen[i];
        SCOPED_TRACE(std::string(f.ein ? f.ein : "-") + " " + f.aus + " " +
                     (f.zwei ? f.zwei : "-") + (f.anhaengen ? " +" : ""));
        EXPECT_EQ(w.art, f.art);
        if (f.art == Zielart::ERSETZEN) {  // resolved where it exists
            EXPECT_EQ(fs::absolute(w.ziel), dir_ / f.ziel);
        }
        if (f.art == Zielart::ABGELEHNT || f.art == Zielart::GELESEN) {
            EXPECT_EQ(w.ziel, f.ziel);
        }
        if (f.art == Zielart::STROM || f.art == Zielart::GELESEN) {
            EXPECT_EQ(w.strom, f.strom);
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

// A run ended by SIGINT, SIGTERM, SIGHUP or SIGKILL while its temporary file beside the output
// is open leaves the old output (or, had it finished, the whole new one) and no temporary file:
// the handler removes a named one, and an unnamed one has no name to leave behind. The named
// output waits for its input from a pipe that stays open, so the signal finds the run in the
// middle; the in-place run works on a large file.
TEST(Signal, LaesstKeineTemporaereDateiZurueck) {
    const std::string gross(size_t{8} << 20, 'a');
    const std::string gross_neu(size_t{8} << 20, 'b');
    struct Fall {
        const char* aus;  // the file the run writes
        bool pipe;        // input from a pipe, else io= on the file
    };
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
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
            while (!zebo_test::haelt_temporaere(kind, dir.string()) &&
                   (fertig = ::waitpid(kind, &st, WNOHANG)) == 0)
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

// Runs `f` in a child process of its own (a changed user, limit or mount stays there); its
// exit code, or 128 plus the signal that ended it.
int im_kind(const std::function<int()>& f) {
    std::fflush(nullptr);
    const pid_t k = ::fork();
    if (k == 0) ::_exit(f());
    int st = 0;
    if (k < 0 || ::waitpid(k, &st, 0) != k) return -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

class Zieldateitest : public ::testing::Test {
protected:
    void SetUp() override {
        char muster[] = "/tmp/zebo-zieldatei-XXXXXX";
        ASSERT_NE(::mkdtemp(muster), nullptr);
        dir_ = muster;
        ASSERT_EQ(::chmod(muster, 0755), 0);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Opens `name` in the folder for a result replacing it, writes `text` and returns it open.
    static bool schreibe(Zieldatei* z, const fs::path& p, const std::string& text,
                         bool anhaengen = false) {
        return z->oeffne_ersetzend(p.string(), p.filename().string(), anhaengen) &&
               std::fwrite(text.data(), 1, text.size(), z->strom()) == text.size();
    }
    fs::path dir_;
};

// A result takes the file's place by a rename where that keeps the file what it was to its
// users; a file with a second name, extended attributes (an ACL) or, for a user who may not
// give a file away, another owner is written over instead and keeps its inode. A dropped
// result leaves the file as it was either way.
TEST_F(Zieldateitest, UmbenanntOderUeberschrieben) {
    struct Fall {
        const char* name;
        Weg weg;
        bool anhaengen;
    };
    // clang-format off
    const Fall faelle[] = {
        {"neu",    Weg::UMBENENNEN,     false},  // not there yet
        {"eigen",  Weg::UMBENENNEN,     false},
        {"eigen",  Weg::UMBENENNEN,     true},
        {"hart",   Weg::UEBERSCHREIBEN, false},  // a second name, "hart2"
        {"hart",   Weg::UEBERSCHREIBEN, true},
        {"attr",   Weg::UEBERSCHREIBEN, false},  // an extended attribute
        {"fremd",  Weg::UMBENENNEN,     false},  // another owner, given back by root
    };
    // clang-format on
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.anhaengen ? " +" : ""));
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        const fs::path p = dir_ / f.name;
        if (std::string_view(f.name) != "neu") std::ofstream(p) << "alt\n";
        ::chmod(p.c_str(), 0640);
        if (std::string_view(f.name) == "hart") fs::create_hard_link(p, dir_ / "hart2");
        if (std::string_view(f.name) == "attr" &&
            ::setxattr(p.c_str(), "user.zebo", "1", 1, 0) != 0)
            continue;  // a file system without them
        if (std::string_view(f.name) == "fremd" && (::geteuid() != 0 || ::chown(p.c_str(), 1, 100)))
            continue;
        struct stat vorher {};
        const bool da = ::stat(p.c_str(), &vorher) == 0;

        Zieldatei verworfen;
        ASSERT_TRUE(schreibe(&verworfen, p, "verworfen\n", f.anhaengen));
        verworfen.verwirf();
        EXPECT_EQ(fs::exists(p), da);
        if (da) {
            EXPECT_EQ(inhalt(p), "alt\n");
        }

        Zieldatei z;
        ASSERT_TRUE(schreibe(&z, p, "neu\n", f.anhaengen));
        EXPECT_EQ(z.weg(), f.weg);
        std::string grund;
        EXPECT_TRUE(z.setze_ein(&grund)) << grund;
        EXPECT_EQ(inhalt(p), f.anhaengen ? "alt\nneu\n" : "neu\n");
        EXPECT_EQ(temporaere_in(dir_), std::vector<std::string>());
        struct stat nachher {};
        ASSERT_EQ(::stat(p.c_str(), &nachher), 0);
        if (!da) continue;
        EXPECT_EQ(nachher.st_ino == vorher.st_ino, f.weg == Weg::UEBERSCHREIBEN);
        EXPECT_EQ(nachher.st_mode, vorher.st_mode);
        EXPECT_EQ(nachher.st_uid, vorher.st_uid);
        EXPECT_EQ(nachher.st_gid, vorher.st_gid);
        EXPECT_EQ(nachher.st_nlink, vorher.st_nlink);
        if (std::string_view(f.name) == "hart") {
            EXPECT_EQ(inhalt(dir_ / "hart2"), inhalt(p));
        }
    }
}

// Written over, a result the disk has no room for leaves the file whole: the room is reserved
// before the first byte is copied. The file is another user's on a small file system, in a
// folder that takes no new file, so that the result waits in $TMPDIR.
TEST_F(Zieldateitest, KeinPlatzLaesstDieDateiGanz) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "nur als root: ein eigenes tmpfs und ein zweiter Benutzer";
    const fs::path klein = dir_ / "klein";
    fs::create_directory(klein);
    const int r = im_kind([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            return 20;
        std::ofstream(klein / "f") << "alt\n";
        ::chmod((klein / "f").c_str(), 0666);
        ::setenv("TMPDIR", "/tmp", 1);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            return 21;
        Zieldatei z;
        if (!schreibe(&z, klein / "f", std::string(size_t{1} << 20, 'n'))) return 22;
        if (z.weg() != Weg::UEBERSCHREIBEN) return 23;
        std::string grund;
        if (z.setze_ein(&grund)) return 24;
        if (grund.find("nicht ueberschrieben: No space left on device; sie bleibt unveraendert") ==
            std::string::npos)
            return 25;
        return inhalt(klein / "f") == "alt\n" ? 0 : 26;
    });
    EXPECT_EQ(r, 0);
}

// A copy that fails halfway (here at a file-size limit that only the copy meets) keeps the
// whole result under a name of its own, which the message gives.
TEST_F(Zieldateitest, AbgebrochenesUeberschreibenBehaeltDasErgebnis) {
    const fs::path p = dir_ / "f";
    std::ofstream(p) << "alt\n";
    fs::create_hard_link(p, dir_ / "f2");
    const std::string gross(size_t{1} << 20, 'n');
    const int r = im_kind([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        Zieldatei z;
        if (!schreibe(&z, p, gross) || z.weg() != Weg::UEBERSCHREIBEN) return 30;
        if (std::fflush(z.strom()) != 0) return 31;
        struct rlimit grenze {};
        grenze.rlim_cur = 4096;
        grenze.rlim_max = RLIM_INFINITY;
        if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) return 32;
        std::string grund;
        if (z.setze_ein(&grund)) return 33;
        const size_t stelle = grund.find("; das ganze ergebnis steht in ");
        if (grund.find("nur zum teil ueberschrieben: File too large") == std::string::npos ||
            stelle == std::string::npos)
            return 34;
        return inhalt(grund.substr(stelle + 30)) == gross ? 0 : 35;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(temporaere_in(dir_).size(), 1u);
}

// Where the file system has no unnamed files (here: linkat cannot reach them without /proc),
// the result is named beside the output from the start; it takes the output's place whole, and
// an ending signal removes it.
TEST_F(Zieldateitest, BenanntOhneUnbenannteDateien) {
    if (::geteuid() != 0) GTEST_SKIP() << "nur als root: /proc in einem eigenen Namensraum weg";
    const fs::path p = dir_ / "x";
    std::ofstream(p) << "alt\n";
    const int r = im_kind([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0)
            return 40;
        raeume_bei_signalen_auf();
        Zieldatei z;
        if (!schreibe(&z, p, "ganz\n") || temporaere_in(dir_).size() != 1) return 41;
        std::string grund;
        if (!z.setze_ein(&grund) || !temporaere_in(dir_).empty()) return 42;
        Zieldatei halb;
        if (!schreibe(&halb, p, "halb\n") || temporaere_in(dir_).size() != 1) return 43;
        std::fflush(halb.strom());
        ::raise(SIGTERM);
        return 44;
    });
    EXPECT_EQ(r, 128 + SIGTERM);
    EXPECT_EQ(temporaere_in(dir_), std::vector<std::string>());
    EXPECT_EQ(inhalt(p), "ganz\n");
}

// Runs zebo in `dir` with its standard output on the file `strom` there, into which "kopf"
// is written before the run and "fuss" after it, as a shell's group of commands does. The
// exit status; *meldungen gets standard error.
int mit_strom_datei(const fs::path& dir, const std::vector<std::string>& args,
                    std::string* meldungen, int flags = 0) {
    const fs::path strom = dir / "strom.txt", fehler = dir / "fehler.txt";
    const int aus = ::open(strom.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    const int m = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    zebo_test::Kind kind;
    kind.argv = {zebo_test::zebo_exe()};
    kind.argv.insert(kind.argv.end(), args.begin(), args.end());
    kind.ordner = dir.string();
    kind.kanal[0] = null;
    kind.kanal[1] = aus;
    kind.kanal[2] = m;
    int st = -1;
    if (aus >= 0 && m >= 0 && null >= 0 && ::write(aus, "kopf\n", 5) == 5) {
        const pid_t k = zebo_test::starte_kind(kind);
        if (k < 0 || ::waitpid(k, &st, 0) != k || ::write(aus, "fuss\n", 5) != 5) st = -1;
    }
    for (int d : {aus, m, null})
        if (d >= 0) ::close(d);
    *meldungen = inhalt(fehler);
    return st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// A reca program's outputs that name standard output are written through it, in the order the
// program wrote them, between what the shell wrote before and after the run.
TEST(Strom, RecaSchreibtDurchDenStrom) {
    char muster[] = "/tmp/zebo-strom-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const fs::path dir = muster;
    std::ofstream(dir / "e.txt") << "a\nb\n";
    struct Fall {
        const char* aus;  // the run's output
        const char* programm;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"o.txt", "ss=prolog AUS = \"/dev/stdout\"; $ = &;", "kopf\na\nb\nfuss\n"},
        {"o.txt", "ss=prolog AUS = \"/proc/self/fd/1\"; $ = &;", "kopf\na\nb\nfuss\n"},
        {"stdout", "ss=prolog { $ = \"vor\\n\"; \"mitte\\n\" putfile \"/dev/stdout\"; } $ = &;",
         "kopf\nvor\nmitte\na\nb\nfuss\n"},
        {"stdout", "ss=prolog { $ = \"vor\\n\"; svg_open(1, 1, 0, 0); svg_close \"/dev/fd/1\"; } ;",
         "kopf\nvor\n<svg width='3.7' height='3.7' xmlns='http://www.w3.org/2000/svg'>\n"
         "</svg>\nfuss\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.programm);
        fs::remove(dir / "strom.txt");
        std::string meldungen;
        EXPECT_EQ(mit_strom_datei(dir, {"reca", "e.txt", f.aus, f.programm}, &meldungen), 0)
            << meldungen;
        EXPECT_EQ(inhalt(dir / "strom.txt"), f.erwartet);
    }
    fs::remove_all(dir);
}

// Standard output on the file the run reads, under its own name or another, is refused before
// anything is written: the run would read what it writes (appended) or overwrite what it has
// still to read. The file stays as it was, with what the shell wrote.
TEST(Strom, EingabeAlsStandardausgabeAbgelehnt) {
    char muster[] = "/tmp/zebo-strom-XXXXXX";
    ASSERT_NE(::mkdtemp(muster), nullptr);
    const fs::path dir = muster;
    for (const char* aus : {"stdout", "/dev/stdout", "strom.txt"}) {
        SCOPED_TRACE(aus);
        std::ofstream(dir / "strom.txt") << "x\n";
        std::string meldungen;
        EXPECT_EQ(mit_strom_datei(dir, {"trim", "strom.txt", aus}, &meldungen, O_APPEND), 1);
        EXPECT_EQ(meldungen,
                  "src\\zebo_kon587 die standardausgabe ist die eingabedatei strom.txt: ein lauf "
                  "kann sie nicht zugleich lesen und schreiben\n");
        EXPECT_EQ(inhalt(dir / "strom.txt"), "x\nkopf\nfuss\n");
    }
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
