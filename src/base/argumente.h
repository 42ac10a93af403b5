// The parsed command line handed to every module, and the fixed module codes.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

namespace zebo {

// Fixed module numbers; modules that serve several names test `Argumente::modul`.
enum Modulcode : uint32_t {
    KEIN_MODUL = 0,
    RECA = 2,
    RECSORT = 3,
    TITSORT = 4,
    RECSEL = 5,
    TITSEL = 6,
    RECCON = 7,
    MUSCON = 8,
    CHARCON = 9,
    ADDSUB = 10,
    CHARSTA = 11,
    UTFSTA = 12,
    RECSTA = 13,
    KATSTA = 14,
    WORTSTA = 15,
    HEXDUMP = 16,
    DOS2WIN = 17,
    WIN2DOS = 18,
    TRIM = 19,
    UTF2DOS = 20,
    DOS2UTF = 21,
    UTF2WIN = 22,
    WIN2UTF = 23,
    UTF2ISO = 24,
    ISO2UTF = 25,
    WORTVGL = 26,
    RECVGL = 27,
};

struct Argumente {
    FILE* ein_datei = nullptr;            // input, opened "rb", or stdin; null without input
    FILE* aus_datei = nullptr;            // output, "wb"/"ab", or stdout
    std::istream* ein_strom = nullptr;    // alternative input when ein_datei is null
    std::ostream* aus_strom = nullptr;    // alternative output when aus_datei is null
    std::ostream* meldungen = nullptr;    // collected messages, printed by the front end
    const char* steuerung = "";           // control text, never null
    std::string steuer_name;              // the control file's name ("sf="); empty otherwise
    const char* zwei_datei = nullptr;     // second input name ("zwei="), not opened
    int32_t invers = 0;
    uint32_t dialog = 0;
    uint32_t modul = KEIN_MODUL;
    // The reca parameter texts "&0=" ... "&9=", handed to the interpreter before the run.
    std::array<std::string, 10> parameter{};
    // Name of the input file as given on the command line (empty for stdin); some modules
    // report it or reopen it.
    std::string ein_name;
    // Name of the file the output ends up in (empty for stdout): the run may write it through a
    // temporary file beside it, which `aus_datei` then is.
    std::string aus_name;
};

using ModulEintritt = int (*)(Argumente*);

}  // namespace zebo
