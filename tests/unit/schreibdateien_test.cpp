// The files of schreibe beyond the descriptors a run may hold: with room for two open files,
// five written in turn each end up whole, in the order written; a run that fails leaves a file
// never put in place early as it was.
#include "reca/dienste/schreibdateien.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zebo {
namespace {

namespace fs = std::filesystem;

std::string lies(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class SchreibdateienTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("schreibdateien_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string name(int i) const { return (dir_ / ("d" + std::to_string(i) + ".txt")).string(); }
    fs::path dir_;
};

TEST_F(SchreibdateienTest, MehrDateienAlsOffenSeinDuerfen) {
    Schreibdateien s(2);
    std::string fehler;
    for (int runde = 0; runde < 3; ++runde)
        for (int i = 0; i < 5; ++i) {
            Zieldatei* d = s.datei(name(i), &fehler);
            ASSERT_NE(d, nullptr) << fehler;
            const std::string zeile = std::to_string(runde) + "\n";
            ASSERT_EQ(std::fwrite(zeile.data(), 1, zeile.size(), d->strom()), zeile.size());
        }
    EXPECT_TRUE(s.beende(true).empty());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lies(name(i)), "0\n1\n2\n") << i;
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_FALSE(e.path().filename().string().starts_with(".~zebo.")) << e.path();
}

TEST_F(SchreibdateienTest, FehlgeschlagenerLaufLaesstDieDatei) {
    std::ofstream(name(0)) << "alt\n";
    Schreibdateien s(4);
    std::string fehler;
    Zieldatei* d = s.datei(name(0), &fehler);
    ASSERT_NE(d, nullptr) << fehler;
    std::fputs("neu\n", d->strom());
    const auto m = s.beende(false);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("bleibt unveraendert (Lauf fehlgeschlagen)"), std::string::npos) << m[0];
    EXPECT_EQ(lies(name(0)), "alt\n");
}

}  // namespace
}  // namespace zebo
