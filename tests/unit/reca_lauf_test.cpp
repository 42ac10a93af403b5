// A reca run through its entry with stream objects instead of files, and the checks that
// come before any statement runs.
#include <gtest/gtest.h>

#include <sstream>

#include "reca/modul.h"

namespace zebo {
namespace {

TEST(RecaLauf, StromObjekteStattDateien) {
    std::istringstream ein("a\r\nb\n");
    std::ostringstream aus, m;
    Argumente a;
    a.ein_strom = &ein;
    a.aus_strom = &aus;
    a.meldungen = &m;
    a.steuerung = "$ = ZNR, &, &0;";
    a.parameter[0].assign(1, '!');
    EXPECT_EQ(reca(&a), 0);
    EXPECT_EQ(aus.str(), "0a\n!1b\n!");
    EXPECT_EQ(m.str(), "2 Zeilen bearbeitet\n");
}

TEST(RecaLauf, OhneAusgabeOderProgramm) {
    std::ostringstream m;
    Argumente a;
    a.meldungen = &m;
    a.steuerung = "$ = 1;";
    EXPECT_EQ(reca(&a), 1);
    EXPECT_EQ(m.str(), "src/reca92 keine Ausgabedatei\n");
    std::ostringstream aus, m2;
    Argumente b;
    b.aus_strom = &aus;
    b.meldungen = &m2;
    EXPECT_EQ(reca(&b), 1);
    EXPECT_EQ(m2.str(), "src/reca259Keine Anweisungen gefunden 1\n");
}

}  // namespace
}  // namespace zebo
