// wortsta: counts how often each word of a file occurs. The words are counted in a table of
// the distinct words, which holds no more than half the memory budget: when it is full, its
// words and counts go, one a line, into a temporary file, and it starts anew. This program's
// own recsort sorts that file in a child process; equal words are then next to each other, and
// their counts are added up as the sorted lines are read. The temporary files have no name, so
// nothing is left behind on any way out.
#include "modules/wortsta.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "base/abbruch.h"
#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/speicher.h"
#include "base/temporaer.h"
#include "base/zeilen.h"
#include "modules/module.h"

extern char** environ;

namespace zebo {

// clang-format off
constexpr Meldetext kWortstaTexte[] = {
    {75, " keine Ein-/Ausgabe Dateien\n"},
    {80, " temporaere datei im ordner {} nicht anlegbar: {}\n"},
    {84, kSchreibfehler},
    {90, kLesefehler},
    {92, " schreibfehler temporaere datei: {}\n"},
    {110, kLesefehler},
    {130, kSchreibfehler},
    {134, kLesefehler},
    {136, " sortierte wortliste unlesbar\n"},
    {138, kBudget},
};
// clang-format on
extern constexpr Meldungstabelle kWortstaMeldungen{"src\\wortsta", kWortstaTexte};

namespace {

// The child's key covers this many bytes of a word; longer words that agree in them are put
// in order here, whole, or, when they are too many for the budget, by a second sort whose key
// covers kWeit bytes (the widest key part recsort takes).
constexpr size_t kSchluessel = 64;
constexpr size_t kWeit = 100000;

// Letters A-Z, a-z and, read as code page 1252, the letters among 8A-9F and C0-FF.
constexpr std::array<bool, 256> kWortzeichen = [] {
    std::array<bool, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = true;
    for (int c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) t[static_cast<size_t>(c)] = true;
    for (int c = 0xC0; c <= 0xFF; ++c) t[static_cast<size_t>(c)] = c != 0xD7 && c != 0xF7;
    return t;
}();

// One line of the sort's input: the word, a blank (which sorts before every letter) and the
// count.
void schreibe_zaehlung(Ausgabe* aus, std::string_view wort, uint64_t anzahl) {
    char zahl[24];
    zahl[0] = ' ';
    const auto r = std::to_chars(zahl + 1, zahl + sizeof zahl - 1, anzahl);
    *r.ptr = '\n';
    aus->schreibe(wort);
    aus->schreibe(std::string_view(zahl, static_cast<size_t>(r.ptr + 1 - zahl)));
}

// The table's words and counts into the sort's input; the table is empty afterwards.
void schuette(Worttabelle* tabelle, Ausgabe* sortieren) {
    tabelle->jedes([&](std::string_view w, uint64_t n) { schreibe_zaehlung(sortieren, w, n); });
    tabelle->leere();
}

// Counts the words of `ein`; a full table is emptied into `sortieren`. Returns 0, or 1 on a
// read error or a word beyond the budget.
int zaehle_woerter(FILE* ein, Worttabelle* tabelle, Ausgabe* sortieren, uint64_t* anzahl,
                   size_t* laengstes) {
    auto nimm = [&](std::string_view w) {
        ++*anzahl;
        *laengstes = std::max(*laengstes, w.size());
        if (tabelle->zaehle(w)) return;
        schuette(tabelle, sortieren);
        if (!tabelle->zaehle(w)) schreibe_zaehlung(sortieren, w, 1);  // larger than the table
    };
    std::vector<char> block(size_t{1} << 20);
    std::string wort;  // a word that a block boundary cut
    bool eof = false, fehler = false;
    while (!eof && !fehler) {
        size_t n = lies_block(ein, block.data(), block.size(), &eof, &fehler);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(block.data());
        const unsigned char* e = p + n;
        while (p < e) {
            const unsigned char* a = p;
            while (p < e && kWortzeichen[*p]) ++p;
            std::string_view stueck(reinterpret_cast<const char*>(a), static_cast<size_t>(p - a));
            if (p == e) {
                // A word that goes on past the block: held until it ends, within the budget.
                if (!passt_ins_budget(uint64_t{wort.size()} + stueck.size())) return 1;
                wort.append(stueck);
                break;
            }
            if (!wort.empty()) {
                wort.append(stueck);
                nimm(wort);
                wort.clear();
            } else if (!stueck.empty()) {
                nimm(stueck);
            }
            while (p < e && !kWortzeichen[*p]) ++p;
        }
    }
    if (fehler) return 1;
    if (!wort.empty()) nimm(wort);
    return 0;
}

}  // namespace

uint64_t Worttabelle::streuwert(std::string_view w) {
    // Drawn once per run, so that no words chosen in advance fall into the same slots.
    static const uint64_t saat = [] {
        uint64_t v = 0;
        if (::getrandom(&v, sizeof v, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof v))
            v = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                static_cast<uint64_t>(::getpid()) << 32;
        return v;
    }();
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ saat ^ w.size();
    size_t i = 0;
    for (; i + 8 <= w.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, w.data() + i, 8);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 29;
    }
    uint64_t v = 0;
    std::memcpy(&v, w.data() + i, w.size() - i);
    h = (h ^ v) * 0x94D049BB133111EBULL;
    return h ^ (h >> 32);
}

