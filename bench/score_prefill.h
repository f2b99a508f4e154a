// A score store filled with made-up players fast, for benches that need one
// of a given size before they start: players numbered from `first`, named by
// identity as scoretest::Player names them, so a bench that goes on from
// first + count sends only players the store has never seen.
#pragma once

#include "store.h"

namespace scorebench {

// One game-type-1 score each, with ties, committed in large batches.
void Prefill(scoreserver::ScoreStore& store, int first, int count);

}  // namespace scorebench
