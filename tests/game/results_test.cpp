// Recording the result of a run into the score table of its game type.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "brondel.h"
#include "driver.h"
#include "vorn.h"

namespace {

constexpr int kType = 2;

class ResultsTest : public ::testing::Test {
 protected:
  // The body runs after the member driver is built, so these writes follow its startup and each
  // result is recorded under type 2, starting from the return mode.
  ResultsTest() {
    bb_vorn_VORN_GameType = kType;
    bb_vorn_VORN_GameMode = kModeReturn;
  }

  // Indexes the score block of the one game type the tests use, kType * kScoreBlock + field, and
  // returns a reference so tests can write rows too.
  int& Entry(int field) {
    return bb_vorn_VORN_Score[static_cast<size_t>(kType * kScoreBlock + field)];
  }

  // Both vectors need at least kScoreRanks values; rank r gets best[r] and events[r].
  void Table(const std::vector<int>& best, const std::vector<int>& events) {
    for (int r = 0; r < kScoreRanks; ++r) {
      Entry(kScoreBest + r) = best[static_cast<size_t>(r)];
      Entry(kScoreBestEvents + r) = events[static_cast<size_t>(r)];
    }
  }

  std::vector<int> Column(int first) {
    std::vector<int> values;
    for (int r = 0; r < kScoreRanks; ++r) values.push_back(Entry(first + r));
    return values;
  }

  // The score is a float here; 350.7 is kept as 350, as the first test shows.
  void Finish(float score, float events) {
    bb_vorn_plr[kPlrScore] = score;
    bb_vorn_plr[kPlrScoreEvents] = events;
    bb_Brondel_Game()->p_GotoMenu();
  }

  headless::Driver game;
};

// 350 falls below 400 at rank 1 and above 300, so it takes rank 2; 300 and 200 move down one with
// their events 3 and 2, and 100 drops off.
TEST_F(ResultsTest, AScoreMovesTheLowerRowsDownWithTheirEvents) {
  Table({500, 400, 300, 200, 100}, {5, 4, 3, 2, 1});
  Finish(350.7f, 9);
  EXPECT_EQ(Column(kScoreBest), (std::vector<int>{500, 400, 350, 300, 200}));
  EXPECT_EQ(Column(kScoreBestEvents), (std::vector<int>{5, 4, 9, 3, 2}));
  EXPECT_EQ(bb_vorn_VORN_LastRank, 2);
  EXPECT_EQ(bb_vorn_VORN_LastPlay, kType);
  EXPECT_EQ(Entry(kScoreRecent), 350);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  EXPECT_EQ(bb_vorn_kdis[0], 1);
  EXPECT_EQ(bb_vorn_mdis[49], 1);
}

TEST_F(ResultsTest, ATieRanksBelowTheStoredScore) {
  Table({500, 400, 300, 200, 100}, {5, 4, 3, 2, 1});
  Finish(500, 7);
  EXPECT_EQ(Column(kScoreBest), (std::vector<int>{500, 500, 400, 300, 200}));
  EXPECT_EQ(Column(kScoreBestEvents), (std::vector<int>{5, 7, 4, 3, 2}));
  EXPECT_EQ(bb_vorn_VORN_LastRank, 1);
}

// With every best at 0, a 0 score takes no rank, yet the recent row still takes it at the front,
// pushing 10 to 40 down one and dropping 50.
TEST_F(ResultsTest, ANothingScoreStillEntersTheHistoryAndCounts) {
  Table({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
  for (int r = 0; r < kScoreRanks; ++r) Entry(kScoreRecent + r) = 10 * (r + 1);
  const int games = bb_vorn_VORN_Set[kSetPlayCount];
  const int saves = game.host().Saves();
  Finish(0, 0);
  EXPECT_EQ(bb_vorn_VORN_LastRank, -1);
  EXPECT_EQ(Column(kScoreBest), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Column(kScoreRecent), (std::vector<int>{0, 10, 20, 30, 40}));
  EXPECT_EQ(bb_vorn_VORN_Set[kSetPlayCount], games + 1);
  EXPECT_EQ(game.host().Saves(), saves + 1);
}

TEST_F(ResultsTest, TheMusicStops) {
  bb_vorn_PlayTune("Homeward", 1);
  // Cleared after the tune starts, so only stops caused by Finish are counted.
  game.host().ClearAudioLog();
  Finish(10, 1);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 0);
  int stops = 0;
  for (const headless::AudioCall& call : game.host().AudioLog()) stops += call.op == "stopmusic";
  EXPECT_EQ(stops, 1);
}

}  // namespace
