// The list of the language's names and the nearest names offered for one that is unknown.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "reca/namen.h"

namespace zebo {
namespace {

// Each pair is checked in both orders, so the distance must not depend on argument order; for
// example, "kitten" to "sitting" takes three edits: two substitutions and one insertion.
TEST(RecaNamen, Editierabstand) {
    struct Fall {
        std::string_view a, b;
        size_t d;
    };
    // "gross" and "klein" are both five letters long and no place holds the same letter in both,
    // so all five are substituted.
    const Fall faelle[] = {{"", "", 0},        {"", "abc", 3},         {"substr", "substr", 0},
                           {"substrr", "substr", 1}, {"ln", "len", 1}, {"kitten", "sitting", 3},
                           {"gross", "klein", 5}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(editierabstand(f.a, f.b), f.d) << f.a << " / " << f.b;
        EXPECT_EQ(editierabstand(f.b, f.a), f.d) << f.b << " / " << f.a;
    }
}

TEST(RecaNamen, NaechsteNamenNurInnerhalbEinesDrittels) {
    const std::vector<std::string_view> k = {"substr", "subst", "len", "felder", "ZNR"};
    // "substr" is one edit from "substrr" and "subst" is two, and the expected list keeps that
    // order.
    EXPECT_EQ(naechste_namen("substrr", k), (std::vector<std::string_view>{"substr", "subst"}));
    EXPECT_EQ(naechste_namen("ln", k), (std::vector<std::string_view>{"len"}));
    // "xyz" has no letter in common with any candidate, so nothing is offered.
    EXPECT_TRUE(naechste_namen("xyz", k).empty());
    // A third argument of 1 allows at most one suggestion.
    EXPECT_TRUE(naechste_namen("substr", k, 1).size() <= 1);
    // A name is never its own suggestion.
    for (std::string_view s : naechste_namen("felder", k)) EXPECT_NE(s, "felder");
}

TEST(RecaNamen, AlleArtenSindDabei) {
    // hat looks for one entry with both this name and this kind, so a name listed under another
    // kind fails the check.
    auto hat = [](std::string_view n, Namensart a) {
        for (const Sprachname& s : sprachnamen())
            if (s.name == n && s.art == a) return true;
        return false;
    };
    EXPECT_TRUE(hat("substr", Namensart::builtin));
    EXPECT_TRUE(hat("passt", Namensart::builtin));
    EXPECT_TRUE(hat("prolog", Namensart::schluesselwort));
    EXPECT_TRUE(hat("PI", Namensart::konstante));
    EXPECT_TRUE(hat("ZNR", Namensart::variable));
    // "&" is listed as a variable, not as a symbol.
    EXPECT_TRUE(hat("&", Namensart::variable));
    EXPECT_TRUE(hat("==", Namensart::symbol));
    // naechste_sprachnamen searches the whole list of language names; its first suggestion for
    // "substrr" is "substr".
    EXPECT_EQ(naechste_sprachnamen("substrr").at(0), "substr");
}

}  // namespace
}  // namespace zebo
