// The title reader: where titles begin and end, line ends, re-reading by offset, offsets past
// 4 GB, pipes, and running out of memory.
#include "base/tit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../kind.h"
#include "modul_lauf.h"

namespace zebo {
namespace {

// Every title of `f` as its block, checking on the way that the lines and the block agree.
std::vector<std::string> alle_titel(Tit& t) {
    std::vector<std::string> titel;
    int r;
    while ((r = t.get_tit()) == 0) {
        std::string zeilen;
        for (size_t i = 0; i < t.zeilen_anz(); ++i) {
            EXPECT_EQ(t.zeile(i).back(), '\n');
            EXPECT_EQ(t.zeilen_laenge(i), t.zeile(i).size());
            zeilen += t.zeile(i);
        }
        EXPECT_EQ(zeilen + "\n", t.block());
        EXPECT_EQ(t.text()[t.laenge()], '\0');
        titel.emplace_back(t.block());
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t.laenge(), 0u);
    EXPECT_EQ(t.zeilen_anz(), 0u);
    return titel;
}

struct TitelFall {
    const char* name;
    std::string datei;
    std::vector<std::string> titel;
};

const TitelFall kTitelFaelle[] = {
    {"zwei titel", "a\nb\n\nc\n\n", {"a\nb\n\n", "c\n\n"}},
    {"letzter titel ohne leerzeile", "a\n\nb\nc", {"a\n\n", "b\nc\n\n"}},
    {"CR LF", "a\r\nb\r\n\r\nc\r\n", {"a\nb\n\n", "c\n\n"}},
    {"zeile nur aus CR schliesst", "a\n\rb\n\r\nc\r", {"a\n\rb\n\n", "c\n\n"}},
    {"blanks sind nicht leer", "a\n  \n\t\nb\n\n", {"a\n  \n\t\nb\n\n"}},
    {"mehrere leerzeilen trennen wie eine", "a\n\n\n\r\n\nb\n\n\n", {"a\n\n", "b\n\n"}},
    {"leerzeilen am anfang", "\n\r\n\na\n", {"a\n\n"}},
    {"leere datei", "", {}},
    {"nur leerzeilen", "\n\n\r\n", {}},
    {"nullbytes", std::string("a\0b\n\0\n\n", 7), {std::string("a\0b\n\0\n\n", 7)}},
};

TEST(Tit, TitelgrenzenUndZeilenendenAuchUeberBlockgrenzen) {
    for (size_t block : {16, 17, 1 << 20}) {
        for (const TitelFall& f : kTitelFaelle) {
            FILE* d = datei_mit(f.datei);
            Tit t(d, nullptr, block);
            EXPECT_EQ(alle_titel(t), f.titel) << f.name << " block " << block;
            EXPECT_EQ(t.get_tit(), 1) << "bleibt am ende";
            std::fclose(d);
        }
    }
}

TEST(Tit, OffsetBleibtAmEndeUndZeigtHinterDenTitel) {
    FILE* d = datei_mit("a\n\n\nbb\r\n");
    Tit t(d);
    ASSERT_EQ(t.get_tit(), 0);
    EXPECT_EQ(t.anfang(), 0u);
    EXPECT_EQ(t.offset(), 3u);  // behind the closing empty line, not the following one
    ASSERT_EQ(t.get_tit(), 0);
    EXPECT_EQ(t.anfang(), 4u);
    EXPECT_EQ(t.offset(), 8u);
    EXPECT_EQ(t.get_tit(), 1);
    EXPECT_EQ(t.offset(), 8u);
    std::fclose(d);
}

TEST(Tit, WiederlesenNachOffsetInBeliebigerFolge) {
    std::string inhalt;
    for (int i = 0; i < 300; ++i) {
        inhalt += "0000 " + std::to_string(i) + "\n4000 " + std::string(i % 37, 'x') + "\n\n";
        if (i % 7 == 0) inhalt += "\n";
    }
    FILE* d = datei_mit(inhalt);
    Tit t(d, nullptr, 64);  // small blocks: most jumps leave the window
    std::vector<uint64_t> offsets;
    std::vector<std::string> titel;
    for (;;) {
        uint64_t o = t.offset();
        if (t.get_tit() != 0) break;
        offsets.push_back(o);
        titel.emplace_back(t.block());
    }
    ASSERT_EQ(titel.size(), 300u);
    for (size_t k = 0; k < titel.size(); ++k) {
        size_t i = (k * 113) % titel.size();
        t.setze_offset(offsets[i]);
        ASSERT_EQ(t.get_tit(), 0);
        EXPECT_EQ(t.block(), titel[i]) << i;
        t.text()[0] = '#';  // users may change the block; a re-read must not see it
    }
    t.setze_offset(offsets[5]);
    ASSERT_EQ(t.get_tit(), 0);
    EXPECT_EQ(t.block(), titel[5]);
    std::fclose(d);
}

TEST(Tit, OffsetsJenseitsVon4GB) {
    FILE* d = std::tmpfile();
    const uint64_t weit = (uint64_t{5} << 30) + 7;  // sparse: nothing is written before it
    ASSERT_EQ(fseeko(d, static_cast<off_t>(weit), SEEK_SET), 0);
    const std::string hinten = "\nT1\n\nT2 x\n";
    std::fwrite(hinten.data(), 1, hinten.size(), d);
    std::fflush(d);
    std::rewind(d);
    Tit t(d);
    t.setze_offset(weit);
    ASSERT_EQ(t.get_tit(), 0);
    EXPECT_EQ(t.block(), "T1\n\n");
    EXPECT_EQ(t.anfang(), weit + 1);
    uint64_t zweiter = t.offset();
    EXPECT_EQ(zweiter, weit + 5);
    ASSERT_EQ(t.get_tit(), 0);
    EXPECT_EQ(t.block(), "T2 x\n\n");
    t.setze_offset(zweiter);
    ASSERT_EQ(t.get_tit(), 0);
    EXPECT_EQ(t.block(), "T2 x\n\n");
    std::fclose(d);
}

TEST(Tit, LiestAusEinerPipeInEinemDurchgang) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    const std::string inhalt = "a\n\nb\n\n\nc\n";
    ASSERT_EQ(write(p[1], inhalt.data(), inhalt.size()), static_cast<ssize_t>(inhalt.size()));
    close(p[1]);
    FILE* ein = fdopen(p[0], "rb");
    std::ostringstream m;
    Tit t(ein, &m);
    EXPECT_EQ(alle_titel(t), (std::vector<std::string>{"a\n\n", "b\n\n", "c\n\n"}));
    // A title that has left the window cannot be read again from a pipe: said, not guessed.
    Tit u(ein, &m, 16);
    u.setze_offset(1u << 20);
    EXPECT_EQ(u.get_tit(), -1);
    EXPECT_NE(m.str().find("src\\tit50 positionierung auf 1048576 nicht moeglich"),
              std::string::npos)
        << m.str();
    std::fclose(ein);
}

// A title larger than the memory left is a reported failure, not a crash or a silent success.
// The address-space limit it sets leaves AddressSanitizer no room for its shadow memory.
TEST(Tit, SpeichermangelWirdGemeldet) {
    if (zebo_test::unter_asan()) GTEST_SKIP() << "unter AddressSanitizer nicht moeglich";
    EXPECT_EXIT(
        {
            FILE* d = std::tmpfile();
            if (ftruncate(fileno(d), 256 << 20) != 0) std::_Exit(9);  // one line of zeros
            long seiten = 0;
            FILE* statm = std::fopen("/proc/self/statm", "r");
            if (!statm || std::fscanf(statm, "%ld", &seiten) != 1) std::_Exit(8);
            rlimit r{};
            getrlimit(RLIMIT_AS, &r);
            r.rlim_cur = static_cast<rlim_t>(seiten) * sysconf(_SC_PAGESIZE) + (64 << 20);
            setrlimit(RLIMIT_AS, &r);
            std::ostringstream m;
            Tit t(d, &m);
            int ergebnis = t.get_tit();
            std::_Exit(ergebnis == -1 && m.str() == "src\\tit40malloc fehler\n" ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace zebo
