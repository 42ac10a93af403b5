// Help tables and their printing.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/module_table.h"

namespace zebo {

// The general help, printed for "zebo", "-h" and "-H", and the fallback of several modules.
extern const HilfeTabelle help_zebo;
extern const HilfeTabelle Help_zebo;

// One pair per module, in src/frontend/hilfe_<modul>.cpp: help_ for "modul" and "modul -h",
// Help_ for "modul -H". Where both say the same, one table serves and Help_ names it; where the
// long one says more, it reuses the runs of lines of the short one.
extern const HilfeTabelle help_reca;
inline constexpr const HilfeTabelle& Help_reca = help_reca;
// reca's extension for everyday text jobs: "zebo reca -X".
extern const HilfeTabelle help_reca_erweiterung;
// "zebo reca -R [NAME]": prints the reca reference, or the entry of one name; the exit status.
int zeige_reca_referenz(const char* name);
extern const HilfeTabelle help_recsort;
extern const HilfeTabelle Help_recsort;
extern const HilfeTabelle help_titsort;
extern const HilfeTabelle Help_titsort;
extern const HilfeTabelle help_recsel;
inline constexpr const HilfeTabelle& Help_recsel = help_recsel;
extern const HilfeTabelle help_titsel;
inline constexpr const HilfeTabelle& Help_titsel = help_titsel;
extern const HilfeTabelle help_charcon;
extern const HilfeTabelle Help_charcon;
extern const HilfeTabelle help_reccon;
extern const HilfeTabelle Help_reccon;
extern const HilfeTabelle help_muscon;
extern const HilfeTabelle Help_muscon;
extern const HilfeTabelle help_addsub;
extern const HilfeTabelle Help_addsub;
extern const HilfeTabelle help_charsta;
inline constexpr const HilfeTabelle& Help_charsta = help_charsta;
extern const HilfeTabelle help_utfsta;
inline constexpr const HilfeTabelle& Help_utfsta = help_utfsta;
extern const HilfeTabelle help_recsta;
extern const HilfeTabelle Help_recsta;
extern const HilfeTabelle help_wortsta;
inline constexpr const HilfeTabelle& Help_wortsta = help_wortsta;
extern const HilfeTabelle help_hexdump;
inline constexpr const HilfeTabelle& Help_hexdump = help_hexdump;
extern const HilfeTabelle help_wortvgl;
extern const HilfeTabelle Help_wortvgl;
extern const HilfeTabelle help_recvgl;
extern const HilfeTabelle Help_recvgl;

// The frame lines of the boxed tables: the plain box and the box indented by one more blank.
inline constexpr const char* kRegel =
    "  ---------------------------------------------------------------------------- ";
inline constexpr const char* kRegelEingerueckt =
    "   -------------------------------------------------------------------------- ";

// Prints each line of the table followed by a line feed.
void drucke_hilfe(const HilfeTabelle& tabelle, FILE* f);

// The lines of a table in the order they are printed.
std::vector<std::string_view> hilfe_zeilen(const HilfeTabelle& tabelle);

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
