// The sort key language and the building of key parts: numbers, dates, Roman numerals, shelf
// marks, cells and the messages for faulty control texts.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/speicher.h"
#include "modules/module.h"
#include "modules/sort.h"
#include "modul_lauf.h"
#include "zufall.h"

namespace zebo {
namespace {

using namespace std::string_literals;

TEST(Sort, RoemischeZahlen) {
    struct {
        const char* text;
        int64_t wert;
    } const faelle[] = {
        {"XXIII", 23},       {"XIV", 14}, {"IX", 9}, {"IIX", 8},          {"xl", 40},
        {"  MCMXCIV", 1994}, {"IV.", 4},  {"", 0},   {"MMXXIVabc", 2024}, {"VX", 5}};
    for (const auto& f : faelle) EXPECT_EQ(Sort::roem(f.text), f.wert) << f.text;
    EXPECT_EQ(Sort::roem(std::string(100000, 'M')), 100000000);
}

struct TeilFall {
    const char* steuerung;
    std::string zeile;  // as the key sees it
    std::string teil;   // expected part; the fill is '#'
};

// clang-format off
const TeilFall kTeile[] = {
    {"s=1,l=6",         "abc\n\n",       "abc\n\n "},
    {"s=3,l=4",         "abcdef",        "cdef"},
    {"s=9,l=4",         "abc",           "    "},     // beyond the line: an empty text
    {"s=2,l=4,t=\\;",    "a;bc;d",        "bc  "},
    {"s=4,l=4,t=\\;",    "a;bc;d",        "####"},     // fewer cells: untouched
    {"s=1,l=5,i",       "abC\xe4z",      "ABC\xe4Z"},
    {"s=2,t=\\;,z",      "x; -42;",       "-0000042\0" "###########"s},
    {"s=1,z,l=10",      "123456789012",  "1234567890"},
    {"s=1,z,l=5",       "12",            "#####"},    // too narrow for a number
    {"s=1,z",           "99999999999999999999999", "9223372036854775807\0"s},
    {"d,l=9",           "01.01.2000",    "00730485\0"s},
    {"d,l=9",           "kein Datum",    "00000000\0"s},
    {"d,l=9",           "1.1.1.v",       "-0000002\0"s},
    {"r,l=9",           " xiv;",         "00000014\0"s},
    {"r,l=9",           "XL",            "00000010\0"s},  // only I, V, X form the run
    {"sig,l=20",        "ab 12c",        "AB 00000012C#######"},
    {"sig,l=11",        "ab 12c",        "AB ########"},  // no room for eight digits
    {"sig,l=20",        "a-0000123456789x", "A12345678X##########"},
    {"sig,l=3",         "abcdef",        "ABC"},
};
// clang-format on

TEST(Sort, BildetSchluesselteile) {
    for (const TeilFall& f : kTeile) {
        std::ostringstream m;
        Sort s(&m);
        ASSERT_EQ(s.init(f.steuerung), 0) << f.steuerung << m.str();
        ASSERT_EQ(s.felder.size(), 1u);
        std::string teil(static_cast<size_t>(s.felder[0].len), '#');
        s.bilde_teil(s.felder[0], f.zeile, reinterpret_cast<unsigned char*>(teil.data()));
        std::string erwartet = f.teil;
        if (erwartet.size() < teil.size()) erwartet.resize(teil.size(), '#');
        EXPECT_EQ(teil, erwartet) << f.steuerung << " / " << f.zeile;
    }
}

TEST(Sort, SteuertextWirdGelesen) {
    std::ostringstream m;
    Sort s(&m);
    ASSERT_EQ(s.init("s=1,l=76,t=\\;;s=2,z,ab // Kommentar ; s=9\n;;  spalte=3 len=4 tab=\\t "
                     "kat=3000 sk=k.txt;sig,ignore,roem,datum,zahl"),
              0);
    ASSERT_EQ(s.felder.size(), 4u);
    EXPECT_EQ(s.felder[0].tab, ';');
    EXPECT_EQ(s.felder[0].len, 76);
    EXPECT_EQ(s.felder[1].spalte, 2);
    EXPECT_EQ(s.felder[1].zahl, 1);
    EXPECT_EQ(s.felder[2].spalte, 3);
    EXPECT_EQ(s.felder[2].tab, '\t');
    EXPECT_EQ(s.felder[2].kat, "3000");
    EXPECT_EQ(s.sortrec_len, 76 + 20 + 4 + 20);
    EXPECT_EQ(s.auf, 0);
    EXPECT_EQ(s.sortkontrolle_fn, "k.txt");
    // Direction settings alone are no field; the last one written counts.
    Sort r(&m);
    ASSERT_EQ(r.init("ab; auf=1 ;ab=0; sk"), 0);
    EXPECT_TRUE(r.felder.empty());
    EXPECT_EQ(r.auf, 1);
    EXPECT_EQ(r.sortkontrolle_fn, "stdout");
    ASSERT_EQ(r.init("ab=7"), 0);
    EXPECT_EQ(r.auf, 0);
}

TEST(Sort, FehlerImSteuertext) {
    struct {
        const char* text;
        const char* meldung;
    } const faelle[] = {
        {"si", "src\\sort503__fehler\n"},
        {"s=1,laenge=3", "src\\sort503__fehler\n"},
        {"s=1,L=3", "src\\sort508fehler\n"},
        {"z 1", "src\\sort508fehler\n"},
        {"s=0", "src\\sort511 spalte muss mindestens 1 sein\n"},
        {"l=0", "src\\sort512 len muss zwischen 1 und 100000 liegen\n"},
        {"l=100001", "src\\sort512 len muss zwischen 1 und 100000 liegen\n"},
        {"l=99999999999999999999", "src\\sort512 len muss zwischen 1 und 100000 liegen\n"},
        {"l=100000;l=100000;l=100000;l=100000;l=100000;l=100000;l=100000;l=100000;l=100000;"
         "l=100000;l=1",
         "src\\sort513 schluessel laenger als 1000000 bytes\n"},
    };
    for (const auto& f : faelle) {
        std::ostringstream m;
        Sort s(&m);
        EXPECT_EQ(s.init(f.text), 1) << f.text;
        EXPECT_EQ(m.str(), f.meldung) << f.text;
    }
}

}  // namespace
}  // namespace zebo

