// Help tables of recvgl, the comparison of two files line by line.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kBeide1[] = {
    kRegelEingerueckt,
    "  | Prog   RECVGL                                                            |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
};

constexpr const char* kNurKurz1[] = {
    kRegelEingerueckt,
};

constexpr const char* kNurLang1[] = {
    "  | Zeilenweise: zebo recvgl ein aus zwei=fn_zwei  (= gleich, - ein, + zwei) |",
    kRegelEingerueckt,
};

}  // namespace

const HilfeTabelle help_recvgl{{kBeide1, kNurKurz1}};
const HilfeTabelle Help_recvgl{{kBeide1, kNurLang1}};
// clang-format on

}  // namespace zebo
