// The run flow: game mode, the end of a run and its banner, the in-game
// overlay with the pause toggle, and the score header.
#pragma once

int bb_vorn_Goto(int mode, int type);
int bb_vorn_EndGame(int reason);
int bb_vorn_InGame();
int bb_vorn_GameOver();
int bb_vorn_ShowScores(int showLives, int p1, int p2, int p3, int p4, int p5);
