// Input windows of the sort: the memory block that holds a window, and the window itself, read
// forward through the input.
#pragma once

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/zeilen.h"

namespace zebo::sortierung {

// Memory for a window that may grow to the size of one huge record: taken straight from the
// kernel with huge pages asked for (faulting pages in one by one costs more than the reading),
// and grown by remapping, so that growing copies nothing and never holds two blocks at once.
class Speicherblock {
public:
    Speicherblock() = default;
    Speicherblock(const Speicherblock&) = delete;
    Speicherblock& operator=(const Speicherblock&) = delete;
    ~Speicherblock() { gib_frei(); }

    // Room for n bytes; the bytes held stay. A smaller n gives the memory behind it back.
    // Throws std::bad_alloc.
    void setze(size_t n) {
        if (n == kap_ || n == 0) return;
        void* m = p_ ? ::mremap(p_, kap_, n, MREMAP_MAYMOVE)
                     : ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                              -1, 0);
        if (m == MAP_FAILED) {
            if (n < kap_) return;  // the larger block stays
            throw std::bad_alloc();
        }
        ::madvise(m, n, MADV_HUGEPAGE);
        p_ = static_cast<char*>(m);
        kap_ = n;
    }
    void gib_frei() {
        if (p_) ::munmap(p_, kap_);
        p_ = nullptr;
        kap_ = 0;
    }
    char* daten() const { return p_; }
    size_t groesse() const { return kap_; }

private:
    char* p_ = nullptr;
    size_t kap_ = 0;
};

// The input, read forward in windows; nothing is mapped or read twice, so a pipe serves as
// well as a file, and a file that shrinks meanwhile is noticed instead of faulting.
class Fenster {
public:
    explicit Fenster(FILE* f) : f_(f) {
        struct stat st;
        int fd = ::fileno(f);
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            off_t pos = ::lseek(fd, 0, SEEK_CUR);
            if (pos >= 0 && st.st_size >= pos) {
                erwartet_ = static_cast<uint64_t>(st.st_size - pos);
                groesse_ = st.st_size;
            }
        }
    }
    // Reads until the window holds `bis` bytes or the input ends; false on a read error.
    bool fuelle(size_t bis) {
        bool fehler = false;
        while (n_ < bis && !eof_) {
            // A file of known size gets its window at once; a pipe's grows with what came.
            size_t stueck = erwartet_ != UINT64_MAX
                                ? bis - n_
                                : std::min(bis - n_, std::max<size_t>(n_, size_t{1} << 20));
            if (n_ + stueck > buf_.groesse())
                buf_.setze(std::max(n_ + stueck, std::min(bis, buf_.groesse() * 2)));
            size_t k = lies_block(f_, buf_.daten() + n_, stueck, &eof_, &fehler);
            n_ += k;
            gelesen_ += k;
            if (fehler) return false;
        }
        return true;
    }
    // Drops the first n bytes (the records done); the rest moves to the front. The memory
    // beyond `behalte` bytes (or the rest, if longer) goes back: a huge record has passed.
    void verwerfe(size_t n, size_t behalte) {
        std::memmove(buf_.daten(), buf_.daten() + n, n_ - n);
        n_ -= n;
        if (buf_.groesse() > std::max(behalte, n_)) buf_.setze(std::max(behalte, n_));
    }
    // Returns the window's memory (for the merge, which reads no more input).
    void gib_frei() {
        buf_.gib_frei();
        n_ = 0;
    }
    const char* daten() const { return buf_.daten(); }
    size_t groesse() const { return n_; }
    bool ende() const { return eof_; }
    // The bytes still to come as the file's size promised at the start, or UINT64_MAX.
    uint64_t erwartet() const { return erwartet_; }
    // True when the input ended early because the file was cut meanwhile (some files of the
    // kernel promise more than they hold; they have not shrunk).
    bool gekuerzt() const {
        struct stat st;
        return eof_ && erwartet_ != UINT64_MAX && gelesen_ < erwartet_ &&
               ::fstat(::fileno(f_), &st) == 0 && st.st_size < groesse_;
    }

private:
    FILE* f_;
    Speicherblock buf_;
    size_t n_ = 0;
    uint64_t gelesen_ = 0;
    uint64_t erwartet_ = UINT64_MAX;
    off_t groesse_ = 0;  // the file's size at the start
    bool eof_ = false;
};

}  // namespace zebo::sortierung
