// The library's globals and their first values.
#include "vorn.h"

#include "random.h"

std::vector<int> bb_vorn_VORN_Scramble;
std::vector<float> bb_vorn_VORN_DrawStyle;
std::vector<float> bb_vorn_VORN_Draw;
std::vector<float> bb_vorn_VORN_Buffer;
std::vector<int> bb_vorn_VORN_Set;
std::vector<int> bb_vorn_VORN_Username;
std::vector<int> bb_vorn_VORN_Score;
std::vector<int> bb_vorn_VORN_OnScore;
std::vector<String> bb_vorn_VORN_OnName;
std::vector<int> bb_vorn_kdis;
std::vector<int> bb_vorn_mdis;
std::vector<int> bb_vorn_VORN_MenuPos;
std::vector<float> bb_vorn_grid;
std::vector<float> bb_vorn_plr;
std::vector<float> bb_vorn_obj;
std::vector<float> bb_vorn_part;
std::vector<float> bb_vorn_astar;
std::vector<float> bb_vorn_paused;
std::vector<String> bb_vorn_VORN_Cred;
std::vector<int> bb_vorn_Joy_Disable;
std::vector<std::shared_ptr<c_Image>> bb_vorn_VORN_Img;
std::vector<float> bb_vorn_VORN_ImgW;
std::vector<float> bb_vorn_VORN_ImgH;
std::vector<int> bb_vorn_VORN_ImgD;
std::vector<std::shared_ptr<c_Sound>> bb_vorn_VORN_SFX;
std::vector<int> bb_vorn_VORN_FontKern;
std::vector<float> bb_vorn_VORN_Touch;
std::vector<float> bb_vorn_VORN_Control;
std::vector<float> bb_vorn_VORN_Data;

String bb_vorn_VORN_Keyword;
String bb_vorn_VORN_WebReceived;
String bb_vorn_VORN_LastTune;

int bb_vorn_VORN_AllowMouseControl;
int bb_vorn_VORN_MixControls;
int bb_vorn_VORN_Loader;
int bb_vorn_VORN_Seed;
int bb_vorn_jscrw;
int bb_vorn_jscrh;
int bb_vorn_VORN_TargetSize;
int bb_vorn_VORN_CanSend;
int bb_vorn_VORN_GameVersion;
int bb_vorn_VORN_Levels;

int bb_vorn_VORN_GameNum;
int bb_vorn_VORN_AllowName;
int bb_vorn_HasQuit;
int bb_vorn_isConsole;
int bb_vorn_Sprtup;
int bb_vorn_Bufferup;
int bb_vorn_VORN_GameMode;
int bb_vorn_VORN_GameType;
int bb_vorn_VORN_OptCred;
int bb_vorn_VORN_Paused;
int bb_vorn_VORN_EndofGame;
int bb_vorn_VORN_EndReason;
int bb_vorn_VORN_UserIDA;
int bb_vorn_VORN_UserIDB;
int bb_vorn_VORN_DebugMode;
int bb_vorn_VORN_ScreenshotMode;
int bb_vorn_VORN_Creds;
int bb_vorn_VORN_CredTickA;
int bb_vorn_VORN_CredTickB;
int bb_vorn_VORN_WebQueue;
int bb_vorn_VORN_ForceSend;
int bb_vorn_VORN_Orientation;
int bb_vorn_RealW;
int bb_vorn_RealH;
int bb_vorn_WRealW;
int bb_vorn_WRealH;
int bb_vorn_VORN_Fullscreen;
int bb_vorn_mdAll;
int bb_vorn_mx;
int bb_vorn_my;
int bb_vorn_mPadcx;
int bb_vorn_mPadcy;
int bb_vorn_mwx;
int bb_vorn_mwy;
int bb_vorn_msx;
int bb_vorn_msy;
int bb_vorn_VORN_Font;
int bb_vorn_VORN_LChan;
int bb_vorn_KeyPadMouse;
int bb_vorn_overscan;
int bb_vorn_VORN_LastPlay;
int bb_vorn_VORN_LastRank;
int bb_vorn_VORN_OnlineBoard;
int bb_vorn_VORN_MusicPlaying;
int bb_vorn_VORN_Partto;

float bb_vorn_VORN_Scale;
float bb_vorn_scrx;
float bb_vorn_scry;
float bb_vorn_aimx;
float bb_vorn_aimy;
float bb_vorn_VORN_ScrollX;
float bb_vorn_VORN_ScrollY;
float bb_vorn_mPadx;
float bb_vorn_mPady;

