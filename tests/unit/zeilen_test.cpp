// The line readers: line ends, a last line without line feed, long lines, pipes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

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
            while (r.lies(&z) == 0) got.push_back(std::string(z) + "\n");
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

}  // namespace
}  // namespace zebo
