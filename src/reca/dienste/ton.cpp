// Sine tones for the melodies, played through ALSA or written as 16-bit mono PCM into a WAV file.
#include "reca/dienste/ton.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "base/meldung.h"
#include "reca/dienste/nachladen.h"

namespace zebo {
namespace {

constexpr std::string_view kTonQuelle = "src/reca";
constexpr double kLautstaerke = 0.4 * 32767;
constexpr int kRampe = kAbtastrate / 200;  // 5 ms of rise and fall
constexpr uint64_t kWavKopf = 44;

// ALSA's own diagnostics would end up on standard error between the program's messages.
void alsa_still(const char*, int, const char*, int, const char*, ...) {}

// The ALSA functions the melodies call, from libasound loaded at the first melody.
struct Alsa {
    decltype(&::snd_lib_error_set_handler) snd_lib_error_set_handler;
    decltype(&::snd_pcm_open) snd_pcm_open;
    decltype(&::snd_pcm_set_params) snd_pcm_set_params;
    decltype(&::snd_pcm_close) snd_pcm_close;
    decltype(&::snd_pcm_drain) snd_pcm_drain;
    decltype(&::snd_pcm_writei) snd_pcm_writei;
    decltype(&::snd_pcm_recover) snd_pcm_recover;
    decltype(&::snd_config_update_free_global) snd_config_update_free_global;
};

constexpr const char* kAlsaBibliothek = "libasound.so.2";

// The table, loaded once per process; null with the reason in *grund when the library or a
// function is missing.
const Alsa* alsa(std::string* grund) {
    static Alsa a;
    static std::string fehler;
    static const bool geladen = [] {
        Nachladen lib;
#define ZEBO_HOLE(f) lib.hole(#f, &a.f)
        const bool alle = lib.oeffne(kAlsaBibliothek) && ZEBO_HOLE(snd_lib_error_set_handler) &&
                          ZEBO_HOLE(snd_pcm_open) && ZEBO_HOLE(snd_pcm_set_params) &&
                          ZEBO_HOLE(snd_pcm_close) && ZEBO_HOLE(snd_pcm_drain) &&
                          ZEBO_HOLE(snd_pcm_writei) && ZEBO_HOLE(snd_pcm_recover) &&
                          ZEBO_HOLE(snd_config_update_free_global);
#undef ZEBO_HOLE
        if (!alle) fehler = lib.grund();
        return alle;
    }();
    *grund = fehler;
    return geladen ? &a : nullptr;
}

// A playback stream on an ALSA device; empty when the device cannot be opened.
class Geraet {
public:
    Geraet(const Alsa& a, const char* name) : a_(a) {
        a_.snd_lib_error_set_handler(alsa_still);
        if (a_.snd_pcm_open(&pcm_, name, SND_PCM_STREAM_PLAYBACK, 0) < 0) {
            pcm_ = nullptr;
        } else if (a_.snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE,
                                         SND_PCM_ACCESS_RW_INTERLEAVED, 1, kAbtastrate, 1,
                                         100000) < 0) {
            a_.snd_pcm_close(pcm_);
            pcm_ = nullptr;
        }
    }
    ~Geraet() {
        if (pcm_) {
            a_.snd_pcm_drain(pcm_);
            a_.snd_pcm_close(pcm_);
        }
        a_.snd_config_update_free_global();  // the configuration ALSA cached while opening
    }
    Geraet(const Geraet&) = delete;
    Geraet& operator=(const Geraet&) = delete;
    bool offen() const { return pcm_ != nullptr; }

