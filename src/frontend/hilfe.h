// Help tables and their printing.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "frontend/module_table.h"

namespace zebo {

// The general help, printed for "zebo", "-h" and "-H", and the fallback of several modules.
extern const char* const help_zebo[];
extern const char* const Help_zebo[];

// One pair per module, in src/frontend/hilfe_<modul>.cpp: help_ for "modul" and "modul -h",
// Help_ for "modul -H". Where both say the same, one table serves and Help_ names it.
extern const char* const help_reca[];
inline constexpr HilfeTabelle Help_reca = help_reca;
extern const char* const help_recsort[];
extern const char* const Help_recsort[];
extern const char* const help_titsort[];
extern const char* const Help_titsort[];
extern const char* const help_recsel[];
inline constexpr HilfeTabelle Help_recsel = help_recsel;
extern const char* const help_titsel[];
inline constexpr HilfeTabelle Help_titsel = help_titsel;
extern const char* const help_charcon[];
extern const char* const Help_charcon[];
extern const char* const help_reccon[];
extern const char* const Help_reccon[];
extern const char* const help_muscon[];
extern const char* const Help_muscon[];
extern const char* const help_addsub[];
extern const char* const Help_addsub[];
extern const char* const help_charsta[];
inline constexpr HilfeTabelle Help_charsta = help_charsta;
extern const char* const help_utfsta[];
inline constexpr HilfeTabelle Help_utfsta = help_utfsta;
extern const char* const help_recsta[];
extern const char* const Help_recsta[];
extern const char* const help_wortsta[];
inline constexpr HilfeTabelle Help_wortsta = help_wortsta;
extern const char* const help_hexdump[];
inline constexpr HilfeTabelle Help_hexdump = help_hexdump;
extern const char* const help_wortvgl[];
extern const char* const Help_wortvgl[];
extern const char* const help_recvgl[];
extern const char* const Help_recvgl[];

// Prints each line of the table followed by a line feed, up to the empty end entry.
void drucke_hilfe(HilfeTabelle tabelle, FILE* f);

// "   Kompiliert: YYYY-MM-DD HH:MM:SS\n" from the compiler's build date and time.
void drucke_kompiliert(FILE* f);

// The version from CMakeLists.txt, with " (commit 1a2b3c4d5e6f)" when built from a git
// checkout; "zebo --version" prints "zebo " and this text.
std::string versionstext();

// An environment variable the program reads and what it does, for the man page.
struct Umgebungsvariable {
    const char* name;
    const char* text;
};
std::span<const Umgebungsvariable> umgebungsvariablen();

}  // namespace zebo
