// The whole road on the headless host: the real game submits, the real score
// server (its own process on a free loopback port) stores and answers, and
// the reply fills the online tables that the scoreboard shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../game/run_fixture.h"
#include "../unit/glyph_reader.h"
#include "http_get.h"
#include "score_requests.h"
#include "../temp_folder.h"

namespace {

using run::kDown;
using run::kEnter;
using run::kUp;

class OnlineEndToEnd : public run::RunTest {
 protected:
  OnlineEndToEnd() { setenv("BRONDEL_SCORE_SERVER", server.Base().c_str(), 1); }
  ~OnlineEndToEnd() override { unsetenv("BRONDEL_SCORE_SERVER"); }

  // Carries the game's open request to the server and the reply back, as the
  // real host's worker does, and lets the event pump deliver it.
  void Relay() {
    const std::vector<headless::HttpCall>& log = game.host().HttpLog();
    ASSERT_FALSE(log.empty());
    ASSERT_FALSE(log.back().answered);
    const sys::HttpResult result = glfwhost::Get(log.back().url);
    ASSERT_TRUE(game.host().AnswerHttp(result.status, result.body));
    game.Update();
  }

  // A run of Normal that ends with this score, lives run out.
  void PlayAndLose(int score, int events) {
    StartRun(2);
    run::Plr(kPlrScore) = static_cast<float>(score);
    run::Plr(kPlrScoreEvents) = static_cast<float>(events);
    run::Plr(kPlrLives) = -1;
    for (int i = 0; i < 400 && bb_vorn_VORN_GameMode != kModeTitle; ++i) game.Step();
    ASSERT_EQ(bb_vorn_VORN_GameMode, kModeTitle);
  }

  static std::string OnName(int n) {
    return bb_vorn_VORN_OnName[static_cast<size_t>(kScoreBlock * 2 + n)].ToUtf8();
  }
  static int OnScore(int n) {
    return bb_vorn_VORN_OnScore[static_cast<size_t>(kScoreBlock * 2 + n)];
  }

  scratch::TempFolder folder;
  scoretest::ServerProcess server{folder.File("scores.db")};
};

TEST_F(OnlineEndToEnd, TwoProfilesShareOneTableInOrderAndTheBoardShowsIt) {
  // The first profile: a name typed on the name-entry screen ("Oame"), then a run.
  game.FinishLoading();
  game.Press(kDown);
  game.Press(kEnter);
  game.Press(kUp);
  game.Press(kEnter);
  Relay();
  EXPECT_EQ(bb_vorn_VORN_OnlineBoard, 1);
  EXPECT_EQ(OnName(0), "");  // nobody has played yet
  game.Press(kUp);           // back to "Start Game"
  PlayAndLose(400, 8);
  Relay();
  EXPECT_EQ(OnName(0), "Oame         ");
  EXPECT_EQ(OnScore(0), 400);

  // The second profile, on the same machine as another player would be.
  bb_vorn_VORN_UserIDB += 1;
  for (int i = 0; i < 13; ++i)
    bb_vorn_VORN_Username[static_cast<size_t>(i)] = i < 3 ? "Bea"[i] - 32 : 0;
  std::fill_n(bb_vorn_VORN_Score.begin() + kScoreBlock * 2, kScoreBlock, 0);
  PlayAndLose(700, 20);
  Relay();
  EXPECT_EQ(OnName(0), "Bea          ");
  EXPECT_EQ(OnScore(0), 700);
  EXPECT_EQ(OnName(1), "Oame         ");
  EXPECT_EQ(OnScore(1), 400);
  EXPECT_EQ(bb_vorn_VORN_WebReceived.ToUtf8().substr(0, 12), "OnlineScores");

  // Back on the type list, the board for Normal shows the online column.
  game.Step(60);
  const std::vector<std::string> lines = Lines(CommittedGlyphs());
  const auto has = [&lines](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  };
  EXPECT_TRUE(has("Best Recent Online"));
  EXPECT_TRUE(has("1. Bea 700"));
  EXPECT_TRUE(has("2. Oame 400"));
}

}  // namespace
