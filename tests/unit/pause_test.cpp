/*
 * Drives the pause screen one update at a time through bb_vorn_Pause_Menu: the sliding button
 * column, the cursor and its latch, the three button actions, taps, the drawn layout and the
 * paddle toy. Step writes the menu controls straight into bb_vorn_VORN_Control, skipping the key
 * handling. It also empties the display list first, so each update's entries can be read back with
 * the probe. Every test starts paused in play, with the cursor on the middle button (resume) and
 * the column hidden at x −64.
 */
#include <cmath>

#include "host_fixture.h"
#include "play_probe.h"

namespace {

class PauseTest : public HostFixture {
 protected:
  PauseTest() {
    probe::FakeSounds();
    probe::FakeSheets();
    bb_vorn_VORN_ImgW[90] = 128;
    bb_vorn_VORN_Font = 99;
    bb_vorn_VORN_GameMode = kModePlaying;
    bb_vorn_VORN_Paused = 1;
    bb_vorn_VORN_MenuPos[kMenuPauseCursor] = 1;
    bb_vorn_VORN_MenuPos[kMenuPauseColumnX] = -64;
  }

  // One update of the pause screen with these menu controls held.
  void Step(bool up = false, bool down = false, bool select = false) {
    // Resetting the count leaves only this update's entries in the pending list.
    bb_vorn_Sprtup = 0;
    bb_vorn_VORN_Control[kCtlUp] = up ? 1.0f : 0.0f;
    bb_vorn_VORN_Control[kCtlDown] = down ? 1.0f : 0.0f;
    bb_vorn_VORN_Control[kCtlButton1] = select ? 1.0f : 0.0f;
    bb_vorn_Pause_Menu();
  }

  int Cursor() const { return bb_vorn_VORN_MenuPos[kMenuPauseCursor]; }
  int ColumnX() const { return bb_vorn_VORN_MenuPos[kMenuPauseColumnX]; }
  float& Toy(int field) { return bb_vorn_paused[static_cast<size_t>(field)]; }
};

TEST_F(PauseTest, TheColumnSlidesInAndOutAgainAfterTenIdleSeconds) {
  // The column moves in 8 pixels an update, from −64 to 64 over 16 updates, and then waits. Once
  // idle passes 580 it heads back out to −64. The idle count stops at 600, although 622 updates
  // ran.
  Step();
  EXPECT_EQ(ColumnX(), -56);
  for (int i = 0; i < 15; ++i) Step();
  EXPECT_EQ(ColumnX(), 64);
  for (int i = 0; i < 565; ++i) Step();
  EXPECT_EQ(ColumnX(), 64);
  Step();  // idle passes 580
  EXPECT_EQ(ColumnX(), 60);
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(ColumnX(), -64);
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuPauseIdle], 600);
}

TEST_F(PauseTest, TheCursorMovesOncePerPressAndStopsAtTheEnds) {
  host.ClearAudioLog();
  // Down from 1 reaches 2, and holding it moves no further. At the bottom a fresh press is silent,
  // and two of the three ups move, so the move sound plays three times in all.
  Step(false, true);
  EXPECT_EQ(Cursor(), 2);
  Step(false, true);
  EXPECT_EQ(Cursor(), 2);
  Step();
  Step(false, true);
  EXPECT_EQ(Cursor(), 2);  // already at the bottom
  Step();
  Step(true);
  Step();
  Step(true);
  Step();
  Step(true);
  EXPECT_EQ(Cursor(), 0);
  EXPECT_EQ(probe::Played(host, 98), 3);
  EXPECT_EQ(bb_vorn_VORN_Paused, 1);
}

TEST_F(PauseTest, UpAndDownTogetherMoveUpOnceWithOneSound) {
  host.ClearAudioLog();
  // With both held from row 1, the cursor moves up once with one sound and then waits until both
  // are released. At the top the same pair moves it down to 1.
  Step(true, true);
  EXPECT_EQ(Cursor(), 0);
  Step(true, true);
  EXPECT_EQ(Cursor(), 0);  // the latch holds until both are let go
  EXPECT_EQ(probe::Played(host, 98), 1);
  Step();
  Step(true, true);
  EXPECT_EQ(Cursor(), 1);  // at the top up cannot move, so down does
}

TEST_F(PauseTest, EachButtonDoesItsAction) {
  // Quit ends the run with its own reason; resume brings the tune back; the
  // third button opens the options.
  Step();
  // Up to row 0, then select: quit unpauses, ends the game with reason 2 and sets
  // bb_vorn_kdis[30].
  Step(true);
  Step();
  Step(false, false, true);
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
  EXPECT_EQ(bb_vorn_VORN_EndofGame, 1);
  EXPECT_EQ(bb_vorn_VORN_EndReason, 2);
  EXPECT_EQ(bb_vorn_kdis[30], 1);

  bb_vorn_VORN_Paused = 1;
  bb_vorn_VORN_MusicPlaying = 2;
  bb_vorn_VORN_MenuPos[kMenuPauseCursor] = 1;
  // The latches are cleared so that the next select acts. Resume on row 1 unpauses the game and
  // turns music state 2 into 1.
  std::fill(bb_vorn_kdis.begin(), bb_vorn_kdis.end(), 0);
  Step(false, false, true);
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 1);

  bb_vorn_VORN_Paused = 1;
  // Options on row 2 opens the overlay while staying paused, with one select sound.
  bb_vorn_VORN_MenuPos[kMenuPauseCursor] = 2;
  std::fill(bb_vorn_kdis.begin(), bb_vorn_kdis.end(), 0);
  host.ClearAudioLog();
  Step(false, false, true);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayOptions);
  EXPECT_EQ(bb_vorn_VORN_Paused, 1);
  EXPECT_EQ(probe::Played(host, 99), 1);
}

