// The title menus played as a player would: keys, a joypad and the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../unit/glyph_reader.h"
#include "driver.h"
#include "vorn.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kPadButton1 = 0;
constexpr int kPadButton2 = 1;
constexpr int kPadUp = 9;
constexpr int kPadDown = 11;
constexpr int kSoundMove = 98;
constexpr int kSoundChoose = 99;

// Item y of the main list with the name item and Quit, and of the game-type
// list, on the default 800 x 600 virtual screen; items start at x = 200.
constexpr float kItemX = 220;
float MainItemY(int item) { return 400.0f + 40.0f * static_cast<float>(item); }
float GameTypeY(int item) { return 456.0f + 48.0f * static_cast<float>(item); }

int Menu(int index) { return bb_vorn_VORN_MenuPos[static_cast<size_t>(index)]; }

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    game.FinishLoading();
    game.host().ClearAudioLog();
  }

  // Times effect `id` has started since the log was last cleared.
  int Plays(int id) {
    const c_Sound* sound = bb_vorn_VORN_SFX[static_cast<size_t>(id)].get();
    if (sound == nullptr) return -1;
    const auto& log = game.host().AudioLog();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [sound](const headless::AudioCall& c) {
      return c.op == "play" && c.sample == sound->sample;
    }));
  }

  // Pressed for one update and released for one, with the mouse away.
  void Key(int key) { game.Press(key); }
  void Pad(int button) {
    game.JoyButton(0, button, true);
    game.Step();
    game.JoyButton(0, button, false);
    game.Step();
  }

  // The text lines of the last committed frame, top to bottom.
  static std::vector<std::string> FrameLines() { return Lines(CommittedGlyphs()); }

  static std::string PlayerName() {
    std::string name = bb_vorn_MyName().ToUtf8();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
  }

  headless::Driver game;
};

TEST_F(MenuTest, TheTitleShowsTheMainListWithTheCursorOnStartGame) {
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  EXPECT_EQ(Menu(kMenuMainPage), 1);
  EXPECT_EQ(FrameLines(), (std::vector<std::string>{"> Start Game", "Name - " + PlayerName(),
                                                    "Options", "Credits", "Quit"}));
}

TEST_F(MenuTest, KeysMoveOncePerPressAndStopAtTheEndsOfThePage) {
  game.Hold(kKeyDown);
  game.Step(20);  // held: moves once
  EXPECT_EQ(Menu(kMenuMainCursor), 1);
  EXPECT_EQ(Plays(kSoundMove), 1);
  game.Release(kKeyDown);
  game.Step();

  for (int i = 0; i < 6; ++i) Key(kKeyDown);
  EXPECT_EQ(Menu(kMenuMainCursor), 4);  // "Quit" is the last
  EXPECT_EQ(Plays(kSoundMove), 4);
  for (int i = 0; i < 6; ++i) Key(kKeyUp);
  EXPECT_EQ(Menu(kMenuMainCursor), 0);
  EXPECT_EQ(Plays(kSoundMove), 8);
}

TEST_F(MenuTest, TheKeyboardPicksAGameTypeOnTheSecondPageWhichWraps) {
  game.Hold(kKeyEnter);
  game.Step(5);  // still held on the next page: it must not choose there
  EXPECT_EQ(Menu(kMenuMainPage), 2);
  EXPECT_EQ(Menu(kMenuStartChosen), 1);
  EXPECT_EQ(Plays(kSoundChoose), 1);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  game.Release(kKeyEnter);
  game.Step();

  EXPECT_EQ(Menu(kMenuBoardCursor), 1);  // "Normal"
  Key(kKeyUp);
  Key(kKeyUp);
  EXPECT_EQ(Menu(kMenuBoardCursor), 2);  // past "Easy" to "Hard"
  Key(kKeyDown);
  EXPECT_EQ(Menu(kMenuBoardCursor), 0);
  EXPECT_EQ(Plays(kSoundMove), 3);

  game.Hold(kKeyEnter);
  game.Step();
  EXPECT_EQ(bb_vorn_VORN_GameType, 1);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeStart);
  EXPECT_EQ(bb_vorn_KeyPadMouse, 0);
  EXPECT_EQ(bb_vorn_VORN_Levels, 3);
  EXPECT_EQ(Plays(kSoundChoose), 2);
}

TEST_F(MenuTest, BackReturnsToTheMainList) {
  Key(kKeyEnter);
  ASSERT_EQ(Menu(kMenuMainPage), 2);
  Key(kKeyEscape);
  EXPECT_EQ(Menu(kMenuMainPage), 1);
  Key(kKeyEnter);
  ASSERT_EQ(Menu(kMenuMainPage), 2);
  game.Click(64, 64);  // the back icon
  EXPECT_EQ(Menu(kMenuMainPage), 1);
  EXPECT_EQ(Plays(kSoundChoose), 4);
}

TEST_F(MenuTest, AJoypadMovesChoosesAndGoesBack) {
  Pad(kPadDown);
  EXPECT_EQ(Menu(kMenuMainCursor), 1);
  game.JoyStick(0, 0, 0, -0.9f);  // the stick pushed down
  game.Step(10);
  game.JoyStick(0, 0, 0, 0);
  game.Step(3);
  EXPECT_EQ(Menu(kMenuMainCursor), 2);
  Pad(kPadUp);
  Pad(kPadUp);
  Pad(kPadButton1);
  ASSERT_EQ(Menu(kMenuMainPage), 2);
  Pad(kPadButton2);
  ASSERT_EQ(Menu(kMenuMainPage), 1);
  Pad(kPadButton1);
  Pad(kPadDown);
  EXPECT_EQ(Menu(kMenuBoardCursor), 2);

  game.JoyButton(0, kPadButton1, true);
  game.Step();
  EXPECT_EQ(bb_vorn_VORN_GameType, 3);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeStart);
  EXPECT_EQ(bb_vorn_KeyPadMouse, 1);
}

