// The line readers: line ends, a last line without line feed, long lines, pipes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/meldung.h"
#include "base/speicher.h"
#include "base/zeilen.h"
#include "modul_lauf.h"

namespace zebo {
namespace {

struct ZeilenFall {
    std::string eingabe;
    std::vector<std::string> zeilen;  // as Getline gives them, with "\n"
};

const ZeilenFall kFaelle[] = {
    {"", {}},
    {"\n", {"\n"}},
    {"abc", {"abc\n"}},
    {"a\r\nb\n", {"a\n", "b\n"}},
    {"a\r\r\n", {"a\r\n"}},
    {"a\rb\n", {"a\rb\n"}},
    {"x\r", {"x\n"}},
    {std::string("n\0ul\n", 5), {std::string("n\0ul\n", 5)}},
    {"\n\n\nz", {"\n", "\n", "\n", "z\n"}},
};

TEST(Getline, Zeilenenden) {
    for (const ZeilenFall& f : kFaelle) {
        FILE* d = datei_mit(f.eingabe);
        std::string z;
        std::vector<std::string> got;
        while (Getline(d, &z) == 0) got.push_back(z);
        EXPECT_EQ(got, f.zeilen) << f.eingabe;
        EXPECT_TRUE(z.empty());
        std::fclose(d);
    }
}

TEST(Zeilenleser, GleicheZeilenWieGetlineAuchUeberBlockgrenzen) {
    for (size_t block : {16, 17, 64, 1 << 20}) {
        for (const ZeilenFall& f : kFaelle) {
            FILE* d = datei_mit(f.eingabe);
            Zeilenleser r(d, block);
            std::string_view z;
            std::vector<std::string> got;
            // A line said to be followed by its line feed is read with it.
            while (r.lies(&z) == 0)
                got.push_back(r.mit_lf() ? std::string(z.data(), z.size() + 1)
                                         : std::string(z) + "\n");
            EXPECT_EQ(got, f.zeilen) << f.eingabe << " block " << block;
            std::fclose(d);
        }
    }
}

TEST(Zeilenleser, LangeZeilenUndPositionen) {
    std::string lang(100000, 'x');
    FILE* d = datei_mit("kurz\n" + lang + "\r\nende");
    Zeilenleser r(d, 16);
    std::string_view z;
    ASSERT_EQ(r.lies(&z), 0);
    EXPECT_EQ(z, "kurz");
    EXPECT_EQ(r.zeilen_anfang(), 0u);
    ASSERT_EQ(r.lies(&z), 0);
    EXPECT_EQ(z, lang);
    EXPECT_EQ(r.zeilen_anfang(), 5u);
    EXPECT_EQ(r.zeilen_ende(), 5u + lang.size() + 2);
    ASSERT_EQ(r.lies(&z), 0);
    EXPECT_EQ(z, "ende");
    EXPECT_EQ(r.lies(&z), 1);
    std::fclose(d);
}

TEST(Zeilenleser, LiestAusEinerPipe) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    std::thread schreiber([&] {
        std::string s;
        for (int i = 0; i < 20000; ++i) s += "zeile " + std::to_string(i) + "\n";
        size_t off = 0;
        while (off < s.size()) off += static_cast<size_t>(write(p[1], s.data() + off, s.size() - off));
        close(p[1]);
    });
    FILE* f = fdopen(p[0], "rb");
    Zeilenleser r(f, 4096);
    std::string_view z;
    int n = 0;
    while (r.lies(&z) == 0) {
        ASSERT_EQ(z, "zeile " + std::to_string(n));
        ++n;
    }
    EXPECT_EQ(n, 20000);
    schreiber.join();
    std::fclose(f);
}

// A line up to the budget is read whole, a longer one stops the reader, and the read error's
// message is then the budget's, naming ZEBO_MEM.
TEST(Zeilenleser, ZeileUeberDemBudget) {
    const uint64_t alt = speicher_budget();
    setze_speicher_budget(4096);
    FILE* f = datei_mit(std::string(4000, 'a') + "\n" + std::string(5000, 'b') + "\nc\n");
    Zeilenleser z(f, 64);
    std::string_view zeile;
    ASSERT_EQ(z.lies(&zeile), 0);
    EXPECT_EQ(zeile.size(), 4000u);
    EXPECT_EQ(z.lies(&zeile), -1);
    std::ostringstream m;
    melde_lesefehler(&m, "src\\test", 1);
    EXPECT_EQ(m.str(),
              "src\\test1 eine zeile, ein satz oder die datei passt nicht in das Speicherbudget "
              "von 4K (4096 Bytes); mehr erlaubt die Umgebungsvariable ZEBO_MEM, zum Beispiel "
              "ZEBO_MEM=8K\n");
    std::fclose(f);
    setze_speicher_budget(alt);
}

// The output lost behind the run: the reader ends its input at the next block, and says so.
TEST(Zeilenleser, EndetWennDieAusgabeVerlorenIst) {
    FILE* ein = datei_mit(std::string(1000, 'x') + "\n" + std::string(1000, 'y') + "\n");
    FILE* aus = std::tmpfile();
    ASSERT_TRUE(ein && aus);
    bewache_ausgabe(aus);
    Zeilenleser z(ein, 1024);
    std::string_view zeile;
    ASSERT_EQ(z.lies(&zeile), 0);
    ausgabe_fehlgeschlagen(aus);
    size_t danach = 0;  // what the block in hand still held
    int r;
    while ((r = z.lies(&zeile)) == 0) danach += zeile.size();
    EXPECT_EQ(r, 1);
    EXPECT_LT(danach, 1000u);
    EXPECT_TRUE(eingabe_abgebrochen());
    bewache_ausgabe(nullptr);
    std::fclose(ein);
    std::fclose(aus);
}

}  // namespace
}  // namespace zebo
