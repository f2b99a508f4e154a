// Where scores go and the key phrase that scrambles them. Both are settings
// kept beside the game's data, not part of the program.
#pragma once

#include "runtime.h"

// Names the score server ("http://host[:port]") over the settings file, so a
// player can point the game at a server without editing the data folder.
constexpr const char* kScoreServerVariable = "BRONDEL_SCORE_SERVER";

struct OnlineConfig {
  String server;   // "http://host[:port]" of the score server; empty: stay offline
  String keyword;  // the scrambler's key phrase; empty: keep the one start-up set
};

// Reads "<game number>/online.cfg" under the data folder: "key=value" lines,
// "#" starts a comment. A missing file gives empty settings. A non-empty
// BRONDEL_SCORE_SERVER replaces the file's server.
OnlineConfig LoadOnlineConfig(int gameNumber);