size_t Worttabelle::suche(std::string_view wort, uint64_t h) const {
    const size_t maske = platz_.size() - 1;
    size_t i = h & maske;
    for (;;) {
        uint32_t k = platz_[i];
        if (k == kLeer) return i;
        const Eintrag& e = eintraege_[k];
        if (e.streu == h && e.laenge == wort.size() &&
            std::memcmp(text_.data() + e.anfang, wort.data(), wort.size()) == 0)
            return i;
        i = (i + 1) & maske;
    }
}

uint64_t Worttabelle::bedarf(size_t n) const {
    uint64_t b = belegt();
    const size_t plaetze = std::max(platz_.size(), kAnfang);
    if (platz_.empty()) b += kAnfang * sizeof(uint32_t);
    if ((eintraege_.size() + 1) * 2 > plaetze) b += 2 * plaetze * sizeof(uint32_t);
    if (eintraege_.size() == eintraege_.capacity())
        b += std::max<size_t>(2 * eintraege_.capacity(), 1) * sizeof(Eintrag);
    if (text_.size() + n > text_.capacity()) b += std::max(text_.size() + n, 2 * text_.capacity());
    return b;
}

bool Worttabelle::zaehle(std::string_view wort) {
    const uint64_t h = streuwert(wort);
    if (!platz_.empty()) {
        const size_t i = suche(wort, h);
        if (platz_[i] != kLeer) {
            ++eintraege_[platz_[i]].anzahl;
            return true;
        }
    }
    if (bedarf(wort.size()) > grenze_) return false;
    if (platz_.empty()) platz_.assign(kAnfang, kLeer);
    if (eintraege_.size() >= kLeer - 1) throw std::bad_alloc();
    platz_[suche(wort, h)] = static_cast<uint32_t>(eintraege_.size());
    eintraege_.push_back({h, text_.size(), wort.size(), 1});
    text_.append(wort);
    if (eintraege_.size() * 2 > platz_.size()) {
        platz_.assign(platz_.size() * 2, kLeer);
        const size_t maske = platz_.size() - 1;
        for (uint32_t k = 0; k < eintraege_.size(); ++k) {
            size_t j = eintraege_[k].streu & maske;
            while (platz_[j] != kLeer) j = (j + 1) & maske;
            platz_[j] = k;
        }
    }
    return true;
}

void Worttabelle::leere() {
    std::fill(platz_.begin(), platz_.end(), kLeer);
    eintraege_.clear();
    text_.clear();
}

uint64_t Worttabelle::anzahl(std::string_view wort) const {
    if (platz_.empty()) return 0;
    uint32_t k = platz_[suche(wort, streuwert(wort))];
    return k == kLeer ? 0 : eintraege_[k].anzahl;
}

