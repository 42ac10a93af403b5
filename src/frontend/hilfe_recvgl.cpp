// Help tables of recvgl, the comparison of two files line by line.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

constexpr const char* kRecvglBeide1[] = {
    kRegelEingerueckt,
    "  | Prog   RECVGL                                                            |",
    "  | Zwei dateien wortweise vergleichen                                       |",
    "  | Aufruf WORTVGL  ein aus zwei=fn_zwei                                     |",
};

constexpr const char* kRecvglNurKurz1[] = {
    kRegelEingerueckt,
};

constexpr const char* kRecvglNurLang1[] = {
    "  | Zeilenweise: zebo recvgl ein aus zwei=fn_zwei  (= gleich, - ein, + zwei) |",
    kRegelEingerueckt,
};

}  // namespace

const HilfeTabelle help_recvgl{{kRecvglBeide1, kRecvglNurKurz1}};
const HilfeTabelle Help_recvgl{{kRecvglBeide1, kRecvglNurLang1}};
// clang-format on

}  // namespace zebo
