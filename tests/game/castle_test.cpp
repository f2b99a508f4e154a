// The castle fight: shots, kills, pickups, clearing the arena, touch damage,
// the end of a run, and pausing and quitting from the pause screen.
#include <algorithm>
#include <vector>

#include "run_fixture.h"

namespace {

using run::Obj;
using run::Plr;
using CastleFightTest = run::RunTest;

// Copies kScoreRanks entries from score block `type`, each block being kScoreBlock long; type 1
// starts at kScoreBlock.
std::vector<int> BestOf(int type) {
  const auto first = bb_vorn_VORN_Score.begin() + type * kScoreBlock;
  return {first, first + kScoreRanks};
}

TEST_F(CastleFightTest, ShotsFireOncePerPressAndAKillLeavesAPickupWorthItsValue) {
  FightReady();
  // Hit points 3, standing just below the hero, where the default aim points.
  float* enemy = LoneEnemy(2, 3, 6, 7.525f);
  // Holding fire for 10 updates still takes only one hit (3 becomes 2, score 1); after that each
  // Press takes one more, and the kill turns the enemy slot into a pickup.
  game.Hold(run::kFire);
  game.Step(10);
  game.Release(run::kFire);
  game.Step();
  EXPECT_EQ(enemy[kObjHp], 2);
  EXPECT_EQ(Plr(kPlrScore), 1);
  game.Press(run::kFire);
  EXPECT_EQ(enemy[kObjHp], 1);
  game.Press(run::kFire);
  ASSERT_GE(enemy[kObjKind], kObjPickupFirst);
  ASSERT_LE(enemy[kObjKind], kObjPickupLast);
  // The score is 3 for the hits plus 5 for the kill; score events are 4.
  EXPECT_EQ(Plr(kPlrScore), 3 + 5);
  EXPECT_EQ(Plr(kPlrScoreEvents), 4);
  EXPECT_EQ(Plr(kPlrClearedTimer), 0);
  game.Step();
  EXPECT_EQ(Plr(kPlrClearedTimer), 1);  // no enemy left: the fight's music ends
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 0);

  // For example, pickup kind 52 is worth (52 - 50) * 5 + 20 = 30.
  const int value = (static_cast<int>(enemy[kObjKind]) - 50) * 5 + 20;
  game.Hold(run::kDown);
  // The hero walks down for up to 60 updates, until the pickup's kind reads 0.
  for (int i = 0; i < 60 && enemy[kObjKind] != 0; ++i) game.Step();
  game.Release(run::kDown);
  ASSERT_EQ(enemy[kObjKind], 0);
  EXPECT_EQ(Plr(kPlrScore), 8 + value);
  EXPECT_EQ(Plr(kPlrLives), 3);  // a full stock takes no extra life

  // The arena is empty: 120 updates later the hero is back on the world.
  game.Step(119);
  EXPECT_EQ(Plr(kPlrPlace), 1);
  game.Step();
  EXPECT_EQ(Plr(kPlrPlace), 0);
  EXPECT_EQ(bb_vorn_VORN_LastTune, String("Homeward"));
  EXPECT_FLOAT_EQ(bb_vorn_aimx, (Plr(kPlrCellX) + Plr(kPlrOffX)) * 63 - 400);
}

TEST_F(CastleFightTest, ShotsWaitForTheBanner) {
  StartRun();
  BesideACastle();
  WalkIn();
  LoneEnemy(2, 3, 6, 7.525f);
  game.Step(100);  // banner at 19
  game.Press(run::kFire);
  EXPECT_EQ(Obj(0)[kObjHp], 3);
  game.Step(20);
  game.Press(run::kFire);
  EXPECT_EQ(Obj(0)[kObjHp], 2);
}

