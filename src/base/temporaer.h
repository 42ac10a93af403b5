// Temporary files that leave nothing behind. Unnamed ones have no name in the file system (or
// lose it the moment they are made), so they vanish with their last descriptor on every way
// out of the process, SIGKILL included. A result that will replace a file is made beside it
// without a name as well where the file system allows it, and named only when it is complete;
// where it does not, it is named ".~zebo.XXXXXX" from the start, and the handler of SIGINT,
// SIGTERM and SIGHUP removes that name when the run is interrupted.
#pragma once

#include <signal.h>

#include <string>

namespace zebo {

// Holds SIGINT, SIGTERM and SIGHUP back for the life of the object, so that the handler never
// sees a file half made, half registered or half copied.
class Signalsperre {
public:
    Signalsperre();
    ~Signalsperre();
    Signalsperre(const Signalsperre&) = delete;
    Signalsperre& operator=(const Signalsperre&) = delete;

private:
    sigset_t vorher_;
};

// The folder of the unnamed temporary files: $TMPDIR, or /tmp.
std::string temp_ordner();

// A new empty file in temp_ordner(), open for reading and writing. Returns its descriptor, or
// -1 with errno set.
int anonyme_temp_datei();

// From here on SIGINT, SIGTERM and SIGHUP remove the named temporary files of the run before
// the process ends by the signal as it would have. A signal the caller's shell ignores stays
// ignored.
void raeume_bei_signalen_auf();

// A new empty file (mode 0600, the caller sets it) in the folder of `ziel`, open for reading
// and writing: without a name where the file system allows it (*name empty), else
// ".~zebo.XXXXXX" (its name in *name). Returns the descriptor, or -1 with errno set.
int temp_datei_neben(const std::string& ziel, std::string* name);

// The folder temp_datei_neben uses for `ziel`, for messages: "./" for a name without one.
std::string ordner_von(const std::string& ziel);

// Gives the unnamed file `fd` from temp_datei_neben or anonyme_temp_datei the name
// ".~zebo.XXXXXX" in `ordner` (ending in '/'); the signal handler removes it from then on. Its
// name in *name; false (errno set) when it cannot be named.
bool temp_datei_benennen(int fd, const std::string& ordner, std::string* name);

// Renames the named temporary file `name` to `ziel`, or removes it; either way the signal
// handler forgets it. false (errno set) when the rename failed; the file is then removed.
bool temp_datei_einsetzen(const std::string& name, const std::string& ziel);

// The signal handler forgets the named temporary file: it stays when the run ends.
void temp_datei_behalten(const std::string& name);

// Removes a named temporary file; the signal handler forgets it.
void temp_datei_entfernen(const std::string& name);

}  // namespace zebo
