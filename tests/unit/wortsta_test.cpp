// wortsta's table of distinct words and its sort in a child process.
#include "modules/wortsta.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace zebo {
namespace {

TEST(Worttabelle, VergleichtWoerterGanz) {
    // Words that agree in their first 100,000 bytes, or differ only in their length, are
    // different words; the table grows past its first size.
    const std::string p(100000, 'P');
    std::string px = p, py = p;
    px.push_back('x');
    py.push_back('y');
    Worttabelle t;
    for (std::string_view w : {std::string_view(p), std::string_view(px), std::string_view(p),
                               std::string_view(px), std::string_view(py)})
        t.zaehle(w);
    t.zaehle("P");
    std::string w;
    for (int i = 0; i < 5000; ++i) {
        w.assign(1, 'w');
        w.append(std::to_string(i * 3 % 4000));
        t.zaehle(w);
    }
    EXPECT_EQ(t.anzahl(p), 2u);
    EXPECT_EQ(t.anzahl(px), 2u);
    EXPECT_EQ(t.anzahl(py), 1u);
    EXPECT_EQ(t.anzahl("P"), 1u);
    EXPECT_EQ(t.anzahl("PP"), 0u);
    EXPECT_EQ(t.anzahl("w0"), 2u);
    EXPECT_EQ(t.anzahl("w3999"), 1u);
    EXPECT_EQ(t.verschiedene(), 4u + 4000u);
    std::string erste;
    t.jedes([&](std::string_view wort, uint64_t n) {
        if (erste.empty())
            erste = std::string(wort.substr(0, 3)) + std::to_string(wort.size()) + "x" +
                    std::to_string(n);
    });
    EXPECT_EQ(erste, "PPP100000x2");
}

// A table with a bound never holds more: a new word that does not fit is refused, one already
// there is still counted; emptied, it takes new words in the memory it has. What it gave out
// before each emptying and what it holds at the end add up to every word's count.
TEST(Worttabelle, HaeltSeineGrenze) {
    const uint64_t grenze = 8192;
    Worttabelle t(grenze);
    std::map<std::string, uint64_t, std::less<>> summe;
    auto schuette = [&] {
        t.jedes([&](std::string_view w, uint64_t n) { summe[std::string(w)] += n; });
        t.leere();
    };
    std::map<std::string, uint64_t, std::less<>> soll;
    int geleert = 0;
    std::string w;
    for (int i = 0; i < 20000; ++i) {
        w = i % 100 == 1 ? "immer" : "w" + std::to_string(i * 7 % 1500);
        ++soll[w];
        if (!t.zaehle(w)) {
            schuette();
            ++geleert;
            ASSERT_TRUE(t.zaehle(w));
        }
        ASSERT_LE(t.belegt(), grenze) << i;
    }
    EXPECT_GT(geleert, 5);
    EXPECT_FALSE(t.zaehle(std::string(grenze, 'x')));  // larger than the table
    schuette();

    Worttabelle voll(grenze);
    int i = 0;
    while (voll.zaehle("v" + std::to_string(i))) ++i;
    EXPECT_TRUE(voll.zaehle("v0"));  // known: counted while the table is full
    EXPECT_EQ(voll.anzahl("v0"), 2u);
    EXPECT_EQ(voll.verschiedene(), static_cast<size_t>(i));
    EXPECT_EQ(summe, soll);
    EXPECT_EQ(summe["immer"], 200u);
}

// A script standing in for the program in the child: it writes a message and fails.
class Kind : public ::testing::Test {
protected:
    void SetUp() override {
        char muster[] = "/tmp/zebo-kind-XXXXXX";
        int fd = ::mkstemp(muster);
        ASSERT_GE(fd, 0);
        skript_ = muster;
        const std::string text =
            "#!/bin/sh\necho \"src\\\\sort236 schreibfehler: $2 $3\" >&2\nexit 1\n";
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
        ::chmod(muster, 0700);
    }
    void TearDown() override { ::unlink(skript_.c_str()); }
    std::string skript_;
};

TEST_F(Kind, SeineMeldungWirdWeitergegeben) {
    std::string nachricht;
    EXPECT_EQ(sortiere_im_kind(skript_.c_str(), 0, 1, "l=3", &nachricht), Kindlauf::fehlgeschlagen);
    EXPECT_EQ(nachricht, "src\\sort236 schreibfehler: stdin stdout\n");
    nachricht.clear();
    EXPECT_EQ(sortiere_im_kind("/nicht/da/zebo", 0, 1, "l=3", &nachricht),
              Kindlauf::nicht_gestartet);
    EXPECT_EQ(nachricht, "start fehlgeschlagen: No such file or directory\n");
}

}  // namespace
}  // namespace zebo
