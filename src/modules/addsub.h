// addsub: copies a file without a number of bytes at its beginning and its end, with a text
// put in front and one appended (for instance to remove or add a byte-order mark).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "base/argumente.h"

namespace zebo {

class Addsub {
public:
    // The module: parses a->steuerung, copies a->ein_datei to a->aus_datei.
    int work(Argumente* a);

    // Parses the control text into the fields below; 0, or 1 after the messages.
    int init(const char* steuerung);

    std::optional<std::string> addanf;  // text put in front, when given
    std::optional<std::string> addend;  // text appended, when given
    int64_t subanf = 0;                 // bytes left out at the beginning
    int64_t subend = 0;                 // bytes left out at the end

private:
    // Reads a text (quoted or up to the next ';') at *p into *ziel; `ende` selects the
    // message numbers of addend instead of addanf.
    int get_text(const char** p, std::string* ziel, bool ende);
    int get_zahl(const char** p, int64_t* ziel, int nr);

    std::ostream* meldungen = nullptr;
};

}  // namespace zebo
