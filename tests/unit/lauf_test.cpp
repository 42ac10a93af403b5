// The run frame's decisions about an output that is also read, and its message buffer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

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
        Zielart art;
        const char* ziel;  // ERSETZEN: the file replaced, relative to the directory
    };
    // clang-format off
    const Fall faelle[] = {
        {"a",     "b",          nullptr, Zielart::NORMAL,    ""},
        {"a",     "",           nullptr, Zielart::NORMAL,    ""},
        {"",      "a",          nullptr, Zielart::NORMAL,    ""},
        {nullptr, "a",          nullptr, Zielart::NORMAL,    ""},
        {"a",     "a",          nullptr, Zielart::ERSETZEN,  "a"},
        {"a",     "./a",        nullptr, Zielart::ERSETZEN,  "a"},
        {"sym",   "sym",        nullptr, Zielart::ERSETZEN,  "a"},     // io=link: the target
        {"a",     "sym",        nullptr, Zielart::ERSETZEN,  "a"},
        {"a",     "hart",       nullptr, Zielart::ERSETZEN,  "hart"},  // the named output
        {"hart",  "a",          nullptr, Zielart::ERSETZEN,  "a"},
        {"a",     "~TMP",       nullptr, Zielart::ERSETZEN,  "a"},
        {"sym",   "~TMP",       nullptr, Zielart::ERSETZEN,  "a"},
        {"a",     "b",          "b",     Zielart::ERSETZEN,  "b"},     // zwei= is the output
        {"",      "b",          "b",     Zielart::ERSETZEN,  "b"},
        {"a",     "b",          "a",     Zielart::NORMAL,    ""},
        {"a",     "neu",        "neu",   Zielart::ERSETZEN,  "neu"},   // never created first
        {"/dev/null", "/dev/null", nullptr, Zielart::DIREKT, ""},
        {"a",     "/dev/null",  "/dev/null", Zielart::DIREKT, ""},
        {"pipe",  "pipe",       nullptr, Zielart::ABGELEHNT, "pipe"},
        {"a",     "pipe",       "pipe",  Zielart::ABGELEHNT, "pipe"},
        {"pipe",  "b",          nullptr, Zielart::NORMAL,    ""},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.ein ? f.ein : "-") + " " + f.aus + " " +
                     (f.zwei ? f.zwei : "-"));
        std::string ein = f.ein ? f.ein : "", zwei = f.zwei ? f.zwei : "";
        Zielwahl w = waehle_ziel(f.ein ? &ein : nullptr, f.aus, f.zwei ? &zwei : nullptr);
        EXPECT_EQ(w.art, f.art);
        if (f.art == Zielart::ERSETZEN) {  // resolved where it exists
            EXPECT_EQ(fs::absolute(w.ziel), dir_ / f.ziel);
        }
        if (f.art == Zielart::ABGELEHNT) {
            EXPECT_EQ(w.ziel, f.ziel);
        }
    }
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
