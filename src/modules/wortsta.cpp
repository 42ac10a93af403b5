// wortsta: counts how often each word of a file occurs. The words are counted in a table of
// the distinct words; those are written one a line into a temporary file, which this
// program's own recsort sorts in a child process; the counts are then written in that order.
// The temporary files have no name, so nothing is left behind on any way out.
#include "modules/wortsta.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "base/abbruch.h"
#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/temporaer.h"
#include "base/zeilen.h"
#include "modules/module.h"

extern char** environ;

namespace zebo {
namespace {

constexpr std::string_view kWortstaQuelle = "src\\wortsta";
// The child's key covers this many bytes of a word; longer words that agree in them are put
// in order here, whole.
constexpr size_t kSchluessel = 64;

// Letters A-Z, a-z and, read as code page 1252, the letters among 8A-9F and C0-FF.
constexpr std::array<bool, 256> kWortzeichen = [] {
    std::array<bool, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = true;
    for (int c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) t[static_cast<size_t>(c)] = true;
    for (int c = 0xC0; c <= 0xFF; ++c) t[static_cast<size_t>(c)] = c != 0xD7 && c != 0xF7;
    return t;
}();

// Counts the words of `ein`. Returns 0, or 1 on a read error or a word beyond the budget.
int zaehle_woerter(FILE* ein, Worttabelle* tabelle, uint64_t* anzahl) {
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
                tabelle->zaehle(wort);
                wort.clear();
                ++*anzahl;
            } else if (!stueck.empty()) {
                tabelle->zaehle(stueck);
                ++*anzahl;
            }
            while (p < e && !kWortzeichen[*p]) ++p;
        }
    }
    if (fehler) return 1;
    if (!wort.empty()) {
        tabelle->zaehle(wort);
        ++*anzahl;
    }
    return 0;
}

// Whether two words got the same key in the child: both reach the key's end, and agree there.
bool gleicher_schluessel(std::string_view a, std::string_view b) {
    if (a.size() + 1 < kSchluessel || b.size() + 1 < kSchluessel) return false;
    for (size_t i = 0; i < kSchluessel; ++i) {
        char x = i < a.size() ? a[i] : '\n';
        char y = i < b.size() ? b[i] : '\n';
        if (x != y) return false;
    }
    return true;
}

}  // namespace

