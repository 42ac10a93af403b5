// Kinship coefficients: the sum over common ancestors must give exactly what the recursion over
// the parents of the younger member gives, on random pedigrees with shared ancestors, repeated
// names and unknown parents; deep pedigrees are reported, never wrong in silence; chains and
// trees cost about what their members do.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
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

// The recursion as it is defined: the younger member is split into its parents; a parent
// outside the table adds nothing. Each pair is computed once.
class Rekursion {
public:
    explicit Rekursion(const Veko& v) : v_(v) {}
    Bruch operator()(int64_t i, int64_t j) {
        if (i < 0 || j < 0) return Bruch(0, 1);
        if (i == j) return Bruch(1, 1);
        if (v_.vater(i) < 0 && v_.vater(j) < 0) return Bruch(0, 1);
        if (v_.gener(j) < v_.gener(i)) std::swap(i, j);
        auto it = bekannt_.find({i, j});
        if (it != bekannt_.end()) return it->second;
        const Bruch b = ((*this)(i, v_.mutter(j)) + (*this)(i, v_.vater(j))) / 2;
        bekannt_.emplace(std::pair{i, j}, b);
        return b;
    }

private:
    const Veko& v_;
    std::map<std::pair<int64_t, int64_t>, Bruch> bekannt_;
};

TEST(Veko, SummeGleichRekursion) {
    std::mt19937 zufall(16);
    for (int runde = 0; runde < 20; ++runde) {
        // Generations of a few members each, or of many (where the walk grows wide and gives
        // way to the sum over all ancestors); parents from earlier lines, sometimes unknown,
        // missing or the same for both, and now and then a name used twice.
        const bool breit = runde % 5 == 4;
        const int n = breit ? 300 : 40, fenster = breit ? 60 : 8;
        std::string text;
        std::vector<std::string> namen;
        for (int k = 0; k < n; ++k) {
            std::string name = "g";
            name += std::to_string(k);
            if (k > 5 && zufall() % 10 == 0) name = namen[zufall() % namen.size()];
            std::string vater, mutter;
            if (k >= 4) {
                const int w = std::min(k, fenster);
                vater =
                    zufall() % 8 == 0 ? "fremd" : namen[static_cast<size_t>(k - 1 - zufall() % w)];
                mutter = zufall() % 8 == 0 ? "" : namen[static_cast<size_t>(k - 1 - zufall() % w)];
                if (zufall() % 16 == 0) mutter = vater;
                if (zufall() % 16 == 0) vater = "";  // a mother alone: no parents
                if (vater == name || mutter == name) vater = mutter = "";
            }
            namen.push_back(name);
            text += name + "\t" + vater + "\t" + mutter + "\n";
        }
        std::ostringstream m;
        Veko v;
        const std::string datei = schreibe(text);
        int r = v.init(datei, &m);
        if (r) {  // a repeated name may close a loop; that must be what failed
            std::remove(datei.c_str());
            EXPECT_NE(m.str().find("zyklus"), std::string::npos) << m.str();
            continue;
        }
        Rekursion rekursion(v);
        // The first queries ask for the last members, the others come in any order.
        for (int k = 0; k < 40 * 40; ++k) {
            const int i = k < n ? n - 1 - k : static_cast<int>(zufall() % n);
            const int j = k < n ? n - 1 : static_cast<int>(zufall() % n);
            bool exakt = false;
            const Bruch b = v.veko(i, j, &exakt);
            EXPECT_TRUE(exakt);
            EXPECT_EQ(b, rekursion(i, j)) << "runde " << runde << " (" << i << ", " << j << ") "
                                          << b.zaehler << "/" << b.nenner;
        }
        std::remove(datei.c_str());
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
    // Neighbours meet after one step, however deep: exact.
    b = v.veko(68, 69, &exakt);
    EXPECT_TRUE(exakt);
    EXPECT_EQ(b, Bruch(1, 2));
}

std::string glied(const std::string& name, const std::string& vater, const std::string& mutter) {
    return name + "\t" + vater + "\t" + mutter + "\n";
}

// Chains and trees of 20,000 members: parent and child, siblings and cousins meet within a few
// steps of the walk, so every member asked with its relatives costs about as much as one (a
// walk to the founders for each would take minutes here). The mothers come from outside and are
// listed first, before all their children.
TEST(Veko, KettenUndBaeumeNahezuLinear) {
    const int n = 20000;
    std::string text;
    for (int k = 0; k < n; ++k) text += glied("m" + std::to_string(k), "", "");
    text += glied("k0", "", "");
    for (int k = 1; k < n; ++k)  // a chain: child of the one before and an outside mother
        text +=
            glied("k" + std::to_string(k), "k" + std::to_string(k - 1), "m" + std::to_string(k));
    text += glied("b1", "", "");
    for (int k = 2; k <= n; ++k)  // a binary tree: b(k) is the child of b(k / 2)
        text += glied("b" + std::to_string(k), "b" + std::to_string(k / 2), "");
    const std::string datei = schreibe(text);
    Veko v;
    std::ostringstream m;
    ASSERT_EQ(v.init(datei, &m), 0) << m.str();
    std::remove(datei.c_str());
    const int64_t k0 = v.nummer("k0"), b1 = v.nummer("b1");
    bool exakt = false;
    int falsch = 0;
    for (int64_t k = 1; k < n; ++k) {
        falsch += v.veko(k0 + k, k0 + k - 1, &exakt) != Bruch(1, 2) || !exakt;
        falsch += v.veko(k0 + k, v.nummer("m" + std::to_string(k)), &exakt) != Bruch(1, 2);
        if (k + 1 < n) falsch += v.veko(k0 + k - 1, k0 + k + 1, &exakt) != Bruch(1, 4) || !exakt;
    }
    for (int64_t k = 4; k <= n; ++k) {
        const int64_t b = b1 + k - 1;                  // b(k)
        const int64_t geschwister = b1 + (k ^ 1) - 1;  // the other child of b(k / 2)
        const int64_t vetter = ((k / 2) ^ 1) * 2;      // a child of the other grandchild
        falsch += v.veko(b, b1 + k / 2 - 1, &exakt) != Bruch(1, 2) || !exakt;
        if ((k ^ 1) <= n) falsch += v.veko(b, geschwister, &exakt) != Bruch(1, 4);
        if (vetter <= n) falsch += v.veko(b, b1 + vetter - 1, &exakt) != Bruch(1, 16) || !exakt;
    }
    EXPECT_EQ(falsch, 0);
    // Far apart, the walk goes all the way: 2^-19999 is 0 to 64 bits, and said to be inexact.
    EXPECT_EQ(v.veko(k0, k0 + n - 1, &exakt), Bruch(0, 1));
    EXPECT_FALSE(exakt);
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