TEST_F(CastleFightTest, TouchingEnemiesCostsALifeAtMostOncePer90UpdatesAndTheLastEndsTheRun) {
  FightReady();
  // The type 1 table becomes 100, 50, 30, 20, 10, so a final score of 40 ranks third: LastRank is
  // zero-based, so it reads 2.
  for (int s = 0; s < 15; ++s) bb_vorn_VORN_Score[kScoreBlock + s] = 0;
  const int table[] = {100, 50, 30, 20, 10};
  std::copy(table, table + 5, bb_vorn_VORN_Score.begin() + kScoreBlock);
  const int games = bb_vorn_VORN_Set[kSetPlayCount];
  const int saves = game.host().Saves();
  Plr(kPlrScore) = 40;
  LoneEnemy(1, 1, 6, 7);  // on the hero

  std::vector<int> lostAt;
  game.host().ClearAudioLog();
  // The lives go from 3 to -1 over four losses; the cap of 400 updates stops a run that never
  // ends.
  for (int update = 0; update < 400 && bb_vorn_VORN_EndofGame == 0; ++update) {
    const float lives = Plr(kPlrLives);
    game.Step();
    if (Plr(kPlrLives) < lives) lostAt.push_back(update);
  }
  ASSERT_EQ(lostAt.size(), 4u);
  EXPECT_EQ(lostAt[1] - lostAt[0], 90);
  EXPECT_EQ(lostAt[3] - lostAt[2], 90);
  EXPECT_EQ(Plr(kPlrLives), -1);
  EXPECT_EQ(bb_vorn_VORN_EndReason, 0);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 0);
  // Sound 11 plays once at the end and is not played again while the banner runs.
  EXPECT_EQ(probe::Played(game.host(), 11), 1);

  bool words = false;
  for (int i = 0; i < 200 && bb_vorn_VORN_GameMode != kModeTitle; ++i) {
    game.Step();
    const std::string text = probe::Text(probe::Committed());
    words |= text.find("Game") != std::string::npos && text.find("Over") != std::string::npos;
  }
  EXPECT_TRUE(words);
  EXPECT_EQ(probe::Played(game.host(), 11), 1);
  ASSERT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  EXPECT_EQ(BestOf(1), (std::vector<int>{100, 50, 40, 30, 20}));
  EXPECT_EQ(bb_vorn_VORN_Score[kScoreBlock + kScoreRecent], 40);
  EXPECT_EQ(bb_vorn_VORN_LastRank, 2);
  EXPECT_EQ(bb_vorn_VORN_LastPlay, 1);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetPlayCount], games + 1);
  EXPECT_GT(game.host().Saves(), saves);
}

TEST_F(CastleFightTest, EscapePausesTheWorldAndQuitEndsTheRun) {
  FightReady();
  game.host().ClearAudioLog();
  game.Press(run::kEscape);
  EXPECT_EQ(bb_vorn_VORN_Paused, 1);
  EXPECT_EQ(probe::MusicCalls(game.host(), "pausemusic"), 1);
  // Snapshots the first 510 object values; 60 paused updates must leave them unchanged.
  const std::vector<float> paused(bb_vorn_obj.begin(), bb_vorn_obj.begin() + 510);
  game.Step(60);
  EXPECT_EQ(std::vector<float>(bb_vorn_obj.begin(), bb_vorn_obj.begin() + 510), paused);
  EXPECT_NE(probe::Text(probe::Committed()).find("Paused"), std::string::npos);

  game.Press(run::kUp);  // from "resume" up to "quit"
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuPauseCursor], 0);
  game.Press(run::kEnter);
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
  // End reason 2 marks a quit, where running out of lives gives 0, and the lives stay at 3.
  EXPECT_EQ(bb_vorn_VORN_EndReason, 2);
  bool words = false;
  for (int i = 0; i < 200 && bb_vorn_VORN_GameMode != kModeTitle; ++i) {
    game.Step();
    const std::string text = probe::Text(probe::Committed());
    words |= text.find("Quit") != std::string::npos && text.find("Game") != std::string::npos;
  }
  EXPECT_TRUE(words);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  EXPECT_EQ(Plr(kPlrLives), 3);
}

}  // namespace
