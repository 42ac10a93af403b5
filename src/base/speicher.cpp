// Reading ZEBO_MEM, the one memory budget of the program.
#include "base/speicher.h"

#include <unistd.h>

#include <cstdlib>

namespace zebo {
namespace {

constexpr const char* kVariable = "ZEBO_MEM";
// Zero marks "not read yet". The parser, standard_budget and setze_speicher_budget never store 0,
// so the value is read at most once.
uint64_t gesetzt = 0;  // 0: not read yet

uint64_t standard_budget() {
    long seiten = ::sysconf(_SC_PHYS_PAGES);
    long groesse = ::sysconf(_SC_PAGE_SIZE);
    // If sysconf cannot tell the memory size, the budget is 1 GiB.
    if (seiten <= 0 || groesse <= 0) return uint64_t{1} << 30;
    uint64_t gesamt;
    if (__builtin_mul_overflow(static_cast<uint64_t>(seiten), static_cast<uint64_t>(groesse),
                               &gesamt))
        return uint64_t{1} << 62;
    // The budget is a quarter of physical memory, but at least 1 byte, so gesetzt never drops back
    // to "not read".
    return gesamt / 4 > 0 ? gesamt / 4 : 1;
}

}  // namespace

bool lies_speichergroesse(std::string_view text, uint64_t* bytes) {
    if (text.empty()) return false;
    uint64_t faktor = 1;
    // Only upper-case K, M or G count as a suffix. Anything else is left for the digit loop, which
    // rejects it. For example, "64K" becomes 64 × 1024 = 65536.
    switch (text.back()) {
        case 'K': faktor = uint64_t{1} << 10; break;
        case 'M': faktor = uint64_t{1} << 20; break;
        case 'G': faktor = uint64_t{1} << 30; break;
        default: break;
    }
    if (faktor != 1) text.remove_suffix(1);
    // A suffix with no digits before it, such as "K", is refused.
    if (text.empty()) return false;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        if (__builtin_mul_overflow(n, 10, &n) ||
            __builtin_add_overflow(n, static_cast<uint64_t>(c - '0'), &n))
            return false;
    }
    if (n == 0 || __builtin_mul_overflow(n, faktor, &n)) return false;
    *bytes = n;
    return true;
}

bool speicher_budget_lesbar(std::string* text) {
    const char* wert = std::getenv(kVariable);
    uint64_t n;
    // Returns true both when the variable is unset and when it is readable.
    if (!wert || lies_speichergroesse(wert, &n)) return true;
    *text = wert;
    return false;
}

uint64_t speicher_budget() {
    if (gesetzt == 0) {
        const char* wert = std::getenv(kVariable);
        uint64_t n;
        gesetzt = wert && lies_speichergroesse(wert, &n) ? n : standard_budget();
    }
    return gesetzt;
}

std::string speichergroesse_text(uint64_t n) {
    if (n == 0) return "0";
    // The largest suffix that divides n is used: 3145728 gives "3M", while 1536 stays "1536".
    if (n % (uint64_t{1} << 30) == 0) return std::to_string(n >> 30) + "G";
    if (n % (uint64_t{1} << 20) == 0) return std::to_string(n >> 20) + "M";
    if (n % (uint64_t{1} << 10) == 0) return std::to_string(n >> 10) + "K";
    return std::to_string(n);
}

std::string speicher_budget_text() {
    uint64_t n = speicher_budget();
    return speichergroesse_text(n) + " (" + std::to_string(n) + " Bytes)";
}

// A request for 0 is stored as 1, so the budget is never read again.
void setze_speicher_budget(uint64_t bytes) { gesetzt = bytes > 0 ? bytes : 1; }

}  // namespace zebo
