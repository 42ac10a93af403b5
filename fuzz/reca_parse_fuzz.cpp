// Fuzz target: the reca lexer and parser (with the scan patterns) over a whole program text;
// nothing is run. Include files are refused by the shield.
#include <cstdint>
#include <sstream>
#include <string>

#include "reca/reca.h"
#include "fuzz_eingabe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzEingabe f = teile_fuzz_eingabe(data, size);
    std::ostringstream m;
    zebo::Reca r;
    r.meldungen = &m;
    r.lauf().abschirmen();
    try {
        (void)r.lies_programm(f.text.c_str());
    } catch (const zebo::BudgetErschoepft&) {
    }
    return 0;
}
