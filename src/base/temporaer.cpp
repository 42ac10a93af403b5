// Unnamed temporary files: O_TMPFILE where the file system has it, else mkstemp and an unlink
// at once, with SIGINT and SIGTERM held back in between so that no name can be left behind.
#include "base/temporaer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace zebo {

int anonyme_temp_datei() {
    const char* dir = std::getenv("TMPDIR");
    std::string ordner = dir && *dir ? dir : "/tmp";
    int fd = ::open(ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string muster = ordner + "/zebo-XXXXXX";
    sigset_t halten, vorher;
    sigemptyset(&halten);
    sigaddset(&halten, SIGINT);
    sigaddset(&halten, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &halten, &vorher);
    fd = ::mkostemp(muster.data(), O_CLOEXEC);
    int fehler = errno;
    if (fd >= 0) ::unlink(muster.c_str());
    ::pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
    errno = fehler;
    return fd;
}

}  // namespace zebo
