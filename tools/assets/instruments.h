// The voices the two tunes are played with.
#pragma once

#include "score.h"

namespace instrument {

// A soft, breathy lead for the overworld.
Voice Flute(int rate);
// A bright square lead for the fights.
Voice SquareLead(int rate);
// Warm chords: two detuned saws through a gentle filter.
Voice Pad(int rate);
// Short plucked notes for arpeggios.
Voice Pluck(int rate);
Voice Bass(int rate);
Voice Kick(int rate);
Voice Snare(int rate);
Voice HiHat(int rate);

}  // namespace instrument
