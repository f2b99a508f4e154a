// Start-up and the per-update dispatch: which screen runs in this update.
#include "brondel.h"

#include "cmap.h"
#include "online_config.h"
#include "score_protocol.h"
#include "vorn.h"

String bb_Brondel_dcmpa;
String bb_Brondel_dcmpb;

namespace {

constexpr int kGameNumber = 511;
constexpr int kUpdateRate = 60;
// A row of 1,024 empty cells, the form every packed row takes when blank.
const char* const kBlankRow = "z@z@z@z@z@z@z@z@z@z@ z@z@z@z@z@z@z@z@z@j@";

std::unique_ptr<c_MyGame> g_game;

void LatchEverything() {
  std::fill(bb_vorn_kdis.begin(), bb_vorn_kdis.end(), 1);
  std::fill(bb_vorn_mdis.begin(), bb_vorn_mdis.end(), 1);
}

}  // namespace

int bbInit() {
  bb_vorn_Init();
  bb_Brondel_dcmpa = String();
  bb_Brondel_dcmpb = String();
  bb_cmap_cmpa = String();
  bb_cmap_cmpb = String();
  g_game.reset();
  return 0;
}

int bbMain() {
  g_game = std::make_unique<c_MyGame>();
  g_game->m_new();
  return 0;
}

c_MyGame* bb_Brondel_Game() { return g_game.get(); }

c_MyGame* c_MyGame::m_new() {
  c_App::m_new();
  return this;
}

int c_MyGame::p_OnCreate() {
  bb_vorn_VORN_GameNum = kGameNumber;
  bb_vorn_SetKeyword(String(std::u16string_view(scores::kDefaultKeyPhrase)));
  // The settings may name another key phrase, for a server that expects one.
  const String keyword = LoadOnlineConfig(kGameNumber).keyword;
  if (!keyword.Empty()) bb_vorn_SetKeyword(keyword);
  bb_vorn_VORN_AllowName = 1;
  bb_Brondel_dcmpa = bb_vorn_Uncrunch(kBlankRow);
  bb_Brondel_dcmpb = bb_vorn_Uncrunch(kBlankRow);

  bb_vorn_isConsole = 0;
  bb_vorn_VORN_AllowMouseControl = 1;
  bb_vorn_VORN_MixControls = 1;
  bb_vorn_HasQuit = 1;
  bb_app__updateRate = kUpdateRate;
  bb_app_SetUpdateRate(kUpdateRate);
  bb_app_SetSwapInterval(1);

  float* style = bb_vorn_VORN_DrawStyle.data();
  style[kStyleTargetRed] = style[kStyleTargetGreen] = style[kStyleTargetBlue] = 0;
  style[kStyleClearAlpha] = 1.0f;
  bb_vorn_ResetDraw();

  bb_vorn_VORN_Loader = 1;
  bb_vorn_VORN_GameMode = kModeTitle;
  bb_vorn_Load();
  LatchEverything();

  bb_vorn_VORN_OptCred = kOverlayNone;
  bb_vorn_VORN_MenuPos[kMenuMainPage] = 1;
  bb_vorn_VORN_MenuPos[kMenuBoardCursor] = 1;
  bb_vorn_VORN_MenuPos[kMenuSlide] = bb_vorn_jscrw - 32;

  bb_vorn_ResetGrid();
  bb_vorn_ResetPlrs();
  bb_vorn_ResetObjs();
  bb_vorn_ResetParticles();
  bb_vorn_ResetStars();
  bb_vorn_VORN_EndofGame = 0;
  bb_vorn_VORN_EndReason = 0;

  bb_vorn_DefaultCredits();
  bb_vorn_AddCredit("", "", "", "", "");
  std::fill(bb_vorn_Joy_Disable.begin(), bb_vorn_Joy_Disable.end(), 0);
  p_SendScores(0);
  bb_vorn_VORN_ForceSend = 0;
  return 0;
}

int c_MyGame::p_OnUpdate() {
  bb_vorn_Sprtup = 0;
  bb_vorn_ResetDraw();
  bb_vorn_UpdateWorld();
  if (bb_vorn_VORN_Loader > 0) p_LoadScreen();

  // The update in which loading ends already runs the title menu.
  if (bb_vorn_VORN_Loader == 0) {
    if (bb_vorn_VORN_GameMode != kModeTitle) bb_vorn_VORN_MenuPos[kMenuTitleSlide] = -64;
    if (bb_vorn_VORN_OptCred == kOverlayNone) {
      switch (bb_vorn_VORN_GameMode) {
        case kModeTitle:
          p_MainMenu();
          break;
        case kModeReturn:
          p_GotoMenu();
          break;
        case kModePlaying:
          // The end banner always runs over the live game.
          if (bb_vorn_VORN_EndofGame > 0) {
            bb_vorn_VORN_Paused = 0;
            p_Game();
          } else if (bb_vorn_VORN_Paused == 0) {
            p_Game();
          }
          bb_vorn_InGame();
          break;
        case kModeStart:
          p_GotoGame();
          break;
        default:
          break;
      }
      if (bb_vorn_VORN_EndofGame > 0) bb_vorn_GameOver();
    }
    // Each overlay test reads the selector afresh, so a screen that opens
    // another hands over within the same update.
    if (bb_vorn_VORN_OptCred == kOverlayOptions) bb_vorn_Options();
    if (bb_vorn_VORN_OptCred == kOverlayCredits) bb_vorn_Credits();
    if (bb_vorn_VORN_OptCred == kOverlayName) bb_vorn_EnterName();
  }

  bb_vorn_Buffer();
  if (bb_vorn_VORN_ForceSend == 1) {
    bb_vorn_VORN_CanSend = 1;
    p_SendScores(0);
    bb_vorn_VORN_ForceSend = 0;
  }
  if (bb_asyncevent__current == nullptr) bb_asyncevent_UpdateAsyncEvents();
  return 0;
}

int c_MyGame::p_OnRender() {
  bb_vorn_RenderWorld();
  return 0;
}

int c_MyGame::p_OnResume() {
  bb_vorn_VORN_CanSend = 1;
  return 0;
}
