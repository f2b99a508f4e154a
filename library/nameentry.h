// The name-entry overlay.
#pragma once

int bb_vorn_EnterName();
