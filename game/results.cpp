// The end of a run: back to the title, the result into the score table, and
// the state saved.
#include "brondel.h"
#include "hero.h"
#include "vorn.h"

using hero::Plr;

namespace {

constexpr int kNoRank = -1;
// Scores go out on the first game and every fifth after it, and on a new best.
constexpr int kSendEvery = 5;

int& Score(int block, int field) { return bb_vorn_VORN_Score[static_cast<size_t>(block + field)]; }

// Ranks a score into the top five of a block; an equal score stays below the
// one already there. Returns the row taken, or -1.
int RankIntoBest(int block, float score, float events) {
  int row = 0;
  while (row < kScoreRanks && !(score > static_cast<float>(Score(block, kScoreBest + row)))) ++row;
  if (row == kScoreRanks) return kNoRank;
  for (int r = kScoreRanks - 1; r > row; --r) {
    Score(block, kScoreBest + r) = Score(block, kScoreBest + r - 1);
    Score(block, kScoreBestEvents + r) = Score(block, kScoreBestEvents + r - 1);
  }
  Score(block, kScoreBest + row) = bb::Trunc(score);
  Score(block, kScoreBestEvents + row) = bb::Trunc(events);
  return row;
}

void PushRecent(int block, float score) {
  for (int r = kScoreRanks - 1; r > 0; --r) {
    Score(block, kScoreRecent + r) = Score(block, kScoreRecent + r - 1);
  }
  Score(block, kScoreRecent) = bb::Trunc(score);
}

bool ValidBlock(int type) {
  return type >= 0 && (type + 1) * kScoreBlock <= static_cast<int>(bb_vorn_VORN_Score.size());
}

}  // namespace

int c_MyGame::p_GotoMenu() {
  bb_vorn_VORN_GameMode = kModeTitle;
  bb_vorn_StopTune();
  bb_vorn_LockKeys();

  const int type = bb_vorn_VORN_GameType;
  bb_vorn_VORN_LastPlay = type;
  int rank = kNoRank;
  if (ValidBlock(type)) {
    const int block = type * kScoreBlock;
    rank = RankIntoBest(block, Plr(kPlrScore), Plr(kPlrScoreEvents));
    PushRecent(block, Plr(kPlrScore));
  }
  bb_vorn_VORN_LastRank = rank;

  int& games = bb_vorn_VORN_Set[kSetPlayCount];
  games = bb::WrapAdd(games, 1);
  if (bb::Mod(games, kSendEvery) == 1 || rank == 0) p_SendScores(0);
  bb_vorn_Save();
  return 0;
}
