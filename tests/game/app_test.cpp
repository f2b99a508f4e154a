// Start-up and the per-update dispatch of the real game on the headless host.
#include <gtest/gtest.h>

#include "app.h"
#include "driver.h"
#include "vorn.h"

namespace {

// Returns a reference into the menu positions, so the tests can read it and also set it; it reads
// -64 while the title menu has not run and -60 after it has.
int& TitleSlide() { return bb_vorn_VORN_MenuPos[kMenuTitleSlide]; }
// The hurt timer counts down by one on each gameplay step (50 becomes 49 below), so the tests use
// it to tell whether gameplay stepped in an update.
float& HurtTimer() { return bb_vorn_plr[kPlrHurtTimer]; }

}  // namespace

TEST(AppTest, StartUpConfiguresTheLibrary) {
  headless::Driver game;
  EXPECT_EQ(bb_vorn_VORN_GameNum, 511);
  EXPECT_EQ(bb_vorn_VORN_MenuPos[kMenuSlide], 768);
  EXPECT_EQ(bb_vorn_VORN_Loader, 1);
  EXPECT_EQ(bb_vorn_HasQuit, 1);
  EXPECT_EQ(bb_vorn_VORN_AllowName, 1);
  EXPECT_EQ(bb_app__updateRate, 60);
  EXPECT_EQ(bb_vorn_kdis[0], 1);
  EXPECT_EQ(bb_vorn_VORN_Creds, 70);  // 13 standard rows and one blank
}

TEST(AppTest, TheFirstUpdateLoadsAndTheLastLoadingUpdateAlreadyShowsTheTitle) {
  headless::Driver game;
  game.Update();
  EXPECT_EQ(bb_vorn_VORN_Loader, 2);
  EXPECT_EQ(TitleSlide(), -64);  // the title menu did not run
  int updates = 1;
  // Loading takes 209 updates counting the first one; the cap of 1000 means a loader that never
  // finishes fails the count instead of hanging the test.
  while (bb_vorn_VORN_Loader > 0 && updates < 1000) {
    game.Update();
    ++updates;
  }
  EXPECT_EQ(updates, 209);
  EXPECT_EQ(TitleSlide(), -60);  // the menu ran in the same update
}

// With the credits overlay open, one update leaves the hurt timer, the end banner and the title
// slide exactly as they were: neither gameplay, nor the banner, nor the title menu stepped.
TEST(AppTest, AnOpenOverlayHoldsTheGameAndTheTitleSlide) {
  headless::Driver game;
  game.FinishLoading();
  bb_vorn_VORN_GameMode = kModePlaying;
  bb_vorn_VORN_OptCred = kOverlayCredits;
  HurtTimer() = 50;
  bb_vorn_VORN_EndofGame = 3;
  game.Update();
  EXPECT_EQ(HurtTimer(), 50);
  EXPECT_EQ(bb_vorn_VORN_EndofGame, 3);
  EXPECT_EQ(TitleSlide(), -64);
}

TEST(AppTest, TheEndBannerRunsTheGameEvenWhenPaused) {
  headless::Driver game;
  game.FinishLoading();
  bb_vorn_VORN_GameMode = kModePlaying;
  bb_vorn_VORN_Paused = 1;
  HurtTimer() = 50;
  game.Update();
  EXPECT_EQ(HurtTimer(), 50);  // paused: no gameplay step
  // A non-zero end banner overrides the pause: this update clears Paused, steps gameplay (the
  // timer goes from 50 to 49) and moves the banner from 3 to 4.
  bb_vorn_VORN_EndofGame = 3;
  game.Update();
  EXPECT_EQ(bb_vorn_VORN_Paused, 0);
  EXPECT_EQ(HurtTimer(), 49);
  EXPECT_EQ(bb_vorn_VORN_EndofGame, 4);
}

TEST(AppTest, AForcedSubmissionReenablesSendingFirst) {
  headless::Driver game;
  bb_vorn_VORN_CanSend = 0;
  bb_vorn_VORN_ForceSend = 1;
  game.Update();
  EXPECT_EQ(bb_vorn_VORN_ForceSend, 0);
  EXPECT_EQ(bb_vorn_VORN_CanSend, 1);  // no server is set, so nothing went out
}

TEST(AppTest, RegainingFocusReenablesSending) {
  headless::Driver game;
  bb_vorn_VORN_CanSend = 0;
  sys::app::Current()->p_OnResume();
  EXPECT_EQ(bb_vorn_VORN_CanSend, 1);
}

// The Driver has already made one application, so m_new on a second one must end in a
// headless::ExitRequest with a non-zero code; reaching FAIL means nothing asked to exit.
TEST(AppTest, ASecondApplicationIsARuntimeError) {
  headless::Driver game;
  c_App second;
  try {
    second.m_new();
    FAIL() << "a second application was accepted";
  } catch (const headless::ExitRequest& exit) {
    EXPECT_NE(exit.code, 0);
  }
}
