// The one reader for a quoted byte class such as '-0-9a-f' in the brackets of scanf's patterns,
// of reccon's and muscon's patterns and of recsel's and titsel's prefix patterns.
#pragma once

#include <array>
#include <ostream>

namespace zebo {

// One flag per byte value, indexed by the unsigned byte: true when the byte belongs to the class.
using Zeichenklasse = std::array<bool, 256>;

// Byte tests of the C locale, without the locale lookup of <cctype>.
inline bool ist_buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }
inline bool ist_leerraum(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// A name is an ASCII letter followed by letters, digits and "_": just past the letters, digits
// and underscores that start at p.
inline const char* name_ende(const char* p) {
    while (ist_buchstabe(*p) || ist_ziffer(*p) || *p == '_') ++p;
    return p;
}

// What the three pattern languages read alike: the class runs from a quote to the same quote; a
// '-' right after the opening quote makes it the complement; x-y adds every byte from x to y; an
// escape adds all the bytes it stands for; a '-' that cannot start a range is a listed byte, so
// after a range "a-c-e" lists '-' and 'e'. Where they differ, the rules below say whose rule
// each choice is.
struct KlassenRegeln {
    // How an escape takes part in a range.
    enum class Grenze {
        // scanf: only a byte written as itself starts a range (a '-' after an escape is a listed
        // byte), and the byte after the range '-' is taken as written, so a backslash there is
        // the backslash itself.
        wie_geschrieben,
        // reccon and muscon: either bound may be written as an escape of one byte; an escape of
        // several bytes beside a range '-' is the fault `mehrbyte_grenze`.
        ein_byte,
        // recsel and titsel: an escape stands for its bytes one after another, as though each
        // were written as itself (but never as the range '-'); any of them may bound a range.
        einzelbytes,
    };
    // What a '-' right before the closing quote (not the complementing one) means.
    enum class StrichAmEnde {
        zeichen,  // scanf: the byte '-'
        fehler,   // reccon and muscon: the fault `strich_am_ende`
        nichts,   // recsel and titsel: it adds nothing
    };
    Grenze grenze;
    StrichAmEnde strich_am_ende;
    // recsel and titsel: a range whose end lies below its start is empty; scanf, reccon and
    // muscon refuse it (`umgekehrt`).
    bool umgekehrt_leer;
};

// What went wrong; each caller writes its own message for it.
enum class Klassenfehler {
    keiner,
    offen,            // the text ends before the closing quote
    bereich_offen,    // the text ends right after a range '-'
    escape,           // a faulty escape (get_backslash has written its message)
    umgekehrt,        // a range whose end lies below its start
    strich_am_ende,   // a '-' right before the closing quote
    mehrbyte_grenze,  // an escape of several bytes as a range bound
};

// *cursor points at the opening quote (' or "). Fills `klasse` and sets *cursor behind the
// closing quote; on a fault leaves *cursor as it was and `klasse` undefined.
Klassenfehler lies_zeichenklasse(const char** cursor, const KlassenRegeln& regeln,
                                 Zeichenklasse* klasse, std::ostream* meldungen);

}  // namespace zebo
