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

// What the title screen draws, read back from the committed display list in
// the order it was queued, one group per step of the screen.
struct TitleFrame {
  std::vector<std::string> steps;  // one name per run of entries
  std::vector<const float*> backdrop, panels, logo, icon, back, board;
  std::vector<Glyph> typeList, mainList;
};

TitleFrame ReadTitle() {
  constexpr int kBackdropSlot = 68, kLogoSlot = 69, kIconSlot = 90, kBackFrame = 11;
  TitleFrame f;
  bool iconSeen = false, panelsSeen = false;
  for (int i = 0; i < bb_vorn_Bufferup; ++i) {
    const float* e = &bb_vorn_VORN_Buffer[static_cast<size_t>(i) * kDrawStride];
    const bool image = e[kDrawKind] == kKindImage;
    const float slot = e[kDrawParam];
    std::string step;
    if (iconSeen) {
      step = "board";
      f.board.push_back(e);
    } else if (image && slot == kBackdropSlot) {
      step = "backdrop";
      f.backdrop.push_back(e);
    } else if (e[kDrawKind] == kKindTriangle) {
      step = "panels";
      f.panels.push_back(e);
      panelsSeen = true;
    } else if (image && slot == static_cast<float>(bb_vorn_VORN_Font)) {
      step = panelsSeen ? "main list" : "type list";
      const std::vector<Glyph> g = GlyphsOf(std::vector<float>(e, e + kDrawStride), 1);
      (panelsSeen ? f.mainList : f.typeList).push_back(g[0]);
    } else if (image && slot == kLogoSlot) {
      step = "logo";
      f.logo.push_back(e);
    } else if (image && slot == kIconSlot && e[kDrawParam + 3] == kBackFrame) {
      step = "back icon";
      f.back.push_back(e);
    } else if (image && slot == kIconSlot) {
      step = "icon";
      f.icon.push_back(e);
      iconSeen = true;
    } else {
      step = "other";
    }
    if (f.steps.empty() || f.steps.back() != step) f.steps.push_back(step);
  }
  return f;
}

// A list's lines, each by its first glyph: `count` lines from `firstY` down
// by `step`, all starting at x and set at `size`.
void ExpectList(const std::vector<Glyph>& glyphs, size_t count, float x, float firstY, float step, float size) {
  std::vector<Glyph> firsts;
  for (const Glyph& g : glyphs) {
    if (firsts.empty() || firsts.back().y != g.y) firsts.push_back(g);
  }
  ASSERT_EQ(firsts.size(), count);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_FLOAT_EQ(firsts[i].y, firstY + step * static_cast<float>(i));
    EXPECT_FLOAT_EQ(firsts[i].x, x);
    EXPECT_FLOAT_EQ(firsts[i].size, size);
  }
}

void ExpectImage(const float* e, float x, float y, int frame, float size, float alpha) {
  EXPECT_FLOAT_EQ(e[kDrawParam + 1], x);
  EXPECT_FLOAT_EQ(e[kDrawParam + 2], y);
  EXPECT_EQ(e[kDrawParam + 3], static_cast<float>(frame));
  EXPECT_FLOAT_EQ(e[kDrawSizeX], size);
  EXPECT_FLOAT_EQ(e[kDrawSizeY], size);
  EXPECT_FLOAT_EQ(e[kDrawAlpha], alpha);
  EXPECT_EQ(e[kDrawRot], 0.0f);
}

void ExpectTriangle(const float* e, float red, float green, std::initializer_list<float> corners) {
  EXPECT_FLOAT_EQ(e[kDrawAlpha], 0.75f);
  EXPECT_EQ(e[kDrawRed], red);
  EXPECT_EQ(e[kDrawGreen], green);
  EXPECT_EQ(e[kDrawBlue], 0.0f);
  EXPECT_EQ(e[kDrawRot], 45.0f);
  int i = 0;
  for (float c : corners) EXPECT_FLOAT_EQ(e[kDrawParam + i++], c) << "corner value " << i;
}

