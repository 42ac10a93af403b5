// Reading lines: a block reader that hands out lines as views into a large buffer, and the
// classic `Getline` that copies one line into a string.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/rohpuffer.h"

namespace zebo {

// Reads `f` in large blocks and splits it at line feeds with memchr. A line is returned
// without its line feed and without one carriage return before it; the view stays valid
// until the next call. Works on pipes: nothing is ever sought or read twice.
class Zeilenleser {
public:
    // `basis` is the offset at which reading begins, for the offsets below.
    explicit Zeilenleser(FILE* f, size_t block = size_t{1} << 20, uint64_t basis = 0);

    // 0: a line in *zeile; 1: end of input; -1: read error (see fehler()).
    int lies(std::string_view* zeile);
    // Exactly n bytes as one record: 0; 1 when fewer were left (they stay unread); -1 read
    // error, or a record beyond the memory budget.
    int lies_satz(size_t n, std::string_view* satz);
    // Reading goes on at byte `pos` of a file that can be positioned; false where it cannot.
    bool positioniere(uint64_t pos);

    // Byte offset (from where reading began) of the line returned last, and just past it.
    uint64_t zeilen_anfang() const { return anfang_; }
    uint64_t zeilen_ende() const { return basis_ + beg_; }
    bool fehler() const { return fehler_; }
    // The line returned last is followed in the buffer by its line feed, directly (no carriage
    // return before it): the view may be read one byte further, up to and with it.
    bool mit_lf() const { return mit_lf_; }

private:
    bool fuelle();  // false at end of input or on an error

    FILE* f_;
    Rohpuffer buf_;
    size_t beg_ = 0, end_ = 0;
    uint64_t basis_ = 0;    // offset of buf_[0] in the input
    uint64_t anfang_ = 0;
    bool eof_ = false;
    bool fehler_ = false;
    bool mit_lf_ = false;
};

// Reads up to n bytes like fread, but straight from the descriptor, without the copy through
// the stream's buffer. Only for streams that nothing has read from yet (the stream's buffer
// must be empty); streams without a descriptor are read with fread. Sets *eof on a short read
// at the end, *fehler on a read error.
size_t lies_block(FILE* f, char* p, size_t n, bool* eof, bool* fehler);

// Reads the next line into *line: its bytes without the line end (one carriage return before
// the line feed is dropped), then one "\n". Returns 0, or 1 with *line empty at end of input,
// or -1 with *line empty after a read error. Reads through the stream's own buffer, so it
// works on pipes; mixing it with a Zeilenleser on the same stream loses data.
int Getline(FILE* stream, std::string* line);

}  // namespace zebo
