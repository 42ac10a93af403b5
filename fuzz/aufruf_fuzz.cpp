// Fuzz target: the front end's argument grammar. The input is split at NUL bytes into the
// arguments after the program name; the first names the module. Arguments that name a control
// file are dropped, so nothing is opened: the arguments are parsed only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/kommandozeile.h"
#include "frontend/module_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> teile(1, "zebo");
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        size_t nul = rest.find('\0');
        std::string_view arg = rest.substr(0, nul);
        if (arg.substr(0, 2) != "-f" && arg.substr(0, 3) != "sf=") teile.emplace_back(arg);
        if (nul == std::string_view::npos) break;
        rest = rest.substr(nul + 1);
    }
    if (teile.size() < 2) return 0;
    std::vector<char*> argv;
    for (std::string& s : teile) argv.push_back(s.data());
    argv.push_back(nullptr);
    zebo::Aufruf aufruf;
    aufruf.modul = zebo::finde_modul(teile[1]);
    if (!aufruf.modul) aufruf.modul = zebo::finde_modul("reca");
    (void)zebo::lies_aufruf(static_cast<int>(teile.size()), argv.data(), &aufruf);
    return 0;
}
