// Help tables of wortvgl, the comparison of two files word by word.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kBeide1[] = {
    kRegelEingerueckt,
    "  | Prog   WORTVGL                                                           |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
};

constexpr const char* kNurKurz1[] = {
    kRegelEingerueckt,
};

constexpr const char* kNurLang1[] = {
    "  | aus: HTML, nur in ein: rot {...}, nur in zwei: blau {...}                |",
    kRegelEingerueckt,
};

}  // namespace

const HilfeTabelle help_wortvgl{{kBeide1, kNurKurz1}};
const HilfeTabelle Help_wortvgl{{kBeide1, kNurLang1}};
// clang-format on

}  // namespace zebo
