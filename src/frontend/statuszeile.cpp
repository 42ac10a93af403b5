// The status line of long runs. The thread only reads positions and writes to standard error;
// the module never waits for it.
#include "frontend/statuszeile.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>

#include "base/fortschritt.h"
#include "base/meldung.h"

namespace zebo {
namespace {

constexpr auto kVerzoegerung = std::chrono::seconds(1);
constexpr auto kTakt = std::chrono::milliseconds(250);

// The output goes to the terminal the line would be drawn on, standard error's: the line would
// cut into the output's lines there. Whatever the standard output is does not matter: a named
// file, a pipe or /dev/null take the output, and the terminal shows only the line and the
// messages. /dev/tty is the terminal of the session, taken to be that one too.
bool auf_dem_terminal_der_meldungen(FILE* aus) {
    if (!aus) return false;
    const int fd = ::fileno(aus);
    struct stat a, f;
    if (fd < 0 || !::isatty(fd) || ::fstat(fd, &a) != 0 || ::fstat(2, &f) != 0) return false;
    return a.st_rdev == f.st_rdev || a.st_rdev == makedev(5, 0);
}

void schreibe(std::string_view s) {
    while (!s.empty()) {
        ssize_t n = ::write(2, s.data(), s.size());
        if (n <= 0) return;  // a display only: nothing to report
        s.remove_prefix(static_cast<size_t>(n));
    }
}

std::string dauer(double sekunden) {
    long s = sekunden < 0 ? 0 : sekunden > 359999 ? 359999 : static_cast<long>(sekunden + 0.5);
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

}  // namespace

Statuszeile::Statuszeile(FILE* ein, FILE* aus, std::string_view modul) : modul_(modul) {
    fortschritt_gemeldet.store(-1, std::memory_order_relaxed);
    if (!ein || abgeschaltet("ZEBO_PROGRESS") || !::isatty(2) ||
        auf_dem_terminal_der_meldungen(aus))
        return;
    struct stat st;
    int fd = ::fileno(ein);
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return;
    fd_ = fd;
    groesse_ = static_cast<uint64_t>(st.st_size);
    start_ = Uhr::now();
    try {
        thread_ = std::thread([this] { laufe(); });
    } catch (const std::system_error&) {
        fd_ = -1;  // no thread to be had: no status line
    }
}

void Statuszeile::beende() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> sperre(mutex_);
        stop_ = true;
    }
    cv_.notify_one();
    thread_.join();
    if (gezeichnet_) schreibe("\r\033[K");
}

void Statuszeile::laufe() {
    std::unique_lock<std::mutex> sperre(mutex_);
    if (cv_.wait_for(sperre, kVerzoegerung, [this] { return stop_; })) return;
    do zeichne();
    while (!cv_.wait_for(sperre, kTakt, [this] { return stop_; }));
}

void Statuszeile::zeichne() {
    int64_t pos = fortschritt_gemeldet.load(std::memory_order_relaxed);
    if (pos < 0) pos = ::lseek(fd_, 0, SEEK_CUR);
    if (pos < 0) return;
    uint64_t p = static_cast<uint64_t>(pos) > groesse_ ? groesse_ : static_cast<uint64_t>(pos);
    Uhr::time_point jetzt = Uhr::now();
    // Reading the input again from further back is a new pass: the rate starts anew.
    if (p + (groesse_ >> 6) < letzte_) {
        ++durchgang_;
        n_proben_ = 0;
    }
    if (n_proben_ == kProben) {
        std::copy(proben_.begin() + 1, proben_.end(), proben_.begin());
        --n_proben_;
    }
    proben_[n_proben_++] = {jetzt, p};
    // Unchanged after the first drawing: another process (wortsta's sort) may be drawing now.
    if (gezeichnet_ && p == letzte_ && p > 0) return;
    letzte_ = p;
    const Probe& alt = proben_[0];
    std::chrono::duration<double> d = jetzt - alt.zeit, g = jetzt - start_;
    double rate = d.count() > 0 ? static_cast<double>(p - alt.position) / d.count() : 0;
    std::string zeile = "\r";
    zeile += text(modul_, durchgang_, p, groesse_, rate, g.count());
    zeile += "\033[K";
    schreibe(zeile);
    gezeichnet_ = true;
}

std::string Statuszeile::text(std::string_view modul, int durchgang, uint64_t position,
                              uint64_t groesse, double rate, double sekunden_gesamt) {
    std::string t = "zebo ";
    t += modul;
    if (durchgang > 1) t += " (Durchgang " + std::to_string(durchgang) + ")";
    if (position == 0) return t + ": laeuft seit " + dauer(sekunden_gesamt);
    char buf[96];
    double anteil = groesse ? static_cast<double>(position) / static_cast<double>(groesse) : 1;
    std::snprintf(buf, sizeof buf, ": %3d %% der Eingabe", static_cast<int>(anteil * 100));
    t += buf;
    if (rate > 0) {
        std::snprintf(buf, sizeof buf, ", %.1f MiB/s", rate / (1024.0 * 1024.0));
        t += buf;
        t += ", noch " + dauer(static_cast<double>(groesse - position) / rate);
    }
    return t;
}

}  // namespace zebo
