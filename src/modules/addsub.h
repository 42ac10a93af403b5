// addsub: copies a file without a number of bytes at its beginning and its end, with a text
// put in front and one appended (for instance to remove or add a byte-order mark).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/argumente.h"
#include "base/meldung.h"

namespace zebo {

// The last h bytes of a stream, held back while the bytes before them flow on: the cut at the
// end of an input that is read once, without knowing its length. The bytes are held in memory,
// or in a file (an unnamed temporary one) when they are many; either way no more than h.
class Rueckhalt {
public:
    // fd < 0 holds the bytes in memory, which grows with them up to h; else the file at fd,
    // open for reading and writing, which the object then closes.
    Rueckhalt(uint64_t h, int fd) : h_(h), fd_(fd) {}
    ~Rueckhalt();
    Rueckhalt(const Rueckhalt&) = delete;
    Rueckhalt& operator=(const Rueckhalt&) = delete;

    // Takes the next n bytes; those that now fall out of the last h are written to `aus`, in
    // their order. 0; 1 when writing to `aus` failed; 2 when the file failed (errno set).
    int nimm(const char* p, size_t n, FILE* aus);
    // How many bytes are held: at most h, fewer while the stream is shorter.
    uint64_t gehalten() const { return fuellung_; }

private:
    uint64_t h_;
    int fd_;
    uint64_t anfang_ = 0, fuellung_ = 0;  // where the oldest held byte is, and how many
    std::vector<char> speicher_;          // the bytes, held in memory
    std::vector<char> block_;             // a piece read back from the file
};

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
    // Reads a number at *p into *ziel: `fehler` when there is none, after `zu_gross` when it
    // passes 64 bits.
    int get_zahl(const char** p, int64_t* ziel, Meldestelle<0> fehler, Meldestelle<0> zu_gross);
    // The copy when subend is too large to hold back and the input is a file: its length is
    // counted first, then the bytes before the cut are read again.
    int kopiere_gezaehlt(FILE* ein, FILE* aus, int64_t* laenge);
    // Writes addanf, once, before the first copied byte; false when the write failed.
    bool anfang(FILE* aus);

    bool anfang_geschrieben_ = false;

    std::ostream* meldungen = nullptr;
};

}  // namespace zebo
