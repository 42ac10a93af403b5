// The one place that decides how a run writes its output: through a temporary file, directly,
// or not at all.
#include "frontend/zielwahl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace zebo {
namespace {

// The name with every symbolic link resolved; the name itself when it cannot be resolved (it
// does not exist yet). A link to a file not yet there resolves to that file, which the result
// then creates, so that the link stays a link.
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

// The output is the file `leser` under the same name or another (a link of either kind).
bool selbe_datei(const std::string& leser, const std::string& aus) {
    if (leser == aus) return true;
    struct stat sl, sa;
    return ::stat(leser.c_str(), &sl) == 0 && ::stat(aus.c_str(), &sa) == 0 &&
           sl.st_dev == sa.st_dev && sl.st_ino == sa.st_ino;
}

}  // namespace

Zielwahl waehle_ziel(const std::string* ein, const std::string& aus, const std::string* zwei,
                     bool anhaengen) {
    Zielwahl w;
    if (aus.empty()) return w;
    const bool ein_datei = ein && !ein->empty();
    // An output named "~TMP" asks for the input to be replaced.
    if (aus == "~TMP" && ein_datei) {
        w.art = Zielart::ERSETZEN;
        w.ziel = aufgeloest(*ein);
        w.name = *ein;
        return w;
    }
    bool gelesen = (ein_datei && selbe_datei(*ein, aus)) || (zwei && selbe_datei(*zwei, aus));
    // Appending to a file that is not read writes it directly (cut back after a failure); so is
    // a file that may not be written, which then fails to open as it would have.
    if (!gelesen && (anhaengen || (::access(aus.c_str(), F_OK) == 0 &&
                                   ::access(aus.c_str(), W_OK) != 0)))
        return w;
    struct stat st;
    if (::stat(aus.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        // A regular file, or one that does not exist yet (when it is read, its reader then
        // reports it missing without the output having been created first). A failed run
        // leaves the old file, or none.
        w.art = Zielart::ERSETZEN;
        w.ziel = aufgeloest(aus);
        w.name = aus;
    } else if (!gelesen) {
        return w;  // a device or a pipe is written as it is
    } else if (S_ISFIFO(st.st_mode)) {
        w.art = Zielart::ABGELEHNT;
        w.ziel = aus;
    } else {
        w.art = Zielart::DIREKT;  // devices such as /dev/null are never replaced by a file
    }
    return w;
}

}  // namespace zebo
