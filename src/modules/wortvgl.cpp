// wortvgl: compares two files word by word and writes an HTML fragment: the words of the first
// file, with its line breaks as "</br>", and the differences as red (only in the first) and
// blue (only in the second) groups in braces.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/ausgabe.h"
#include "modules/abgleich.h"
#include "modules/module.h"

namespace zebo {
namespace {

class Html {
public:
    explicit Html(Ausgabe* aus) : aus_(aus) {}
    void gleich(std::string_view wort, char trenner) {
        if (trenner == ' ') {
            wort_(wort, " ");
        } else {
            wort_(wort, "</br>\n");
        }
    }
    void gruppe_auf(int datei) {
        aus_->schreibe(datei == 1 ? "<font color='red'>{" : "<font color='blue'>{");
    }
    void eintrag(int, std::string_view wort) { wort_(wort, " "); }
    void gruppe_zu(int) { aus_->schreibe("}</font>"); }

private:
    // The words are text of the fragment: the bytes that HTML reads as markup are escaped.
    // Room is taken for the worst case, six bytes per byte, and the rest given back.
    void wort_(std::string_view w, std::string_view nach) {
        char* p = aus_->platz(6 * w.size() + nach.size());
        char* q = p;
        for (char c : w) {
            switch (c) {
                case '&':  std::memcpy(q, "&amp;", 5); q += 5; break;
                case '<':  std::memcpy(q, "&lt;", 4); q += 4; break;
                case '>':  std::memcpy(q, "&gt;", 4); q += 4; break;
                case '"':  std::memcpy(q, "&quot;", 6); q += 6; break;
                case '\'': std::memcpy(q, "&#39;", 5); q += 5; break;
                default:   *q++ = c;
            }
        }
        std::memcpy(q, nach.data(), nach.size());
        aus_->gefuellt(static_cast<size_t>(q - p) + nach.size());
    }

    Ausgabe* aus_;
};

}  // namespace

int wortvgl(Argumente* a) {
    return vergleiche_dateien<WortLeser, Html>(a, false, kWortvglAbgleich);
}

}  // namespace zebo
