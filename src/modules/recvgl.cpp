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

constexpr std::string_view kQuelle = "src\\recvgl";

class Liste {
public:
    explicit Liste(FILE* f) : aus_(f) {}
    void gleich(std::string_view zeile, char) { zeige("= ", zeile); }
    void gruppe_auf(int) {}
    void eintrag(int datei, std::string_view zeile) { zeige(datei == 1 ? "- " : "+ ", zeile); }
    void gruppe_zu(int) {}
    bool fehler() const { return aus_.fehler(); }
    bool leere() { return aus_.leere(); }

private:
    void zeige(std::string_view marke, std::string_view zeile) {
        char* p = aus_.platz(zeile.size() + 3);
        p[0] = marke[0];
        p[1] = marke[1];
        if (!zeile.empty()) std::memcpy(p + 2, zeile.data(), zeile.size());
        p[zeile.size() + 2] = '\n';
        aus_.gefuellt(zeile.size() + 3);
    }

    Ausgabe aus_;
};

}  // namespace

int recvgl(Argumente* a) {
    Liste liste(a->aus_datei ? a->aus_datei : stdout);
    return vergleiche_dateien<ZeilenLeser>(a, liste, true, kQuelle);
}

}  // namespace zebo
