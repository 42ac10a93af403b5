// Test helper: runs a module entry on real streams, as the run frame does: the input text in a
// temporary file, the output read back from another.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/argumente.h"

namespace zebo {

inline std::string lauf_modul(ModulEintritt eintritt, const std::string& steuerung,
                              const std::string& eingabe, int* status, std::string* meldungen) {
    FILE* ein = std::tmpfile();
    FILE* aus = std::tmpfile();
    std::fwrite(eingabe.data(), 1, eingabe.size(), ein);
    std::fflush(ein);
    std::rewind(ein);
    std::ostringstream m;
    Argumente a;
    a.ein_datei = ein;
    a.aus_datei = aus;
    a.meldungen = &m;
    a.steuerung = steuerung.c_str();
    *status = eintritt(&a);
    *meldungen = m.str();
    std::fflush(aus);
    std::rewind(aus);
    std::string out;
    std::vector<char> buf(1 << 16);
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), aus)) > 0) out.append(buf.data(), n);
    std::fclose(ein);
    std::fclose(aus);
    return out;
}

}  // namespace zebo
