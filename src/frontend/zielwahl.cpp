// The one place that decides how a run writes its output: through a temporary file, through a
// standard stream, directly, or not at all.
#include "frontend/zielwahl.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/zieldatei.h"

namespace zebo {
namespace {

bool gleich(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file `leser` names (standard input for an empty name) is the file `aus` names, under the
// same name or another (a link of either kind).
bool selbe_datei(const std::string& leser, const std::string& aus) {
    if (!leser.empty() && leser == aus) return true;
    struct stat sl, sa;
    return (leser.empty() ? ::fstat(0, &sl) : ::stat(leser.c_str(), &sl)) == 0 &&
           ::stat(aus.c_str(), &sa) == 0 && gleich(sl, sa);
}

// The regular file read by the run that the standard stream `fd` writes: writing it while
// reading it would read the run's own output, or overwrite what is still to be read. Empty
// when there is none.
std::string gelesen_vom_strom(const std::string* ein, const std::string* zwei, int fd) {
    struct stat s, l;
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) return {};
    for (const std::string* leser : {ein, zwei}) {
        if (!leser) continue;
        if ((leser->empty() ? ::fstat(0, &l) : ::stat(leser->c_str(), &l)) == 0 && gleich(s, l))
            return leser->empty() ? "stdin" : *leser;
    }
    return {};
}

}  // namespace

Zielwahl waehle_ziel(const std::string* ein, const std::string& aus, const std::string* zwei,
                     bool anhaengen) {
    Zielwahl w;
    const bool ein_datei = ein && !ein->empty();
    // An output named "~TMP" asks for the input to be replaced.
    if (aus == "~TMP" && ein_datei) {
        w.art = Zielart::ERSETZEN;
        w.ziel = aufgeloest(*ein);
        w.name = *ein;
        return w;
    }
    // Standard output or standard error under any name is written through the stream the
    // shell opened: replacing its file would cut off whatever the shell writes after the run.
    if (const int s = aus.empty() ? 1 : standardstrom(aus)) {
        w.strom = s;
        w.ziel = gelesen_vom_strom(ein, zwei, s);
        w.art = !w.ziel.empty() ? Zielart::GELESEN : aus.empty() ? Zielart::NORMAL : Zielart::STROM;
        return w;
    }
    bool gelesen = (ein && selbe_datei(*ein, aus)) || (zwei && selbe_datei(*zwei, aus));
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
