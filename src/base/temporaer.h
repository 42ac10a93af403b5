// Temporary files that leave nothing behind. Unnamed ones have no name in the file system (or
// lose it the moment they are made), so they vanish with their last descriptor on every way
// out of the process. Named ones beside a file they will replace are removed by the run, or by
// the handler of SIGINT, SIGTERM and SIGHUP when the run is interrupted.
#pragma once

#include <string>

namespace zebo {

// The folder of the unnamed temporary files: $TMPDIR, or /tmp.
std::string temp_ordner();

// A new empty file in temp_ordner(), open for reading and writing. Returns its descriptor, or
// -1 with errno set.
int anonyme_temp_datei();

// From here on SIGINT, SIGTERM and SIGHUP remove the named temporary files of the run before
// the process ends by the signal as it would have. A signal the caller's shell ignores stays
// ignored.
void raeume_bei_signalen_auf();

// A new empty file ".~zebo.XXXXXX" in the folder of `ziel` (mode 0600, the caller sets it),
// open for reading and writing; its name in *name. Returns the descriptor, or -1 with errno
// set.
int temp_datei_neben(const std::string& ziel, std::string* name);

// The folder temp_datei_neben uses for `ziel`, for messages: "./" for a name without one.
std::string ordner_von(const std::string& ziel);

// Renames the temporary file `name` to `ziel`, or removes it; either way the signal handler
// forgets it. false (errno set) when the rename failed; the file is then removed.
bool temp_datei_einsetzen(const std::string& name, const std::string& ziel);
void temp_datei_entfernen(const std::string& name);

}  // namespace zebo
