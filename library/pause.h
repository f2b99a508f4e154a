// The pause screen with its buttons and paddle toy.
#pragma once

int bb_vorn_Pause_Menu();
