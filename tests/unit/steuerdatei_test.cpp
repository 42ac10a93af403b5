// The control file: one that never ends is read up to its bound and refused with the
// allocation message, whatever bytes it holds (a file of NUL bytes is refused at its first).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../kind.h"

namespace {

namespace fs = std::filesystem;

TEST(Steuerdatei, EndloseWirdAbgewiesen) {
    const fs::path dir = fs::temp_directory_path() / ("zebo_steuer_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path fifo = dir / "steuer", meld = dir / "meldungen.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(dir / "ein.txt") << "a\n";

    // The writer gives the control file letters without end, until the reader has gone.
    std::thread schreiber([&] {
        sigset_t pipe_signal;
        sigemptyset(&pipe_signal);
        sigaddset(&pipe_signal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string block(size_t{1} << 20, 'a');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
    });
    zebo_test::Kind k;
    k.argv = {zebo_test::zebo_exe(), "charcon", "ein.txt", "aus.txt", "sf=" + fifo.string()};
    k.ordner = dir.string();
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int m = ::open(meld.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    k.kanal[0] = k.kanal[1] = null;
    k.kanal[2] = m;
    k.wecker = 120;
    const pid_t pid = zebo_test::starte_kind(k);
    ::close(null);
    ::close(m);
    int status = 0;
    const bool gewartet = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    if (!gewartet) {  // the writer waits for a reader that never came
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    schreiber.join();
    ASSERT_TRUE(gewartet);
    std::ifstream in(meld);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(text.str(), "src\\zebo_kon454 malloc fehler\n");
    EXPECT_FALSE(fs::exists(dir / "aus.txt"));
    fs::remove_all(dir);
}

}  // namespace