TEST_F(PauseTest, ATapOnAButtonActsOncePerPress) {
  // Twenty updates bring the column fully in. The touch at (64, 212) is ignored while mdis[0]
  // marks the pointer as already down, and it acts on the update after that flag is cleared.
  for (int i = 0; i < 20; ++i) Step();
  bb_vorn_VORN_Touch[kTouchDown] = 1;
  bb_vorn_VORN_Touch[kTouchX] = 64;
  bb_vorn_VORN_Touch[kTouchY] = 300 - 128 + 40;  // within the quit button, scaled to 0.75
  bb_vorn_mdAll = 1;
  bb_vorn_mdis[0] = 1;
  Step();
  EXPECT_EQ(bb_vorn_VORN_EndofGame, 0);  // the pointer was already down
  bb_vorn_mdis[0] = 0;
  Step();
  EXPECT_EQ(bb_vorn_VORN_EndofGame, 1);
  EXPECT_EQ(bb_vorn_VORN_EndReason, 2);
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
}

TEST_F(PauseTest, TheScreenDrawsTitleButtonsAndCursor) {
  // The glyphs read Paused and then 0:0. Slot 90 draws six images: quit first, frame 1 at y 172,
  // and the cursor last, frame 6 at half alpha at y 300, beside resume.
  Step();
  const probe::Entries list = probe::Pending();
  EXPECT_EQ(probe::Text(list), "Paused0:0");
  const auto icons = probe::Images(list, 90);
  ASSERT_EQ(icons.size(), 6u);  // quit, resume, three options layers, cursor
  EXPECT_EQ(icons[0][kDrawParam + 3], 1);
  EXPECT_EQ(icons[0][kDrawParam + 2], 300 - 128);
  EXPECT_EQ(icons[5][kDrawParam + 3], 6);
  EXPECT_EQ(icons[5][kDrawParam + 2], 300);  // on resume
  EXPECT_FLOAT_EQ(icons[5][kDrawAlpha], 0.5f);
  EXPECT_EQ(probe::Images(list, 91).size(), 3u);
  EXPECT_EQ(probe::Count(list, kKindRect), 33 + 1);  // the paddle's squares and the ball
}

TEST_F(PauseTest, TheBallReturnsOffThePaddleAndCountsTheRally) {
  // The first update serves the ball at speed 3. The ball is then placed at rest at (544, 104)
  // with the paddle at 0. One update counts a hit, adds 0.1 to the speed, sets the cooldown to 19,
  // sends dy back toward the centre and fills the 5-value trail record for hit 1.
  Step();  // serves the ball
  EXPECT_EQ(Toy(kToyBallSpeed), 3);
  const float cx = 800 - 256, cy = 300;
  Toy(kToyBallX) = cx;
  Toy(kToyBallY) = cy - 196;
  Toy(kToyBallDx) = Toy(kToyBallDy) = 0;
  Toy(kToyPaddle) = 0;
  Step();
  EXPECT_EQ(Toy(kToyHits), 1);
  EXPECT_FLOAT_EQ(Toy(kToyBallSpeed), 3.1f);
  EXPECT_EQ(Toy(kToyCooldown), 19);
  EXPECT_GT(Toy(kToyBallDy), 1.4f);  // back toward the centre
  EXPECT_NEAR(Toy(kToyTrail + 5), 0, 1e-3);
  EXPECT_EQ(Toy(kToyTrail + 7), 20);

  // Out of the screen: the rally ends, the best stays.
  Toy(kToyBallX) = -40;
  Step();
  EXPECT_EQ(Toy(kToyBest), 1);
  EXPECT_EQ(Toy(kToyHits), 0);
  EXPECT_EQ(Toy(kToyBallSpeed), 3);
}

TEST_F(PauseTest, HitsPast900CountButLeaveNoTrail) {
  // At 899 hits, one more hit gives 900, but the trail record at 5 × 900 stays empty.
  Step();
  const float cx = 800 - 256, cy = 300;
  Toy(kToyBallX) = cx;
  Toy(kToyBallY) = cy - 196;
  Toy(kToyBallDx) = Toy(kToyBallDy) = 0;
  Toy(kToyPaddle) = 0;
  Toy(kToyHits) = 899;
  Step();
  EXPECT_EQ(Toy(kToyHits), 900);
  EXPECT_EQ(Toy(kToyTrail + 5 * 900), 0);
  EXPECT_EQ(Toy(kToyTrail + 5 * 900 + 2), 0);
}

}  // namespace
