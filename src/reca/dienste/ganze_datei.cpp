#include "reca/dienste/ganze_datei.h"

#include <sys/stat.h>

#include <cerrno>

namespace zebo {

int lies_ganze_datei(FILE* f, Text* ziel) {
    // A regular file tells its size, so the text is allocated once; what it holds beyond
    // (a file that grows while it is read) is read on in blocks all the same.
    size_t block = size_t{1} << 16;
    struct stat st {};
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const long long rest = st.st_size - ::ftello(f);
        if (rest > 0) block = static_cast<size_t>(rest) + 1;
    }
    for (;;) {
        const size_t alt = ziel->size();
        ziel->resize(alt + block);
        const size_t n = std::fread(ziel->data() + alt, 1, block, f);
        ziel->resize(alt + n);
        if (n < block) {
            if (std::ferror(f)) return -1;
            if (std::feof(f)) return 0;
        }
        block = size_t{1} << 16;
    }
}

}  // namespace zebo
