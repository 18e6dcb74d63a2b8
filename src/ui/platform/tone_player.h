#pragma once

// The warning tone: a sine of 300 Hz for 200 ms through the sound card when a playback device
// opens, else the desktop bell.

namespace lumtrax {

class TonePlayer
{
public:
    TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Plays the tone to its end (the refusal message follows it).
    void Beep();

    // Plays `milliseconds` of a `hertz` tone; false when no sound device could be opened.
    static bool PlayTone(int hertz, int milliseconds);
};

} // namespace lumtrax