namespace {

template <typename T>
void Fresh(std::vector<T>& array, size_t length) {
  array.assign(length, T());
}

void CreateArrays() {
  Fresh(bb_vorn_VORN_Scramble, 64);
  Fresh(bb_vorn_VORN_DrawStyle, 50);
  Fresh(bb_vorn_VORN_Draw, kDrawListEntries * kDrawStride);
  Fresh(bb_vorn_VORN_Buffer, kDrawListEntries * kDrawStride);
  Fresh(bb_vorn_VORN_Set, 256);
  Fresh(bb_vorn_VORN_Username, 16);
  Fresh(bb_vorn_VORN_Score, 10000);
  Fresh(bb_vorn_VORN_OnScore, 10000);
  Fresh(bb_vorn_VORN_OnName, 10000);
  Fresh(bb_vorn_kdis, kLatchCount);
  Fresh(bb_vorn_mdis, kLatchCount);
  Fresh(bb_vorn_VORN_MenuPos, 50);
  Fresh(bb_vorn_grid, 5500000);
  Fresh(bb_vorn_plr, 1024);
  Fresh(bb_vorn_obj, 10240);
  Fresh(bb_vorn_part, 2600);
  Fresh(bb_vorn_astar, 2600);
  Fresh(bb_vorn_paused, 5200);
  Fresh(bb_vorn_VORN_Cred, 1024);
  Fresh(bb_vorn_Joy_Disable, 10);
  Fresh(bb_vorn_VORN_Img, kImageSlots);
  Fresh(bb_vorn_VORN_ImgW, kImageSlots);
  Fresh(bb_vorn_VORN_ImgH, kImageSlots);
  Fresh(bb_vorn_VORN_ImgD, kImageSlots);
  Fresh(bb_vorn_VORN_SFX, kSoundSlots);
  Fresh(bb_vorn_VORN_FontKern, 112);
  vorn::FillFontKern();
  Fresh(bb_vorn_VORN_Touch, 128);
  Fresh(bb_vorn_VORN_Control, kControlRows * kCtlStride);
  Fresh(bb_vorn_VORN_Data, 50);
}

void ResetScalars() {
  bb_vorn_VORN_Keyword = "Pinwale";
  bb_vorn_VORN_WebReceived = String();
  bb_vorn_VORN_LastTune = String();

  bb_vorn_VORN_AllowMouseControl = 1;
  bb_vorn_VORN_MixControls = 1;
  bb_vorn_VORN_Loader = 1;
  bb_vorn_VORN_Seed = 123456;
  bb_random_Seed = 1234;
  bb_vorn_jscrw = 800;
  bb_vorn_jscrh = 600;
  bb_vorn_VORN_TargetSize = 800;
  bb_vorn_VORN_CanSend = 1;
  bb_vorn_VORN_GameVersion = 1;
  bb_vorn_VORN_Levels = 3;

  for (int* scalar :
       {&bb_vorn_VORN_GameNum,   &bb_vorn_VORN_AllowName,   &bb_vorn_HasQuit,
        &bb_vorn_isConsole,      &bb_vorn_Sprtup,           &bb_vorn_Bufferup,
        &bb_vorn_VORN_GameMode,  &bb_vorn_VORN_GameType,    &bb_vorn_VORN_OptCred,
        &bb_vorn_VORN_Paused,    &bb_vorn_VORN_EndofGame,   &bb_vorn_VORN_EndReason,
        &bb_vorn_VORN_UserIDA,   &bb_vorn_VORN_UserIDB,     &bb_vorn_VORN_DebugMode,
        &bb_vorn_VORN_ScreenshotMode, &bb_vorn_VORN_Creds,  &bb_vorn_VORN_CredTickA,
        &bb_vorn_VORN_CredTickB, &bb_vorn_VORN_WebQueue,    &bb_vorn_VORN_ForceSend,
        &bb_vorn_VORN_Orientation, &bb_vorn_RealW,          &bb_vorn_RealH,
        &bb_vorn_WRealW,         &bb_vorn_WRealH,           &bb_vorn_VORN_Fullscreen,
        &bb_vorn_mdAll,          &bb_vorn_mx,               &bb_vorn_my,
        &bb_vorn_mPadcx,         &bb_vorn_mPadcy,           &bb_vorn_mwx,
        &bb_vorn_mwy,            &bb_vorn_msx,              &bb_vorn_msy,
        &bb_vorn_VORN_Font,      &bb_vorn_VORN_LChan,       &bb_vorn_KeyPadMouse,
        &bb_vorn_overscan,       &bb_vorn_VORN_LastPlay,    &bb_vorn_VORN_LastRank,
        &bb_vorn_VORN_OnlineBoard, &bb_vorn_VORN_MusicPlaying, &bb_vorn_VORN_Partto}) {
    *scalar = 0;
  }
  for (float* scalar : {&bb_vorn_VORN_Scale, &bb_vorn_scrx, &bb_vorn_scry, &bb_vorn_aimx,
                        &bb_vorn_aimy, &bb_vorn_VORN_ScrollX, &bb_vorn_VORN_ScrollY,
                        &bb_vorn_mPadx, &bb_vorn_mPady}) {
    *scalar = 0;
  }
}

}  // namespace

void bb_vorn_Init() {
  CreateArrays();
  ResetScalars();
}
