// Title records: blocks of lines closed by an empty line. `Tit` reads one title at a time into
// memory and re-reads a title by its offset; `Lesefenster` is the window of file bytes below it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <vector>

#include "base/rohpuffer.h"

namespace zebo {

// A window of bytes over a stdio stream. Offsets are 64-bit and counted from where the stream
// stood when it was handed over. Reading forward never seeks, so pipes work; only a jump to an
// offset outside the window seeks the stream.
class Lesefenster {
public:
    explicit Lesefenster(FILE* datei = nullptr, size_t block = size_t{1} << 20);

    void setze_datei(FILE* datei);
    const char* daten() const { return buf_.data(); }
    size_t ende() const { return ende_; }      // number of valid bytes at daten()
    uint64_t basis() const { return basis_; }  // offset of daten()[0]
    bool am_ende() const { return eof_; }      // nothing follows daten()[ende() - 1]
    bool fehler() const { return fehler_; }

    // Drops the bytes before *behalte, moves the rest to the front (*behalte becomes 0) and
    // reads more behind them, growing the buffer when it is full. 1: new bytes; 0: end of the
    // input; -1: read error.
    int fuelle(size_t* behalte);

    // Makes `offset` the index *pos of the window, seeking when it lies outside. False when the
    // stream cannot be positioned there.
    bool positioniere(uint64_t offset, size_t* pos);

private:
    FILE* f_;
    Rohpuffer buf_;
    size_t block_;
    size_t ende_ = 0;
    size_t schritt_;        // how much the next read asks for; small right after a seek
    uint64_t basis_ = 0;
    int64_t start_ = 0;     // stream position of offset 0
    bool eof_ = false;
    bool fehler_ = false;
};

// Reads title records. A title is a run of non-empty lines; one or more empty lines close it
// (a line of blanks is not empty, a line holding only CR is). Lines are kept as `Getline`
// delivers them: one CR before the line feed dropped, every line ending in one line feed.
class Tit {
public:
    // `block`: how much is read at a time when going forward.
    explicit Tit(FILE* datei = nullptr, std::ostream* meldungen = nullptr,
                 size_t block = size_t{1} << 20);

    // The stream to read; offsets count from its current position.
    void setze_datei(FILE* datei);

    // Reads the title at the read offset, stepping over empty lines before it.
    // 0: a title was read and the read offset stands behind it (behind its closing empty line,
    // or at the end of the file); 1: no title follows, offset and title left empty;
    // -1: read, seek or memory failure, reported into the message stream.
    int get_tit();

    // The read offset: where the next get_tit starts. Setting it to the offset at which an
    // earlier title was read (0 for the first) reads that title again.
    uint64_t offset() const { return offset_; }
    void setze_offset(uint64_t o) { offset_ = o; }
    // Offset of the first line of the title read last.
    uint64_t anfang() const { return anfang_; }

    // The title: its lines, each with its line feed, then the closing line feed. laenge()
    // counts that closing line feed; a 0x00 follows it, so text() is also a C string. The
    // block may be changed in place; it stays valid until the next get_tit.
    size_t laenge() const { return laenge_; }
    char* text() { return block_.data(); }
    std::string_view block() const { return {block_.data(), laenge_}; }

    size_t zeilen_anz() const { return starts_.empty() ? 0 : starts_.size() - 1; }
    // Line i (0 <= i < zeilen_anz()), with its line feed.
    std::string_view zeile(size_t i) const {
        return {block_.data() + starts_[i], starts_[i + 1] - starts_[i]};
    }
    char* zeilen_start(size_t i) { return block_.data() + starts_[i]; }
    size_t zeilen_laenge(size_t i) const { return starts_[i + 1] - starts_[i]; }

private:
    int lies();
    void leere();

    Lesefenster fenster_;
    std::ostream* meldungen_;
    uint64_t offset_ = 0;
    uint64_t anfang_ = 0;
    size_t laenge_ = 0;
    std::vector<char> block_;
    std::vector<size_t> starts_;  // start of each line in block_, then the closing line feed
};

}  // namespace zebo
