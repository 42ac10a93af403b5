// The one memory budget of the program: the environment variable ZEBO_MEM, a whole number of
// bytes with an optional suffix K, M or G (powers of 1024); unset, a quarter of the machine's
// physical memory. It bounds the user's data that a run holds at once (the values of a reca
// program, the runs of the sorting modules, fetched replies).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zebo {

// "4096", "64K", "64M", "2G"; false for anything else, for 0 and for sizes beyond 64 bits.
bool lies_speichergroesse(std::string_view text, uint64_t* bytes);

// False when ZEBO_MEM is set but cannot be read; *text is then its value. The front end asks
// before any module runs and refuses to run with such a setting.
bool speicher_budget_lesbar(std::string* text);

// The budget in bytes, read once per process. Unreadable settings never reach here (the front
// end stops first); should one, the default applies.
uint64_t speicher_budget();

// A size as ZEBO_MEM takes it, with the largest suffix that divides it: "64M".
std::string speichergroesse_text(uint64_t bytes);
// The budget for messages: "64M (67108864 Bytes)".
std::string speicher_budget_text();

// For tests and for runs that set the budget themselves (fuzzing): replaces the value read.
void setze_speicher_budget(uint64_t bytes);

}  // namespace zebo
