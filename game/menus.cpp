// The title screen: sliding artwork, the main list and the game-type list.
#include "brondel.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "vorn.h"

namespace {

constexpr int kSlotBackdrop = 68;
constexpr int kSlotLogo = 69;
constexpr int kSlotIcons = 90;
constexpr int kIconFrameGame = 10;
constexpr int kIconFrameBack = 11;
constexpr int kGameIconInset = 64;  // from the right edge
constexpr float kGameIconY = 48;
constexpr int kBoardAboveBottom = 190;

constexpr int kSoundMove = 98;
constexpr int kSoundChoose = 99;

constexpr int kTitleSlideStep = 4;
// The title slide clock at which each piece of the backdrop has settled; the
// logo comes down with the bottom piece.
constexpr int kTopPieceSettles = 140;
constexpr int kLeftPieceSettles = 120;
constexpr int kBottomPieceSettles = 100;
constexpr int kTitleSlideEnd = kTopPieceSettles;
constexpr int kPieceSpeed = 8;  // px per update of the slide clock
constexpr int kPageSlideStep = 32;
constexpr int kPointerLatch = 9;
constexpr int kSelectLatch = 0;
constexpr int kOptionsScrollStart = 128;

constexpr int kMainPage = 1;
constexpr int kGameTypePage = 2;
constexpr int kGameTypeItemHeight = 48;

enum class Choice { kStartGame, kName, kOptions, kCredits, kQuit };

struct MainItem {
  String text;
  Choice choice;
};

struct MainListLayout {
  float textSize;
  int firstYWithQuit;  // measured up from the bottom of the screen
  int firstYWithoutQuit;
  int step;  // also the button height
};

constexpr MainListLayout kPlainList{1.0f, 192, 144, 48};
constexpr MainListLayout kListWithName{0.75f, 200, 160, 40};

int ScreenW() { return bb_vorn_jscrw; }
int ScreenH() { return bb_vorn_jscrh; }
int& MenuPos(int index) { return bb_vorn_VORN_MenuPos[static_cast<size_t>(index)]; }

// Menus listen to every device at once.
bool Held(int control) { return bb_vorn_PlayKey(control, kPlayerAny) != 0; }
bool LatchFree() { return bb_vorn_kdis[kSelectLatch] == 0; }

// Every move or choice latches all controls, so a held key does not repeat.
void Act(int sound) {
  bb_vorn_LockKeys();
  bb_vorn_PlaySFX(sound);
}

void ReleaseWhenIdle(std::initializer_list<int> controls) {
  if (bb_vorn_mdAll != 0) return;
  for (int control : controls) {
    if (Held(control)) return;
  }
  bb_vorn_kdis[kSelectLatch] = 0;
}

void Carry(Choice choice) {
  switch (choice) {
    case Choice::kStartGame:
      MenuPos(kMenuMainPage) = kGameTypePage;
      MenuPos(kMenuStartChosen) = 1;
      break;
    case Choice::kName:
      bb_vorn_VORN_OptCred = kOverlayName;
      MenuPos(kMenuNameCursor) = 0;
      break;
    case Choice::kOptions:
      bb_vorn_VORN_OptCred = kOverlayOptions;
      MenuPos(kMenuOptScroll) = kOptionsScrollStart;
      break;
    case Choice::kCredits:
      bb_vorn_VORN_OptCred = kOverlayCredits;
      break;
    case Choice::kQuit:
      bbError(String());
  }
}

void RunMainList(c_MyGame& game, std::vector<MainItem> items, const MainListLayout& layout) {
  if (bb_vorn_HasQuit == 1) items.push_back({"Quit", Choice::kQuit});
  const int count = static_cast<int>(items.size());
  int& cursor = MenuPos(kMenuMainCursor);
  const int firstY = ScreenH() - (bb_vorn_HasQuit != 0 ? layout.firstYWithQuit
                                                       : layout.firstYWithoutQuit);
  const float x = static_cast<float>(ScreenW()) * 0.25f;

  bb_vorn_ResetDraw();
  bb_vorn_SetSize(layout.textSize);
  std::vector<bool> hit(items.size());
  for (int i = 0; i < count; ++i) {
    const float y = static_cast<float>(firstY + layout.step * i);
    hit[static_cast<size_t>(i)] =
        game.p_TBut(x, y, items[static_cast<size_t>(i)].text, cursor == i ? 1 : 0, layout.step) != 0;
  }

  // A tap on another item only moves the highlight; a tap on the highlighted
  // item chooses it.
  std::vector<bool> chosen(items.size());
  for (int i = 0; i < count; ++i) {
    if (!hit[static_cast<size_t>(i)]) continue;
    if (cursor == i) {
      chosen[static_cast<size_t>(i)] = true;
    } else if (LatchFree()) {
      cursor = i;
      Act(kSoundMove);
    }
  }
  if (Held(kCtlUp) && cursor > 0 && LatchFree()) {
    --cursor;
    Act(kSoundMove);
  }
  if (Held(kCtlDown) && cursor < count - 1 && LatchFree()) {
    ++cursor;
    Act(kSoundMove);
  }
  if (Held(kCtlButton1) && cursor >= 0 && cursor < count) chosen[static_cast<size_t>(cursor)] = true;
  ReleaseWhenIdle({kCtlUp, kCtlDown, kCtlButton1, kCtlButton2});

  // Items are listed in the order their choices are served.
  for (int i = 0; i < count; ++i) {
    if (!chosen[static_cast<size_t>(i)] || !LatchFree()) continue;
    Act(kSoundChoose);
    Carry(items[static_cast<size_t>(i)].choice);
  }
}

// A press of the back icon, button 2, button 3 or back returns to the main list.
void BackIcon() {
  bb_vorn_ResetDraw();
  bb_vorn_Alpha(0.75f);
  constexpr float kIconX = 64;
  constexpr float kIconY = 64;
  bb_vorn_DrawImg(kSlotIcons, kIconX, kIconY, kIconFrameBack);
  const float side = bb_vorn_VORN_ImgW[kSlotIcons];
  const float* style = bb_vorn_VORN_DrawStyle.data();
  const bool tapped =
      bb_vorn_MouseIn_Centered(kIconX, kIconY, side * style[kDrawSizeX], side * style[kDrawSizeY]) != 0;
  const bool pressed = tapped || Held(kCtlButton2) || Held(kCtlButton3) || Held(kCtlBack);
  if (pressed && LatchFree()) {
    Act(kSoundChoose);
    MenuPos(kMenuMainPage) = kMainPage;
  }
}

// The three pieces of artwork drop in from above, the left and below, and
// settle one after another.
void Backdrop(int t) {
  const float w2 = static_cast<float>(ScreenW() / 2);
  const float h2 = static_cast<float>(ScreenH() / 2);
  auto lag = [t](int settles) {
    return static_cast<float>(kPieceSpeed * std::max(0, settles - t));
  };
  bb_vorn_ResetDraw();
  bb_vorn_SetSize(0.4f);
  bb_vorn_DrawImg(kSlotBackdrop, w2, h2 - lag(kTopPieceSettles), 0);
  bb_vorn_DrawImg(kSlotBackdrop, w2 - lag(kLeftPieceSettles), h2, 2);
  bb_vorn_DrawImg(kSlotBackdrop, w2, h2 + lag(kBottomPieceSettles), 1);
}

// Two diagonal panels that part by twice the page slide.
void Panels(int s) {
  const float w = static_cast<float>(ScreenW());
  const float h = static_cast<float>(ScreenH());
  const float sf = static_cast<float>(s);
  bb_vorn_ResetDraw();
  bb_vorn_SetCol(100, 100, 0, 0.75f);
  bb_vorn_SetRot(45);
  bb_vorn_Triangle(sf - 124, -128, w + 132 + sf, h + 128, sf - 124, h + 128);
  bb_vorn_SetCol(100, 50, 0, bb_vorn_VORN_DrawStyle[kDrawAlpha]);
  bb_vorn_Triangle(-128 - sf, -128, w + 132 - sf, -128, w + 132 - sf, h + 128);
}

// The logo comes down with the bottom piece of the backdrop; standing
// screens take it a little smaller and lower.
void Logo(int t) {
  const int u = std::max(0, kBottomPieceSettles - t);
  const float x = static_cast<float>(ScreenW() / 2);
  bb_vorn_ResetDraw();
  if (bb_vorn_VORN_Orientation == 0) {
    bb_vorn_SetSize(0.4f);
    bb_vorn_DrawImg(kSlotLogo, x, static_cast<float>((16 - u) * 8), 0);
  } else if (bb_vorn_VORN_Orientation == 1) {
    bb_vorn_SetSize(0.35f);
    bb_vorn_DrawImg(kSlotLogo, x, static_cast<float>((20 - u) * 8), 0);
  }
}

}  // namespace

