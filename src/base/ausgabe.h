// Buffered output over a stdio stream: modules collect their output in one large block and
// hand it to the stream in big writes. Every write is checked; a failed one sticks.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/abbruch.h"
#include "base/rohpuffer.h"

namespace zebo {

class Ausgabe {
public:
    explicit Ausgabe(FILE* f, size_t groesse = size_t{1} << 20) : f_(f), buf_(groesse) {}
    Ausgabe(const Ausgabe&) = delete;
    Ausgabe& operator=(const Ausgabe&) = delete;
    ~Ausgabe() { leere(); }

    void schreibe(std::string_view s) {
        if (s.empty()) return;  // an empty view may carry a null pointer
        if (buf_.size() - n_ < s.size()) {
            leere();
            if (s.size() >= buf_.size()) {
                roh(s.data(), s.size());
                return;
            }
        }
        std::memcpy(buf_.data() + n_, s.data(), s.size());
        n_ += s.size();
    }
    void schreibe(char c) {
        if (n_ == buf_.size()) leere();
        buf_[n_++] = c;
    }

    // Writes a block that the caller has ready without copying it into the buffer first.
    void schreibe_direkt(std::string_view s) {
        leere_block();
        roh(s.data(), s.size());
    }

    // Direct access for tight loops: room for at least `bedarf` bytes at platz(); the caller
    // then reports what it filled with gefuellt().
    char* platz(size_t bedarf) {
        if (buf_.size() - n_ < bedarf) {
            leere();
            if (buf_.size() < bedarf) buf_.resize(bedarf);
        }
        return buf_.data() + n_;
    }
    void gefuellt(size_t n) { n_ += n; }

    // Hands the block to the stream and flushes it; false once any write failed.
    bool leere() {
        leere_block();
        if (!fehler_ && f_ && std::fflush(f_) != 0) scheitere();
        return !fehler_;
    }
    bool fehler() const { return fehler_; }
    uint64_t geschrieben() const { return summe_ + n_; }

private:
    void leere_block() {
        if (n_ > 0) roh(buf_.data(), n_);
        n_ = 0;
    }

    // Large blocks go to the file descriptor directly: the stream's own buffer would only add
    // a copy. Whatever the stream still holds is flushed first, so the order is kept.
    void roh(const char* p, size_t n) {
        summe_ += n;
        if (fehler_ || !f_) return;
        int fd = ::fileno(f_);
        if (fd < 0) {
            if (std::fwrite(p, 1, n, f_) != n) scheitere();
            return;
        }
        if (std::fflush(f_) != 0) {
            scheitere();
            return;
        }
        while (n > 0) {
            ssize_t w = ::write(fd, p, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                // The rest goes through the stream after all: it fails the same way and marks
                // the stream as failed, so the close at the end of the run reports it too.
                if (std::fwrite(p, 1, n, f_) != n || std::fflush(f_) != 0) scheitere();
                return;
            }
            p += w;
            n -= static_cast<size_t>(w);
        }
    }

    // A failed write sticks, and the readers of the run stop at their next block.
    void scheitere() {
        fehler_ = true;
        ausgabe_fehlgeschlagen(f_);
    }

    FILE* f_;
    Rohpuffer buf_;
    size_t n_ = 0;
    uint64_t summe_ = 0;
    bool fehler_ = false;
};

}  // namespace zebo
