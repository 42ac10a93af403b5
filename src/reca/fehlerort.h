// Where a reca program's tokens stand, and the three lines that point there when reading or
// running the program fails, in the form compilers and editors use:
//   prog.reca:3:9: ')' erwartet, gefunden '$'
//   if (x > 1 $ = &;
//      ^
// A position is one number across the control text and its include files: each text takes the
// numbers from where the one before it ended, so a token, node or statement keeps its position
// in four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zebo {

// No position: made by the interactive mode or by a builtin, or beyond the numbering.
inline constexpr uint32_t kKeinOrt = UINT32_MAX;

// The part of the run that was going on, for the text of a failure while running.
enum class Laufabschnitt : uint8_t { lesen, prolog, zeilen, ohne_eingabe, epilog };

class Programmorte {
public:
    // Enters a text the program is read from under the name the location lines show; returns
    // the position of its first byte, or kKeinOrt when the numbering cannot take it. The text
    // must live as long as this record.
    uint32_t quelle(std::string name, std::string_view text);
    // The same for a text this record keeps (an include file); *gespeichert views the copy.
    uint32_t quelle_behalten(std::string name, std::string text, std::string_view* gespeichert);

    // The failure to point at. The first one recorded stays, since failures are reported from
    // the inside out and the innermost knows most; `ersetze` puts a better one in its place.
    // One without a position is none.
    void merke(uint32_t ort, std::string text);
    void ersetze(uint32_t ort, std::string text);
    // A hint found while a failure is passed outwards (a builtin's name written as a variable,
    // a word of awk): the first one stays, and it is shown instead of the failure.
    void merke_hinweis(uint32_t ort, std::string text);
    bool gemerkt() const { return ort_ != kKeinOrt; }
    bool hinweis_gemerkt() const { return hinweis_ort_ != kKeinOrt; }
    uint32_t gemerkter_ort() const { return ort_; }
    // Writes the three lines for what was recorded (the hint rather than the failure), with
    // `vorsatz` before its text, and forgets it; nothing when nothing was recorded.
    void melde(std::ostream& aus, std::string_view vorsatz = {});
    void vergiss();

    // Writes the three lines for a position; nothing when it is none.
    void schreibe(std::ostream& aus, uint32_t ort, std::string_view text) const;
    // The token that begins at a position, as it is written there (a quoted text at most 24
    // bytes of it); empty for none.
    std::string_view token(uint32_t ort) const;
    // Line and column (from 1) of a position; {0, 0} for none.
    struct Stelle {
        size_t zeile = 0, spalte = 0;
    };
    Stelle stelle(uint32_t ort) const;
    // The text a position lies in, from its first byte (empty for none).
    std::string_view text_von(uint32_t ort) const;

    Laufabschnitt abschnitt = Laufabschnitt::lesen;

private:
    struct Quelle {
        std::string name;
        std::string_view text;
        uint32_t anfang;
    };
    const Quelle* finde(uint32_t ort) const;

    std::vector<Quelle> quellen_;
    std::deque<std::string> behalten_;
    uint32_t frei_ = 0;  // the first position no text has taken
    uint32_t ort_ = kKeinOrt;
    std::string text_;
    uint32_t hinweis_ort_ = kKeinOrt;
    std::string hinweis_text_;
};

// What a reader who knows awk wrote, and the reca way of it; null for a word awk has not.
// The words: toupper, tolower, gsub, sub, match, length, print, printf, while, exit, NR, NF,
// and "$0", "$1" for the fields and "/" for a pattern written /regex/.
const char* awk_hinweis(std::string_view wort);

// "gemeint: a oder b?" for the names nearest to `name` among the language's and the
// program's own (`eigene`); empty when none is near, and for a name shorter than three.
std::string gemeint(std::string_view name, std::span<const std::string_view> eigene);

}  // namespace zebo
