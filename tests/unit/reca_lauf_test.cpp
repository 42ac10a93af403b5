// A reca run through its entry with stream objects instead of files, and the checks that
// come before any statement runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "reca/modul.h"
#include "reca/reca.h"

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
    EXPECT_EQ(m2.str(),
              "src/reca259Keine Anweisungen gefunden 1\n"
              "ss:1:1: das Programm ist leer; ein leeres ';' genuegt als Anweisung\n\n^\n");
}

// A shielded run (fuzzing) reaches no file through the interpreter itself: include files and
// the prolog's EIN and AUS are refused. A bounded run stops after its statements.
TEST(RecaLauf, AbschirmungUndSchrittbudget) {
    struct Fall {
        const char* programm;
        int64_t schritte;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"include \"/dev/null\";", -1, "src/reca884 in diesem Lauf abgeschirmt"},
        {"prolog { EIN = \"/dev/null\"; } $ = &;", -1, "src/reca292 in diesem Lauf abgeschirmt"},
        {"prolog { AUS = \"zebo_abgeschirmt.txt\"; } $ = &;", -1,
         "src/reca292 in diesem Lauf abgeschirmt"},
        {"prolog { i = 0; for (;;) i = i + 1; } $ = &;", 1000,
         "src/reca537 Schrittbudget erschoepft"},
        {"$ = &;", 1, "src/reca537 Schrittbudget erschoepft"},
        // Loops inside builtins count their rounds: the loop and index forms of summe,
        // vector fills, resizes and the ticks of a drawing's axes.
        {"$ = summe((k = 1), cos k <= 4, k);", 1000, "src/reca537 Schrittbudget erschoepft"},
        {"$ = summe(i, 1000000000, i);", 1000, "src/reca537 Schrittbudget erschoepft"},
        {"v Ivector 1000000; $ = &;", 1000, "src/reca537 Schrittbudget erschoepft"},
        {"t = \"x\"; len(t, 1000000); $ = &;", 1000, "src/reca537 Schrittbudget erschoepft"},
        {"svg_open(100, 100, 50, 50); svg_kreuz(0.001, 0.001); $ = &;", 1000,
         "src/reca537 Schrittbudget erschoepft"},
        // The statements of a function body count, a recursion through if and return too.
        {"function f(n) { if (n < 1) return 0; return f(n - 1); } prolog x = f(1000000); $ = &;",
         1000, "src/reca537 Schrittbudget erschoepft"},
        {"function f(n) { if (n < 1) return 0; return f(n - 1); } prolog x = f(100); $ = &;",
         1000, ""},
        {"$ = summe(i, 10, i);", 1000, ""},
        {"$ = &;", 2, ""},
    };
    for (const Fall& f : faelle) {
        std::istringstream ein("a\nb\n");
        std::ostringstream aus, m;
        Argumente a;
        a.ein_strom = &ein;
        a.aus_strom = &aus;
        a.meldungen = &m;
        a.steuerung = f.programm;
        Reca r;
        r.lauf().abschirmen();
        r.setze_schritte(f.schritte);
        const int status = r.berechne(&a);
        EXPECT_EQ(status, *f.meldung ? 1 : 0) << f.programm;
        EXPECT_EQ(m.str().rfind(f.meldung, 0), 0u) << f.programm << "\n" << m.str();
    }
    EXPECT_FALSE(std::ifstream("zebo_abgeschirmt.txt"));
}

}  // namespace
}  // namespace zebo
