// Starts the executable under test as a child process for the test programs.
//
// The child is made by vfork: it shares the test program's memory until its exec, so no page
// table is copied. Under AddressSanitizer the test program maps gigabytes of shadow memory and
// a fork costs some ten milliseconds; the tests start the executable a few thousand times.
// Everything the child needs is therefore prepared before the vfork, and the child itself only
// makes system calls: it changes directory, places its standard channels, sets its limits and
// execs. The descriptors it gets as standard channels should be opened with O_CLOEXEC (pipe2,
// open), so that no other end of a pipe stays open in it.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

extern "C" void __asan_init() __attribute__((weak));

namespace zebo_test {

// The executable under test: $ZEBO_EXE, which ctest sets to the zebo of the build it runs in
// (the sanitized build runs the test programs of the plain one), else the zebo of the build
// that compiled the test program. A relative name is resolved once, when the test program
// starts, against the folder it was started in: the children run in folders of their own, and
// a test may change the program's own folder.
inline const std::string kZeboExe = [] {
    const char* e = std::getenv("ZEBO_EXE");
    const std::string name = e != nullptr && *e != '\0' ? e : ZEBO_EXE;
    std::error_code fehler;
    const std::filesystem::path pfad = std::filesystem::absolute(name, fehler);
    return fehler ? name : pfad.string();
}();
inline const std::string& zebo_exe() { return kZeboExe; }

// Whether this process runs under AddressSanitizer, whose runtime the sanitized build links
// in; the test programs themselves are compiled without it.
inline bool unter_asan() { return __asan_init != nullptr; }

struct Kind {
    std::vector<std::string> argv;      // argv[0] is the path of the executable
    std::vector<std::string> umgebung;  // NAME=VALUE, replacing or added to this environment
    std::string ordner;                 // working directory
    int kanal[3] = {-1, -1, -1};        // descriptors for standard input, output and error
    long long dateigrenze = -1;         // RLIMIT_FSIZE in bytes, -1: as inherited
    unsigned wecker = 0;                // alarm(2) seconds: a hang ends as SIGALRM, 0: none
    // fork instead of vfork. A child's peak resident size (ru_maxrss) starts from what its
    // memory was before the exec: after vfork the test program's peak so far, after fork
    // only its present size. A test that measures the child's memory needs the copy.
    bool kopie = false;
};

// Starts the child; its pid, or -1.
inline pid_t starte_kind(const Kind& k) {
    std::vector<char*> argv;
    for (const std::string& a : k.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view alt = *e;
        bool ersetzt = false;
        for (const std::string& u : k.umgebung)
            ersetzt = ersetzt || alt.substr(0, alt.find('=') + 1) == u.substr(0, u.find('=') + 1);
        if (!ersetzt) env.push_back(*e);
    }
    for (const std::string& u : k.umgebung) env.push_back(const_cast<char*>(u.c_str()));
    env.push_back(nullptr);
    const rlimit grenze{static_cast<rlim_t>(k.dateigrenze), static_cast<rlim_t>(k.dateigrenze)};
    const char* ordner = k.ordner.c_str();

    const pid_t pid = k.kopie ? ::fork() : ::vfork();
    if (pid != 0) return pid;
    if (::chdir(ordner) != 0) ::_exit(120);
    for (int i = 0; i < 3; ++i) {
        // dup2 onto itself would keep O_CLOEXEC.
        if (k.kanal[i] == i ? ::fcntl(i, F_SETFD, 0) != 0 : ::dup2(k.kanal[i], i) != i)
            ::_exit(121);
    }
    if (k.dateigrenze >= 0 && ::setrlimit(RLIMIT_FSIZE, &grenze) != 0) ::_exit(122);
    if (k.wecker > 0) ::alarm(k.wecker);
    ::execve(argv[0], argv.data(), env.data());
    ::_exit(123);
}

// Waits until the process `pid` has stopped (after a SIGSTOP): false when it ended first.
inline bool angehalten(pid_t pid) {
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    for (;;) {
        std::FILE* f = std::fopen(stat.c_str(), "r");
        if (!f) return false;
        char zeile[512] = {};
        const size_t n = std::fread(zeile, 1, sizeof zeile - 1, f);
        std::fclose(f);
        // "pid (name) S ...": the state follows the last ")".
        const char* p = std::strrchr(zeile, ')');
        if (n == 0 || !p || p[1] == '\0') return false;
        if (p[2] == 'T' || p[2] == 't') return true;
        if (p[2] == 'Z' || p[2] == 'X') return false;
        ::usleep(1000);
    }
}

// Whether the process `pid` holds a temporary file beside an output in the folder `dir` open:
// an unnamed one (its link reads "/dir/#inode (deleted)") or one named ".~zebo.XXXXXX".
inline bool haelt_temporaere(pid_t pid, const std::string& dir) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* d = ::opendir(fds.c_str());
    if (!d) return false;
    bool gefunden = false;
    char ziel[4096];
    while (const dirent* e = gefunden ? nullptr : ::readdir(d)) {
        const ssize_t n = ::readlink((fds + "/" + e->d_name).c_str(), ziel, sizeof ziel);
        const std::string_view z(ziel, n > 0 ? static_cast<size_t>(n) : 0);
        gefunden = z.starts_with(dir + "/") && z.find('/', dir.size() + 1) == z.npos &&
                   (z.ends_with(" (deleted)") || z.find("/.~zebo.") != z.npos);
    }
    ::closedir(d);
    return gefunden;
}

}  // namespace zebo_test
