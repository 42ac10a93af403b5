// addsub's parameter language: what a control text sets, and the messages of faulty ones.
#include "modules/addsub.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace zebo {
namespace {

struct Fall {
    const char* text;
    std::optional<std::string> anf, end;
    int64_t subanf, subend;
};

// clang-format off
const Fall kGut[] = {
    {"",                              std::nullopt, std::nullopt, 0, 0},
    {";;subanf=1;;subend=2;",         std::nullopt, std::nullopt, 1, 2},
    {"subanf=1 subend=2",             std::nullopt, std::nullopt, 1, 2},
    {"/* c */ subanf=5 // x\n;subend=9223372036854775807", std::nullopt, std::nullopt, 5, INT64_MAX},
    {"subanf=1;subanf=7",             std::nullopt, std::nullopt, 7, 0},
    {"addanf='a;b' subend=1",         "a;b",   std::nullopt, 0, 1},
    {"addend=x y;subanf=1",           std::nullopt, "x y",   1, 0},
    {"addend= x // y ",               std::nullopt, " x // y ", 0, 0},
    {"addanf=\"'\";addanf=\"z\"",     "z",     std::nullopt, 0, 0},
    {"addanf=\\ef\\bb\\bf",           "\xEF\xBB\xBF", std::nullopt, 0, 0},
    {"addanf='\\[20ac]\\s'",          "\xE2\x82\xAC ", std::nullopt, 0, 0},
    {"addanf=a\\00b",                 std::string("a\0b", 3), std::nullopt, 0, 0},
    {"addanf=;addend=''",             "",      "",      0, 0},
};
// clang-format on

TEST(Addsub, Parameter) {
    for (const Fall& f : kGut) {
        Addsub a;
        a.subanf = 99;  // init starts from the defaults
        a.addend = "alt";
        ASSERT_EQ(a.init(f.text), 0) << f.text;
        EXPECT_EQ(a.addanf, f.anf) << f.text;
        EXPECT_EQ(a.addend, f.end) << f.text;
        EXPECT_EQ(a.subanf, f.subanf) << f.text;
        EXPECT_EQ(a.subend, f.subend) << f.text;
    }
}

TEST(Addsub, Fehlermeldungen) {
    struct Fehler {
        const char* text;
        const char* meldung;
    };
    // clang-format off
    const Fehler faelle[] = {
        {"subanf=",                      "src\\addsub87 fehler\n"},
        {"subend=x",                     "src\\addsub96 fehler\n"},
        {"subanf=9223372036854775808",   "src\\addsub88 zahl zu gross\nsrc\\addsub87 fehler\n"},
        {"subanf=3xyz",                  "src\\addsub102 fehler .xyz.\n"},
        {"subend=1; /* offen",           "src\\addsub102 fehler . /* offen.\n"},
        {"addanf='abc",                  "src\\addsub116quotierung nicht paarig\nsrc\\addsub76 fehler\n"},
        {"addanf='\\xg1'",               "src/up162kein quotzeichen q1, q2\nsrc\\addsub123quotierung nicht paarig\nsrc\\addsub76 fehler\n"},
        {"addend=\"\\xg1\"",             "src/up162kein quotzeichen q1, q2\nsrc\\addsub135quotierung nicht paarig\nsrc\\addsub82 fehler\n"},
        {"addanf=\\o777",                "src/up146fehler bei oktalstring\nsrc\\addsub149backslash fehler\nsrc\\addsub76 fehler\n"},
        {"addend=ab\\",                  "src/up116backslash am ende\nsrc\\addsub162backslash fehler\nsrc\\addsub82 fehler\n"},
    };
    // clang-format on
    for (const Fehler& f : faelle) {
        std::ostringstream m;
        Argumente arg;
        arg.meldungen = &m;
        arg.steuerung = f.text;
        Addsub a;
        EXPECT_NE(a.work(&arg), 0) << f.text;
        EXPECT_EQ(m.str(), std::string(f.meldung) + "src\\addsub42 Fehler \n") << f.text;
    }
}

}  // namespace
}  // namespace zebo
