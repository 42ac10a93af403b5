// The keyed line store: title records of a data file looked up by key through a sorted index
// file. Each index line holds the byte offset of a record in the data file, anything up to the
// first TAB, and after it the key; the lines are sorted by key in byte order.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string_view>

#include "base/tit.h"
#include "reca/wert.h"

namespace zebo {

class Nl {
public:
    Nl() = default;
    ~Nl();
    Nl(const Nl&) = delete;
    Nl& operator=(const Nl&) = delete;

    // Opens the data file and loads the whole index. 0, or 1 after a message into err.
    int init(std::string_view datei, std::string_view index, std::ostream* err);

    // Looks a key up: *aus becomes the first record with that key, or the empty text. The
    // empty key asks for the next record with the key of the last lookup. 0, or -1 when the
    // data file could not be read (the title reader has reported it).
    int hole(std::string_view schluessel, Text* aus);

    size_t anzahl() const { return eintraege_.size(); }

private:
    struct Eintrag {
        int64_t offset;
        size_t anfang;  // of the key in index_
        size_t laenge;
    };
    std::string_view schluessel(const Eintrag& e) const { return {index_.data() + e.anfang, e.laenge}; }
    int lies(const Eintrag& e, Text* aus);

    FILE* datei_ = nullptr;
    std::unique_ptr<Tit> tit_;
    Text index_;
    Vektor<Eintrag> eintraege_;
    size_t aktuell_ = 0;  // the entry delivered last; anzahl() when there is none
    Text aktueller_schluessel_;
};

}  // namespace zebo
