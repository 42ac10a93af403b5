// Runs a module entry on temporary files, for the tests that need real streams.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/argumente.h"

namespace zebo {

// A temporary file holding `inhalt`, positioned at its start.
inline FILE* datei_mit(const std::string& inhalt) {
    FILE* f = std::tmpfile();
    EXPECT_TRUE(f);
    if (!f) return nullptr;
    std::fwrite(inhalt.data(), 1, inhalt.size(), f);
    std::rewind(f);
    return f;
}

struct ModulLauf {
    std::string aus, meldungen;
    int status = 0;
};

inline ModulLauf starte_modul(int (*modul)(Argumente*), const std::string& eingabe,
                              const char* steuerung = "", int invers = 0) {
    FILE* ein = datei_mit(eingabe);
    FILE* aus = std::tmpfile();
    EXPECT_TRUE(ein && aus);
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
