// The module table: every module name the program accepts, with its code, entry function,
// help tables and what the run frame must prepare for it.
#pragma once

#include <span>
#include <string_view>

#include "base/argumente.h"

namespace zebo {

// A help table: lines of text, the last entry empty. Printed one line per entry.
using HilfeTabelle = const char* const*;

enum ModulFlag : unsigned {
    KEINE_FLAGS = 0,
    LIEST_ZWEIMAL = 1,  // reads its input twice: a pipe is spooled to a temporary file first
};

struct Modul {
    std::string_view name;
    Modulcode code;
    ModulEintritt eintritt;
    HilfeTabelle kurz;  // printed for "zebo modul" and "zebo modul -h"
    HilfeTabelle lang;  // printed for "zebo modul -H"
    unsigned flags;
};

std::span<const Modul> modul_tabelle();
const Modul* finde_modul(std::string_view name);
const Modul* finde_modul(Modulcode code);

}  // namespace zebo
