// Loudness as a listener hears it, in the manner of broadcast loudness
// meters: the signal weighted like the ear (a lift above 2 kHz, a cut
// below 40 Hz), then its mean square over short sliding windows, in dB.
// One scale for the effects and the tunes, so each effect can be set to a
// loudness for its role against the music it plays over.
#pragma once

#include <vector>

#include "synth.h"

namespace loudness {

// Hearing sums a short sound's energy over about a tenth of a second, so a
// click and a held note compare fairly over windows of this length.
constexpr float kWindowSeconds = 0.1f;
constexpr float kStepSeconds = 0.01f;

// The level the tunes sit at (their typical window) in their files. The game
// plays the music and the effects at nearly the same volume for the same
// setting, so this is also the level every effect is set against.
constexpr double kMusicLevel = -22.0;

// The loudness of every window, in dB (0 for a full-scale 1 kHz square wave, roughly).
std::vector<double> Windows(const Samples& s, int rate, float windowSeconds = kWindowSeconds,
                            float stepSeconds = kStepSeconds);
// The loudest moment: what an effect is heard at.
double Peak(const Samples& s, int rate);
// The middle of the windows that are not silent: the level a tune sits at.
double Typical(const Samples& s, int rate);
// Scales `s` so that a loudness of `measured` becomes `target`. Throws when
// that would take a sample past full scale: a sound is never clipped to be
// made loud, its shape must carry the level.
void ScaleTo(Samples& s, double measured, double target);

}  // namespace loudness
