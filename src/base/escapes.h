// The backslash escapes shared by every control language, the UTF-8 encoder behind them, and
// the skipper for blanks and comments.
#pragma once

#include <ostream>

namespace zebo {

// *cursor points at a backslash. Writes the escape's bytes (1 to 4) to `out` and returns their
// number, with *cursor just past the escape; on a malformed escape writes a message to
// `meldungen`, leaves *cursor and returns -1.
int get_backslash(const char** cursor, char* out, std::ostream* meldungen);

// Encodes the code point written in hexadecimal at `hex` (all digits up to the first other
// character) as UTF-8 into `out`; returns the byte count, or -1 above 10FFFF.
int codepos2char(const char* hex, char* out);

// Skips blanks, tabs, CR, LF, "//" line comments and "/* */" block comments. Returns 0, or 1
// for an unterminated block comment (then *cursor is unchanged).
int weisse_zeichen(const char** cursor);

// 0-15 for a hexadecimal digit, else -1.
inline int hexwert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace zebo