Kindlauf sortiere_im_kind(const char* programm, int ein_fd, int aus_fd,
                          const std::string& steuerung, std::string* nachricht) {
    std::string a_ss = "ss=" + steuerung;
    char* argv[] = {const_cast<char*>("zebo"),  const_cast<char*>("recsort"),
                    const_cast<char*>("stdin"), const_cast<char*>("stdout"),
                    a_ss.data(),                nullptr};
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0) {
        *nachricht = std::string("pipe: ") + std::strerror(errno) + "\n";
        return Kindlauf::nicht_gestartet;
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, ein_fd, 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus_fd, 1);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 2);
    pid_t kind;
    int r = ::posix_spawn(&kind, programm, &aktionen, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    if (r != 0) {
        ::close(rohr[0]);
        *nachricht = std::string("start fehlgeschlagen: ") + std::strerror(r) + "\n";
        return Kindlauf::nicht_gestartet;
    }
    char puffer[4096];
    for (;;) {
        ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
        if (n > 0)
            nachricht->append(puffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(rohr[0]);
    int status;
    while (::waitpid(kind, &status, 0) < 0)
        if (errno != EINTR) return Kindlauf::fehlgeschlagen;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Kindlauf::ok;
    if (WIFSIGNALED(status))
        *nachricht += "sortierprozess durch signal " + std::to_string(WTERMSIG(status)) +
                      " beendet\n";
    return Kindlauf::fehlgeschlagen;
}

namespace {

// The two unnamed temporary files of a sort: its input and its output.
struct Sortierdateien {
    FILE* ein = nullptr;
    FILE* aus = nullptr;
    ~Sortierdateien() {
        if (ein) std::fclose(ein);
        if (aus) std::fclose(aus);
    }
    // 0, or 1 after the message.
    int oeffne(std::ostream* m) {
        const int a = anonyme_temp_datei();
        const int b = a < 0 ? -1 : anonyme_temp_datei();
        if (b < 0) {
            const int e = errno;
            if (a >= 0) ::close(a);
            return melde(m, kWortstaMeldungen[80], temp_ordner(), std::strerror(e));
        }
        ein = ::fdopen(a, "w+b");
        aus = ::fdopen(b, "w+b");
        if (ein && aus) return 0;
        const int e = errno;
        if (!ein) ::close(a);
        if (!aus) ::close(b);
        errno = e;
        return melde_schreibfehler(m, kWortstaMeldungen[84]);
    }
    // Sorts the lines written to `ein` (through `schreiber`, now emptied) by a key of `breite`
    // bytes into `aus`, positioned at its start. 0, or 1 after the message.
    int sortiere(Ausgabe* schreiber, size_t breite, std::ostream* m) {
        if (!schreiber->leere() || ::lseek(::fileno(ein), 0, SEEK_SET) != 0) {
            return melde_errno(m, kWortstaMeldungen[92]);
        }
        std::string nachricht;
        const Kindlauf k = sortiere_im_kind("/proc/self/exe", ::fileno(ein), ::fileno(aus),
                                            "l=" + std::to_string(breite), &nachricht);
        if (k != Kindlauf::ok) {
            while (!nachricht.empty() && nachricht.back() == '\n') nachricht.pop_back();
            if (!nachricht.empty()) *m << nachricht << "\n";
            if (k == Kindlauf::nicht_gestartet) *m << "ZEBO.EXE nicht im Pfad\n";
            return 1;
        }
        if (::lseek(::fileno(aus), 0, SEEK_SET) != 0)
            return melde_lesefehler(m, kWortstaMeldungen[110]);
        return 0;
    }
};

// The sorted lines ("word count"), equal words next to each other, as the rows of the listing:
// the counts of a word added up. The child compared only the first `schluessel` bytes of a
// long word: those that agree in them came in the order they were written, and are put in
// byte order here, in memory within the budget, beyond it by a sort of their own.
class Zusammenfassung {
public:
    Zusammenfassung(Ausgabe* aus, uint64_t grenze, size_t schluessel, std::ostream* m)
        : aus_(aus), m_(m), grenze_(grenze), schluessel_(schluessel) {}

    // One sorted line. 0, or 1 after the message.
    int nimm(std::string_view zeile) {
        const size_t leer = zeile.find(' ');
        uint64_t n = 0;
        if (leer == std::string_view::npos ||
            std::from_chars(zeile.data() + leer + 1, zeile.data() + zeile.size(), n).ptr !=
                zeile.data() + zeile.size())
            return melde(m_, kWortstaMeldungen[136]);
        const std::string_view w = zeile.substr(0, leer);
        if (w.size() < schluessel_) {
            if (in_gruppe_)
                if (int r = gruppe_aus()) return r;
            if (!wort_.empty() && w == wort_) {
                anzahl_ += n;
                return 0;
            }
            wort_aus();
            wort_.assign(w);
            anzahl_ = n;
            return 0;
        }
        wort_aus();
        if (in_gruppe_ && w.compare(0, schluessel_, anfang_) != 0)
            if (int r = gruppe_aus()) return r;
        if (!in_gruppe_) {
            anfang_.assign(w.substr(0, schluessel_));
            in_gruppe_ = true;
        }
        laengstes_ = std::max(laengstes_, w.size());
        if (!auslagerung_) {
            gruppe_bytes_ += w.size() + sizeof(gruppe_[0]);
            if (gruppe_bytes_ <= grenze_) {
                gruppe_.emplace_back(w, n);
                return 0;
            }
            if (schluessel_ >= kWeit)
                return melde_budget(m_, kWortstaMeldungen[138],
                                    "die langen woerter gleichen anfangs (" +
                                        std::to_string(schluessel_) + " bytes)");
            auslagerung_ = std::make_unique<Sortierdateien>();
            if (auslagerung_->oeffne(m_)) return 1;
            schreiber_ = std::make_unique<Ausgabe>(auslagerung_->ein);
            for (const auto& [g, k] : gruppe_) schreibe_zaehlung(schreiber_.get(), g, k);
            gruppe_.clear();
            gruppe_bytes_ = 0;
        }
        schreibe_zaehlung(schreiber_.get(), w, n);
        return 0;
    }
    // Every line of the sorted file, and then the rows still held. 0, or 1 after the message.
    int lies(FILE* sortiert) {
        Zeilenleser leser(sortiert);
        std::string_view zeile;
        int r;
        while ((r = leser.lies(&zeile)) == 0)
            if (nimm(zeile)) return 1;
        if (r < 0) return melde_lesefehler(m_, kWortstaMeldungen[134]);
        wort_aus();
        return in_gruppe_ ? gruppe_aus() : 0;
    }
    uint64_t verschieden() const { return verschieden_; }

private:
    void zeile(std::string_view w, uint64_t n) {
        char* p = aus_->platz(24);
        const int k = std::snprintf(p, 24, "%3llu ", static_cast<unsigned long long>(n));
        aus_->gefuellt(static_cast<size_t>(k));
        aus_->schreibe(w);
        aus_->schreibe('\n');
        ++verschieden_;
    }
    void wort_aus() {
        if (!wort_.empty()) zeile(wort_, anzahl_);
        wort_.clear();
    }
    int gruppe_aus() {
        in_gruppe_ = false;
        if (auslagerung_) {
            // Sorted again with a key as wide as the longest of them allows.
            std::unique_ptr<Sortierdateien> d = std::move(auslagerung_);
            if (d->sortiere(schreiber_.get(), std::min(laengstes_ + 1, kWeit), m_)) return 1;
            schreiber_.reset();
            Zusammenfassung genauer(aus_, grenze_, kWeit, m_);
            if (genauer.lies(d->aus)) return 1;
            verschieden_ += genauer.verschieden();
        }
        std::sort(gruppe_.begin(), gruppe_.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        for (size_t i = 0; i < gruppe_.size();) {
            uint64_t n = 0;
            size_t j = i;
            for (; j < gruppe_.size() && gruppe_[j].first == gruppe_[i].first; ++j)
                n += gruppe_[j].second;
            zeile(gruppe_[i].first, n);
            i = j;
        }
        gruppe_.clear();
        gruppe_bytes_ = 0;
        laengstes_ = 0;
        return 0;
    }

    Ausgabe* aus_;
    std::ostream* m_;
    uint64_t grenze_;
    size_t schluessel_;
    std::string wort_;  // the word whose counts are being added up, empty for none
    uint64_t anzahl_ = 0;
    // The long words sharing the key `anfang_`: in memory, or in a sort of their own.
    bool in_gruppe_ = false;
    std::string anfang_;
    std::vector<std::pair<std::string, uint64_t>> gruppe_;
    uint64_t gruppe_bytes_ = 0;
    size_t laengstes_ = 0;
    std::unique_ptr<Sortierdateien> auslagerung_;
    std::unique_ptr<Ausgabe> schreiber_;
    uint64_t verschieden_ = 0;
};

}  // namespace

int wortsta(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kWortstaMeldungen[75]);

    // The counted words, one a line, for the sort, and what the sort makes of them.
    Sortierdateien dateien;
    if (dateien.oeffne(m)) return 1;
    // Half the budget for the table, the rest for reading and for a word that is longer.
    const uint64_t grenze = speicher_budget() / 2;
    uint64_t gelesen = 0;
    size_t laengstes = 0;
    {
        Worttabelle tabelle(grenze);
        Ausgabe sortieren(dateien.ein);
        if (zaehle_woerter(a->ein_datei, &tabelle, &sortieren, &gelesen, &laengstes) != 0)
            return melde_lesefehler(m, kWortstaMeldungen[90]);
        schuette(&tabelle, &sortieren);
        // The key: the whole word and the blank behind it, which sorts before every letter,
        // or its first kSchluessel bytes.
        if (dateien.sortiere(&sortieren, std::min(laengstes + 1, kSchluessel), m)) return 1;
    }

    Ausgabe aus(a->aus_datei);
    Zusammenfassung liste(&aus, grenze, kSchluessel, m);
    if (liste.lies(dateien.aus)) return 1;
    if (liste.verschieden() == 0) {
        *m << "fgets ERROR\n";
        return 1;
    }
    if (!aus.leere()) return melde_schreibfehler(m, kWortstaMeldungen[130]);
    char text[96];
    std::snprintf(text, sizeof text, "%8llu Worte eingelesen\n%8llu verschiedene Worte\n",
                  static_cast<unsigned long long>(gelesen),
                  static_cast<unsigned long long>(liste.verschieden()));
    melde_zaehlung(m, text);
    return 0;
}

}  // namespace zebo
