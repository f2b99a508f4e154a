// The player's profile (name and identity) and the default settings.
#pragma once

#include "runtime.h"

int bb_vorn_NewUser();
String bb_vorn_MyName();
String bb_vorn_MyUserID();
int bb_vorn_SetDefaults();
