// The control texts built into the program and selected with "typ=latin15_utf8" and "typ=test".
#include <cstdio>
#include <string>

#include "base/escapes.h"
#include "frontend/kommandozeile.h"

namespace zebo {

const char kTestTabelle[] = "abc=3;drei\na=A;\n\\00=\\00; kommentar \n";

// One line per byte 80..FF: the byte, "=", its UTF-8 form as escapes, ";" and a comment with
// the code point and, where printable, the character. Bytes are read as Latin-1 except for the
// four quotation marks that the old code pages put at 82, 84, 91 and 93.
const std::string& latin15_utf8_tabelle() {
    static const std::string text = [] {
        std::string t;
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            unsigned cp = b == 0x82 ? 0x201A : b == 0x84 ? 0x201E : b == 0x91 ? 0x2018
                        : b == 0x93 ? 0x201C : b;
            char hex[8], utf[4], zeile[96];
            std::snprintf(hex, sizeof hex, "%X", cp);
            int n = codepos2char(hex, utf);
            int k = std::snprintf(zeile, sizeof zeile, "\\%02X=", b);
            t.append(zeile, static_cast<size_t>(k));
            for (int i = 0; i < n; ++i) {
                k = std::snprintf(zeile, sizeof zeile, "\\%02x", static_cast<unsigned char>(utf[i]));
                t.append(zeile, static_cast<size_t>(k));
            }
            k = std::snprintf(zeile, sizeof zeile, "; U+%04X ", cp);
            t.append(zeile, static_cast<size_t>(k));
            if (cp >= 0xA0 || cp > 0xFF) t.append(utf, static_cast<size_t>(n));
            t.push_back('\n');
        }
        return t;
    }();
    return text;
}

}  // namespace zebo
