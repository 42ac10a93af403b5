// recvgl: compares two files line by line and lists every line with "= " (in both), "- " (only
// in the first) or "+ " (only in the second).
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string_view>

#include "base/ausgabe.h"
#include "base/meldung.h"
#include "modules/abgleich.h"
#include "modules/module.h"

namespace zebo {
namespace {

class Liste {
public:
    explicit Liste(Ausgabe* aus) : aus_(aus) {}
    void gleich(std::string_view zeile, char) { zeige("= ", zeile); }
    void gruppe_auf(int) {}
    void eintrag(int datei, std::string_view zeile) { zeige(datei == 1 ? "- " : "+ ", zeile); }
    void gruppe_zu(int) {}

private:
    void zeige(std::string_view marke, std::string_view zeile) {
        char* p = aus_->platz(zeile.size() + 3);
        p[0] = marke[0];
        p[1] = marke[1];
        if (!zeile.empty()) std::memcpy(p + 2, zeile.data(), zeile.size());
        p[zeile.size() + 2] = '\n';
        aus_->gefuellt(zeile.size() + 3);
    }

    Ausgabe* aus_;
};

}  // namespace

int recvgl(Argumente* a) {
    return vergleiche_dateien<ZeilenLeser, Liste>(a, true, kRecvglAbgleich);
}

}  // namespace zebo
