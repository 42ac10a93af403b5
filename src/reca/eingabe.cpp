// The input of the line loop, read in large blocks by base's line reader.
#include "reca/eingabe.h"

#include <sys/types.h>

#include <string_view>

namespace zebo {
namespace {

constexpr size_t kEingabeBlock = size_t{1} << 20;

// Where the input starts: its offset when the file can be positioned, else 0.
uint64_t eingabe_anfang(FILE* f) {
    const off_t p = ::ftello(f);
    return p > 0 ? static_cast<uint64_t>(p) : 0;
}

}  // namespace

Eingabe::Eingabe(FILE* f) : f_(f), leser_(f, kEingabeBlock, eingabe_anfang(f)) {}

int Eingabe::zeile(Text* ziel) {
    std::string_view z;
    const int r = leser_.lies(&z);
    if (r != 0) return r;
    // Appended to the emptied text: the reader's buffer is none of its own.
    ziel->clear();
    ++gelesen_;
    if (leser_.mit_lf()) {
        ziel->append(z.data(), z.size() + 1);
    } else {
        ziel->append(z.data(), z.size());
        ziel->push_back('\n');
    }
    return 0;
}

int Eingabe::satz(size_t n, Text* ziel) {
    std::string_view z;
    const int r = leser_.lies_satz(n, &z);
    if (r == 0) {
        ziel->assign(z.data(), z.size());
        ++gelesen_;
    }
    return r;
}

}  // namespace zebo
