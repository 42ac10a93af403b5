// Named outputs: resolving the name, the standard streams under other names, and putting a
// finished result in place, by a rename where that keeps the file what it was, else by copying
// it into the file.
#include "base/zieldatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/temporaer.h"

namespace zebo {
namespace {

// The permission bits a new output gets from "wb": 0666 less the umask.
mode_t neue_datei_modus() {
    mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// Whether the new file `fd` beside `ziel` can take its place by a rename and still be what the
// file was to its users: the same owner and group (which fchown then gives it), no other name
// that would keep the old content, no extended attributes (ACLs among them) that a new file
// would lack. A folder that lets this run make a file but not rename over another user's one
// (the sticky bit) is covered too: the owner may do both, and whoever may change the owner.
bool umbenennen_behaelt(int fd, const struct stat& st, const std::string& ziel) {
    if (st.st_nlink != 1 || ::fchown(fd, st.st_uid, st.st_gid) != 0) return false;
    return ::listxattr(ziel.c_str(), nullptr, 0) <= 0;
}

// Copies the first `n` bytes of `von` to the start of `nach`: in the kernel where it can,
// else through a buffer. 0, or the errno of the failure.
int kopiere(int von, int nach, off_t n) {
    off_t a = 0, b = 0;
    bool im_kern = true;
    std::vector<char> puffer;
    while (a < n) {
        const size_t rest = static_cast<size_t>(n - a);
        ssize_t k;
        if (im_kern) {
            k = ::copy_file_range(von, &a, nach, &b, rest, 0);
            if (k > 0) continue;
            if (k < 0 && errno != EINTR && errno != EXDEV && errno != EINVAL && errno != ENOSYS &&
                errno != EOPNOTSUPP)
                return errno;
            if (k < 0 && errno == EINTR) continue;
            if (k < 0) {
                im_kern = false;
                puffer.resize(size_t{1} << 20);
                continue;
            }
            return EIO;  // the temporary file ended before its size
        }
        k = ::pread(von, puffer.data(), std::min(rest, puffer.size()), a);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return k < 0 ? errno : EIO;
        for (ssize_t w = 0; w < k;) {
            const ssize_t s = ::pwrite(nach, puffer.data() + w, static_cast<size_t>(k - w), b);
            if (s < 0 && errno == EINTR) continue;
            if (s < 0) return errno;
            w += s;
            b += s;
        }
        a += k;
    }
    return 0;
}

std::string fehlertext(int e) { return std::strerror(e); }

}  // namespace

std::string aufgeloest(const std::string& name) {
    std::string n = name;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        if (char* p = ::realpath(n.c_str(), nullptr)) {
            std::string r = p;
            std::free(p);
            return r;
        }
        struct stat st;
        char ziel[PATH_MAX];
        ssize_t k;
        if (::lstat(n.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) ||
            (k = ::readlink(n.c_str(), ziel, sizeof ziel)) <= 0 ||
            static_cast<size_t>(k) >= sizeof ziel)
            return n;
        std::string z(ziel, static_cast<size_t>(k));
        size_t schnitt = n.rfind('/');
        n = z[0] == '/' || schnitt == std::string::npos ? z : n.substr(0, schnitt + 1) + z;
    }
    return n;
}

int standardstrom(const std::string& name) {
    struct stat n;
    if (name.empty() || ::stat(name.c_str(), &n) != 0) return 0;
    for (int fd : {1, 2}) {
        struct stat s;
        if (::fstat(fd, &s) == 0 && s.st_dev == n.st_dev && s.st_ino == n.st_ino) return fd;
    }
    return 0;
}

bool Zieldatei::oeffne(const std::string& name) {
    verwirf();
    ordner_.clear();
    name_ = name;
    if (name.empty() || name.find('\0') != std::string::npos) {
        errno = name.empty() ? ENOENT : EINVAL;
        return false;
    }
    if (const int s = standardstrom(name)) {
        f_ = s == 1 ? stdout : stderr;
        weg_ = Weg::STROM;
        return true;
    }
    struct stat st;
    if (::stat(name.c_str(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0)) {
        f_ = std::fopen(name.c_str(), "wb");
        weg_ = f_ ? Weg::DIREKT : Weg::KEINER;
        return f_ != nullptr;
    }
    return oeffne_ersetzend(aufgeloest(name), name, false);
}

bool Zieldatei::oeffne_ersetzend(const std::string& ziel, const std::string& name, bool anhaengen) {
    verwirf();
    ordner_.clear();
    ziel_ = ziel;
    name_ = name;
    struct stat st;
    war_da_ = ::stat(ziel.c_str(), &st) == 0;
    temp_ordner_ = ordner_von(ziel);
    int fd = temp_datei_neben(ziel, &temp_name_);
    weg_ = Weg::UMBENENNEN;
    if (fd >= 0) {
        if (!war_da_)
            (void)::fchmod(fd, neue_datei_modus());
        else if (umbenennen_behaelt(fd, st, ziel))
            (void)::fchmod(fd, st.st_mode & 07777);  // after fchown, which clears set-id bits
        else
            weg_ = Weg::UEBERSCHREIBEN;
    } else if (war_da_ && (errno == EACCES || errno == EPERM)) {
        // The folder takes no new file; the file itself may still be written.
        temp_ordner_ = temp_ordner() + "/";
        fd = anonyme_temp_datei();
        if (fd < 0) {
            ordner_ = temp_ordner_;
            return false;
        }
        weg_ = Weg::UEBERSCHREIBEN;
    } else {
        ordner_ = temp_ordner_;
        return false;
    }
    bool ok = true;
    // Written over: the file is opened now, so that one that may not be written fails before
    // the run, and the result goes into this file even if its name changes meanwhile.
    if (weg_ == Weg::UEBERSCHREIBEN) {
        ziel_fd_ = ::open(ziel.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        ok = ziel_fd_ >= 0;
    }
    if (ok && anhaengen && war_da_) {
        const int alt = ::open(ziel.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat a;
        int e = alt < 0 || ::fstat(alt, &a) != 0 ? errno : kopiere(alt, fd, a.st_size);
        if (e == 0 && ::lseek(fd, 0, SEEK_END) < 0) e = errno;
        if (alt >= 0) ::close(alt);
        errno = e;
        ok = e == 0;
    }
    if (ok) f_ = ::fdopen(fd, "w+b");
    if (!f_) {
        const int e = errno;
        ::close(fd);
        verwirf();
        errno = e;
        return false;
    }
    return true;
}

bool Zieldatei::setze_ein(std::string* fehler) {
    if (weg_ == Weg::KEINER) return true;
    bool ok = std::fflush(f_) == 0 && !std::ferror(f_);
    int e = errno;
    if (weg_ == Weg::STROM || weg_ == Weg::DIREKT) {
        if (weg_ == Weg::DIREKT && std::fclose(f_) != 0 && ok) {
            ok = false;
            e = errno;
        }
        f_ = nullptr;
        weg_ = Weg::KEINER;
        if (!ok) *fehler = "schreibfehler datei " + name_ + ": " + fehlertext(e);
        return ok;
    }
    const std::string bleibt = war_da_ ? "; sie bleibt unveraendert" : "; sie wird nicht angelegt";
    if (!ok) {
        *fehler = "schreibfehler datei " + name_ + ": " + fehlertext(e) + bleibt;
        verwirf();
        return false;
    }
    if (weg_ == Weg::UEBERSCHREIBEN) return ueberschreibe(fehler);
    // The close is the result's last write. A copy of the descriptor keeps an unnamed file until
    // it gets its name, only now, complete, and gives it to the target at once.
    const int fd = ::fcntl(::fileno(f_), F_DUPFD_CLOEXEC, 0);
    ok = fd >= 0;
    e = errno;
    if (ok) {
        ok = std::fclose(f_) == 0;
        e = errno;
        f_ = nullptr;
    }
    if (ok && temp_name_.empty()) {
        ok = temp_datei_benennen(fd, temp_ordner_, &temp_name_);
        e = errno;
    }
    if (ok) {
        ok = temp_datei_einsetzen(temp_name_, ziel_);
        e = errno;
        temp_name_.clear();
    }
    if (fd >= 0) ::close(fd);
    if (!ok)
        *fehler = "datei " + name_ + (war_da_ ? " nicht ersetzt: " : " nicht angelegt: ") +
                  fehlertext(e) + (war_da_ ? "; sie bleibt unveraendert" : "");
    verwirf();
    return ok;
}

// The result is copied into the file it replaces. The space it needs is reserved first, so that
// a full disk leaves the old content whole; the ending signals wait until the copy is done.
bool Zieldatei::ueberschreibe(std::string* fehler) {
    const int von = ::fileno(f_);
    struct stat neu, alt;
    int e = ::fstat(von, &neu) != 0 || ::fstat(ziel_fd_, &alt) != 0 ? errno : 0;
    bool angefangen = false;
    if (e == 0) {
        Signalsperre sperre;
        if (neu.st_size > alt.st_size &&
            ::fallocate(ziel_fd_, FALLOC_FL_KEEP_SIZE, 0, neu.st_size) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS) {
            e = errno;
            (void)!::ftruncate(ziel_fd_, alt.st_size);  // gives back what was reserved
        } else {
            angefangen = true;
            e = kopiere(von, ziel_fd_, neu.st_size);
            if (e == 0 && ::ftruncate(ziel_fd_, neu.st_size) != 0) e = errno;
        }
        if (::close(ziel_fd_) != 0 && e == 0) e = errno;
        ziel_fd_ = -1;
    }
    if (e != 0 && !angefangen) {
        *fehler = "datei " + name_ + " nicht ueberschrieben: " + fehlertext(e) +
                  "; sie bleibt unveraendert";
    } else if (e != 0) {
        // The file holds part of the result: the whole of it is kept under a name of its own.
        std::string gerettet = temp_name_;
        if (gerettet.empty() && !temp_datei_benennen(von, temp_ordner_, &gerettet))
            gerettet.clear();
        if (!gerettet.empty()) temp_datei_behalten(gerettet);
        temp_name_.clear();
        *fehler = "datei " + name_ + " nur zum teil ueberschrieben: " + fehlertext(e) +
                  (gerettet.empty() ? "; das ergebnis ist verloren"
                                    : "; das ganze ergebnis steht in " + gerettet);
    }
    verwirf();
    return e == 0;
}

void Zieldatei::verwirf() {
    if (f_ && weg_ != Weg::STROM) std::fclose(f_);
    f_ = nullptr;
    if (ziel_fd_ >= 0) ::close(ziel_fd_);
    ziel_fd_ = -1;
    temp_datei_entfernen(temp_name_);
    temp_name_.clear();
    weg_ = Weg::KEINER;
}

}  // namespace zebo
