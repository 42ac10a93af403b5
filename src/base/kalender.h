// Dates and day numbers across the switch from the Julian to the Gregorian calendar. A day
// number is the Julian Day Number minus 1721060, so differences and weekdays are plain integer
// arithmetic. Used by the date builtins, the date keys of the sort and the interest calculation.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zebo {

// Stateless: a fresh instance serves every call.
class Kalender {
public:
    static constexpr int64_t kJuldat = 1721060;         // day number + kJuldat = Julian Day Number
    static constexpr int64_t kGroessterTag = 3650000;   // 12 May 9993, the last day written
    // The conversion stays right down to here (1 March of the year -4716, Julian); below it the
    // truncations of the algorithm go wrong.
    static constexpr int64_t kKleinsterTag = -1722461;

    // Reads "T.M.J[.suffix]" or else "J-M-T[-suffix]" (characters behind are ignored) into
    // *tag. Flags in the suffix or in `optionen`: "v" before Christ (year := 1 - year), "g"
    // Gregorian, "j" Julian ("j" wins); the suffix alone may hold "a": *tag becomes the Julian
    // Day Number. Without "g" or "j" dates before 15.10.1582 are Julian. Day and month are not
    // checked (31.02. is 2 or 3 March). Returns 0, or 1 with *tag = 0 and "kein
    // datumsformat gefunden" in `meldungen` (may be null) when no date can be read or a number
    // in it is beyond the 32-bit range.
    int kal2int(std::string_view text, int64_t* tag, std::string_view optionen,
                std::ostream* meldungen) const;

    // Writes day number `tag` as "TT.MM.JJJJ", with "." and the whole option text behind when
    // `optionen` is not empty. "j" in the options writes the Julian date, else "g" the
    // Gregorian one, else the calendar of that day; "v" writes the year before Christ
    // (1 - year), as kal2int reads it back. Returns 0, or 1 with *text empty after a message
    // when the day is outside kKleinsterTag ... kGroessterTag.
    int int2kal(int64_t tag, std::string* text, std::string_view optionen,
                std::ostream* meldungen) const;

    // "Samstag" for day 0, "Sonntag" for day 1, ...; negative days continue the week backwards.
    static std::string_view wochentag(int64_t tag);
};

}  // namespace zebo
