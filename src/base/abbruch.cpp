// The early end of the input: the watched output and the budget for one line or record.
#include "base/abbruch.h"

#include <poll.h>
#include <sys/stat.h>

#include <atomic>
#include <sstream>

#include "base/meldung.h"
#include "base/speicher.h"

namespace zebo {
namespace {

std::atomic<int> bewacht{-1};       // descriptor of the run's output, -1 for none
std::atomic<bool> ist_pipe{false};  // a pipe or socket: its reader can go away
std::atomic<bool> verloren{false};
std::atomic<bool> abgebrochen{false};
std::atomic<bool> budget_voll{false};

}  // namespace

void bewache_ausgabe(FILE* f) {
    verloren = false;
    abgebrochen = false;
    int fd = f ? ::fileno(f) : -1;
    struct stat st;
    ist_pipe = fd >= 0 && ::fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    bewacht = fd;
}

void ausgabe_fehlgeschlagen(FILE* f) {
    int fd = bewacht.load(std::memory_order_relaxed);
    if (fd >= 0 && f && ::fileno(f) == fd) verloren = true;
}

bool ausgabe_verloren() {
    int fd = bewacht.load(std::memory_order_relaxed);
    if (fd < 0) return false;
    if (!verloren && ist_pipe) {
        // A pipe whose reader has gone reports an error to poll without any write.
        struct pollfd p = {fd, 0, 0};
        if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP))) verloren = true;
    }
    if (verloren) abgebrochen = true;
    return verloren;
}

bool eingabe_abgebrochen() { return abgebrochen; }

bool passt_ins_budget(uint64_t bytes) {
    if (bytes <= speicher_budget()) return true;
    budget_voll = true;
    return false;
}

bool budget_ueberschritten_abholen() { return budget_voll.exchange(false); }

std::string budget_meldung(std::string_view was) {
    const uint64_t budget = speicher_budget();
    const uint64_t doppelt = budget > UINT64_MAX / 2 ? budget : budget * 2;
    std::ostringstream t;
    schreibe_meldungstext(t, kBudget, was, speicher_budget_text(), speichergroesse_text(doppelt));
    return t.str();
}

}  // namespace zebo
