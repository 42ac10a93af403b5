// The files a reca program writes with schreibe: any number of them, each opened on its first
// write by the one output path (base/zieldatei.h), so that a file is replaced whole only when
// the run succeeds, keeps what it is, and a name that leads to a standard stream is written
// through that stream. Beyond the descriptors a process may hold, the file least recently
// written is put in place early and taken up again, for appending, when it is written next.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/zieldatei.h"

namespace zebo {

class Schreibdateien {
public:
    // `offen_hoechstens`: how many files may be open at once (at least one).
    explicit Schreibdateien(size_t offen_hoechstens);
    ~Schreibdateien();
    Schreibdateien(const Schreibdateien&) = delete;
    Schreibdateien& operator=(const Schreibdateien&) = delete;

    // The open file `name` for writing at its end: the first time emptied (as the run's output
    // is), after an early close for the descriptors its content so far kept. Null after a
    // failure, with *fehler saying what failed.
    Zieldatei* datei(const std::string& name, std::string* fehler);
    // The file `name` when it is open now (marked as written), else null.
    Zieldatei* offen(const std::string& name) {
        auto it = dateien_.find(name);
        if (it == dateien_.end() || !it->second->offen) return nullptr;
        it->second->zuletzt = ++uhr_;
        return &it->second->ziel;
    }
    // Puts `name` in place now; the next schreibe to it starts it anew. 1 when it was not
    // open, -1 after a failure (*fehler), else 0.
    int schliesse(const std::string& name, std::string* fehler);
    // The end of the run: every file put in place after a run that succeeded, else dropped
    // (a file that replaces one leaves it as it was). The messages, without a line end.
    std::vector<std::string> beende(bool erfolg);

    size_t anzahl() const { return dateien_.size(); }

private:
    struct Datei {
        Zieldatei ziel;
        uint64_t zuletzt = 0;  // the count of writes when it was last written
        bool offen = false;    // false: put in place early, to be taken up again
    };
    // Puts the least recently written file that replaces one in place, to free descriptors.
    bool mach_platz(std::string* fehler);

    std::unordered_map<std::string, std::unique_ptr<Datei>> dateien_;
    size_t offen_hoechstens_;
    size_t offen_ = 0;
    uint64_t uhr_ = 0;
};

// How many files schreibe may hold open at once: what the descriptor limit leaves beside the
// run's own (a file being replaced holds two), at most 1024.
size_t schreibdateien_grenze();

}  // namespace zebo
