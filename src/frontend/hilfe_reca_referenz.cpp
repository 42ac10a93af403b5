// "zebo reca -R [NAME]": the reca reference, whole or the entry of one name; for a name that
// is none, the nearest names of the language.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/hilfe.h"
#include "reca/namen.h"
#include "reca/referenz/referenz.h"

namespace zebo {
namespace {

// "a", "a oder b", "a, b oder c".
std::string aufzaehlung(const std::vector<std::string_view>& namen) {
    std::string r;
    for (size_t i = 0; i < namen.size(); ++i) {
        if (i > 0) r += i + 1 == namen.size() ? " oder " : ", ";
        r += namen[i];
    }
    return r;
}

}  // namespace

int zeige_reca_referenz(const char* name) {
    std::string text;
    if (!name) {
        text = ganze_referenz();
    } else if (const Eintrag* e = finde_eintrag(name)) {
        text = eintrag_text(*e);
    } else {
        const std::vector<std::string_view> nah = naechste_sprachnamen(name);
        if (nah.empty())
            std::fprintf(stderr, "reca -R: unbekannter Name '%s'; zebo reca -R zeigt alle Namen\n",
                         name);
        else
            std::fprintf(stderr, "reca -R: unbekannter Name '%s'; gemeint: %s?\n", name,
                         aufzaehlung(nah).c_str());
        return 1;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        // A reader that stopped early (a pager left, head) wanted no more; anything else is said.
        if (errno != EPIPE)
            std::fprintf(stderr, "reca -R: schreibfehler: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace zebo
