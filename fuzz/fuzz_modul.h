// Runs a module's entry function as the front end would: the control text, an input file
// holding the given bytes, the output to /dev/null. The two files are opened once per process
// and reused, so a fuzz run does not create a file per input. The memory budget is small and
// far below the fuzzer's own limit (-rss_limit_mb), so a budget stop is a message, not a crash.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "base/argumente.h"
#include "base/speicher.h"

inline constexpr uint64_t kFuzzBudget = uint64_t{32} << 20;

// Runs `eintritt` on `eingabe` with the control text `steuerung`; returns the module's status.
inline int fuzz_modul(zebo::ModulEintritt eintritt, uint32_t code, const std::string& steuerung,
                      std::string_view eingabe, int32_t invers = 0) {
    static FILE* ein = std::tmpfile();
    static FILE* aus = std::fopen("/dev/null", "wb");
    if (!ein || !aus) return 0;
    zebo::setze_speicher_budget(kFuzzBudget);
    std::rewind(ein);
    if (::ftruncate(::fileno(ein), 0) != 0) return 0;
    // An input without a NUL byte has no data, and its view no bytes to point at.
    if (!eingabe.empty() && std::fwrite(eingabe.data(), 1, eingabe.size(), ein) != eingabe.size())
        return 0;
    std::fflush(ein);
    std::rewind(ein);
    std::clearerr(aus);
    std::ostringstream m;
    zebo::Argumente a;
    a.ein_datei = ein;
    a.aus_datei = aus;
    a.meldungen = &m;
    a.steuerung = steuerung.c_str();
    a.invers = invers;
    a.modul = code;
    int r = eintritt(&a);
    std::fflush(aus);
    return r;
}
