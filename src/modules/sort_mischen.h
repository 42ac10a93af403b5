// Runs and merge of the sort: an input larger than the memory budget is sorted part by part
// into runs of a temporary file, which are merged into the output.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "base/ausgabe.h"
#include "base/temporaer.h"
#include "modules/sort.h"

namespace zebo::sortierung {

// A sorted run in the temporary file: its records in output form, from `von` to `bis`.
struct Abschnitt {
    uint64_t von, bis;
};

// Merges runs of the file `fd` into `aus`; on equal keys the earlier run comes first, so the
// merge is stable as the runs are in input order. With `kontrolle`, every record's key goes
// there too (titsort's key file, right-aligned). `block` is each run's read buffer. 0, or -1
// after a read error.
int mische(const Sort& s, bool titel, int fd, const Abschnitt* teile, size_t n, size_t block,
           Ausgabe* aus, Ausgabe* kontrolle);

constexpr size_t kFaecher = 64;  // runs merged at once

// A temporary file for runs, written through one large buffer and read back by position.
struct Laufdatei {
    FILE* f = nullptr;
    std::unique_ptr<Ausgabe> aus;
    ~Laufdatei() {
        aus.reset();
        if (f) std::fclose(f);
    }
    bool oeffne() {
        int fd = anonyme_temp_datei();
        if (fd < 0) return false;
        f = ::fdopen(fd, "w+b");
        if (!f) {
            ::close(fd);
            return false;
        }
        aus = std::make_unique<Ausgabe>(f);
        return true;
    }
};

}  // namespace zebo::sortierung
