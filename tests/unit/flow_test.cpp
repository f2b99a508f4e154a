/*
 * Tests the game's flow: Goto, the end-of-game banner that EndGame starts and GameOver runs,
 * pausing inside InGame, and the score header from ShowScores. The fixture fakes sounds and sprite
 * sheets and sets font slot 99, so text appears as images of slot 99, which the probe reads back.
 * Icons are checked as images of slot 90.
 */
#include "host_fixture.h"
#include "play_probe.h"

namespace {

class FlowTest : public HostFixture {
 protected:
  FlowTest() {
    probe::FakeSounds();
    probe::FakeSheets();
    bb_vorn_VORN_Font = 99;
    bb_vorn_VORN_GameMode = kModePlaying;
  }

  // One update's worth of the overlay with the back control as given.
  void InGame(bool back) {
    // Emptying the list first means Pending holds only what this update queued.
    bb_vorn_Sprtup = 0;
    bb_vorn_VORN_Control[kCtlBack] = back ? 1.0f : 0.0f;
    bb_vorn_InGame();
  }

  float* Plr() { return bb_vorn_plr.data(); }
};

// A game type of -1 keeps the current one, while 0 is applied.
TEST_F(FlowTest, GotoKeepsTheGameTypeWhenGivenNone) {
  bb_vorn_Goto(11, 2);
  EXPECT_EQ(bb_vorn_VORN_GameMode, 11);
  EXPECT_EQ(bb_vorn_VORN_GameType, 2);
  bb_vorn_Goto(10, -1);
  EXPECT_EQ(bb_vorn_VORN_GameType, 2);
  bb_vorn_Goto(10, 0);
  EXPECT_EQ(bb_vorn_VORN_GameType, 0);
}

TEST_F(FlowTest, TheFirstEndReasonStandsUntilTheBannerEnds) {
  // A second EndGame while the banner runs changes neither the counter nor the reason.
  bb_vorn_EndGame(2);
  bb_vorn_EndGame(0);
  EXPECT_EQ(bb_vorn_VORN_EndofGame, 1);
  EXPECT_EQ(bb_vorn_VORN_EndReason, 2);
}

TEST_F(FlowTest, TheBannerRunsItsTimelineAndShowsTheWordsOfTheReason) {
  bb_vorn_VORN_MusicPlaying = 1;
  bb_vorn_EndGame(0);
  int musicStop = 0, sound = 0, leave = 0, end = 0;
  // Records the step at which each event first shows, stopping once the banner has ended.
  for (int step = 1; step <= 170 && end == 0; ++step) {
    bb_vorn_Sprtup = 0;
    host.ClearAudioLog();
    bb_vorn_GameOver();
    if (probe::MusicCalls(host, "stopmusic") > 0) musicStop = step;
    if (probe::Played(host, 96) > 0) sound = step;
    if (bb_vorn_VORN_GameMode == kModeReturn && leave == 0) leave = step;
    if (bb_vorn_VORN_EndofGame == 0) end = step;
    if (step == 60) {
      EXPECT_EQ(probe::Text(probe::Pending()), "GameOver");
    }
  }
  // Music stops at step 59, sound 96 plays at 69, the mode switches to return at 89, and the
  // banner ends at 160 with the reason reset to 0.
  EXPECT_EQ(musicStop, 59);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 0);
  EXPECT_EQ(sound, 69);
  EXPECT_EQ(leave, 89);
  EXPECT_EQ(end, 160);
  EXPECT_EQ(bb_vorn_VORN_EndReason, 0);

  const struct {
    int reason;
    const char* words;
  } cases[] = {{1, "LevelComplete"}, {2, "QuitGame"}, {3, "YouGotCuddled"}, {7, "GameOver"}};
  for (const auto& c : cases) {
    bb_vorn_VORN_EndofGame = 50;
    bb_vorn_VORN_EndReason = c.reason;
    bb_vorn_Sprtup = 0;
    bb_vorn_GameOver();
    EXPECT_EQ(probe::Text(probe::Pending()), c.words);
  }
}

