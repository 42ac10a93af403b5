// The sound output of the melodies: each note a sine tone of its frequency and duration, played
// on the sound device (ALSA), written into a WAV file, or left silent. Where the tones go is the
// setting ZEBO_BEEP, read here and nowhere else.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zebo {

struct Ton {
    int32_t frequenz = 0;  // Hz
    int32_t dauer = 0;     // milliseconds
};

constexpr int kAbtastrate = 44100;

// Samples of a note (16-bit mono at kAbtastrate, dauer * 44.1 of them), appended to *ziel. The
// tone starts at phase 0 and rises and falls within a few milliseconds, so notes join without
// a click.
void ton_abtasten(const Ton& ton, std::vector<int16_t>* ziel);

// Plays samples on the ALSA device `geraet`, blocking until they have sounded. False, at once
// and without a message, when the device cannot be opened (no sound device).
bool alsa_spielen(const char* geraet, const int16_t* proben, size_t anzahl);

// Where a run's melodies go, fixed by ZEBO_BEEP when the run plays its first melody: unset (or
// any other value) the sound device if there is one, "off" nowhere, a name ending in ".wav" that
// file, which the run's first melody creates and every further one extends.
class Tonausgabe {
public:
    enum Art { GERAET, STILL, WAV };
    Tonausgabe();

    // Plays the notes in order and writes "j: frequency\n" to `meldungen` after note j. 0, or 1
    // after a message when the WAV file cannot be written.
    int spiele(const Ton* toene, size_t anzahl, std::ostream* meldungen);

    Art art() const { return art_; }

private:
    int wav_anhaengen(const std::vector<int16_t>& proben, std::ostream* meldungen);

    Art art_ = GERAET;
    std::string datei_;
    bool angelegt_ = false;  // the run has created its WAV file
    uint64_t daten_ = 0;     // bytes of samples in it
    std::vector<int16_t> proben_;
};

}  // namespace zebo
