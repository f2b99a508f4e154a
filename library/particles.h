// Effect particles in a ring of 250, and score awards with floating numbers.
#pragma once

int bb_vorn_ThrowParticle(float x, float y, int kind, int colour, float angle, float speed);
// The two fixed forms: bouncing debris, and the shape burst thrown on a hit.
int bb_vorn_ThrowDebris(int colour, float x, float y, float angle, float speed);
int bb_vorn_ThrowShapes(int colour, float x, float y, float angle, float speed);
int bb_vorn_Gimme(int amount, float x, float y, int player);
int bb_vorn_DoParticles();