int c_MyGame::p_MainMenu() {
  bb_vorn_SetCLSCol(0, 0, 0, 1);
  if (bb_vorn_mdAll == 0) bb_vorn_kdis[kPointerLatch] = 0;
  int& titleSlide = MenuPos(kMenuTitleSlide);
  const int t = titleSlide;
  if (t < kTitleSlideEnd) titleSlide = std::min(t + kTitleSlideStep, kTitleSlideEnd);

  Backdrop(t);
  if (MenuPos(kMenuMainPage) == kGameTypePage) {
    const int r = p_Menu_Basic({"Easy", "Normal", "Hard"});
    if (r >= 0) {
      bb_vorn_VORN_GameType = r;
      bb_vorn_VORN_GameMode = kModeStart;
      bb_vorn_GuessControlMethod();  // for the button pictures of the run
    }
  }

  // The panels tint the picture and the game types on the main page, and
  // part to let them through as the game-type page slides in.
  int& slide = MenuPos(kMenuSlide);
  const int s = -2 * slide;
  Panels(s);
  if (MenuPos(kMenuMainPage) == kMainPage) {
    if (bb_vorn_VORN_AllowName == 0) p_Menu_A();
    if (bb_vorn_VORN_AllowName == 1) p_Menu_A_Plus();
    slide -= kPageSlideStep;
  }
  if (slide < 0) slide = 0;
  if (slide > ScreenW()) slide = ScreenW();

  Logo(t);
  bb_vorn_SetSize(1);
  bb_vorn_DrawImg(kSlotIcons, static_cast<float>(ScreenW() - kGameIconInset), kGameIconY,
                  kIconFrameGame);
  // The board waits three screens to the right and slides in at twice the
  // page's pace, so it is in place as the game-type page is.
  bb_vorn_Draw_Scoreboard(static_cast<float>(s) + 64 + 3.0f * static_cast<float>(ScreenW()),
                          static_cast<float>(ScreenH() - kBoardAboveBottom));
  return 0;
}

