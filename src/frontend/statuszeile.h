// The status line of long runs: percent of the input dealt with, MiB/s and time left, on
// standard error, redrawn a few times a second by a thread of its own.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace zebo {

class Statuszeile {
public:
    // Starts the line for a module reading `ein` and writing `aus` (null: no output) when
    // standard error is a terminal, `aus` does not go to that terminal, the input is a regular
    // file and ZEBO_PROGRESS is not "0"; else does nothing. The line appears only after about a
    // second.
    Statuszeile(FILE* ein, FILE* aus, std::string_view modul);
    ~Statuszeile() { beende(); }
    Statuszeile(const Statuszeile&) = delete;
    Statuszeile& operator=(const Statuszeile&) = delete;

    // Stops the thread and erases the line, before anything else goes to standard error.
    void beende();

    // The line's text: percent of `groesse` at `position`, the rate (bytes per second over the
    // last seconds) and the time left; without any progress yet, the time since the start.
    static std::string text(std::string_view modul, int durchgang, uint64_t position,
                            uint64_t groesse, double rate, double sekunden_gesamt);

private:
    void laufe();
    void zeichne();

    using Uhr = std::chrono::steady_clock;
    std::string modul_;
    int fd_ = -1;
    uint64_t groesse_ = 0;
    // The positions of the last few drawings: the rate is taken over them, so that a pause
    // before the first progress (a sort loading its input) or a change of pace fades out.
    struct Probe {
        Uhr::time_point zeit;
        uint64_t position;
    };
    static constexpr size_t kProben = 12;
    std::array<Probe, kProben> proben_{};
    size_t n_proben_ = 0;
    Uhr::time_point start_;
    uint64_t letzte_ = 0;
    int durchgang_ = 1;
    bool gezeichnet_ = false;
    bool stop_ = false;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::thread thread_;
};

}  // namespace zebo
