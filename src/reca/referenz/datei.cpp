// The reference entries of the builtins of reca/builtins/datei.cpp.
#include "reca/referenz/referenz.h"

namespace zebo {

// Still to be written: see "Adding a reference entry" in CONTRIBUTING.md.
std::span<const Eintrag> referenz_datei() { return {}; }

}  // namespace zebo
