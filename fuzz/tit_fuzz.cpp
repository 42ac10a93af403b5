// Fuzz target: the title reader. The first byte chooses the read block (small blocks make the
// window refill and grow inside titles); every title is then read again by its offset and
// must come back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/tit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t block = 1 + data[0] % 64;
    std::string eingabe(reinterpret_cast<const char*>(data) + 1, size - 1);
    FILE* f = fmemopen(eingabe.data(), eingabe.size(), "rb");
    if (!f) return 0;
    std::ostringstream m;
    zebo::Tit t(f, &m, block);
    std::vector<uint64_t> anfaenge;
    std::vector<std::string> titel;
    while (t.get_tit() == 0) {
        anfaenge.push_back(t.anfang());
        titel.emplace_back(t.block());
        if (t.block().empty() || t.block().back() != '\n') std::abort();
    }
    for (size_t i = anfaenge.size(); i-- > 0;) {
        t.setze_offset(anfaenge[i]);
        if (t.get_tit() != 0 || t.block() != titel[i]) std::abort();
    }
    std::fclose(f);
    return 0;
}
