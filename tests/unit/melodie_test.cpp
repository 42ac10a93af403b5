// Melodies written into a WAV file: the header, and each note's frequency (counted from the
// zero crossings of its samples) and duration; a second melody of the run extends the file, a
// new run starts it again. Without a sound device playing gives up at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reca/modul.h"
#include "reca/dienste/ton.h"

namespace zebo {
namespace {

struct Wav {
    std::string kopf;
    std::vector<int16_t> proben;
};

Wav lies_wav(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (s.size() < 44) return w;
    w.kopf = s.substr(0, 44);
    for (size_t i = 44; i + 1 < s.size(); i += 2)
        w.proben.push_back(static_cast<int16_t>(static_cast<uint8_t>(s[i]) |
                                                (static_cast<uint8_t>(s[i + 1]) << 8)));
    return w;
}

uint32_t le32(const std::string& s, size_t i) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
    return v;
}

// Runs a reca program with ZEBO_BEEP naming the file; the messages of the run.
std::string lauf(const std::string& programm, const std::string& wav) {
    setenv("ZEBO_BEEP", wav.c_str(), 1);
    std::ostringstream aus, m;
    Argumente a;
    a.aus_strom = &aus;
    a.meldungen = &m;
    a.steuerung = programm.c_str();
    EXPECT_EQ(reca(&a), 0) << m.str();
    unsetenv("ZEBO_BEEP");
    return m.str();
}

struct Note {
    int frequenz, dauer;
};

// The notes lie one after another in the samples; each must last its duration and rise
// through zero once per period.
void pruefe_noten(const std::vector<int16_t>& p, const std::vector<Note>& noten) {
    size_t von = 0;
    for (const Note& n : noten) {
        const size_t laenge = static_cast<size_t>(n.dauer) * kAbtastrate / 1000;
        ASSERT_LE(von + laenge, p.size());
        int steigend = 0;
        for (size_t i = von + 1; i < von + laenge; ++i) steigend += p[i - 1] < 0 && p[i] >= 0;
        const double perioden = static_cast<double>(n.frequenz) * laenge / kAbtastrate;
        EXPECT_NEAR(steigend, perioden, 1.5) << n.frequenz << " Hz, " << n.dauer << " ms";
        von += laenge;
    }
    EXPECT_EQ(von, p.size());
}

TEST(Melodie, WavDateiHaeltJedeNote) {
    const std::string wav = ::testing::TempDir() + "zebo_melodie_test.wav";
    std::string m = lauf("melodie1 \"a4 a'8 c,2.\"; melodie \"c cis e8. g16\";", wav);
    EXPECT_EQ(m, "0: 220\n1: 440\n2: 64\n0: 232\n1: 276\n2: 328\n");
    Wav w = lies_wav(wav);
    ASSERT_EQ(w.kopf.substr(0, 4), "RIFF");
    EXPECT_EQ(w.kopf.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(w.kopf, 24), 44100u);
    EXPECT_EQ(le32(w.kopf, 40), w.proben.size() * 2);
    EXPECT_EQ(le32(w.kopf, 4), 36 + w.proben.size() * 2);
    pruefe_noten(w.proben, {{220, 375}, {440, 187}, {64, 1125},
                            {232, 1500}, {276, 280}, {328, 93}});

    // A new run starts the file again.
    m = lauf("melodie1 \"b16\";", wav);
    EXPECT_EQ(m, "0: 246\n");
    w = lies_wav(wav);
    pruefe_noten(w.proben, {{246, 93}});
    std::remove(wav.c_str());
}

TEST(Melodie, OhneGeraetSofortZurueck) {
    std::vector<int16_t> p;
    ton_abtasten({440, 2000}, &p);
    EXPECT_EQ(p.size(), 88200u);
    EXPECT_FALSE(alsa_spielen("zebo_kein_geraet", p.data(), p.size()));
}

}  // namespace
}  // namespace zebo
