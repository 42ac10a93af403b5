// Help tables of recvgl, the comparison of two files line by line.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
const char* const help_recvgl[] = {
    "   -------------------------------------------------------------------------- ",
    "  | Prog   RECVGL                                                            |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
    "   -------------------------------------------------------------------------- ",
    "",
};

const char* const Help_recvgl[] = {
    "   -------------------------------------------------------------------------- ",
    "  | Prog   RECVGL                                                            |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
    "  | Zeilenweise: zebo recvgl ein aus zwei=fn_zwei  (= gleich, - ein, + zwei) |",
    "   -------------------------------------------------------------------------- ",
    "",
};
// clang-format on

}  // namespace zebo