int c_MyGame::p_Menu_A() {
  RunMainList(*this,
              {{"Start Game", Choice::kStartGame},
               {"Options", Choice::kOptions},
               {"Credits", Choice::kCredits}},
              kPlainList);
  return 0;
}

int c_MyGame::p_Menu_A_Plus() {
  RunMainList(*this,
              {{"Start Game", Choice::kStartGame},
               {String("Name - ") + bb_vorn_MyName(), Choice::kName},
               {"Options", Choice::kOptions},
               {"Credits", Choice::kCredits}},
              kListWithName);
  return 0;
}

int c_MyGame::p_Menu_Basic(const std::vector<String>& items) {
  const int n = static_cast<int>(items.size());
  bb_vorn_VORN_Levels = n;
  MenuPos(kMenuSlide) += kPageSlideStep;
  MenuPos(kMenuBoardCount) = n;
  bb_vorn_ResetDraw();
  int result = -1;

  int& cursor = MenuPos(kMenuBoardCursor);
  const float x = static_cast<float>(ScreenW()) * 0.25f;
  for (int i = 1; i <= n; ++i) {
    const float y = static_cast<float>(ScreenH() - kGameTypeItemHeight * (n - i + 1));
    const bool selected = cursor == i - 1;
    const bool hit = p_TBut(x, y, items[static_cast<size_t>(i - 1)], selected ? 1 : 0,
                            kGameTypeItemHeight) != 0;
    if (selected) {
      if ((Held(kCtlButton1) || hit) && LatchFree()) {
        result = i;
        Act(kSoundChoose);
      }
    } else if (hit && LatchFree()) {
      cursor = i - 1;
      Act(kSoundMove);
    }
  }

  if (Held(kCtlUp) && LatchFree()) {
    --cursor;
    Act(kSoundMove);
  }
  if (Held(kCtlDown) && LatchFree()) {
    ++cursor;
    Act(kSoundMove);
  }
  if (cursor < 0) cursor = n - 1;
  if (cursor >= n) cursor = 0;

  BackIcon();
  ReleaseWhenIdle({kCtlUp, kCtlDown, kCtlButton1, kCtlButton2, kCtlButton3, kCtlBack});
  return result;
}

int c_MyGame::p_TBut(float x, float y, const String& text, int selected, int height) {
  float right = 0;
  // The button ends where its text does; without text it cannot be hit.
  if (bb_vorn_VORN_Font != 0 && selected == 0) {
    right = static_cast<float>(bb_vorn_Text(x, y, text, 0, 1.0f));
  } else if (bb_vorn_VORN_Font != 0 && selected == 1) {
    right = static_cast<float>(bb_vorn_Text(x, y, String("> ") + text, 0, 1.0f));
  }
  const int inner = height - 8;
  const float top = y - static_cast<float>(inner / 2);
  return bb_vorn_MouseIn(x, top, right - x, static_cast<float>(inner));
}
