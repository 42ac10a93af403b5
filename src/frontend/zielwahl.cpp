// The one place that decides how a run writes a file it also reads.
#include "frontend/zielwahl.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace zebo {
namespace {

// The name with every symbolic link resolved; the name itself when it cannot be resolved
// (it does not exist yet).
std::string aufgeloest(const std::string& name) {
    char* p = ::realpath(name.c_str(), nullptr);
    if (!p) return name;
    std::string r = p;
    std::free(p);
    return r;
}

// The output is the file `leser` under the same name or another (a link of either kind).
bool selbe_datei(const std::string& leser, const std::string& aus) {
    if (leser == aus) return true;
    struct stat sl, sa;
    return ::stat(leser.c_str(), &sl) == 0 && ::stat(aus.c_str(), &sa) == 0 &&
           sl.st_dev == sa.st_dev && sl.st_ino == sa.st_ino;
}

}  // namespace

Zielwahl waehle_ziel(const std::string* ein, const std::string& aus, const std::string* zwei) {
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
    if (!gelesen) return w;
    struct stat st;
    if (::stat(aus.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        // A regular file, or one that does not exist yet (its reader then reports it missing
        // without the output having been created first).
        w.art = Zielart::ERSETZEN;
        w.ziel = aufgeloest(aus);
        w.name = aus;
    } else if (S_ISFIFO(st.st_mode)) {
        w.art = Zielart::ABGELEHNT;
        w.ziel = aus;
    } else {
        w.art = Zielart::DIREKT;  // devices such as /dev/null are never replaced by a file
    }
    return w;
}

}  // namespace zebo
