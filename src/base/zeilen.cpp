// Line readers over stdio streams.
#include "base/zeilen.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/abbruch.h"
#include "base/speicher.h"

namespace zebo {

Zeilenleser::Zeilenleser(FILE* f, size_t block, uint64_t basis)
    : f_(f), buf_(block < 16 ? 16 : block), basis_(basis), anfang_(basis) {}

bool Zeilenleser::fuelle() {
    if (eof_ || fehler_) return false;
    if (ausgabe_verloren()) {  // reading on would only burn time
        eof_ = true;
        return false;
    }
    if (beg_ > 0) {  // keep the unfinished line, drop what was handed out
        std::memmove(buf_.data(), buf_.data() + beg_, end_ - beg_);
        basis_ += beg_;
        end_ -= beg_;
        beg_ = 0;
    }
    if (end_ == buf_.size()) {  // a line longer than the buffer, up to the budget
        size_t neu = static_cast<size_t>(
            std::min<uint64_t>(uint64_t{buf_.size()} * 2, speicher_budget()));
        if (neu <= buf_.size() && !passt_ins_budget(uint64_t{buf_.size()} + 1)) {
            fehler_ = true;
            return false;
        }
        buf_.resize(neu);
    }
    size_t gewollt = buf_.size() - end_;
    size_t n = std::fread(buf_.data() + end_, 1, gewollt, f_);
    end_ += n;
    if (n < gewollt) {
        if (std::ferror(f_)) {
            fehler_ = true;
            return false;
        }
        eof_ = true;
    }
    return n > 0;
}

int Zeilenleser::lies(std::string_view* zeile) {
    size_t gesucht = beg_;  // bytes before this offset hold no line feed
    for (;;) {
        const char* p = static_cast<const char*>(
            std::memchr(buf_.data() + gesucht, '\n', end_ - gesucht));
        if (p) {
            size_t ende = static_cast<size_t>(p - buf_.data());
            size_t len = ende - beg_;
            if (len > 0 && buf_[ende - 1] == '\r') --len;
            mit_lf_ = beg_ + len == ende;
            *zeile = std::string_view(buf_.data() + beg_, len);
            anfang_ = basis_ + beg_;
            beg_ = ende + 1;
            return 0;
        }
        size_t vorher = beg_;
        gesucht = end_;
        if (!fuelle()) {
            if (fehler_) return -1;
            if (beg_ == end_) return 1;
            size_t len = end_ - beg_;  // last line without a line feed
            if (buf_[end_ - 1] == '\r') --len;
            mit_lf_ = false;
            *zeile = std::string_view(buf_.data() + beg_, len);
            anfang_ = basis_ + beg_;
            beg_ = end_;
            return 0;
        }
        gesucht -= vorher - beg_;  // the buffer may have moved its contents to the front
    }
}

int Zeilenleser::lies_satz(size_t n, std::string_view* satz) {
    while (end_ - beg_ < n) {
        // fuelle moves what is left to the front, so a buffer of n bytes holds the record.
        if (buf_.size() < n) {  // a record larger than the buffer, within the budget
            if (!passt_ins_budget(uint64_t{n})) {
                fehler_ = true;
                return -1;
            }
            buf_.resize(n);
        }
        if (!fuelle()) break;
    }
    if (fehler_) return -1;
    if (end_ - beg_ < n) return 1;
    *satz = std::string_view(buf_.data() + beg_, n);
    anfang_ = basis_ + beg_;
    beg_ += n;
    return 0;
}

bool Zeilenleser::positioniere(uint64_t pos) {
    if (pos > static_cast<uint64_t>(INT64_MAX) ||
        ::fseeko(f_, static_cast<off_t>(pos), SEEK_SET) != 0)
        return false;
    basis_ = anfang_ = pos;
    beg_ = end_ = 0;
    eof_ = fehler_ = false;
    std::clearerr(f_);
    return true;
}

size_t lies_block(FILE* f, char* p, size_t n, bool* eof, bool* fehler) {
    if (ausgabe_verloren()) {
        *eof = true;
        return 0;
    }
    int fd = ::fileno(f);
    if (fd < 0) {
        size_t k = std::fread(p, 1, n, f);
        if (k < n) (std::ferror(f) ? *fehler : *eof) = true;
        return k;
    }
    size_t k = 0;
    while (k < n) {
        ssize_t r = ::read(fd, p + k, n - k);
        if (r < 0) {
            if (errno == EINTR) continue;
            *fehler = true;
            break;
        }
        if (r == 0) {
            *eof = true;
            break;
        }
        k += static_cast<size_t>(r);
    }
    return k;
}

int Getline(FILE* stream, std::string* line) {
    // One buffer for the whole run: getdelim grows it, no allocation per line.
    static thread_local char* buf = nullptr;
    static thread_local size_t cap = 0;
    line->clear();
    ssize_t n = getdelim(&buf, &cap, '\n', stream);
    if (n <= 0) return std::ferror(stream) ? -1 : 1;
    size_t len = static_cast<size_t>(n);
    if (buf[len - 1] == '\n') --len;
    if (len > 0 && buf[len - 1] == '\r') --len;
    line->assign(buf, len);
    line->push_back('\n');
    return 0;
}

}  // namespace zebo
