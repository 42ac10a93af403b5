// wortvgl: compares two files word by word and writes an HTML fragment: the words of the first
// file, with its line breaks as "</br>", and the differences as red (only in the first) and
// blue (only in the second) groups in braces.
#include <cstdio>
#include <string_view>

#include "base/ausgabe.h"
#include "modules/abgleich.h"
#include "modules/module.h"

namespace zebo {
namespace {

constexpr std::string_view kQuelle = "src\\wortvgl";

class Html {
public:
    explicit Html(FILE* f) : aus_(f) {}
    void gleich(std::string_view wort, char trenner) {
        wort_(wort);
        aus_.schreibe(trenner == ' ' ? std::string_view(" ") : std::string_view("</br>\n"));
    }
    void gruppe_auf(int datei) {
        aus_.schreibe(datei == 1 ? "<font color='red'>{" : "<font color='blue'>{");
    }
    void eintrag(int, std::string_view wort) {
        wort_(wort);
        aus_.schreibe(' ');
    }
    void gruppe_zu(int) { aus_.schreibe("}</font>"); }
    bool fehler() const { return aus_.fehler(); }
    bool leere() { return aus_.leere(); }

private:
    // The words are text of the fragment: the bytes that HTML reads as markup are escaped.
    void wort_(std::string_view w) {
        size_t i = 0;
        for (;;) {
            size_t j = w.find_first_of("&<>\"'", i);
            if (j == std::string_view::npos) break;
            aus_.schreibe(w.substr(i, j - i));
            switch (w[j]) {
                case '&': aus_.schreibe("&amp;"); break;
                case '<': aus_.schreibe("&lt;"); break;
                case '>': aus_.schreibe("&gt;"); break;
                case '"': aus_.schreibe("&quot;"); break;
                default:  aus_.schreibe("&#39;"); break;
            }
            i = j + 1;
        }
        aus_.schreibe(w.substr(i));
    }

    Ausgabe aus_;
};

}  // namespace

int wortvgl(Argumente* a) {
    Html html(a->aus_datei ? a->aus_datei : stdout);
    return vergleiche_dateien<WortLeser>(a, html, false, kQuelle);
}

}  // namespace zebo
