// The title reader and the byte window it reads through.
#include "base/tit.h"

#include <sys/types.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "base/abbruch.h"
#include "base/meldung.h"
#include "base/speicher.h"

namespace zebo {

// clang-format off
constexpr Meldetext kTitTexte[] = {
    {40, "malloc fehler\n"},
    {50, " positionierung auf {} nicht moeglich: {}\n"},
    {60, kLesefehler},
};
// clang-format on
extern constexpr Meldungstabelle kTitMeldungen{"src\\tit", kTitTexte};

namespace {

// Right after a seek the next title is most likely short: read little, then double.
constexpr size_t kErsterSchritt = 4096;

}  // namespace

Lesefenster::Lesefenster(FILE* datei, size_t block)
    : f_(nullptr), block_(block < 16 ? 16 : block), schritt_(block_) {
    setze_datei(datei);
}

void Lesefenster::setze_datei(FILE* datei) {
    f_ = datei;
    ende_ = 0;
    basis_ = 0;
    eof_ = false;
    fehler_ = false;
    schritt_ = block_;
    start_ = 0;
    if (f_) {
        off_t p = ::ftello(f_);
        if (p > 0) start_ = p;
    }
}

int Lesefenster::fuelle(size_t* behalte) {
    if (fehler_) return -1;
    if (eof_ || !f_ || ausgabe_verloren()) {
        eof_ = true;
        return 0;
    }
    size_t b = *behalte;
    if (b > 0) {
        std::memmove(buf_.data(), buf_.data() + b, ende_ - b);
        basis_ += b;
        ende_ -= b;
        *behalte = 0;
    }
    if (buf_.size() < block_) buf_.resize(block_);
    if (ende_ == buf_.size()) {  // one line longer than the buffer, up to the budget
        size_t neu = static_cast<size_t>(
            std::min<uint64_t>(uint64_t{buf_.size()} * 2, speicher_budget()));
        if (neu <= buf_.size() && !passt_ins_budget(uint64_t{buf_.size()} + 1)) {
            fehler_ = true;
            return -1;
        }
        buf_.resize(neu);
    }
    size_t gewollt = buf_.size() - ende_;
    if (gewollt > schritt_) gewollt = schritt_;
    if (schritt_ < buf_.size()) schritt_ *= 2;
    size_t n = std::fread(buf_.data() + ende_, 1, gewollt, f_);
    ende_ += n;
    if (n < gewollt) {
        if (std::ferror(f_)) {
            fehler_ = true;
            return -1;
        }
        eof_ = true;
    }
    return n > 0 ? 1 : 0;
}

bool Lesefenster::positioniere(uint64_t offset, size_t* pos) {
    if (offset >= basis_ && offset - basis_ <= ende_) {
        *pos = static_cast<size_t>(offset - basis_);
        return true;
    }
    if (!f_ || offset > static_cast<uint64_t>(INT64_MAX - start_) ||
        ::fseeko(f_, static_cast<off_t>(start_ + static_cast<int64_t>(offset)), SEEK_SET) != 0)
        return false;
    basis_ = offset;
    ende_ = 0;
    eof_ = false;
    fehler_ = false;
    schritt_ = kErsterSchritt;
    *pos = 0;
    return true;
}

Tit::Tit(FILE* datei, std::ostream* meldungen, size_t block)
    : fenster_(datei, block), meldungen_(meldungen) {}

void Tit::setze_datei(FILE* datei) {
    fenster_.setze_datei(datei);
    offset_ = 0;
    leere();
}

void Tit::leere() {
    block_.clear();
    starts_.clear();
    laenge_ = 0;
}

int Tit::get_tit() {
    try {
        return lies();
    } catch (const std::bad_alloc&) {
        leere();
        melde(meldungen_, kTitMeldungen[40]);
        return -1;
    }
}

int Tit::lies() {
    leere();
    size_t pos;
    if (!fenster_.positioniere(offset_, &pos)) {
        int e = errno;
        melde(meldungen_, kTitMeldungen[50], offset_, std::strerror(e));
        return -1;
    }
    bool im_titel = false;
    size_t gesucht = pos;  // no line feed lies between pos and gesucht
    // Lines that end in a bare line feed are copied together: lauf is where the lines not
    // copied yet begin, pos where they end.
    size_t lauf = pos;
    for (;;) {
        const char* b = fenster_.daten();
        size_t ende = fenster_.ende();
        auto kopiere = [&](size_t bis) {
            if (im_titel) block_.insert(block_.end(), b + lauf, b + bis);
        };
        const char* lf = ende > gesucht ? static_cast<const char*>(
                                              std::memchr(b + gesucht, '\n', ende - gesucht))
                                        : nullptr;
        size_t zeilen_ende, naechste;
        if (lf) {
            zeilen_ende = static_cast<size_t>(lf - b);
            naechste = zeilen_ende + 1;
        } else if (!fenster_.am_ende()) {
            kopiere(pos);  // the window is about to move
            size_t alt = pos;
            int r = passt_ins_budget(block_.size()) ? fenster_.fuelle(&pos) : -1;
            if (r < 0) {
                leere();
                melde_lesefehler(meldungen_, kTitMeldungen[60]);
                return -1;
            }
            gesucht = ende - (alt - pos);
            lauf = pos;
            continue;
        } else if (pos < ende) {
            zeilen_ende = naechste = ende;  // the last line has no line feed
        } else {
            kopiere(pos);
            break;  // end of the input
        }
        size_t len = zeilen_ende - pos;
        bool cr = len > 0 && b[zeilen_ende - 1] == '\r';
        if (cr) --len;
        if (len == 0) {
            kopiere(pos);
            pos = gesucht = lauf = naechste;
            if (im_titel) break;
            continue;  // empty lines before the title
        }
        if (!im_titel) {
            im_titel = true;
            anfang_ = fenster_.basis() + pos;
        }
        starts_.push_back(block_.size() + (pos - lauf));
        if (cr || !lf) {  // the line end differs from a bare line feed
            kopiere(pos + len);
            block_.push_back('\n');
            lauf = naechste;
        }
        pos = gesucht = naechste;
    }
    if (!im_titel) {
        leere();
        return 1;
    }
    offset_ = fenster_.basis() + pos;
    starts_.push_back(block_.size());
    block_.push_back('\n');
    laenge_ = block_.size();
    block_.push_back('\0');
    return 0;
}

}  // namespace zebo
