// Upper and lower case of a text: the ASCII letters, and in valid UTF-8 the letters of Latin-1
// Supplement and Latin Extended-A by their simple case mapping (ä <-> Ä, ÿ <-> Ÿ, ı -> I,
// İ -> i, ſ -> S; ß and µ stay, their capitals lie outside both blocks or are two letters).
// Bytes that are not part of a valid sequence stay as they are, so a Latin-1 text keeps its
// umlauts unchanged. No mapping makes a text longer: the result fits in as many bytes as the
// text has.
#pragma once

#include <cstddef>
#include <string_view>

namespace zebo {

// Writes the text in upper (gross) or lower case to aus, which has room for ein.size() bytes;
// returns the number of bytes written. aus may be ein.data() itself (in place).
size_t gross_klein(std::string_view ein, char* aus, bool gross);

}  // namespace zebo
