// Replays every file of the corpus folders named on the command line through a fuzz target,
// so the targets run as plain tests without libFuzzer:
//     fuzz_replay TARGET FOLDER...
// All targets are linked into this one program; the build names each target's entry
// zebo_TARGET and lists the targets in fuzz_ziele.inc.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#define ZIEL(name) extern "C" int zebo_##name(const uint8_t* data, size_t size);
#include "fuzz_ziele.inc"
#undef ZIEL

namespace {

struct Ziel {
    const char* name;
    int (*lauf)(const uint8_t* data, size_t size);
};

#define ZIEL(name) {#name, zebo_##name},
const Ziel kZiele[] = {
#include "fuzz_ziele.inc"
};
#undef ZIEL

}  // namespace

int main(int argc, char** argv) {
    const Ziel* ziel = nullptr;
    for (const Ziel& z : kZiele)
        if (argc > 1 && std::strcmp(argv[1], z.name) == 0) ziel = &z;
    if (ziel == nullptr) {
        std::fprintf(stderr, "fuzz_replay: unbekanntes Ziel %s\n", argc > 1 ? argv[1] : "(keins)");
        return 2;
    }
    int n = 0;
    for (int i = 2; i < argc; ++i) {
        if (!std::filesystem::is_directory(argv[i])) continue;
        for (auto& e : std::filesystem::directory_iterator(argv[i])) {
            std::ifstream in(e.path(), std::ios::binary);
            std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ziel->lauf(reinterpret_cast<const uint8_t*>(s.data()), s.size());
            ++n;
        }
    }
    std::printf("%d Eingaben abgespielt\n", n);
    return 0;
}
