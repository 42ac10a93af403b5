// wortsta: counts how often each word of a file occurs. The words go one per line into a
// temporary file, which this program's own recsort sorts in a child process; runs of equal
// lines are then counted. Both temporary files are created uniquely and always removed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "base/ausgabe.h"
#include "base/meldung.h"
#include "base/zeilen.h"
#include "modules/module.h"

extern char** environ;

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src\\wortsta";
constexpr size_t kMaxSchluessel = 100000;  // the widest key recsort takes

// Letters A-Z, a-z and, read as code page 1252, the letters among 8A-9F and C0-FF.
constexpr std::array<bool, 256> kWortzeichen = [] {
    std::array<bool, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = true;
    for (int c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) t[static_cast<size_t>(c)] = true;
    for (int c = 0xC0; c <= 0xFF; ++c) t[static_cast<size_t>(c)] = c != 0xD7 && c != 0xF7;
    return t;
}();

// A file made by mkstemp; removed when the object goes, whatever happened before.
class Temporaer {
public:
    Temporaer() = default;
    Temporaer(const Temporaer&) = delete;
    Temporaer& operator=(const Temporaer&) = delete;
    ~Temporaer() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    bool lege_an() {
        const char* dir = std::getenv("TMPDIR");
        std::string muster = std::string(dir && *dir ? dir : "/tmp") + "/zebo-wortsta-XXXXXX";
        fd_ = ::mkstemp(muster.data());
        if (fd_ < 0) return false;
        name_ = muster;
        return true;
    }
    // Hands the open descriptor over (to a stream that closes it).
    int uebergib() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void schliesse() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Removes the file now; false (errno set) when that fails.
    bool entferne() {
        if (name_.empty()) return true;
        int r = ::unlink(name_.c_str());
        name_.clear();
        return r == 0;
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    int fd_ = -1;
};

// Reads the words of `ein` into `aus`, one a line. Returns 0, or 1 on a read error.
int schreibe_woerter(FILE* ein, Ausgabe* aus, uint64_t* anzahl, size_t* laengstes) {
    std::vector<char> block(size_t{1} << 20);
    std::string wort;  // a word that a block boundary cut
    size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), ein)) > 0) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(block.data());
        const unsigned char* e = p + n;
        while (p < e) {
            const unsigned char* a = p;
            while (p < e && kWortzeichen[*p]) ++p;
            if (p == e) {
                wort.append(reinterpret_cast<const char*>(a), static_cast<size_t>(p - a));
                break;
            }
            size_t laenge = wort.size() + static_cast<size_t>(p - a);
            if (laenge > 0) {
                if (!wort.empty()) aus->schreibe(wort);
                aus->schreibe(
                    std::string_view(reinterpret_cast<const char*>(a), static_cast<size_t>(p - a)));
                aus->schreibe('\n');
                ++*anzahl;
                *laengstes = std::max(*laengstes, laenge);
                wort.clear();
            }
            while (p < e && !kWortzeichen[*p]) ++p;
        }
    }
    if (std::ferror(ein)) return 1;
    if (!wort.empty()) {
        aus->schreibe(wort);
        aus->schreibe('\n');
        ++*anzahl;
        *laengstes = std::max(*laengstes, wort.size());
    }
    return 0;
}

