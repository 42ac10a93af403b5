// Temporary files: O_TMPFILE where the file system has it, else mkstemp and an unlink at once,
// with the three ending signals held back in between so that no name can be left behind; the
// temporaries beside an output, unnamed until linkat gives them a name, or named and removed
// by a signal handler.
#include "base/temporaer.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace zebo {
namespace {

constexpr int kSignale[] = {SIGINT, SIGTERM, SIGHUP};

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

// An unnamed file in `ordner`: -1 with errno EOPNOTSUPP where the file system (or the kernel)
// has none.
int unbenannte_datei(const std::string& ordner, int flags) {
    int fd = ::open(ordner.c_str(), O_TMPFILE | flags | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EISDIR || errno == EINVAL)) errno = EOPNOTSUPP;
    return fd;
}

// Six letters for a temporary name, from the kernel's random source or, without it, the clock.
std::string zufallsendung() {
    static constexpr char kZeichen[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char z[6];
    if (::getrandom(z, sizeof z, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof z)) {
        struct timespec t {};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        unsigned long x =
            static_cast<unsigned long>(t.tv_nsec) ^ (static_cast<unsigned long>(::getpid()) << 20);
        for (unsigned char& c : z) c = static_cast<unsigned char>(x >>= 5);
    }
    std::string s;
    for (unsigned char c : z) s += kZeichen[c % (sizeof kZeichen - 1)];
    return s;
}

// Links the open file `fd` under a new name ".~zebo.XXXXXX" in `ordner`: through /proc, which
// any user may, or by the descriptor itself, which needs a privilege.
bool verlinke(int fd, const std::string& ordner, std::string* name) {
    const std::string quelle = "/proc/self/fd/" + std::to_string(fd);
    for (int versuch = 0; versuch < 100; ++versuch) {
        const std::string n = ordner + ".~zebo." + zufallsendung();
        if (::linkat(AT_FDCWD, quelle.c_str(), AT_FDCWD, n.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, n.c_str(), AT_EMPTY_PATH) == 0)) {
            *name = n;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

Signalsperre::Signalsperre() {
    sigset_t halten;
    sigemptyset(&halten);
    for (int s : kSignale) sigaddset(&halten, s);
    ::pthread_sigmask(SIG_BLOCK, &halten, &vorher_);
}

Signalsperre::~Signalsperre() { ::pthread_sigmask(SIG_SETMASK, &vorher_, nullptr); }

std::string temp_ordner() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

int anonyme_temp_datei() {
    std::string ordner = temp_ordner();
    int fd = unbenannte_datei(ordner, O_RDWR);
    if (fd >= 0 || errno != EOPNOTSUPP) return fd;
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
    const std::string ordner = ordner_von(ziel);
    // Unnamed only where it can be named at the end: linkat reaches it through /proc.
    if (::access("/proc/self/fd", X_OK) == 0) {
        int fd = unbenannte_datei(ordner, O_RDWR);
        if (fd >= 0) {
            name->clear();
            return fd;
        }
        if (errno != EOPNOTSUPP) return -1;
    }
    std::string muster = ordner + ".~zebo.XXXXXX";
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

bool temp_datei_benennen(int fd, const std::string& ordner, std::string* name) {
    Signalsperre sperre;
    std::string n;
    if (!verlinke(fd, ordner, &n)) return false;
    if (!merke(n)) {
        ::unlink(n.c_str());
        errno = ENAMETOOLONG;
        return false;
    }
    *name = n;
    return true;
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

void temp_datei_behalten(const std::string& name) {
    Signalsperre sperre;
    vergiss(name);
}

void temp_datei_entfernen(const std::string& name) {
    if (name.empty()) return;
    Signalsperre sperre;
    ::unlink(name.c_str());
    vergiss(name);
}

}  // namespace zebo
