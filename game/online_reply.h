// The online top five from a score server's reply, apart from the request
// that brought it, so anything can feed it a reply.
#pragma once

#include "runtime.h"

// Fills bb_vorn_VORN_OnScore and bb_vorn_VORN_OnName from a reply that
// begins with the field "OnlineScores" and sets bb_vorn_VORN_OnlineBoard to 1;
// any other text sets it to 0 and leaves the tables.
void ReadOnlineReply(const String& reply);

// The game types that submissions and replies cover: bb_vorn_VORN_Levels,
// kept to the blocks that fit in the score tables.
int OnlineGameTypes();
