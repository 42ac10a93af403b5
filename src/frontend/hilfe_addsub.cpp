// Help tables of addsub, the bytes added or removed at the ends of a file.
#include "frontend/hilfe.h"

namespace zebo {

// clang-format off
namespace {

// Rows that both helps print: the opening frame, the title and the call.
constexpr const char* kAddsubBeide1[] = {
    kRegel,
    " | Programm ADDSUB  Strings an Dateianfang und -ende ein- und ausfuegen       |",
    " | zebo addsub ein aus steuerstring                                           |",
};

// The short help's body, which ends with its own closing frame. In source each escaped backslash
// or quote takes two characters but prints as one, so such rows hold fewer trailing blanks to keep
// the right border in line.
constexpr const char* kAddsubNurKurz1[] = {
    " | steuerstring: subanf=n; subend=n; addanf=text; addend=text                 |",
    " | Beispiele: zebo addsub ein aus ss=subanf=3            BOM entfernen        |",
    " |            zebo addsub ein aus ss=addanf=\\ef\\bb\\bf    BOM einfuegen        |",
    kRegel,
};

// The long help's body, which also closes with the frame. It takes the place of kAddsubNurKurz1
// rather than following it.
constexpr const char* kAddsubNurLang1[] = {
    " | steuerstring: Parameter, durch ; getrennt (der letzte gleiche gilt)        |",
    " |   subanf=n      die ersten n Bytes weglassen (Standard 0)                  |",
    " |   subend=n      die letzten n Bytes weglassen (Standard 0)                 |",
    " |   addanf=text   text vor die Datei setzen                                  |",
    " |   addend=text   text an die Datei anhaengen                                |",
    " | text: 'text' oder \"text\", oder ohne Quoten bis ; (Blanks gehoeren dazu);   |",
    " |       Escapes wie bei charcon, z.B. \\ef\\bb\\bf oder \\r\\n                    |",
    " | Kommentare: // und /* */ zwischen den Parametern.                          |",
    " | Beispiele:                                                                 |",
    " |   zebo addsub ein aus ss=subanf=3            UTF-8-BOM entfernen           |",
    " |   zebo addsub ein aus ss=addanf=\\ef\\bb\\bf    UTF-8-BOM einfuegen           |",
    " |   zebo addsub ein aus \"ss=addend='\\r\\n'\"      CR LF anhaengen              |",
    " | Meldung: ADDSUB hat n Bytes kopiert                                        |",
    kRegel,
};

}  // namespace

// Each table is the shared head followed by one of the two bodies, and drucke_hilfe prints the
// parts in that order.
const HilfeTabelle help_addsub{{kAddsubBeide1, kAddsubNurKurz1}};
const HilfeTabelle Help_addsub{{kAddsubBeide1, kAddsubNurLang1}};
// clang-format on

}  // namespace zebo
