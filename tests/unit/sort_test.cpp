// The sort key language and the building of key parts: numbers, dates, Roman numerals, shelf
// marks, cells and the messages for faulty control texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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

TEST(Sort, GrosseEingabeStabilInBeidenRichtungen) {
    // Few distinct keys are placed by counting, many are sorted by comparison; keys of up to
    // 32 bytes live in the entries, longer ones keep a tail beside them.
    for (bool viele : {false, true}) {
        std::string ein;
        std::vector<std::pair<std::string, std::string>> zeilen;  // key, line as written out
        for (int i = 0; ein.size() < (size_t{6} << 20); ++i) {
            std::string k = schluessel() + (viele ? std::to_string(i / 2) : "");
            std::string z = k + ";" + std::to_string(i);
            ein += z + (i % 5 == 0 ? "\r\n" : "\n");
            zeilen.emplace_back(k, z + "\n");
        }
        for (size_t len : {20, 40}) {
            for (bool auf : {true, false}) {
                std::vector<std::pair<std::string, std::string>> erwartet;
                for (const auto& z : zeilen)
                    erwartet.emplace_back(gepolstert(z.first, len), z.second);
                std::stable_sort(erwartet.begin(), erwartet.end(),
                                 [&](const auto& a, const auto& b) {
                                     return auf ? a.first < b.first : b.first < a.first;
                                 });
                std::string soll;
                for (const auto& e : erwartet) soll += e.second;
                std::string steuerung = "s=1,t=\\;,l=" + std::to_string(len) + (auf ? "" : ",ab");
                int status = -1;
                std::string ist = sortiere(ein, steuerung, false, &status);
                EXPECT_EQ(status, 0);
                EXPECT_TRUE(ist == soll) << steuerung << (viele ? " viele" : " wenige");
            }
        }
    }
}

TEST(Sort, GrosseTiteldateiStabil) {
    std::string ein;
    std::vector<std::pair<std::string, std::string>> titel;
    for (int i = 0; ein.size() < (size_t{6} << 20); ++i) {
        std::string t = "0000 " + std::to_string(i) + "\n";
        std::string k;
        if (zufall(4) != 0) {
            k = schluessel();
            t += "3000 " + k + "\n";
        }
        t += "4000 x\n";
        ein += t + std::string(1 + zufall(3), '\n');
        titel.emplace_back(gepolstert(k, 40), t + "\n");
    }
    std::stable_sort(titel.begin(), titel.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string soll;
    for (const auto& e : titel) soll += e.second;
    int status = -1;
    std::string ist = sortiere(ein, "kat=3000,s=6,l=40", true, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ist == soll);
}

}  // namespace
}  // namespace zebo