TEST_F(MenuTest, AFirstTapMovesTheHighlightAndASecondTapChooses) {
  game.Click(kItemX, MainItemY(2));  // "Options"
  EXPECT_EQ(Menu(kMenuMainCursor), 2);
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(Plays(kSoundMove), 1);

  game.MouseMove(kItemX, MainItemY(2));
  game.MouseDown();
  game.Step();
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayOptions);
  EXPECT_EQ(Menu(kMenuOptScroll), 128);
  EXPECT_EQ(Plays(kSoundChoose), 1);
}

TEST_F(MenuTest, HardByMouseStartsAHardRunControlledByPointer) {
  game.Click(kItemX, MainItemY(0));  // "Start Game" is highlighted: one tap
  ASSERT_EQ(Menu(kMenuMainPage), 2);
  game.Click(kItemX, GameTypeY(2));
  EXPECT_EQ(Menu(kMenuBoardCursor), 2);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeTitle);

  game.MouseMove(kItemX, GameTypeY(2));
  game.MouseDown();
  game.Step();
  EXPECT_EQ(bb_vorn_VORN_GameType, 3);
  EXPECT_EQ(bb_vorn_VORN_GameMode, kModeStart);
  EXPECT_EQ(bb_vorn_KeyPadMouse, 2);
}

TEST_F(MenuTest, ATapBetweenItemsOrPastTheTextHitsNothing) {
  game.Click(kItemX, MainItemY(2) + 20);  // between "Options" and "Credits"
  game.Click(700, MainItemY(2));          // right of the text
  EXPECT_EQ(Menu(kMenuMainCursor), 0);
  EXPECT_EQ(Plays(kSoundMove), 0);
}

TEST_F(MenuTest, WithoutNameAndQuitThePlainListStandsLowerAndStopsAtCredits) {
  bb_vorn_VORN_AllowName = 0;
  bb_vorn_HasQuit = 0;
  game.Step();
  const std::vector<Glyph> glyphs = CommittedGlyphs();
  ASSERT_FALSE(glyphs.empty());
  const float lowest = std::max_element(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
                         return a.y < b.y;
                       })->y;
  EXPECT_NEAR(lowest, 600 - 144 + 2 * 48, 0.01);  // "Credits", the third of three
  EXPECT_EQ(FrameLines(), (std::vector<std::string>{"> Start Game", "Options", "Credits"}));
  for (int i = 0; i < 5; ++i) Key(kKeyDown);
  EXPECT_EQ(Menu(kMenuMainCursor), 2);
}

TEST_F(MenuTest, QuitEndsTheProgramWithExitCodeZero) {
  for (int i = 0; i < 4; ++i) Key(kKeyDown);
  ASSERT_EQ(Menu(kMenuMainCursor), 4);
  game.Hold(kKeyEnter);
  try {
    game.Step();
    FAIL() << "Quit did not end the program";
  } catch (const headless::ExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
}

TEST_F(MenuTest, TheArtworkSlidesInAndTheBoardFollowsTheSecondPage) {
  // The slide clock restarts whenever the title comes back.
  bb_vorn_VORN_MenuPos[kMenuTitleSlide] = -64;
  game.Step();
  EXPECT_EQ(Menu(kMenuTitleSlide), -60);
  game.Step(60);
  EXPECT_EQ(Menu(kMenuTitleSlide), 140);

  auto boardTitle = [] {
    for (const std::string& line : FrameLines()) {
      if (line.rfind("Best", 0) == 0) return true;
    }
    return false;
  };
  EXPECT_FALSE(boardTitle());  // waiting off screen on the main page
  Key(kKeyEnter);
  game.Step(30);
  EXPECT_EQ(Menu(kMenuSlide), 800);
  EXPECT_TRUE(boardTitle());
}

}  // namespace

namespace {

// The title's logo (slot 69, 512 pixels tall, drawn from its middle) ends
// above the highest line of the list on every shape of window, the game-type
// list included.
TEST_F(MenuTest, TheLogoStaysAboveTheListsOnEveryShapeOfWindow) {
  constexpr int kLogoSlot = 69;
  constexpr float kLogoHalfHeight = 256;
  constexpr float kTextHalfHeight = 16;
  struct Window {
    int width, height;
  };
  for (const Window w : {Window{800, 600}, Window{1600, 900}, Window{1000, 400}, Window{900, 1600}}) {
    for (bool typeList : {false, true}) {
      SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height) + (typeList ? ", game types" : ""));
      game.Resize(w.width, w.height);
      game.Step(3);
      if (typeList) Key(kKeyEnter);  // "Start Game"
      game.Step(40);                 // the page has slid in
      float logoBottom = -1;
      for (int i = 0; i < bb_vorn_Bufferup; ++i) {
        const float* e = &bb_vorn_VORN_Buffer[static_cast<size_t>(i) * kDrawStride];
        if (e[kDrawKind] == kKindImage && e[kDrawParam] == kLogoSlot)
          logoBottom = e[kDrawParam + 2] + kLogoHalfHeight * e[kDrawSizeY];
      }
      ASSERT_GT(logoBottom, 0) << "no logo drawn";
      float listTop = 1e9f;
      for (const Glyph& g : CommittedGlyphs()) listTop = std::min(listTop, g.y - kTextHalfHeight * g.size);
      EXPECT_LT(logoBottom, listTop);
      if (typeList) Key(kKeyEscape);
      game.Step(40);
    }
  }
}

}  // namespace