TEST_F(FlowTest, TheBandClosesOnTheDiagonalAndTheWordsComeIn) {
  // At t = 45, the lower triangle spans x -124 to 932 at alpha 0.75, and the two lines of words
  // sit 36 above and below y 300.
  bb_vorn_VORN_EndofGame = 45;  // t = 45: everything in place
  bb_vorn_GameOver();
  const probe::Entries list = probe::Pending();
  ASSERT_EQ(probe::Count(list, kKindTriangle), 2);
  const float* lower = list.At(0);
  EXPECT_EQ(lower[kDrawParam], -124);
  EXPECT_EQ(lower[kDrawParam + 2], 932);
  EXPECT_EQ(lower[kDrawAlpha], 0.75f);
  const auto glyphs = probe::Images(list, 99);
  ASSERT_FALSE(glyphs.empty());
  EXPECT_EQ(glyphs.front()[kDrawParam + 2], 300 - 36);
  EXPECT_EQ(glyphs.back()[kDrawParam + 2], 300 + 36);

  bb_vorn_VORN_EndofGame = 37;  // t = 37: the words 96 pixels short of their places
  bb_vorn_Sprtup = 0;
  bb_vorn_GameOver();
  EXPECT_EQ(probe::Pending().At(0)[kDrawParam], -124);
  EXPECT_EQ(probe::Images(probe::Pending(), 99).front()[kDrawParam + 2], 300 + 96 - 36);

  bb_vorn_VORN_EndofGame = 29;  // t = 29: the band 384 pixels apart
  bb_vorn_Sprtup = 0;
  bb_vorn_GameOver();
  // At t = 29, the lower triangle is 384 further left and the upper 384 further right than their
  // resting places.
  EXPECT_EQ(probe::Pending().At(0)[kDrawParam], -384 - 124);
  EXPECT_EQ(probe::Pending().At(1)[kDrawParam], -128 + 384);
}

TEST_F(FlowTest, HoldingBackTogglesPauseOnceAndPausesTheTune) {
  bb_vorn_VORN_MusicPlaying = 1;
  InGame(false);
  // Pause toggles on the update the back control becomes held, and MusicPlaying goes to 2 while
  // paused.
  InGame(true);
  EXPECT_EQ(bb_vorn_VORN_Paused, 1);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 2);
  EXPECT_EQ(bb_vorn_kdis[5], 1);  // every latch set by the toggle
  // Holding back for more updates does not toggle again: it has to be released and pressed anew.
  for (int i = 0; i < 5; ++i) InGame(true);
  EXPECT_EQ(bb_vorn_VORN_Paused, 1);
  InGame(false);
  InGame(true);
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 1);
}

TEST_F(FlowTest, ThePauseScreenRestsWhileTheGameRuns) {
  bb_vorn_VORN_MenuPos[kMenuPauseColumnX] = 40;
  bb_vorn_VORN_MenuPos[kMenuPauseIdle] = 300;
  bb_vorn_paused[kToyBest] = 7;
  bb_vorn_paused[kToyBallSpeed] = 5;
  // While the game runs unpaused, the pause screen is reset to rest: its column goes to -64, its
  // idle count and best to 0. The ball speed is kept.
  InGame(false);
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuPauseColumnX], -64);
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuPauseIdle], 0);
  EXPECT_EQ(bb_vorn_paused[kToyBest], 0);
  EXPECT_EQ(bb_vorn_paused[kToyBallSpeed], 5);
  const auto icons = probe::Images(probe::Pending(), 90);
  ASSERT_EQ(icons.size(), 1u);
  // A single faint pause icon, frame 0 at alpha 0.1, is drawn unless screenshot mode is on.
  EXPECT_EQ(icons[0][kDrawParam + 3], 0);
  EXPECT_FLOAT_EQ(icons[0][kDrawAlpha], 0.1f);

  bb_vorn_VORN_ScreenshotMode = 1;
  InGame(false);
  EXPECT_TRUE(probe::Images(probe::Pending(), 90).empty());
}

