// The frame pipeline: per-update housekeeping, the commit of the display
// list, and its replay scaled from the virtual screen to the window.
#pragma once

int bb_vorn_UpdateWorld();
int bb_vorn_Buffer();
int bb_vorn_RenderWorld();
int bb_vorn_FullscreenFlip();
