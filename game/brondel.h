// Brondel: the application class and the game module's globals.
#pragma once

#include <memory>

#include "app.h"
#include "http.h"
#include "runtime.h"

class c_MyGame : public c_App, public virtual c_IOnHttpRequestComplete {
 public:
  c_MyGame* m_new();

  // Framework callbacks.
  int p_OnCreate() override;
  int p_OnResume() override;
  int p_OnUpdate() override;
  int p_OnRender() override;
  int p_OnHttpRequestComplete(c_HttpRequest* request) override;

  // Loading screen.
  int p_LoadScreen();

  // Title menus.
  int p_MainMenu();
  int p_Menu_A();
  int p_Menu_A_Plus();
  int p_Menu_Basic(const std::vector<String>& items);
  int p_TBut(float x, float y, const String& text, int selected, int height);

  // End of a run.
  int p_GotoMenu();

  // Run control.
  int p_GotoGame();
  int p_Game();

  // Overworld.
  int p_Overworld();
  int p_DrawPlayer();
  int p_isAt(int x, int y, int layer);
  int p_isPut(int x, int y, int layer, int value);

  // Castle arena, objects and shots.
  int p_FillCastle();
  int p_Castle();
  int p_DrawObjs(int mode);
  int p_Shoot(float x, float y, float angle);

  // Online score submission.
  int p_SendScores(int mode);
  int p_GetURL(const String& base, const String& tail, int escape);
  int p_ManageOnline(const String& reply);

  std::shared_ptr<c_HttpRequest> m_request;
};

// The unpacked texts of the map row being decoded.
extern String bb_Brondel_dcmpa;
extern String bb_Brondel_dcmpb;

// The one application object.
c_MyGame* bb_Brondel_Game();

int bbInit();
int bbMain();
