// Runs a module entry on temporary files, for the tests that need real streams.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/argumente.h"

namespace zebo {

struct ModulLauf {
    std::string aus, meldungen;
    int status = 0;
};

inline ModulLauf starte_modul(int (*modul)(Argumente*), const std::string& eingabe,
                              const char* steuerung = "", int invers = 0) {
    FILE* ein = std::tmpfile();
    FILE* aus = std::tmpfile();
    EXPECT_TRUE(ein && aus);
    std::fwrite(eingabe.data(), 1, eingabe.size(), ein);
    std::rewind(ein);
    std::ostringstream m;
    Argumente a;
    a.ein_datei = ein;
    a.aus_datei = aus;
    a.meldungen = &m;
    a.steuerung = steuerung;
    a.invers = invers;
    ModulLauf l;
    l.status = modul(&a);
    std::fflush(aus);
    std::rewind(aus);
    std::vector<char> buf(1 << 16);
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), aus)) > 0) l.aus.append(buf.data(), n);
    std::fclose(ein);
    std::fclose(aus);
    l.meldungen = m.str();
    return l;
}

}  // namespace zebo
