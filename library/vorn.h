// vorn: the game library. The shared globals and the layouts of the flat
// records they hold; every module of the library declares its operations in
// its own header, all included at the end.
#pragma once

#include <memory>
#include <vector>

#include "app.h"
#include "audio.h"
#include "graphics.h"
#include "runtime.h"

// ---------------------------------------------------------------------------
// Record layouts (field offsets within flat arrays)

// One display-list entry: 20 floats. Fields 0..8 copy the draw style.
constexpr int kDrawAlpha = 0;
constexpr int kDrawRed = 1;
constexpr int kDrawGreen = 2;
constexpr int kDrawBlue = 3;
constexpr int kDrawSizeX = 4;
constexpr int kDrawSizeY = 5;
constexpr int kDrawRot = 6;
constexpr int kDrawSkewX = 7;
constexpr int kDrawSkewY = 8;
constexpr int kDrawKind = 9;
constexpr int kDrawParam = 10;  // 10..19: the kind's parameters
constexpr int kDrawStride = 20;
constexpr int kDrawStyleFields = 9;  // entries 0..8 are copied from the style

constexpr int kKindImage = 1;
constexpr int kKindRect = 2;
constexpr int kKindOval = 3;
constexpr int kKindTriangle = 4;
constexpr int kKindLine = 5;
constexpr int kKindStyle = 101;
constexpr int kKindBlend = 102;

// The display list holds room for 7,500 entries; producers append while the
// count is at most kDrawCap, and the renderer draws at most kReplayCap.
constexpr int kDrawListEntries = 7500;
constexpr int kDrawCap = 5000;
constexpr int kReplayCap = 4999;
// A list of fewer entries than this is not committed.
constexpr int kCommitMinimum = 16;

// The draw style (50 floats): 0..8 as in a DrawEntry, then the clear colour.
constexpr int kStyleClearRed = 11;  // 11..13: the clear colour shown, eased toward 15..17
constexpr int kStyleClearGreen = 12;
constexpr int kStyleClearBlue = 13;
constexpr int kStyleClearAlpha = 14;
constexpr int kStyleTargetRed = 15;
constexpr int kStyleTargetGreen = 16;
constexpr int kStyleTargetBlue = 17;

// World grid: cell (x, y), layer L at (x + y * 1024) * 5 + L.
constexpr int kWorldSize = 1024;
constexpr int kGridLayers = 5;
constexpr int kLayerSite = 0;
constexpr int kLayerHeight = 1;
constexpr int kLayerCastleCounter = 3;
// The grid reset clears only the first million cells (rows 0..975 and part of 976).
constexpr int kGridResetValues = 5000000;

// Sites of layer 0.
constexpr int kSiteEmpty = 0;
constexpr int kSiteCastle = 1;
constexpr int kSitePath2 = 2;
constexpr int kSitePath = 3;
constexpr int kSiteObjectFirst = 4;
constexpr int kSiteObjectLast = 11;
constexpr int kSiteAnimated = 12;

// Player records: 100 floats each, player p at 100 * (p - 1).
constexpr int kPlrCellX = 1;
constexpr int kPlrCellY = 2;
constexpr int kPlrOffX = 3;
constexpr int kPlrOffY = 4;
constexpr int kPlrFacing = 5;
constexpr int kPlrWalkAnim = 7;
constexpr int kPlrPixelX = 8;
constexpr int kPlrPixelY = 9;
constexpr int kPlrAim = 15;
constexpr int kPlrAimTarget = 16;
constexpr int kPlrCastleCellX = 21;
constexpr int kPlrCastleCellY = 22;
constexpr int kPlrCastleOffX = 23;
constexpr int kPlrCastleOffY = 24;
constexpr int kPlrCastlePixelX = 28;
constexpr int kPlrCastlePixelY = 29;
constexpr int kPlrCastleAim = 35;
constexpr int kPlrCastleAimTarget = 36;
constexpr int kPlrScore = 50;
constexpr int kPlrLives = 51;
constexpr int kPlrScoreEvents = 52;
constexpr int kPlrShownScore = 53;
constexpr int kPlrHurtTimer = 55;
constexpr int kPlrClearedTimer = 56;
constexpr int kPlrBannerTimer = 95;
constexpr int kPlrCastleLevel = 96;
constexpr int kPlrColourPhase = 97;
constexpr int kPlrPlace = 99;
constexpr int kPlrStride = 100;