uint64_t Worttabelle::streuwert(std::string_view w) {
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ w.size();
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

void Worttabelle::zaehle(std::string_view wort) {
    const uint64_t h = streuwert(wort);
    size_t i = suche(wort, h);
    if (platz_[i] != kLeer) {
        ++eintraege_[platz_[i]].anzahl;
        return;
    }
    if (eintraege_.size() >= kLeer - 1) throw std::bad_alloc();
    platz_[i] = static_cast<uint32_t>(eintraege_.size());
    eintraege_.push_back({h, text_.size(), wort.size(), 1});
    text_.append(wort);
    laengstes_ = std::max(laengstes_, wort.size());
    if (eintraege_.size() * 2 > platz_.size()) {
        platz_.assign(platz_.size() * 2, kLeer);
        const size_t maske = platz_.size() - 1;
        for (uint32_t k = 0; k < eintraege_.size(); ++k) {
            size_t j = eintraege_[k].streu & maske;
            while (platz_[j] != kLeer) j = (j + 1) & maske;
            platz_[j] = k;
        }
    }
}

uint64_t Worttabelle::anzahl(std::string_view wort) const {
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

int wortsta(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kWortstaQuelle, 75, " keine Ein-/Ausgabe Dateien\n");

    Worttabelle tabelle;
    uint64_t gelesen = 0;
    if (zaehle_woerter(a->ein_datei, &tabelle, &gelesen) != 0)
        return melde_lesefehler(m, kWortstaQuelle, 90);

    // The distinct words, one a line, for the sort.
    int woerter = anonyme_temp_datei();
    int sortiert = woerter < 0 ? -1 : anonyme_temp_datei();
    if (sortiert < 0) {
        *m << kWortstaQuelle << 80 << " temporaere datei im ordner " << temp_ordner()
           << " nicht anlegbar: " << std::strerror(errno) << "\n";
        if (woerter >= 0) ::close(woerter);
        return 1;
    }
    FILE* w = ::fdopen(woerter, "w+b");
    FILE* s = w ? ::fdopen(sortiert, "w+b") : nullptr;
    if (!s) {
        int e = errno;
        if (w)
            std::fclose(w);
        else
            ::close(woerter);
        ::close(sortiert);
        errno = e;
        return melde_schreibfehler(m, kWortstaQuelle, 84);
    }
    struct Schliessen {
        FILE* w;
        FILE* s;
        ~Schliessen() {
            std::fclose(w);
            std::fclose(s);
        }
    } schliessen{w, s};
    {
        Ausgabe aus(w);
        tabelle.jedes([&](std::string_view wort) {
            aus.schreibe(wort);
            aus.schreibe('\n');
        });
        if (!aus.leere() || ::lseek(woerter, 0, SEEK_SET) != 0) {
            *m << kWortstaQuelle << 92
               << " schreibfehler temporaere datei: " << std::strerror(errno) << "\n";
            return 1;
        }
    }

    // The key: the whole word and the line feed behind it, which sorts before every letter,
    // or its first kSchluessel bytes.
    std::string nachricht;
    size_t breite = std::min(tabelle.laengstes() + 1, kSchluessel);
    Kindlauf k = sortiere_im_kind("/proc/self/exe", woerter, sortiert,
                                  "l=" + std::to_string(breite), &nachricht);
    if (k != Kindlauf::ok) {
        while (!nachricht.empty() && nachricht.back() == '\n') nachricht.pop_back();
        if (!nachricht.empty()) *m << nachricht << "\n";
        if (k == Kindlauf::nicht_gestartet) *m << "ZEBO.EXE nicht im Pfad\n";
        return 1;
    }
    if (::lseek(sortiert, 0, SEEK_SET) != 0) return melde_lesefehler(m, kWortstaQuelle, 110);

    uint64_t verschieden = 0;
    Zeilenleser leser(s);
    Ausgabe aus(a->aus_datei);
    char zahl[32];
    auto schreibe = [&](std::string_view wort) {
        int n = std::snprintf(zahl, sizeof zahl, "%3llu ",
                              static_cast<unsigned long long>(tabelle.anzahl(wort)));
        aus.schreibe(std::string_view(zahl, static_cast<size_t>(n)));
        aus.schreibe(wort);
        aus.schreibe('\n');
        ++verschieden;
    };
    // Long words with equal keys come from the child in the order they came; here they are
    // put in byte order, compared whole.
    std::vector<std::string> gruppe;
    auto gruppe_aus = [&] {
        std::sort(gruppe.begin(), gruppe.end());
        for (const std::string& g : gruppe) schreibe(g);
        gruppe.clear();
    };
    std::string_view zeile;
    int r;
    while ((r = leser.lies(&zeile)) == 0) {
        if (!gruppe.empty() && !gleicher_schluessel(gruppe.back(), zeile)) gruppe_aus();
        if (zeile.size() + 1 >= kSchluessel)
            gruppe.emplace_back(zeile);
        else
            schreibe(zeile);
    }
    gruppe_aus();
    if (r < 0) return melde_lesefehler(m, kWortstaQuelle, 134);
    if (verschieden == 0) {
        *m << "fgets ERROR\n";
        return 1;
    }
    if (!aus.leere()) return melde_schreibfehler(m, kWortstaQuelle, 130);
    char text[96];
    std::snprintf(text, sizeof text, "%8llu Worte eingelesen\n%8llu verschiedene Worte\n",
                  static_cast<unsigned long long>(gelesen),
                  static_cast<unsigned long long>(verschieden));
    *m << text;
    return 0;
}

}  // namespace zebo