namespace zebo {
namespace {

std::string sortiere(const std::string& eingabe, const std::string& steuerung, bool titel,
                     int* status) {
    ModulLauf l = starte_modul(titel ? titsort : recsort, eingabe, steuerung.c_str());
    *status = l.status;
    return l.aus;
}

Zufall zufall{88172645463325252ULL};

// Sets the memory budget for one scope and puts the one before back.
struct Budget {
    uint64_t alt = speicher_budget();
    explicit Budget(uint64_t b) { setze_speicher_budget(b ? b : alt); }
    ~Budget() { setze_speicher_budget(alt); }
};

// The budgets the large cases run with: as it is (all in memory), and so small that the parts
// become hundreds of runs, more than one merge takes at once.
constexpr uint64_t kBudgets[] = {0, uint64_t{48} << 10};

// Few distinct keys, many equal ones, some longer than 32 bytes and some only different
// behind byte 32, one of them only by what follows a blank-padded one: large enough to be split
// between two threads.
std::string schluessel() {
    static const char* const kWorte[] = {"Weber",
                                         "Becker",
                                         "a",
                                         "Weber Becker",
                                         "Schneider Schneider Schneider Schneider 1",
                                         "Schneider Schneider Schneider Schneider 2",
                                         "Schneider Schneider Schneider Sc",
                                         ""};
    return kWorte[zufall(8)];
}

std::string gepolstert(const std::string& s, size_t n) {
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

// The lines in the order a stable sort by their keys, blank-padded to `len` bytes, gives. The
// padded keys stand side by side in one string and the lines are sorted by number, so that
// working out the expected result costs little beside the sort under test.
std::string stabil_sortiert(const std::vector<std::string>& schl,
                            const std::vector<std::string>& zeilen, size_t len, bool auf) {
    std::string flach;
    flach.reserve(schl.size() * len);
    for (const std::string& k : schl) flach += gepolstert(k, len);
    std::vector<uint32_t> folge(zeilen.size());
    for (uint32_t i = 0; i < folge.size(); ++i) folge[i] = i;
    std::stable_sort(folge.begin(), folge.end(), [&](uint32_t a, uint32_t b) {
        const int c = flach.compare(a * len, len, flach, b * len, len);
        return auf ? c < 0 : c > 0;
    });
    std::string soll;
    for (uint32_t i : folge) soll += zeilen[i];
    return soll;
}

TEST(Sort, GrosseEingabeStabilInBeidenRichtungen) {
    // Few distinct keys are placed by counting, many are sorted by comparison; keys of up to
    // 32 bytes live in the entries, longer ones keep a tail beside them. All in memory the input
    // is large enough for two threads (4 MiB); under the small budget 2 MiB already make more
    // runs than one merge takes.
    struct Lauf {
        size_t groesse;
        uint64_t budget;
    };
    for (bool viele : {false, true}) {
        for (const Lauf lauf :
             {Lauf{size_t{9} << 19, kBudgets[0]}, Lauf{size_t{2} << 20, kBudgets[1]}}) {
            std::string ein;
            std::vector<std::string> schl, zeilen;  // each line's key, and the line as written
            for (int i = 0; ein.size() < lauf.groesse; ++i) {
                std::string k = schluessel() + (viele ? std::to_string(i / 2) : "");
                std::string z = k + ";" + std::to_string(i);
                ein += z + (i % 5 == 0 ? "\r\n" : "\n");
                schl.push_back(std::move(k));
                zeilen.push_back(z + "\n");
            }
            for (size_t len : {20, 40}) {
                for (bool auf : {true, false}) {
                    const std::string soll = stabil_sortiert(schl, zeilen, len, auf);
                    std::string steuerung =
                        "s=1,t=\\;,l=" + std::to_string(len) + (auf ? "" : ",ab");
                    Budget budget(lauf.budget);
                    int status = -1;
                    std::string ist = sortiere(ein, steuerung, false, &status);
                    EXPECT_EQ(status, 0);
                    EXPECT_TRUE(ist == soll)
                        << steuerung << (viele ? " viele " : " wenige ") << lauf.budget;
                }
            }
        }
    }
}

TEST(Sort, GrosseTiteldateiStabil) {
    std::string ein;
    std::vector<std::string> schl, titel;  // each title's key, and the title as written
    for (int i = 0; ein.size() < (size_t{6} << 20); ++i) {
        std::string t = "0000 " + std::to_string(i) + "\n";
        std::string k;
        if (zufall(4) != 0) {
            k = schluessel();
            t += "3000 " + k + "\n";
        }
        t += "4000 x\n";
        ein += t + std::string(1 + zufall(3), '\n');
        schl.push_back(std::move(k));
        titel.push_back(t + "\n");
    }
    const std::string soll = stabil_sortiert(schl, titel, 40, true);
    for (uint64_t b : kBudgets) {
        Budget budget(b);
        int status = -1;
        std::string ist = sortiere(ein, "kat=3000,s=6,l=40", true, &status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(ist == soll) << b;
    }
}

TEST(Sort, SatzGroesserAlsDasFenster) {
    // One record larger than the window (half the budget) but within the budget is sorted
    // like any other, lines and titles.
    Budget budget(150000);
    const std::string lang(100000, 'm');
    int status = -1;
    EXPECT_EQ(sortiere("z\n" + lang + "\na\nb\n", "l=3", false, &status),
              "a\nb\n" + lang + "\nz\n");
    EXPECT_EQ(status, 0);
    // Keys from cells of a long line: behind the line's bytes, at its end, and beyond it.
    const std::string zellen = lang + ";b;z\n" + "y;c\n" + lang + ";a\n" + "q;a \n" + lang + "\n";
    EXPECT_EQ(sortiere(zellen, "s=2,l=3,t=\\;", false, &status),
              lang + "\n" + lang + ";a\n" + "q;a \n" + lang + ";b;z\n" + "y;c\n");
    EXPECT_EQ(status, 0);
    std::string titel = "0 t\n1 " + lang + "\n\n0 a\n\n\n0 m\n1 x\n";
    EXPECT_EQ(sortiere(titel, "l=3,ab", true, &status),
              "0 t\n1 " + lang + "\n\n0 m\n1 x\n\n0 a\n\n");
    EXPECT_EQ(status, 0);
}

TEST(Sort, SatzUeberDemBudget) {
    // A record beyond the whole budget stops the run with the budget's message; the records
    // before it are not written as if they were all.
    Budget budget(4096);
    const std::string lang(100000, 'm');
    for (bool titel : {false, true}) {
        ModulLauf l = starte_modul(titel ? titsort : recsort,
                                   titel ? "0 a\n\n0 t\n1 " + lang + "\n\n" : "z\n" + lang + "\na\n",
                                   "l=3");
        EXPECT_EQ(l.status, 1) << titel;
        EXPECT_NE(l.meldungen.find("passt nicht in das Speicherbudget von 4K (4096 Bytes); mehr "
                                   "erlaubt die Umgebungsvariable ZEBO_MEM"),
                  std::string::npos)
            << l.meldungen;
        EXPECT_EQ(l.aus, "") << titel;
    }
}

// Lines enough for hundreds of runs at a budget of a few kilobytes.
std::string viele_zeilen(size_t bytes) {
    std::string ein;
    for (uint64_t i = 0; ein.size() < bytes; ++i)
        ein += std::to_string(i * 7919 % 100003) + " zeile\n";
    return ein;
}

bool ordner_leer(const std::string& name) {
    DIR* d = ::opendir(name.c_str());
    if (!d) return false;
    int eintraege = 0;
    while (::readdir(d)) ++eintraege;
    ::closedir(d);
    return eintraege == 2;  // "." and ".."
}

// In a child of the death test: sorts `ein` into runs in `ordner` with files limited to 64 KiB,
// writes the messages and whether the folder is empty, and ends with the module's status.
[[noreturn]] void sortiere_mit_dateigrenze(const std::string& ein, const std::string& ordner) {
    ::setenv("TMPDIR", ordner.c_str(), 1);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze{size_t{64} << 10, size_t{64} << 10};
    ::setrlimit(RLIMIT_FSIZE, &grenze);
    Budget budget(16384);
    ModulLauf l = starte_modul(recsort, ein, "l=8");
    std::cerr << l.meldungen << (ordner_leer(ordner) ? "leer" : "nicht leer");
    std::exit(l.status);
}

TEST(SortDeathTest, VollePlatteBeimSchreibenDerLaeufe) {
    // A file size limit makes the runs' writes fail as a full disk does: a message, status 1,
    // nothing left in the temporary folder.
    char muster[] = "/tmp/zebo-sort-test-XXXXXX";
    ASSERT_TRUE(::mkdtemp(muster));
    const std::string ordner = muster;
    const std::string ein = viele_zeilen(size_t{1} << 20);
    EXPECT_EXIT(sortiere_mit_dateigrenze(ein, ordner), ::testing::ExitedWithCode(1),
                "src.sort236 schreibfehler temporaere datei: File too large\nleer");
    ::rmdir(ordner.c_str());
}

// Whether this process has a file in `ordner` open (a run file: named or not).
bool offen_in(const std::string& ordner) {
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return false;
    bool gefunden = false;
    while (dirent* e = ::readdir(d)) {
        char ziel[4096];
        std::string pfad = std::string("/proc/self/fd/") + e->d_name;
        ssize_t n = ::readlink(pfad.c_str(), ziel, sizeof ziel - 1);
        if (n > 0 && std::string_view(ziel, static_cast<size_t>(n)).starts_with(ordner + "/"))
            gefunden = true;
    }
    ::closedir(d);
    return gefunden;
}

// In a child of the death test: sorts into runs in `ordner` and is ended by SIGTERM as soon
// as a run file is open.
[[noreturn]] void sortiere_bis_sigterm(const std::string& ein, const std::string& ordner) {
    ::setenv("TMPDIR", ordner.c_str(), 1);
    Budget budget(16384);
    std::thread([ordner] {
        while (!offen_in(ordner)) std::this_thread::yield();
        ::kill(::getpid(), SIGTERM);
    }).detach();
    starte_modul(recsort, ein, "l=8");
    std::exit(3);  // done before the signal came: the test fails instead of waiting
}

TEST(SortDeathTest, SigtermLaesstKeineLaeufeZurueck) {
    char muster[] = "/tmp/zebo-sort-test-XXXXXX";
    ASSERT_TRUE(::mkdtemp(muster));
    const std::string ordner = muster;
    const std::string ein = viele_zeilen(size_t{4} << 20);
    EXPECT_EXIT(sortiere_bis_sigterm(ein, ordner), ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(ordner_leer(ordner));
    ::rmdir(ordner.c_str());
}

TEST(Sort, EingabeWirdBeimLesenGekuerzt) {
    // A file cut while it is read in windows is a read error, not a short result.
    Budget budget(16384);
    FILE* ein = datei_mit(viele_zeilen(size_t{16} << 20));
    FILE* aus = std::tmpfile();
    ASSERT_TRUE(ein && aus);
    std::atomic<bool> fertig{false};
    std::thread kuerzer([&] {
        while (!fertig && ::lseek(::fileno(ein), 0, SEEK_CUR) <= 0) std::this_thread::yield();
        EXPECT_EQ(::ftruncate(::fileno(ein), 0), 0);
    });
    std::ostringstream m;
    Argumente a;
    a.ein_datei = ein;
    a.aus_datei = aus;
    a.meldungen = &m;
    a.steuerung = "l=8";
    int status = recsort(&a);
    fertig = true;
    kuerzer.join();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(m.str(), "src\\sort200 lesefehler eingabe: die datei wurde beim lesen kuerzer\n");
    std::fclose(ein);
    std::fclose(aus);
}

}  // namespace
}  // namespace zebo
