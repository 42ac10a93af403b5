// The shared reader of quoted byte classes under the rules of scanf, of reccon/muscon and of
// recsel/titsel: one row a class text, one column a rule set.
#include "base/zeichenklasse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace zebo {
namespace {

using Grenze = KlassenRegeln::Grenze;
using StrichAmEnde = KlassenRegeln::StrichAmEnde;

// The three rule sets match the columns of kFaelle. The rows show where they differ: a '-' before
// the closing quote is a member under kScanf, a strich_am_ende fault under kReccon, and dropped
// under kRecsel. A reversed range is umgekehrt under the first two but adds no members under
// kRecsel.
constexpr KlassenRegeln kScanf{Grenze::wie_geschrieben, StrichAmEnde::zeichen, false};
constexpr KlassenRegeln kReccon{Grenze::ein_byte, StrichAmEnde::fehler, false};
constexpr KlassenRegeln kRecsel{Grenze::einzelbytes, StrichAmEnde::nichts, true};

// Bytes 0x21 to 0x7e print as themselves. Every other byte, the blank included, prints as \x with
// two lowercase hex digits, so the blank that separates runs never reads as a member.
std::string zeige_byte(int b) {
    if (b > 0x20 && b < 0x7f) return std::string(1, static_cast<char>(b));
    char h[8];
    std::snprintf(h, sizeof h, "\\x%02x", b);
    return h;
}

// The members as runs, "a-c" for three or more bytes, separated by blanks; a fault as "!" and
// its name.
std::string ergebnis(const char* text, const KlassenRegeln& regeln) {
    // On a fault the result is "!" and the fault's name, and k is not looked at. Otherwise the
    // result is the member list.
    const char* p = text;
    Zeichenklasse k;
    std::ostringstream m;
    switch (lies_zeichenklasse(&p, regeln, &k, &m)) {
        case Klassenfehler::keiner: break;
        case Klassenfehler::offen: return "!offen";
        case Klassenfehler::bereich_offen: return "!bereich_offen";
        case Klassenfehler::escape: return "!escape";
        case Klassenfehler::umgekehrt: return "!umgekehrt";
        case Klassenfehler::strich_am_ende: return "!strich_am_ende";
        case Klassenfehler::mehrbyte_grenze: return "!mehrbyte_grenze";
    }
    // A successful read must leave p on the "]" that follows the class text. Any other rest is
    // returned, so a wrong stopping point shows up in the comparison.
    if (std::string(p) != "]") return "cursor bei: " + std::string(p);
    std::string s;
    // Walks all 256 bytes and joins maximal runs of members. For example, a, b, c give "a-c"; a, b
    // give "a b"; a alone gives "a".
    for (int b = 0; b < 256;) {
        if (!k[static_cast<size_t>(b)]) {
            ++b;
            continue;
        }
        int e = b;
        while (e + 1 < 256 && k[static_cast<size_t>(e + 1)]) ++e;
        if (!s.empty()) s += ' ';
        s += zeige_byte(b);
        // e > b + 1 means three or more bytes, written with '-'. A run of exactly two prints both
        // ends separated by a blank.
        if (e > b) s += (e > b + 1 ? "-" : " ") + zeige_byte(e);
        b = e + 1;
    }
    return s;
}

// Holds one expected result per rule set, written in the form ergebnis returns, a fault included.
struct Fall {
    const char* text;  // from the opening quote on; a successful read must stop before "]"
    const char* scanf;
    const char* reccon;
    const char* recsel;
};

// clang-format off
const Fall kFaelle[] = {
    // The same everywhere.
    {"'zax']",          "a x z",                 "a x z",              "a x z"},
    {"\"a'b\"]",        "' a b",                 "' a b",              "' a b"},
    {"'-0-9']",         "\\x00-/ :-\\xff",       "\\x00-/ :-\\xff",    "\\x00-/ :-\\xff"},
    {"'-']",            "\\x00-\\xff",           "\\x00-\\xff",        "\\x00-\\xff"},
    {"'--9']",          "\\x00-, .-8 :-\\xff",   "\\x00-, .-8 :-\\xff", "\\x00-, .-8 :-\\xff"},
    {"'a-c-e']",        "- a-c e",               "- a-c e",            "- a-c e"},
    {"'a\\x2dc']",      "- a c",                 "- a c",              "- a c"},
    {"'\\u00e4']",      "\\xa4 \\xc3",           "\\xa4 \\xc3",        "\\xa4 \\xc3"},
    {"'abc",            "!offen",                "!offen",             "!offen"},
    {"'a-",             "!bereich_offen",        "!bereich_offen",     "!bereich_offen"},
    {"'a\\x4g']",       "!escape",               "!escape",            "!escape"},
    // A reversed range.
    {"'z-a']",          "!umgekehrt",            "!umgekehrt",         ""},
    {"'cc-a']",         "!umgekehrt",            "!umgekehrt",         "c"},
    // A '-' before the closing quote.
    {"'a-']",           "- a",                   "!strich_am_ende",    "a"},
    {"'a-c-']",         "- a-c",                 "!strich_am_ende",    "a-c"},
    // An escape as a range bound.
    {"'\\x41-C']",      "- A C",                 "A-C",                "A-C"},
    {"'A-\\x43']",      "3 4 A-\\ x",            "A-C",                "A-C"},
    {"'A-\\x4g']",      "4 A-\\ g x",            "!escape",            "!escape"},
    {"'\\2d-\\2f']",    "- /",                   "--/",                "--/"},
    {"'\\u00e4-z']",    "- z \\xa4 \\xc3",       "!mehrbyte_grenze",   "\\xc3"},
    {"'a-\\u00e4']",    "!umgekehrt",            "!mehrbyte_grenze",   "a-\\xc3"},
};
// clang-format on

TEST(Zeichenklasse, JeRegelsatz) {
    // Every row is read under all three rule sets, and SCOPED_TRACE puts the class text into each
    // failure.
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(ergebnis(f.text, kScanf), f.scanf);
        EXPECT_EQ(ergebnis(f.text, kReccon), f.reccon);
        EXPECT_EQ(ergebnis(f.text, kRecsel), f.recsel);
    }
}

// On a fault the reader leaves the cursor where it was and writes one message line to the stream.
TEST(Zeichenklasse, FehlerLaesstCursorUndGibtMeldungDerEscapes) {
    const char* text = "'a\\x4g']";
    const char* p = text;
    Zeichenklasse k;
    std::ostringstream m;
    EXPECT_EQ(lies_zeichenklasse(&p, kRecsel, &k, &m), Klassenfehler::escape);
    // p still points at the opening quote, not at the bad escape.
    EXPECT_EQ(p, text);
    EXPECT_EQ(m.str(), "src/up162kein quotzeichen q1, q2\n");
}

}  // namespace
}  // namespace zebo
