#include "reca/dienste/nl.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "base/meldung.h"
#include "reca/dienste/ganze_datei.h"

namespace zebo {
namespace {

constexpr std::string_view kNlQuelle = "src/nl";

// The number at the start of an index line, read as atoi reads: blanks, a sign, digits up to
// the first other character; a run beyond 64 bits stops at the limit.
int64_t zahl_am_anfang(const char* p, const char* ende) {
    while (p < ende && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    bool minus = false;
    if (p < ende && (*p == '+' || *p == '-')) minus = *p++ == '-';
    int64_t v = 0;
    for (; p < ende && *p >= '0' && *p <= '9'; ++p) {
        const int z = *p - '0';
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, minus ? -z : z, &v))
            return minus ? INT64_MIN : INT64_MAX;
    }
    return v;
}

}  // namespace

Nl::~Nl() {
    if (datei_) std::fclose(datei_);
}

int Nl::init(std::string_view datei, std::string_view index, std::ostream* err) {
    const std::string dname(datei), iname(index);
    if (datei.find('\0') == std::string_view::npos) datei_ = std::fopen(dname.c_str(), "rb");
    if (!datei_) return melde(err, kNlQuelle, 101, "open fehler ." + dname + ".\n");
    // The title reader keeps a window of its own; a stream buffer below it would only add a
    // copy and a second read after every jump to a record.
    std::setvbuf(datei_, nullptr, _IONBF, 0);
    tit_ = std::make_unique<Tit>(datei_, err);
    FILE* f = index.find('\0') == std::string_view::npos ? std::fopen(iname.c_str(), "rb") : nullptr;
    if (!f) return melde(err, kNlQuelle, 102, iname + "open fehler\n");
    try {
        const int r = lies_ganze_datei(f, &index_);
        std::fclose(f);
        f = nullptr;
        if (r < 0) return melde(err, kNlQuelle, 104, iname + "lesefehler\n");
        const char* p = index_.data();
        const char* ende = p + index_.size();
        eintraege_.reserve(static_cast<size_t>(std::count(p, ende, '\n')));
        // One entry per line feed: text after the last one is no entry, nor is a line without
        // a TAB, which has no key.
        while (const char* lf = static_cast<const char*>(std::memchr(p, '\n', ende - p))) {
            const char* tab = static_cast<const char*>(std::memchr(p, '\t', lf - p));
            if (tab) {
                eintraege_.push_back({zahl_am_anfang(p, lf), static_cast<size_t>(tab + 1 - index_.data()),
                                      static_cast<size_t>(lf - tab - 1)});
            }
            p = lf + 1;
        }
    } catch (const BudgetErschoepft&) {
        const size_t groesse = index_.size();
        if (f) std::fclose(f);
        Text().swap(index_);
        Vektor<Eintrag>().swap(eintraege_);
        return melde(err, kNlQuelle, 103,
                     iname + " Restlicher Hauptspeicher langt nicht fuer ganze Datei " +
                         std::to_string(groesse) + " (Andere Anwendungen bitte schliessen)\n");
    }
    aktuell_ = eintraege_.size();
    return 0;
}

int Nl::lies(const Eintrag& e, Text* aus) {
    aus->clear();
    if (e.offset < 0) return 0;
    tit_->setze_offset(static_cast<uint64_t>(e.offset));
    const int r = tit_->get_tit();
    if (r < 0) return -1;
    if (r == 0) aus->assign(tit_->block().data(), tit_->block().size());
    return 0;
}

int Nl::hole(std::string_view s, Text* aus) {
    const size_t n = eintraege_.size();
    if (!s.empty()) {
        aktueller_schluessel_.assign(s.data(), s.size());
        // The first entry of the run with that key.
        auto it = std::lower_bound(eintraege_.begin(), eintraege_.end(), s,
                                   [this](const Eintrag& e, std::string_view k) {
                                       return schluessel(e) < k;
                                   });
        aktuell_ = it != eintraege_.end() && schluessel(*it) == s
                       ? static_cast<size_t>(it - eintraege_.begin())
                       : n;
    } else if (aktuell_ < n) {
        ++aktuell_;  // the next one, as long as it has the same key
        if (aktuell_ < n && schluessel(eintraege_[aktuell_]) !=
                                std::string_view(aktueller_schluessel_.data(), aktueller_schluessel_.size()))
            aktuell_ = n;
    }
    if (aktuell_ >= n) {
        aus->clear();
        return 0;
    }
    return lies(eintraege_[aktuell_], aus);
}

}  // namespace zebo