// Object records: 10 floats each. Enemies use angle/speed/facing/anim/hp;
// shots reuse 3..5 as dx, dy, drawAngle; pickups reuse 7 as life.
constexpr int kObjKind = 0;
constexpr int kObjX = 1;
constexpr int kObjY = 2;
constexpr int kObjAngle = 3;
constexpr int kObjDx = 3;
constexpr int kObjSpeed = 4;
constexpr int kObjDy = 4;
constexpr int kObjFacing = 5;
constexpr int kObjDrawAngle = 5;
constexpr int kObjAnim = 6;
constexpr int kObjHp = 7;
constexpr int kObjLife = 7;
constexpr int kObjScreenX = 8;
constexpr int kObjScreenY = 9;
constexpr int kObjStride = 10;

constexpr int kObjFree = 0;
constexpr int kObjEnemyFirst = 1;
constexpr int kObjEnemyLast = 10;
constexpr int kObjShot = 50;
constexpr int kObjPickupFirst = 51;
constexpr int kObjPickupLast = 56;

// Particle records: 10 floats each, a ring of 250 (slot 250 is never thrown into).
constexpr int kPartKind = 0;
constexpr int kPartX = 1;
constexpr int kPartY = 2;
constexpr int kPartDx = 3;
constexpr int kPartDy = 4;
constexpr int kPartRot = 5;
constexpr int kPartSpin = 6;
constexpr int kPartLife = 7;
constexpr int kPartFrame = 8;  // frame, popup value or ground line
constexpr int kPartColour = 9;
constexpr int kPartStride = 10;
constexpr int kParticleRing = 250;

constexpr int kPartSmoke = 1;
constexpr int kPartSpark = 2;
constexpr int kPartDebris = 3;
constexpr int kPartShape = 4;
constexpr int kPartScore = 10;
constexpr int kPartSlowSmoke = 11;

// Star records: 10 floats each, 251 of them.
constexpr int kStarFrame = 0;
constexpr int kStarX = 1;
constexpr int kStarY = 2;
constexpr int kStarSize = 3;
constexpr int kStarRot = 5;
constexpr int kStarSpin = 6;
constexpr int kStarStride = 10;
constexpr int kStars = 251;

// Control rows: 100 floats each; row 0 keyboard, rows 1..4 joypads 0..3.
constexpr int kCtlUp = 0;
constexpr int kCtlLeft = 3;
constexpr int kCtlRight = 5;
constexpr int kCtlDown = 8;
constexpr int kCtlButton1 = 10;
constexpr int kCtlButton2 = 11;
constexpr int kCtlButton3 = 12;
constexpr int kCtlButton4 = 13;
constexpr int kCtlButton5 = 14;
constexpr int kCtlButton6 = 15;
constexpr int kCtlBack = 20;
constexpr int kCtlLeftX = 21;
constexpr int kCtlLeftY = 22;
constexpr int kCtlRightX = 31;
constexpr int kCtlRightY = 32;
constexpr int kCtlStride = 100;
constexpr int kControlRows = 5;
// Slot 99 asked of PlayKey means the back control.
constexpr int kCtlBackAlias = 99;

// Player codes of the control readers.
constexpr int kPlayerKeyboard = -3;
constexpr int kPlayerAny = -2;
constexpr int kPlayerOne = -1;

// Touch slots: 10 floats each; 100..102 hold the pointer.
constexpr int kTouchDown = 0;
constexpr int kTouchX = 1;
constexpr int kTouchY = 2;
constexpr int kTouchStride = 10;
constexpr int kTouchAnyDown = 100;
constexpr int kTouchPointerX = 101;
constexpr int kTouchPointerY = 102;
constexpr int kTouchSlotCount = 10;

// Settings (256 ints; 0..200 saved).
constexpr int kSetMusicVolume = 0;
constexpr int kSetSfxVolume = 1;
constexpr int kSetPlayCount = 5;
constexpr int kSetSavedGameNum = 6;
constexpr int kSetInvertLeftY = 11;
constexpr int kSetInvertRightY = 12;
constexpr int kSetOverscan = 21;
constexpr int kSetShowFramerate = 22;
constexpr int kSetScreenshotMode = 23;
constexpr int kSetScratch = 99;
constexpr int kSetLoaded = 100;
constexpr int kSavedSettings = 201;

// Score table: block T (game type 1..3) at 20 * T.
constexpr int kScoreBest = 0;        // 0..4: the local top five, best first
constexpr int kScoreRecent = 5;      // 5..9: the last five results, newest first
constexpr int kScoreBestEvents = 10; // 10..14: scoring events beside each top-five entry
constexpr int kScoreBlock = 20;
constexpr int kScoreRanks = 5;

