// Messages in memory up to a limit, then in a temporary file.
#include "frontend/meldungspuffer.h"

#include <cstdint>

namespace zebo {

// The stream writes into block_; only overflow and sync hand its contents to ablegen, in blocks of
// up to 16 KiB.
Meldungspuffer::Meldungspuffer(size_t grenze) : grenze_(grenze) {
    setp(block_, block_ + sizeof block_);
}

Meldungspuffer::~Meldungspuffer() {
    if (datei_) std::fclose(datei_);
}

void Meldungspuffer::ablegen(const char* p, size_t n) {
    if (n == 0) return;
    // Once text_ holds anything after a failed file write, later text must follow it in memory, or
    // gib_aus would print it out of order.
    if (datei_ && text_.empty()) {
        if (std::fwrite(p, 1, n, datei_) == n) return;
        // The spill file failed (full disk): what follows stays in memory, behind it.
    }
    text_.append(p, n);
    // Spill only while no file exists, once memory passes the limit (4 MiB by default).
    if (!datei_ && text_.size() > grenze_) {
        datei_ = std::tmpfile();
        if (!datei_) return;  // no temporary file: memory it is
        if (std::fwrite(text_.data(), 1, text_.size(), datei_) == text_.size()) {
            text_.clear();
            text_.shrink_to_fit();
        } else {
            std::fclose(datei_);
            datei_ = nullptr;
            // A file that cannot take the text is never tried again: the limit can no longer be
            // passed.
            grenze_ = SIZE_MAX;
        }
    }
}

Meldungspuffer::int_type Meldungspuffer::overflow(int_type c) {
    // sync empties block_ first, so there is always room for c.
    sync();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int Meldungspuffer::sync() {
    ablegen(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(block_, block_ + sizeof block_);
    return 0;
}

bool Meldungspuffer::gib_aus(FILE* f) {
    sync();
    bool ok = true;
    // File first, then text_: text_ holds only what came after the file, so the order is kept.
    if (datei_) {
        ok = std::fflush(datei_) == 0 && std::fseek(datei_, 0, SEEK_SET) == 0;
        char puffer[1 << 16];
        size_t n;
        while (ok && (n = std::fread(puffer, 1, sizeof puffer, datei_)) > 0)
            ok = std::fwrite(puffer, 1, n, f) == n;
        std::fclose(datei_);
        datei_ = nullptr;
    }
    if (ok && !text_.empty()) ok = std::fwrite(text_.data(), 1, text_.size(), f) == text_.size();
    text_.clear();
    return ok;
}

}  // namespace zebo
