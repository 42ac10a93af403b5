// Help tables of wortvgl, the comparison of two files word by word.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
const char* const help_wortvgl[] = {
    "   -------------------------------------------------------------------------- ",
    "  | Prog   WORTVGL                                                           |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
    "   -------------------------------------------------------------------------- ",
    "",
};

const char* const Help_wortvgl[] = {
    "   -------------------------------------------------------------------------- ",
    "  | Prog   WORTVGL                                                           |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
    "  | aus: HTML, nur in ein: rot {...}, nur in zwei: blau {...}                |",
    "   -------------------------------------------------------------------------- ",
    "",
};
// clang-format on

}  // namespace zebo
