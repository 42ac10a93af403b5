// Runs and merge of the sort: each run is read back record by record with its key rebuilt,
// and a heap of the runs' current records gives the output order.
#include "modules/sort_mischen.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "modules/sort_fenster.h"
#include "modules/sort_im_speicher.h"
#include "modules/sort_satz.h"

namespace zebo::sortierung {
namespace {

// Reads one run back, a record at a time, and holds the key of the record in hand.
class Laufleser {
public:
    Laufleser(int fd, Abschnitt a, size_t block, size_t breite)
        : fd_(fd), pos_(a.von), bis_(a.bis), key_(breite) {
        buf_.setze(block);
    }

    // 1: the next record in satz() and its key in key(); 0: the run is done; -1: read error.
    int naechster(const Sort& s, bool titel) {
        size_t gesucht = 0;  // bytes of a long record already searched for its end
        for (;;) {
            const char* p = buf_.daten() + beg_;
            const char* e = buf_.daten() + end_;
            const char* von = p + (gesucht > 0 ? gesucht - 1 : 0);  // "\n\n" may straddle
            const char* ende = titel ? titel_ende(von, e) : finde_lf(von, e);
            if (ende && !titel) ++ende;
            if (!ende && pos_ == bis_ && p < e) ende = e;  // cannot happen with runs we wrote
            if (ende) {
                satz_ = std::string_view(p, static_cast<size_t>(ende - p));
                beg_ = static_cast<size_t>(ende - buf_.daten());
                bilde_schluessel(s, titel);
                return 1;
            }
            if (pos_ == bis_) return 0;
            gesucht = end_ - beg_;
            std::memmove(buf_.daten(), p, end_ - beg_);
            end_ -= beg_;
            beg_ = 0;
            if (end_ == buf_.groesse()) buf_.setze(end_ + end_ / 4);  // a record beyond the block
            size_t n = static_cast<size_t>(std::min<uint64_t>(buf_.groesse() - end_, bis_ - pos_));
            ssize_t r;
            do {
                r = ::pread(fd_, buf_.daten() + end_, n, static_cast<off_t>(pos_));
            } while (r < 0 && errno == EINTR);
            if (r <= 0) {
                if (r == 0) errno = EIO;
                return -1;
            }
            end_ += static_cast<size_t>(r);
            pos_ += static_cast<uint64_t>(r);
        }
    }
    std::string_view satz() const { return satz_; }
    const unsigned char* key() const { return key_.data(); }

private:
    // A title in output form ends with its empty line: the first "\n\n".
    static const char* titel_ende(const char* p, const char* e) {
        while (const char* lf = finde_lf(p, e)) {
            if (lf + 1 < e && lf[1] == '\n') return lf + 2;
            p = lf + 1;
        }
        return nullptr;
    }
    // The lines of a record in output form are split at each line feed exactly: the output
    // has dropped the carriage returns that reading drops.
    void bilde_schluessel(const Sort& s, bool titel) {
        std::string_view rumpf = satz_.substr(0, satz_.size() - (satz_.back() == '\n' ? 1 : 0));
        if (!titel) {
            zeilen_schluessel(s, rumpf, &zeile_, key_.data(), key_.size());
            return;
        }
        zeilen_.clear();
        while (!rumpf.empty()) {
            size_t lf = rumpf.find('\n');
            zeilen_.push_back(rumpf.substr(0, lf));
            rumpf.remove_prefix(lf == std::string_view::npos ? rumpf.size() : lf + 1);
        }
        titel_schluessel(s, zeilen_, key_.data(), key_.size());
    }

    int fd_;
    uint64_t pos_, bis_;
    Speicherblock buf_;
    size_t beg_ = 0, end_ = 0;
    std::string_view satz_;
    std::vector<unsigned char> key_;
    std::string zeile_;
    std::vector<std::string_view> zeilen_;
};

}  // namespace

int mische(const Sort& s, bool titel, int fd, const Abschnitt* teile, size_t n, size_t block,
           Ausgabe* aus, Ausgabe* kontrolle) {
    const size_t len = static_cast<size_t>(s.sortrec_len);
    std::vector<std::unique_ptr<Laufleser>> leser;
    std::vector<uint32_t> haufen;
    for (size_t i = 0; i < n; ++i) {
        leser.push_back(std::make_unique<Laufleser>(fd, teile[i], block, std::max<size_t>(len, 1)));
        int r = leser.back()->naechster(s, titel);
        if (r < 0) return -1;
        if (r > 0) haufen.push_back(static_cast<uint32_t>(i));
    }
    // The heap's top is the record that comes first.
    auto spaeter = [&](uint32_t a, uint32_t b) {
        int c = std::memcmp(leser[a]->key(), leser[b]->key(), len);
        if (c != 0) return s.auf == 1 ? c > 0 : c < 0;
        return a > b;
    };
    std::make_heap(haufen.begin(), haufen.end(), spaeter);
    while (!haufen.empty()) {
        std::pop_heap(haufen.begin(), haufen.end(), spaeter);
        Laufleser& l = *leser[haufen.back()];
        aus->schreibe(l.satz());
        if (kontrolle) schreibe_kontrolle(kontrolle, l.key(), len, true);
        int r = l.naechster(s, titel);
        if (r < 0) return -1;
        if (r == 0)
            haufen.pop_back();
        else
            std::push_heap(haufen.begin(), haufen.end(), spaeter);
    }
    return 0;
}

}  // namespace zebo::sortierung
