// What the regular expressions of regex.cpp give the other builtin files.
#pragma once

#include <string_view>

#include "reca/reca.h"
#include "reca/wert.h"

namespace zebo {

// The fields of s between the matches of the pattern (a TEXT) into *stuecke, as views into s:
// one more than there are matches, empty ones kept ("a,,b" at "," gives three); a match of
// no characters separates nothing, and an empty s has no fields. 0, or 1 after the message of
// a faulty pattern or one the budget has no room for.
int teile_an_muster(Reca& reca, const Wert& muster, std::string_view s,
                    Vektor<std::string_view>* stuecke);

}  // namespace zebo