TEST_F(FlowTest, TheBannerClearsPauseInTheSameUpdate) {
  bb_vorn_VORN_MusicPlaying = 1;
  bb_vorn_EndGame(0);
  InGame(false);
  // The banner clears the pause in the same update that back set it, yet the music stays at 2.
  InGame(true);
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 2);
}

TEST_F(FlowTest, ATapInTheCornerPausesButNeverResumes) {
  bb_vorn_VORN_MusicPlaying = 1;
  // A touch at (30, 30), about 42 from the corner, pauses the game and latches pointer slot 0.
  bb_vorn_VORN_Touch[kTouchDown] = 1;
  bb_vorn_VORN_Touch[kTouchX] = 30;
  bb_vorn_VORN_Touch[kTouchY] = 30;
  bb_vorn_mdis[0] = 0;
  InGame(false);
  EXPECT_EQ(bb_vorn_VORN_Paused, 1);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 2);
  EXPECT_EQ(bb_vorn_mdis[0], 1);

  // A tap does not resume a paused game, so the test unpauses by hand before the next case.
  bb_vorn_VORN_Paused = 0;
  bb_vorn_VORN_Touch[kTouchX] = 34;  // just beyond 48 from the corner
  bb_vorn_VORN_Touch[kTouchY] = 34;
  bb_vorn_mdis[0] = 0;
  InGame(false);
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
}

TEST_F(FlowTest, TheHeaderShowsAtMostThreeLivesAndEasesTheScore) {
  const struct {
    float lives;
    size_t icons;
  } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
  for (const auto& c : cases) {
    Plr()[kPlrLives] = c.lives;
    bb_vorn_Sprtup = 0;
    bb_vorn_ShowScores(1, 1, 0, 0, 0, 0);
    const auto icons = probe::Images(probe::Pending(), 90);
    EXPECT_EQ(icons.size(), c.icons) << c.lives;
    if (!icons.empty()) {
      // With one player, the first icon sits at x 384, 16 left of the centre at 400.
      EXPECT_EQ(icons[0][kDrawParam + 1], 400 - 16);
    }
  }
  bb_vorn_Sprtup = 0;
  bb_vorn_ShowScores(0, 1, 0, 0, 0, 0);
  EXPECT_TRUE(probe::Images(probe::Pending(), 90).empty());

  Plr()[kPlrScore] = 100;
  Plr()[kPlrShownScore] = 40;
  bb_vorn_ShowScores(1, 1, 0, 0, 0, 0);
  // The shown score eases toward the real one: 40 moves to 50 toward 100.
  EXPECT_FLOAT_EQ(Plr()[kPlrShownScore], 50);
  Plr()[kPlrShownScore] = 99.1f;
  bb_vorn_Sprtup = 0;
  bb_vorn_ShowScores(1, 1, 0, 0, 0, 0);
  // From 99.1 the shown score lands on 100 exactly, and the header text reads 100.
  EXPECT_EQ(Plr()[kPlrShownScore], 100);
  EXPECT_EQ(probe::Text(probe::Pending()), "100");
}

TEST_F(FlowTest, TheHeaderHasAColumnPerPlayerGiven) {
  for (int p = 0; p < 4; ++p) bb_vorn_plr[static_cast<size_t>(p * kPlrStride + kPlrLives)] = 1;
  // Three players are given here, so three columns: the first icons sit at x 133 and 399, less 16,
  // and the text is drawn at size 0.5.
  bb_vorn_ShowScores(1, 0, 2, 0, 4, 0);
  const auto icons = probe::Images(probe::Pending(), 90);
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0][kDrawParam + 1], 133 - 16);
  EXPECT_EQ(icons[1][kDrawParam + 1], 399 - 16);
  EXPECT_FLOAT_EQ(probe::Images(probe::Pending(), 99)[0][kDrawSizeX], 0.5f);

  bb_vorn_VORN_ScreenshotMode = 1;
  bb_vorn_Sprtup = 0;
  bb_vorn_ShowScores(1, 1, 0, 0, 0, 0);
  // In screenshot mode the header queues nothing at all.
  EXPECT_EQ(bb_vorn_Sprtup, 0);
}

}  // namespace