// Runs this program's own executable as "recsort" from `ein` to `aus` with key width `breite`.
// Its messages are collected in *nachricht. True when it ran and succeeded.
bool sortiere_im_kind(const std::string& ein, const std::string& aus, size_t breite,
                      std::string* nachricht) {
    std::string a_ein = "ein=" + ein, a_aus = "aus=" + aus, a_ss = "ss=l=" + std::to_string(breite);
    char* argv[] = {const_cast<char*>("zebo"),
                    const_cast<char*>("recsort"),
                    a_ein.data(),
                    a_aus.data(),
                    a_ss.data(),
                    nullptr};
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 2);
    pid_t kind;
    int r = ::posix_spawn(&kind, "/proc/self/exe", &aktionen, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    if (r != 0) {
        ::close(rohr[0]);
        *nachricht = std::string("start fehlgeschlagen: ") + std::strerror(r) + "\n";
        return false;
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
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int wortsta(Argumente* a) {
    std::ostream* m = a->meldungen;
    if (!a->ein_datei || !a->aus_datei)
        return melde(m, kQuelle, 75, " keine Ein-/Ausgabe Dateien\n");

    Temporaer woerter, sortiert;
    if (!woerter.lege_an() || !sortiert.lege_an()) {
        *m << kQuelle << 80 << " temporaere datei nicht anlegbar: " << std::strerror(errno) << "\n";
        return 1;
    }
    sortiert.schliesse();
    uint64_t gelesen = 0;
    size_t laengstes = 0;
    {
        FILE* f = ::fdopen(woerter.uebergib(), "wb");
        if (!f) return melde_schreibfehler(m, kQuelle, 84);
        int r;
        bool ok;
        {
            Ausgabe aus(f);
            r = schreibe_woerter(a->ein_datei, &aus, &gelesen, &laengstes);
            ok = aus.leere();
        }
        ok = std::fclose(f) == 0 && ok;
        if (r != 0) return melde_lesefehler(m, kQuelle, 90);
        if (!ok) {
            *m << kQuelle << 92 << " schreibfehler temporaere datei " << woerter.name() << ": "
               << std::strerror(errno) << "\n";
            return 1;
        }
    }

    // Keys one byte wider than the longest word: then equal keys mean equal words.
    std::string nachricht;
    if (!sortiere_im_kind(woerter.name(), sortiert.name(), std::min(laengstes + 1, kMaxSchluessel),
                          &nachricht)) {
        while (!nachricht.empty() && nachricht.back() == '\n') nachricht.pop_back();
        if (!nachricht.empty()) *m << nachricht << "\n";
        *m << "ZEBO.EXE nicht im Pfad\n";
        return 1;
    }
    if (!woerter.entferne()) {
        *m << "system('del ~tmp1') ERROR\n";
        return 1;
    }

    FILE* f = std::fopen(sortiert.name().c_str(), "rb");
    if (!f) return melde_lesefehler(m, kQuelle, 110);
    uint64_t verschieden = 0;
    int r;
    {
        Zeilenleser leser(f);
        Ausgabe aus(a->aus_datei);
        std::string_view zeile;
        r = leser.lies(&zeile);
        if (r == 1) {
            std::fclose(f);
            *m << "fgets ERROR\n";
            return 1;
        }
        std::string wort;
        char zahl[32];
        while (r == 0) {
            wort.assign(zeile);
            uint64_t anzahl = 1;
            while ((r = leser.lies(&zeile)) == 0 && zeile == wort) ++anzahl;
            int n =
                std::snprintf(zahl, sizeof zahl, "%3llu ", static_cast<unsigned long long>(anzahl));
            aus.schreibe(std::string_view(zahl, static_cast<size_t>(n)));
            aus.schreibe(wort);
            aus.schreibe('\n');
            ++verschieden;
        }
        if (!aus.leere()) {
            std::fclose(f);
            return melde_schreibfehler(m, kQuelle, 130);
        }
    }
    bool lesefehler = r < 0;
    std::fclose(f);
    if (lesefehler) return melde_lesefehler(m, kQuelle, 134);
    if (!sortiert.entferne()) {
        *m << "system('del ~tmp2') ERROR\n";
        return 1;
    }
    char zeile[96];
    std::snprintf(zeile, sizeof zeile, "%8llu Worte eingelesen\n%8llu verschiedene Worte\n",
                  static_cast<unsigned long long>(gelesen),
                  static_cast<unsigned long long>(verschieden));
    *m << zeile;
    return 0;
}

}  // namespace zebo