    // Blocks while the device takes the samples. A device that fails during playback is given
    // up: the rest of the melody stays silent.
    void schreibe(const int16_t* p, size_t n) {
        while (pcm_ && n > 0) {
            snd_pcm_sframes_t r = a_.snd_pcm_writei(pcm_, p, n);
            if (r < 0) r = a_.snd_pcm_recover(pcm_, static_cast<int>(r), 1);
            if (r < 0) {
                a_.snd_pcm_close(pcm_);
                pcm_ = nullptr;
                return;
            }
            p += r;
            n -= static_cast<size_t>(r);
        }
    }

private:
    const Alsa& a_;
    snd_pcm_t* pcm_ = nullptr;
};

void schreibe_le(unsigned char* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// The 44-byte header of a PCM WAV file holding `daten` bytes of samples.
void wav_kopf(unsigned char* k, uint32_t daten) {
    std::memcpy(k, "RIFF", 4);
    schreibe_le(k + 4, 36 + daten, 4);
    std::memcpy(k + 8, "WAVEfmt ", 8);
    schreibe_le(k + 16, 16, 4);
    schreibe_le(k + 20, 1, 2);  // PCM
    schreibe_le(k + 22, 1, 2);  // mono
    schreibe_le(k + 24, kAbtastrate, 4);
    schreibe_le(k + 28, kAbtastrate * 2, 4);
    schreibe_le(k + 32, 2, 2);
    schreibe_le(k + 34, 16, 2);
    std::memcpy(k + 36, "data", 4);
    schreibe_le(k + 40, daten, 4);
}

bool endet_auf_wav(std::string_view s) {
    if (s.size() <= 4) return false;
    return s.substr(s.size() - 4) == ".wav";
}

}  // namespace

void ton_abtasten(const Ton& ton, std::vector<int16_t>* ziel) {
    const size_t n = static_cast<size_t>(std::max(ton.dauer, 0)) * kAbtastrate / 1000;
    const size_t rampe = std::min<size_t>(kRampe, n / 2);
    const double schritt = 2 * std::numbers::pi * ton.frequenz / kAbtastrate;
    ziel->reserve(ziel->size() + n);
    for (size_t i = 0; i < n; ++i) {
        double huelle = 1;
        if (i < rampe) huelle = static_cast<double>(i) / rampe;
        else if (n - i <= rampe) huelle = static_cast<double>(n - i) / rampe;
        ziel->push_back(static_cast<int16_t>(
            std::lround(std::sin(schritt * static_cast<double>(i)) * kLautstaerke * huelle)));
    }
}

bool alsa_spielen(const char* geraet, const int16_t* proben, size_t anzahl) {
    std::string grund;
    const Alsa* a = alsa(&grund);
    if (!a) return false;
    Geraet g(*a, geraet);
    if (!g.offen()) return false;
    g.schreibe(proben, anzahl);
    return true;
}

Tonausgabe::Tonausgabe() {
    const char* wert = std::getenv("ZEBO_BEEP");
    std::string_view w = wert ? wert : "";
    if (w == "off") {
        art_ = STILL;
    } else if (endet_auf_wav(w)) {
        art_ = WAV;
        datei_ = w;
    }
}

int Tonausgabe::spiele(const Ton* toene, size_t anzahl, std::ostream* meldungen) {
    if (art_ == STILL || anzahl == 0) {
        for (size_t j = 0; j < anzahl; ++j)
            if (meldungen) *meldungen << j << ": " << toene[j].frequenz << "\n";
        return 0;
    }
    if (art_ == WAV) {
        proben_.clear();
        for (size_t j = 0; j < anzahl; ++j) ton_abtasten(toene[j], &proben_);
        if (wav_anhaengen(proben_, meldungen)) return 1;
        for (size_t j = 0; j < anzahl; ++j)
            if (meldungen) *meldungen << j << ": " << toene[j].frequenz << "\n";
        return 0;
    }
    std::string grund;
    const Alsa* a = alsa(&grund);
    if (!a)
        return melde(meldungen, kTonQuelle, 6513,
                     std::string(" melodie: ALSA-Bibliothek ") + kAlsaBibliothek +
                         " nicht ladbar: " + grund + "\n");
    Geraet g(*a, "default");
    for (size_t j = 0; j < anzahl; ++j) {
        if (g.offen()) {
            proben_.clear();
            ton_abtasten(toene[j], &proben_);
            g.schreibe(proben_.data(), proben_.size());
        }
        if (meldungen) *meldungen << j << ": " << toene[j].frequenz << "\n";
    }
    return 0;
}

// The run's first melody creates the file, every later one appends its samples; the header is
// brought up to date each time, so the file is complete after every melody.
int Tonausgabe::wav_anhaengen(const std::vector<int16_t>& proben, std::ostream* meldungen) {
    const uint64_t neu = proben.size() * 2;
    if (daten_ + neu > UINT32_MAX - 36)
        return melde(meldungen, kTonQuelle, 6511,
                     " melodie: die WAV-Datei " + datei_ + " wuerde groesser als 4 GiB\n");
    FILE* f = std::fopen(datei_.c_str(), angelegt_ ? "r+b" : "wb");
    auto fehler = [&](FILE* offen) {
        int e = errno;
        if (offen) std::fclose(offen);
        return melde(
            meldungen, kTonQuelle, 6512,
            " melodie: WAV-Datei " + datei_ + " nicht schreibbar: " + std::strerror(e) + "\n");
    };
    if (!f) return fehler(nullptr);
    angelegt_ = true;
    daten_ += neu;
    unsigned char kopf[kWavKopf];
    wav_kopf(kopf, static_cast<uint32_t>(daten_));
    std::vector<unsigned char> bytes(proben.size() * 2);
    for (size_t i = 0; i < proben.size(); ++i)
        schreibe_le(&bytes[2 * i], static_cast<uint16_t>(proben[i]), 2);
    const long ende = static_cast<long>(kWavKopf + daten_ - neu);
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fwrite(kopf, 1, kWavKopf, f) != kWavKopf ||
        std::fseek(f, ende, SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        return fehler(f);
    if (std::fclose(f) != 0) return fehler(nullptr);
    return 0;
}

}  // namespace zebo
