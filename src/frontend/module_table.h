// The module table: every module name the program accepts, with its code, entry function,
// help tables and what the run frame must prepare for it.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/argumente.h"

namespace zebo {

// A help table: runs of lines, printed one after the other, one line per entry. A long table
// names the runs of its short one and puts its own lines between and after them, so each line
// of text is written once.
using HilfeZeilen = std::span<const char* const>;
struct HilfeTabelle {
    std::array<HilfeZeilen, 4> teile;
};

enum ModulFlag : unsigned {
    KEINE_FLAGS = 0,
    LIEST_ZWEIMAL = 1,  // reads its input twice: a pipe is spooled to a temporary file first
};

struct Modul {
    std::string_view name;
    Modulcode code;
    ModulEintritt eintritt;
    const HilfeTabelle& kurz;  // printed for "zebo modul" and "zebo modul -h"
    const HilfeTabelle& lang;  // printed for "zebo modul -H"
    unsigned flags;
};

std::span<const Modul> modul_tabelle();
const Modul* finde_modul(std::string_view name);
const Modul* finde_modul(Modulcode code);

}  // namespace zebo
