// The options, credits and name-entry overlays opened from the real title menu,
// and what the saved state carries into the next start.
#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "vorn.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kDown = 40;

// Title menu items with names allowed: Start Game, Name, Options, Credits, Quit.
constexpr int kItemName = 1;
constexpr int kItemOptions = 2;
constexpr int kItemCredits = 3;

void OpenFromTitle(headless::Driver& game, int item, int overlay) {
  for (int i = 0; i < item; ++i) game.Press(kDown);
  game.Press(kEnter);
  ASSERT_EQ(bb_vorn_VORN_OptCred, overlay);
}

TEST(OverlaysTest, SettingsAndNameChangedOnTheirScreensComeBackAtTheNextStart) {
  std::string saved;
  {
    headless::Driver game;
    game.FinishLoading();
    OpenFromTitle(game, kItemOptions, kOverlayOptions);
    game.Press(kDown);  // "Fullscreen [F11]"
    game.Press(kDown);  // "SFX"
    for (int i = 0; i < 3; ++i) game.Press(kLeft);
    game.Press(kEscape);
    ASSERT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
    EXPECT_EQ(game.host().Saves(), 1);

    game.Press(kUp);  // from "Options" up to the name
    game.Press(kEnter);
    ASSERT_EQ(bb_vorn_VORN_OptCred, kOverlayName);
    game.Press(kDown);  // "N" becomes "M"
    game.Press(kEscape);  // back finishes: there is no cancel
    ASSERT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
    EXPECT_EQ(game.host().Saves(), 2);
    saved = game.host().StoredState();
  }
  headless::Options options;
  options.storedState = saved;
  headless::Driver again(options);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetSfxVolume], 4);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetMusicVolume], 7);
  EXPECT_EQ(bb_vorn_MyName().ToUtf8(), "Mame         ");
}

TEST(OverlaysTest, TheCreditsShowTheFirstRowAndResumeWhereTheyWereLeft) {
  headless::Driver game;
  game.FinishLoading();
  OpenFromTitle(game, kItemCredits, kOverlayCredits);
  game.Step(100);
  const int tick = bb_vorn_VORN_CredTickA;
  EXPECT_GT(tick, 90);
  EXPECT_EQ(bb_vorn_VORN_CredTickB, 0);
  game.Press(kEscape);
  ASSERT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  game.Step(30);
  EXPECT_EQ(bb_vorn_VORN_CredTickA, tick + 1);  // the show waits while closed
  game.Press(kEnter);
  ASSERT_EQ(bb_vorn_VORN_OptCred, kOverlayCredits);
  EXPECT_GT(bb_vorn_VORN_CredTickA, tick);
  EXPECT_LT(bb_vorn_VORN_CredTickA, tick + 5);
}

TEST(OverlaysTest, NameEntryOpensOnTheFirstBox) {
  headless::Driver game;
  game.FinishLoading();
  OpenFromTitle(game, kItemName, kOverlayName);
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuNameCursor], 0);
  game.Step(10);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayName);  // nothing pressed: it stays open
  EXPECT_EQ(game.host().Saves(), 0);
}

}  // namespace
