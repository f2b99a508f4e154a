// The saved state: settings, profile and score table as one checked text.
#pragma once

int bb_vorn_Save();
int bb_vorn_Load();
