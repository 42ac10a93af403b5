// The one way a named output is written, by the run frame and by every output a reca program
// names: a result that replaces a file is complete before it takes the file's place, and the
// file keeps what it is (owner, group, mode, inode, its other names); a name that leads to one
// of the program's own standard streams is written through that stream.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace zebo {

// The name with every symbolic link resolved; the name itself when it cannot be resolved (it
// does not exist yet). A link to a file not yet there resolves to that file, which the result
// then creates, so that the link stays a link.
std::string aufgeloest(const std::string& name);

// The standard stream (1 standard output, 2 standard error) that `name` leads to under any
// name (/dev/stdout, /dev/fd/2, /proc/self/fd/1, or the file the shell opened for it); 0 when
// it leads to neither.
int standardstrom(const std::string& name);

// How a result reaches its file.
enum class Weg {
    KEINER,          // nothing open
    STROM,           // a standard stream, written through the program's own stream
    DIREKT,          // opened as named: a device, a pipe
    UMBENENNEN,      // a new file beside the target, which takes the target's name at the end
    UEBERSCHREIBEN,  // the whole result in a temporary file, copied into the target at the end
};

class Zieldatei {
public:
    Zieldatei() = default;
    ~Zieldatei() { verwirf(); }
    Zieldatei(const Zieldatei&) = delete;
    Zieldatei& operator=(const Zieldatei&) = delete;

    // Any output a program names: a standard stream through the stream, a device or a pipe as
    // named, a file that may not be written as named (so that it fails as it would have), any
    // other file (or a new one) through oeffne_ersetzend. false with errno set.
    bool oeffne(const std::string& name);

    // A result that takes the place of the regular file `ziel` (symbolic links resolved), or
    // creates it, only at setze_ein(). A new file beside it is renamed into place where that
    // keeps the file's owner, group and other names and the folder allows it; else the result
    // is written into a temporary file (beside the target, or in $TMPDIR when its folder takes
    // no new file) and copied into the file, which keeps its inode. `anhaengen`: the result
    // starts as a copy of the file. `name` is the target as the user named it, for messages.
    // false with errno set; ordner() then names a folder that took no temporary file.
    bool oeffne_ersetzend(const std::string& ziel, const std::string& name, bool anhaengen);

    FILE* strom() const { return f_; }
    Weg weg() const { return weg_; }
    // The result will replace a file (or create it): it is not there before setze_ein().
    bool ersetzt() const { return weg_ == Weg::UMBENENNEN || weg_ == Weg::UEBERSCHREIBEN; }
    bool war_da() const { return war_da_; }  // the file it replaces was there when opened
    const std::string& name() const { return name_; }
    const std::string& ordner() const { return ordner_; }

    // Puts the result in place (a standard stream is flushed and stays open). false when the
    // result could not be written or placed; *fehler then says so and what became of the file,
    // without a line end.
    bool setze_ein(std::string* fehler);

    // Drops the result: a replaced file stays as it was. A standard stream stays open.
    void verwirf();

private:
    bool ueberschreibe(std::string* fehler);

    FILE* f_ = nullptr;
    Weg weg_ = Weg::KEINER;
    std::string ziel_, name_, ordner_;
    std::string temp_name_;    // the temporary file's name; empty while it has none
    std::string temp_ordner_;  // the folder it is in, ending in '/'
    int ziel_fd_ = -1;         // UEBERSCHREIBEN: the target, open for writing from the start
    bool war_da_ = false;
};

}  // namespace zebo
