// The run's messages, kept in order until the end of the run: in memory while they are few,
// in an unnamed temporary file beyond a limit, so a run that reports on every line does not
// hold all of it in memory.
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>

namespace zebo {

class Meldungspuffer : public std::streambuf {
public:
    explicit Meldungspuffer(size_t grenze = size_t{4} << 20);
    ~Meldungspuffer() override;
    Meldungspuffer(const Meldungspuffer&) = delete;
    Meldungspuffer& operator=(const Meldungspuffer&) = delete;

    // Writes everything collected to `f`, in order; false when a write failed.
    bool gib_aus(FILE* f);
    // True once the messages went to the temporary file.
    bool ausgelagert() const { return datei_ != nullptr; }
    // Nothing written so far.
    bool leer() const { return !datei_ && text_.empty() && pptr() == pbase(); }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    void ablegen(const char* p, size_t n);

    std::string text_;       // in memory, or what could not go to the file
    FILE* datei_ = nullptr;  // the spill file once text_ grew past grenze_
    size_t grenze_;
    char block_[1 << 14];
};

}  // namespace zebo