// The whole title, step by step, on every shape of screen and both pages,
// once the artwork has settled and the page has slid all the way.
TEST_F(MenuTest, TheTitleDrawsItsStepsInOrderAtTheirPlacesOnEveryShape) {
  struct Case {
    int windowW, windowH;  // the window
    float w, h;            // the virtual screen it gives
  };
  const Case cases[] = {{1600, 900, 800, 450}, {1000, 400, 800, 320}, {640, 480, 800, 600}, {900, 1600, 450, 800}};
  for (const Case& c : cases) {
    for (int page : {1, 2}) {
      SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH) + ", page " + std::to_string(page));
      game.Resize(c.windowW, c.windowH);
      bb_vorn_VORN_MenuPos[kMenuTitleSlide] = -64;
      game.Step(60);
      if (page == 2) {
        Key(kKeyEnter);
        game.Step(40);
      }
      ASSERT_EQ(bb_vorn_jscrw, c.w);
      ASSERT_EQ(bb_vorn_jscrh, c.h);
      const float w2 = static_cast<float>(static_cast<int>(c.w) / 2);
      const float h2 = static_cast<float>(static_cast<int>(c.h) / 2);
      const bool standing = c.h > c.w;
      const TitleFrame f = ReadTitle();

      const std::vector<std::string> order =
          page == 1 ? std::vector<std::string>{"backdrop", "panels", "main list", "logo", "icon"}
                    : std::vector<std::string>{"backdrop", "type list", "back icon", "panels", "logo", "icon", "board"};
      EXPECT_EQ(f.steps, order);

      ASSERT_EQ(f.backdrop.size(), 3u);
      ExpectImage(f.backdrop[0], w2, h2, 0, 0.4f, 1);
      ExpectImage(f.backdrop[1], w2, h2, 2, 0.4f, 1);
      ExpectImage(f.backdrop[2], w2, h2, 1, 0.4f, 1);

      // The panels part by twice the page's slide; on page 2 the slide has
      // taken the list's step past the width when they are drawn.
      const float s = page == 1 ? 0 : -2 * (c.w + 32);
      ASSERT_EQ(f.panels.size(), 2u);
      ExpectTriangle(f.panels[0], 100, 100, {s - 124, -128, c.w + 132 + s, c.h + 128, s - 124, c.h + 128});
      ExpectTriangle(f.panels[1], 100, 50, {-128 - s, -128, c.w + 132 - s, -128, c.w + 132 - s, c.h + 128});

      const float listX = c.w * 0.25f;
      if (page == 1) {
        ExpectList(f.mainList, 5, listX, c.h - 200, 40, 0.75f);  // with the name and Quit
        EXPECT_TRUE(f.board.empty());  // waiting off screen
      } else {
        ExpectList(f.typeList, 3, listX, c.h - 144, 48, 1);
        ASSERT_EQ(f.back.size(), 1u);
        ExpectImage(f.back[0], 64, 64, 11, 1, 0.75f);
        // The board stands by the place it is given, x = S + 64 + 3 W and
        // y = H - 190: its first rectangle ends 16 left of x and, on a lying
        // screen 174 below y, on a standing one 10 below.
        ASSERT_FALSE(f.board.empty());
        const float* frame = f.board[0];
        ASSERT_EQ(frame[kDrawKind], kKindRect);
        EXPECT_FLOAT_EQ(frame[kDrawParam] + frame[kDrawParam + 2], s + 64 + 3 * c.w - 16);
        EXPECT_FLOAT_EQ(frame[kDrawParam + 1] + frame[kDrawParam + 3], c.h - 190 + (standing ? 10 : 174));
      }

      ASSERT_EQ(f.logo.size(), 1u);
      if (standing) {
        ExpectImage(f.logo[0], w2, 20 * 8, 0, 0.35f, 1);
      } else {
        ExpectImage(f.logo[0], w2, 16 * 8, 0, 0.4f, 1);
      }
      ASSERT_EQ(f.icon.size(), 1u);
      ExpectImage(f.icon[0], c.w - 64, 48, 10, 1, 1);

      if (page == 2) Key(kKeyEscape);
      game.Step(40);
    }
  }
}

}  // namespace
