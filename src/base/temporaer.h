// Temporary files that leave nothing behind: they have no name in the file system (or lose it
// the moment they are made), so they vanish with their last descriptor on every way out of the
// process, errors and signals included.
#pragma once

namespace zebo {

// A new empty file in $TMPDIR (or /tmp), open for reading and writing. Returns its descriptor,
// or -1 with errno set.
int anonyme_temp_datei();

}  // namespace zebo
