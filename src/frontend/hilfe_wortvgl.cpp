// Help tables of wortvgl, the comparison of two files word by word.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kWortvglBeide1[] = {
    kRegelEingerueckt,
    "  | Prog   WORTVGL                                                           |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
};

constexpr const char* kWortvglNurKurz1[] = {
    kRegelEingerueckt,
};

constexpr const char* kWortvglNurLang1[] = {
    "  | aus: HTML, nur in ein: rot {...}, nur in zwei: blau {...}                |",
    kRegelEingerueckt,
};

}  // namespace

const HilfeTabelle help_wortvgl{{kWortvglBeide1, kWortvglNurKurz1}};
const HilfeTabelle Help_wortvgl{{kWortvglBeide1, kWortvglNurLang1}};
// clang-format on

}  // namespace zebo
