// zebo: one program, many text-file tools. main only hands over to the front end.
#include <cstdio>

#include "frontend/lauf.h"

int main(int argc, char** argv) {
    int code = zebo::zebo_main(argc, argv);
    // Help and front-end messages go to stdout as well: a failed write there is a failure too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return code ? code : 1;
    return code;
}
