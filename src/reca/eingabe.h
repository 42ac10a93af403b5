// The input of the line loop: lines (with their "\n") or fixed-size records copied into texts,
// read by base's line reader, with the offsets that "POS" shows and takes.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/zeilen.h"
#include "reca/wert.h"

namespace zebo {

class Eingabe {
public:
    explicit Eingabe(FILE* f);
    // 0 a line (without CR LF or LF, then "\n" appended); 1 end; -1 read error.
    int zeile(Text* ziel);
    // 0 exactly n bytes; 1 fewer were left; -1 read error.
    int satz(size_t n, Text* ziel);
    // How many lines or records were read, for the messages of a failure.
    int64_t gelesen() const { return gelesen_; }
    bool positioniere(int64_t pos) {
        return pos >= 0 && leser_.positioniere(static_cast<uint64_t>(pos));
    }
    int64_t position() const { return static_cast<int64_t>(leser_.zeilen_ende()); }
    FILE* datei() const { return f_; }

private:
    FILE* f_;
    Zeilenleser leser_;
    int64_t gelesen_ = 0;
};

}  // namespace zebo
