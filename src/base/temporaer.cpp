// Temporary files: O_TMPFILE where the file system has it, else mkstemp and an unlink at once,
// with the three ending signals held back in between so that no name can be left behind; and
// the named temporaries beside an output, which a signal handler removes.
#include "base/temporaer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zebo {
namespace {

constexpr int kSignale[] = {SIGINT, SIGTERM, SIGHUP};

// Holds the ending signals back for the life of the object, so that the handler never sees a
// file half made or half registered.
class Signalsperre {
public:
    Signalsperre() {
        sigset_t halten;
        sigemptyset(&halten);
        for (int s : kSignale) sigaddset(&halten, s);
        ::pthread_sigmask(SIG_BLOCK, &halten, &vorher_);
    }
    ~Signalsperre() { ::pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }
    Signalsperre(const Signalsperre&) = delete;
    Signalsperre& operator=(const Signalsperre&) = delete;

private:
    sigset_t vorher_;
};

// The names the handler removes: fixed slots, as the handler may neither allocate nor lock.
// A run has one named temporary file at a time; a second slot spares a test harness surprises.
constexpr size_t kPlaetze = 2;
constexpr size_t kNamenslaenge = 4096;
char namen[kPlaetze][kNamenslaenge];
volatile sig_atomic_t belegt[kPlaetze];

bool merke(const std::string& name) {
    if (name.size() >= kNamenslaenge) return false;
    for (size_t i = 0; i < kPlaetze; ++i) {
        if (belegt[i]) continue;
        std::memcpy(namen[i], name.c_str(), name.size() + 1);
        belegt[i] = 1;
        return true;
    }
    return false;
}

void vergiss(const std::string& name) {
    for (size_t i = 0; i < kPlaetze; ++i)
        if (belegt[i] && name == namen[i]) belegt[i] = 0;
}

extern "C" void bei_signal(int signal) {
    for (size_t i = 0; i < kPlaetze; ++i)
        if (belegt[i]) ::unlink(namen[i]);
    // The default action, delivered when this handler returns: the process ends by the signal.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

std::string temp_ordner() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

int anonyme_temp_datei() {
    std::string ordner = temp_ordner();
    int fd = ::open(ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string muster = ordner + "/zebo-XXXXXX";
    Signalsperre sperre;
    fd = ::mkostemp(muster.data(), O_CLOEXEC);
    int fehler = errno;
    if (fd >= 0) ::unlink(muster.c_str());
    errno = fehler;
    return fd;
}

void raeume_bei_signalen_auf() {
    for (int s : kSignale) {
        struct sigaction alt;
        if (::sigaction(s, nullptr, &alt) != 0 || alt.sa_handler == SIG_IGN) continue;
        struct sigaction neu {};
        neu.sa_handler = bei_signal;
        sigemptyset(&neu.sa_mask);
        for (int t : kSignale) sigaddset(&neu.sa_mask, t);
        ::sigaction(s, &neu, nullptr);
    }
}

std::string ordner_von(const std::string& ziel) {
    size_t schnitt = ziel.rfind('/');
    return schnitt == std::string::npos ? "./" : ziel.substr(0, schnitt + 1);
}

int temp_datei_neben(const std::string& ziel, std::string* name) {
    size_t schnitt = ziel.rfind('/');
    std::string muster =
        (schnitt == std::string::npos ? std::string() : ziel.substr(0, schnitt + 1)) +
        ".~zebo.XXXXXX";
    Signalsperre sperre;
    int fd = ::mkostemp(muster.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    if (!merke(muster)) {
        ::unlink(muster.c_str());
        ::close(fd);
        errno = ENAMETOOLONG;
        return -1;
    }
    *name = muster;
    return fd;
}

bool temp_datei_einsetzen(const std::string& name, const std::string& ziel) {
    Signalsperre sperre;
    bool ok = std::rename(name.c_str(), ziel.c_str()) == 0;
    int fehler = errno;
    if (!ok) ::unlink(name.c_str());
    vergiss(name);
    errno = fehler;
    return ok;
}

void temp_datei_entfernen(const std::string& name) {
    Signalsperre sperre;
    ::unlink(name.c_str());
    vergiss(name);
}

}  // namespace zebo
