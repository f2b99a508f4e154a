// Where scores go and the key phrase that scrambles them. Both are settings
// kept beside the game's data, not part of the program.
#pragma once

#include "runtime.h"

struct OnlineConfig {
  String server;   // "http://host[:port]" of the score server; empty: stay offline
  String keyword;  // the scrambler's key phrase
};

// Reads "<game number>/online.cfg" under the data folder: "key=value" lines,
// "#" starts a comment. A missing file gives empty settings.
OnlineConfig LoadOnlineConfig(int gameNumber);