// Menu positions (50 ints).
constexpr int kMenuMainPage = 0;
constexpr int kMenuMainCursor = 1;
constexpr int kMenuBoardCursor = 2;
constexpr int kMenuStartChosen = 3;
constexpr int kMenuSlide = 5;
constexpr int kMenuTitleSlide = 10;
constexpr int kMenuBoardCount = 12;
constexpr int kMenuPauseCursor = 40;
constexpr int kMenuPauseColumnX = 41;
constexpr int kMenuPauseIdle = 42;
constexpr int kMenuPauseSpin = 43;
constexpr int kMenuOptScrollSpeed = 46;
constexpr int kMenuOptScroll = 47;
constexpr int kMenuNameCursor = 47;
constexpr int kMenuOptScrollSmooth = 48;
constexpr int kMenuOptSelected = 49;

// Pause toy (floats).
constexpr int kToyPaddle = 0;
constexpr int kToyBallX = 1;
constexpr int kToyBallY = 2;
constexpr int kToyBallDx = 3;
constexpr int kToyBallDy = 4;
constexpr int kToyBallSpeed = 5;
constexpr int kToyCooldown = 6;
constexpr int kToyPaddleSpeed = 7;
constexpr int kToyHits = 8;
constexpr int kToyBest = 9;
constexpr int kToyTrail = 10;  // record n at 5n + 10: angle, drift, offset

// Timing and statistics of the frame pipeline.
constexpr int kDataUpdatesPerSecond = 1;
constexpr int kDataRendersPerSecond = 2;
constexpr int kDataEntriesDrawn = 3;
constexpr int kDataUpdateSecondStart = 6;
constexpr int kDataRenderSecondStart = 7;
constexpr int kDataUpdatesThisSecond = 8;
constexpr int kDataRendersThisSecond = 9;
constexpr int kDataUpdatesTotal = 48;
constexpr int kDataRendersTotal = 49;

// Game modes, overlays and end reasons.
// GameModeCode
constexpr int kModeTitle = 0;
constexpr int kModeReturn = 1;
constexpr int kModePlaying = 10;
constexpr int kModeStart = 11;
// OverlayCode
constexpr int kOverlayNone = 0;
constexpr int kOverlayOptions = 1;
constexpr int kOverlayCredits = 2;
constexpr int kOverlayName = 3;

// Latch entries with a fixed meaning.
constexpr int kLatchCount = 50;
// Name entry: the one-shot select latch, the up/down repeat countdown and delay.
constexpr int kLatchNameSelect = 0;
constexpr int kLatchNameRepeat = 1;
constexpr int kLatchNameDelay = 2;
// Options screen.
constexpr int kLatchOptSelect = 30;
constexpr int kLatchOptAdjust = 31;
constexpr int kLatchOptMove = 32;
constexpr int kLatchOptToggleTap = 33;
constexpr int kLatchOptPointer = 34;  // 0 free, 1 used, -1 dragging the list, -2 on a slider
constexpr int kLatchOptScrolled = 47;
// Leaving the options or credits screen (button3 / back, or a tap on the credits).
constexpr int kLatchLeave = 38;

// Image slots 1..99 draw; the tables hold 150.
constexpr int kImageSlots = 150;
constexpr int kSoundSlots = 100;

// Sentinels.
constexpr float kNotGiven = -37171.0f;
constexpr int kReadSetting = -3717;
// As the popup x of a score award: the score without a floating number.
constexpr float kNoPopup = -3717.0f;
constexpr float kKeepAlpha = -100.0f;
constexpr int kSeedFromClock = -37171650;

// ---------------------------------------------------------------------------
// Arrays (created once by bbInit at their final length)

extern std::vector<int> bb_vorn_VORN_Scramble;
extern std::vector<float> bb_vorn_VORN_DrawStyle;
extern std::vector<float> bb_vorn_VORN_Draw;
extern std::vector<float> bb_vorn_VORN_Buffer;
extern std::vector<int> bb_vorn_VORN_Set;
extern std::vector<int> bb_vorn_VORN_Username;
extern std::vector<int> bb_vorn_VORN_Score;
extern std::vector<int> bb_vorn_VORN_OnScore;
extern std::vector<String> bb_vorn_VORN_OnName;
extern std::vector<int> bb_vorn_kdis;
extern std::vector<int> bb_vorn_mdis;
extern std::vector<int> bb_vorn_VORN_MenuPos;
extern std::vector<float> bb_vorn_grid;
extern std::vector<float> bb_vorn_plr;
extern std::vector<float> bb_vorn_obj;
extern std::vector<float> bb_vorn_part;
extern std::vector<float> bb_vorn_astar;
extern std::vector<float> bb_vorn_paused;
extern std::vector<String> bb_vorn_VORN_Cred;
extern std::vector<int> bb_vorn_Joy_Disable;
extern std::vector<std::shared_ptr<c_Image>> bb_vorn_VORN_Img;
extern std::vector<float> bb_vorn_VORN_ImgW;
extern std::vector<float> bb_vorn_VORN_ImgH;
extern std::vector<int> bb_vorn_VORN_ImgD;
extern std::vector<std::shared_ptr<c_Sound>> bb_vorn_VORN_SFX;
extern std::vector<int> bb_vorn_VORN_FontKern;
extern std::vector<float> bb_vorn_VORN_Touch;
extern std::vector<float> bb_vorn_VORN_Control;
extern std::vector<float> bb_vorn_VORN_Data;

