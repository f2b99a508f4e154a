// The framework's random module. Its seed is shared with the game library's
// generator, so every draw of either advances the same sequence.
#pragma once

extern int bb_random_Seed;

// One generator step: seed = seed * 1664525 + 1013904223 (wrapping), then the
// seed's top 24 bits as a draw in 0 <= u < 1.
float bb_random_Rnd();
// lo + u * (hi - lo)
float bb_random_Rnd2(float lo, float hi);
