// The entry that stands in the module table for a module this build does not contain.
#include <gtest/gtest.h>

#include <sstream>

#include "modules/module.h"

namespace zebo {
namespace {

TEST(NichtVerfuegbar, SagtWelchesModulFehlt) {
    std::ostringstream m;
    Argumente a;
    a.meldungen = &m;
    a.modul = RECSORT;
    EXPECT_EQ(nicht_verfuegbar(&a), 1);
    EXPECT_EQ(m.str(), "Modul recsort ist in dieser Version noch nicht verfuegbar\n");
}

}  // namespace
}  // namespace zebo
