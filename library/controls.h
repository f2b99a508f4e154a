// Controls: keyboard and four joypads folded into control rows every update,
// pointer and touch hit tests, latches and start-up setters.
#pragma once

int bb_vorn_DoControls();
float bb_vorn_PlayKey(int slot, int player);
float bb_vorn_ControlX(int player, int stick);
float bb_vorn_ControlY(int player, int stick);
int bb_vorn_MouseIn(float x, float y, float w, float h);
int bb_vorn_MouseIn_Centered(float x, float y, float w, float h);
int bb_vorn_MouseIn_Radius(float x, float y, float r);
int bb_vorn_Button(int slot, float x, float y, int frame);
int bb_vorn_GuessControlMethod();
int bb_vorn_LockKeys();
int bb_vorn_AllowName(int v);
int bb_vorn_ShowQuitButton(int v);
int bb_vorn_AllowMouseAnalogue(int v);
int bb_vorn_MixControls(int v);
int bb_vorn_SetConsole(int v);
int bb_vorn_SetSet(int index, int value);
