#include "ui/platform/tone_player.h"

#include <QApplication>

#include <alsa/asoundlib.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace lumtrax {

namespace {

constexpr int kToneHertz = 300;
constexpr int kToneMilliseconds = 200;
constexpr unsigned kSampleRate = 44100;

// A machine without sound hardware is normal here; the library's own complaints would only
// clutter standard error, the desktop bell takes over.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) { }

} // namespace

TonePlayer::TonePlayer()
{
    snd_lib_error_set_handler(QuietAlsaErrors);
}

void TonePlayer::Beep()
{
    if (!PlayTone(kToneHertz, kToneMilliseconds))
        QApplication::beep();
}

bool TonePlayer::PlayTone(int hertz, int milliseconds)
{
    snd_pcm_t* pcm = nullptr;
    // Opened without blocking so that a busy or absent device fails at once instead of
    // holding up the message that follows.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return false;
    bool played = false;
    if (snd_pcm_nonblock(pcm, 0) == 0
        && snd_pcm_set_params(
               pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1, 100000)
            == 0) {
        const size_t frames = static_cast<size_t>(kSampleRate) * milliseconds / 1000;
        std::vector<int16_t> samples(frames);
        const size_t ramp = kSampleRate / 200; // 5 ms fade in and out: no clicks
        for (size_t i = 0; i < frames; ++i) {
            double gain = 0.4;
            if (i < ramp)
                gain *= static_cast<double>(i) / ramp;
            else if (frames - i < ramp)
                gain *= static_cast<double>(frames - i) / ramp;
            samples[i] = static_cast<int16_t>(
                gain * 32767.0 * std::sin(2.0 * std::numbers::pi * hertz * i / kSampleRate));
        }
        size_t written = 0;
        played = true;
        while (written < frames) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + written, frames - written);
            if (n < 0)
                n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
            if (n < 0) {
                played = false;
                break;
            }
            written += static_cast<size_t>(n);
        }
        if (played)
            snd_pcm_drain(pcm);
    }
    snd_pcm_close(pcm);
    return played;
}

} // namespace lumtrax
