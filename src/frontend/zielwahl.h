// Where the result of a run goes: a named regular output through a temporary file that takes
// its place (also when it is a file the module reads: the input or the second file of "zwei="),
// a standard stream under any name through the stream; the run frame's same-file, link and
// special-file decisions.
#pragma once

#include <string>

namespace zebo {

enum class Zielart {
    NORMAL,     // the output is opened as named (standard output, a device, a pipe, appending)
    STROM,      // a name that leads to standard output or standard error: written through it
    ERSETZEN,   // the result goes to a temporary file that replaces `ziel` after success
    DIREKT,     // one special file (a device) read and written as it is
    ABGELEHNT,  // one named pipe as input and output: one run cannot both read and write it
    GELESEN,    // a standard stream that is the regular file the run reads: refused as well
};

struct Zielwahl {
    Zielart art = Zielart::NORMAL;
    // ERSETZEN: the regular file the result replaces, symbolic links followed, so that a link
    // stays a link and its target gets the result. ABGELEHNT: the pipe's name. GELESEN: the
    // name of the file read.
    std::string ziel;
    std::string name;  // ERSETZEN: that file as the command line named it, for messages
    int strom = 1;     // STROM, GELESEN: the stream, 1 standard output or 2 standard error
};

// `ein` and `zwei` are null when not given, `ein` empty for standard input; `aus` empty for
// standard output; `anhaengen` for "aus+=". Looks only at names and file status: nothing is
// opened.
Zielwahl waehle_ziel(const std::string* ein, const std::string& aus, const std::string* zwei,
                     bool anhaengen);

}  // namespace zebo
