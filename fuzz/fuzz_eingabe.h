// The input layout every fuzz target shares: a control text up to the first NUL byte, then
// the data it is applied to.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct FuzzEingabe {
    std::string text;       // NUL-terminated control text
    std::string_view rest;  // the bytes after the first NUL (empty without one)
};

inline FuzzEingabe teile_fuzz_eingabe(const uint8_t* data, size_t size) {
    const char* p = reinterpret_cast<const char*>(data);
    const char* nul = static_cast<const char*>(std::memchr(p, 0, size));
    if (!nul) return {std::string(p, size), std::string_view()};
    return {std::string(p, static_cast<size_t>(nul - p)),
            std::string_view(nul + 1, size - static_cast<size_t>(nul + 1 - p))};
}