// ---------------------------------------------------------------------------
// Scalars

extern String bb_vorn_VORN_Keyword;
extern String bb_vorn_VORN_WebReceived;
extern String bb_vorn_VORN_LastTune;

extern int bb_vorn_VORN_AllowMouseControl;
extern int bb_vorn_VORN_MixControls;
extern int bb_vorn_VORN_Loader;
extern int bb_vorn_VORN_Seed;
extern int bb_vorn_jscrw;
extern int bb_vorn_jscrh;
extern int bb_vorn_VORN_TargetSize;
extern int bb_vorn_VORN_CanSend;
extern int bb_vorn_VORN_GameVersion;
extern int bb_vorn_VORN_Levels;

extern int bb_vorn_VORN_GameNum;
extern int bb_vorn_VORN_AllowName;
extern int bb_vorn_HasQuit;
extern int bb_vorn_isConsole;
extern int bb_vorn_Sprtup;
extern int bb_vorn_Bufferup;
extern int bb_vorn_VORN_GameMode;
extern int bb_vorn_VORN_GameType;
extern int bb_vorn_VORN_OptCred;
extern int bb_vorn_VORN_Paused;
extern int bb_vorn_VORN_EndofGame;
extern int bb_vorn_VORN_EndReason;
extern int bb_vorn_VORN_UserIDA;
extern int bb_vorn_VORN_UserIDB;
extern int bb_vorn_VORN_DebugMode;
extern int bb_vorn_VORN_ScreenshotMode;
extern int bb_vorn_VORN_Creds;
extern int bb_vorn_VORN_CredTickA;
extern int bb_vorn_VORN_CredTickB;
extern int bb_vorn_VORN_WebQueue;
extern int bb_vorn_VORN_ForceSend;
extern int bb_vorn_VORN_Orientation;
extern int bb_vorn_RealW;
extern int bb_vorn_RealH;
extern int bb_vorn_WRealW;
extern int bb_vorn_WRealH;
extern int bb_vorn_VORN_Fullscreen;
extern int bb_vorn_mdAll;
extern int bb_vorn_mx;
extern int bb_vorn_my;
extern int bb_vorn_mPadcx;
extern int bb_vorn_mPadcy;
extern int bb_vorn_mwx;
extern int bb_vorn_mwy;
extern int bb_vorn_msx;
extern int bb_vorn_msy;
extern int bb_vorn_VORN_Font;
extern int bb_vorn_VORN_LChan;
extern int bb_vorn_KeyPadMouse;
extern int bb_vorn_overscan;
extern int bb_vorn_VORN_LastPlay;
extern int bb_vorn_VORN_LastRank;
extern int bb_vorn_VORN_OnlineBoard;
extern int bb_vorn_VORN_MusicPlaying;
extern int bb_vorn_VORN_Partto;

extern float bb_vorn_VORN_Scale;
extern float bb_vorn_scrx;
extern float bb_vorn_scry;
extern float bb_vorn_aimx;
extern float bb_vorn_aimy;
extern float bb_vorn_VORN_ScrollX;
extern float bb_vorn_VORN_ScrollY;
extern float bb_vorn_mPadx;
extern float bb_vorn_mPady;

// Gives every library global its first value and creates the arrays.
void bb_vorn_Init();

// ---------------------------------------------------------------------------
// Module operations

#include "controls.h"
#include "credits.h"
#include "draw.h"
#include "flow.h"
#include "frame.h"
#include "nameentry.h"
#include "options.h"
#include "particles.h"
#include "pause.h"
#include "profile.h"
#include "savestate.h"
#include "scoreboard.h"
#include "scramble.h"
#include "sound.h"
#include "text.h"
#include "uncrunch.h"
#include "world.h"
