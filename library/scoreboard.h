// The title screen's score table for the highlighted game type.
#pragma once

int bb_vorn_Draw_Scoreboard(float x, float y);
