// Kinship coefficients: the sum over common ancestors must give exactly what the recursion over
// the parents of the younger member gives, on random pedigrees with shared ancestors, repeated
// names and unknown parents; deep pedigrees are reported, never wrong in silence.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reca/dienste/veko.h"

namespace zebo {
namespace {

std::string schreibe(const std::string& inhalt) {
    char name[] = "/tmp/zebo-veko-XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    FILE* f = fdopen(fd, "wb");
    std::fwrite(inhalt.data(), 1, inhalt.size(), f);
    std::fclose(f);
    return name;
}

// The recursion as it is defined, without memory: the younger member is split into its
// parents; a parent outside the table adds nothing.
Bruch rekursion(const Veko& v, int64_t i, int64_t j) {
    if (i < 0 || j < 0) return Bruch(0, 1);
    if (i == j) return Bruch(1, 1);
    if (v.vater(i) < 0 && v.vater(j) < 0) return Bruch(0, 1);
    if (v.gener(j) < v.gener(i)) return rekursion(v, j, i);
    return (rekursion(v, i, v.mutter(j)) + rekursion(v, i, v.vater(j))) / 2;
}

TEST(Veko, SummeGleichRekursion) {
    std::mt19937 zufall(16);
    for (int runde = 0; runde < 20; ++runde) {
        // Generations of a few members each; parents from earlier lines, sometimes unknown or
        // missing, and now and then a name used twice.
        std::string text;
        std::vector<std::string> namen;
        const int n = 40;
        for (int k = 0; k < n; ++k) {
            std::string name = "g";
            name += std::to_string(k);
            if (k > 5 && zufall() % 10 == 0) name = namen[zufall() % namen.size()];
            std::string vater, mutter;
            if (k >= 4) {
                vater = zufall() % 8 == 0 ? "fremd" : namen[k - 1 - zufall() % std::min(k, 8)];
                mutter = zufall() % 8 == 0 ? "" : namen[k - 1 - zufall() % std::min(k, 8)];
                if (vater == name || mutter == name) vater = mutter = "";
            }
            namen.push_back(name);
            text += name + "\t" + vater + "\t" + mutter + "\n";
        }
        std::ostringstream m;
        Veko v;
        const std::string datei = schreibe(text);
        int r = v.init(datei, &m);
        std::remove(datei.c_str());
        if (r) {  // a repeated name may close a loop; that must be what failed
            EXPECT_NE(m.str().find("zyklus"), std::string::npos) << m.str();
            continue;
        }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                bool exakt = false;
                Bruch b = v.veko(i, j, &exakt);
                EXPECT_TRUE(exakt);
                EXPECT_EQ(b, rekursion(v, i, j)) << "runde " << runde << " (" << i << ", " << j
                                                 << ") " << b.zaehler << "/" << b.nenner;
            }
    }
}

TEST(Veko, TiefeKetteWirdGemeldet) {
    // 70 generations, each member the child of the one before and an unknown mother: the
    // coefficient of the first with the last is 2^-69, beyond what a 64-bit fraction holds.
    std::string text = "k0\n";
    for (int k = 1; k < 70; ++k) {
        text += 'k';
        text += std::to_string(k);
        text += "\tk";
        text += std::to_string(k - 1);
        text += '\n';
    }
    const std::string datei = schreibe(text);
    Veko v;
    std::ostringstream m;
    ASSERT_EQ(v.init(datei, &m), 0);
    std::remove(datei.c_str());
    bool exakt = true;
    EXPECT_EQ(v.veko(0, 60, &exakt), Bruch(1, int64_t{1} << 60));
    EXPECT_TRUE(exakt);
    Bruch b = v.veko(0, 69, &exakt);
    EXPECT_FALSE(exakt);
    EXPECT_EQ(b, Bruch(0, 1));
    b = v.veko(68, 69, &exakt);
    EXPECT_FALSE(exakt);
    EXPECT_EQ(b, Bruch(1, 2));
}

TEST(Veko, DateiFehlt) {
    Veko v;
    std::ostringstream m;
    EXPECT_EQ(v.init("/nicht/da", &m), 1);
    EXPECT_EQ(m.str(), "src/reca6201 veko: stammbaum /nicht/da nicht lesbar: No such file or directory\n");
    EXPECT_EQ(v.anzahl(), 0);
}

}  // namespace
}  // namespace zebo
