// The command line after the module name: keyword and positional arguments, special file
// names and "io=", read into an Aufruf.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frontend/module_table.h"

namespace zebo {

// The source tag of the messages about the command line and the run of a module.
inline constexpr std::string_view kKonsolenQuelle = "src\\zebo_kon";

struct Aufruf {
    const Modul* modul = nullptr;
    // Names after the special names are resolved: nullopt for no input, "" for the standard
    // streams (input "stdin", output "stdout"), else a file name.
    std::optional<std::string> ein, aus;
    std::optional<std::string> zwei;
    std::string steuerung;
    std::string steuer_name;  // the control file's name, when the control text is one
    bool anhaengen = false;
    int32_t invers = 0;
    std::array<std::string, 10> parameter{};
};

// Reads argv[2..] into *aufruf (whose modul is already set). Returns 0, or 1 after printing
// the front end's message.
int lies_aufruf(int argc, char** argv, Aufruf* aufruf);

// The values "typ=" (or "-t") accepts, each matched as a prefix of the value: the module names
// it replaces the module with, then the built-in control texts.
std::span<const std::string_view> typ_werte();

// The built-in control texts selected with "typ=".
const std::string& latin15_utf8_tabelle();
extern const char kTestTabelle[];

}  // namespace zebo
