// Score submission of the real game: when it sends, what the request carries,
// and how the server's reply fills the online top five.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "brondel.h"
#include "driver.h"
#include "files.h"
#include "score_protocol.h"
#include "vorn.h"

namespace {

// Every request URL is expected to begin with kUrlStart when the server is kServer, and Tail()
// cuts off exactly that many characters.
const char* const kServer = "http://scores.test";
const char* const kUrlStart = "http://scores.test/Scores.php?Game=0511&Score=";

// The server settings the game reads when it sends, in a folder of their own.
class ServerSettings {
 public:
  // The file holds "server=<server>" and then `more` verbatim, so ServerSettings("",
  // "keyword=Other key\n") gives an empty server plus a keyword line; the destructor resets the
  // data root to "", and copying is deleted so that only one object owns the folder and the reset.
  explicit ServerSettings(const std::string& server, const std::string& more = "") {
    std::filesystem::create_directories(root_.path() / "511");
    std::ofstream(root_.path() / "511" / "online.cfg") << "server=" << server << "\n" << more;
    sys::SetDataRoot(root_.path().string());
  }
  ~ServerSettings() { sys::SetDataRoot(""); }
  ServerSettings(const ServerSettings&) = delete;
  ServerSettings& operator=(const ServerSettings&) = delete;

 private:
  scratch::TempFolder root_;
};

// What the server reads: the escapes undone, then the scrambler.
std::string Decode(const std::string& tail) {
  // The steps undo sending in reverse: URL escapes first, then the scrambler, using the game's
  // live table, so the table must already have been built by start-up.
  const scores::TableView table(bb_vorn_VORN_Scramble.data(), scores::kTableSize);
  const std::u16string plain =
      scores::Unscramble(table, scores::UnescapeFromUrl(String::FromUtf8(tail).Units()));
  return String(plain).ToUtf8();
}

class OnlineTest : public ::testing::Test {
 protected:
  static c_MyGame& Game() { return *bb_Brondel_Game(); }
  void SetName(const std::string& name) {
    // Each of the 13 slots stores the character minus 32, so 'A' (65) is stored as 33; slots past
    // the name hold 0, and names longer than 13 are cut.
    for (size_t i = 0; i < 13; ++i) {
      bb_vorn_VORN_Username[i] = i < name.size() ? name[i] - 32 : 0;
    }
  }
  size_t Requests() { return game.host().HttpLog().size(); }
  std::string LastUrl() { return game.host().HttpLog().back().url; }
  // The last request's score text, and what it says once unescaped and unscrambled.
  std::string Tail() { return LastUrl().substr(std::string(kUrlStart).size()); }
  std::string Payload() { return Decode(Tail()); }
  // Answers the oldest open request and lets the event pump deliver it.
  void Answer(const std::string& body) {
    ASSERT_TRUE(game.host().AnswerHttp(200, body));
    game.Update();
  }
  static int& OnScore(int type, int n) {
    // The tables are laid out in blocks of kScoreBlock per game type, with entry n of type t at
    // kScoreBlock * t + n; these tests count types from 1.
    return bb_vorn_VORN_OnScore[static_cast<size_t>(kScoreBlock * type + n)];
  }
  static std::string OnName(int type, int n) {
    return bb_vorn_VORN_OnName[static_cast<size_t>(kScoreBlock * type + n)].ToUtf8();
  }

  headless::Driver game;
};

TEST_F(OnlineTest, NothingGoesOutWithoutAServerANameOrLeaveToSend) {
  // Each gate below is tried alone: no server in the shipped settings, the placeholder name
  // "Name", names disallowed, and CanSend cleared; only when all four pass does a request go out.
  EXPECT_EQ(Requests(), 0u);  // start-up tried with the placeholder name
  SetName("Ada");
  Game().p_SendScores(0);
  EXPECT_EQ(Requests(), 0u);  // the shipped settings name no server
  EXPECT_EQ(bb_vorn_VORN_CanSend, 1);

  ServerSettings settings(kServer);
  SetName("Name");
  Game().p_SendScores(0);
  EXPECT_EQ(Requests(), 0u);
  SetName("Ada");
  bb_vorn_VORN_AllowName = 0;
  Game().p_SendScores(0);
  EXPECT_EQ(Requests(), 0u);
  bb_vorn_VORN_AllowName = 1;
  bb_vorn_VORN_CanSend = 0;
  Game().p_SendScores(0);
  EXPECT_EQ(Requests(), 0u);

  bb_vorn_VORN_CanSend = 1;
  Game().p_SendScores(0);
  EXPECT_EQ(Requests(), 1u);
  // Sending clears CanSend, advances WebQueue, and leaves WebReceived at "N/A" until a reply
  // arrives.
  EXPECT_EQ(bb_vorn_VORN_CanSend, 0);
  EXPECT_EQ(bb_vorn_VORN_WebQueue, 1);
  EXPECT_EQ(bb_vorn_VORN_WebReceived.ToUtf8(), "N/A");
}

TEST_F(OnlineTest, TheVariableNamesTheServerOverTheSettingsFile) {
  ServerSettings settings(kServer);
  SetName("Ada");
  setenv("BRONDEL_SCORE_SERVER", "http://127.0.0.1:4711", 1);
  Game().p_SendScores(0);
  // The variable is unset right after the send, before any assertion can return early, so later
  // tests read only the settings file.
  unsetenv("BRONDEL_SCORE_SERVER");
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(LastUrl().rfind("http://127.0.0.1:4711/Scores.php?Game=0511&Score=", 0), 0u);
}

TEST_F(OnlineTest, StartUpKeepsItsKeyPhraseUnlessTheSettingsNameOne) {
  const std::string standard = String(std::u16string_view(scores::kDefaultKeyPhrase)).ToUtf8();
  struct Case {
    const char* lines;
    std::string keyword;
  };
  // A missing keyword line and an empty value both keep the standard phrase, while a non-empty
  // value replaces it; the table must match one built from that keyword with 511.
  const Case cases[] = {{"", standard}, {"keyword=\n", standard}, {"keyword=Other key\n", "Other key"}};
  for (const Case& c : cases) {
    ServerSettings settings("", c.lines);
    Game().p_OnCreate();
    EXPECT_EQ(bb_vorn_VORN_Keyword.ToUtf8(), c.keyword) << c.lines;
    scores::ScrambleTable expected{};
    scores::BuildTable(String::FromUtf8(c.keyword).Units(), 511, expected);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bb_vorn_VORN_Scramble.begin()))
        << c.lines;
  }
}

TEST_F(OnlineTest, TheRequestCarriesTheScrambledEscapedPayload) {
  ServerSettings settings(kServer);
  // The name carries every character that has a meaning in a URL, so the request can be checked to
  // carry none of them raw.
  SetName("A&b?c#d+e%f/g");
  bb_vorn_VORN_UserIDA = 20260101;
  bb_vorn_VORN_UserIDB = 12345;
  const int scores[] = {1234, 7, 0, 0, 99999, 12};
  for (int type = 1; type <= 3; ++type) {
    // Each type's two values sit at 20 * type and 20 * type + 10, and they appear in the payload
    // as a pair in type order: 1234{7, 0{0, 99999{12.
    bb_vorn_VORN_Score[static_cast<size_t>(20 * type)] = scores[2 * (type - 1)];
    bb_vorn_VORN_Score[static_cast<size_t>(20 * type + 10)] = scores[2 * (type - 1) + 1];
  }
  Game().p_SendScores(0);
  ASSERT_EQ(Requests(), 1u);
  const std::string url = LastUrl();
  ASSERT_EQ(url.rfind(kUrlStart, 0), 0u) << url;
  EXPECT_EQ(Tail().find_first_of("&?#+%/ "), std::string::npos) << Tail();
  // The payload has six '{' separators that do not depend on the types, plus two per type: here 6
  // + 2 * 3 = 12.
  EXPECT_EQ(Payload(),
            "20260101000012345{A&b?c#d+e%f/g{0511{0001{0000{1234{7{0{0{99999{12{VORN{");
  EXPECT_EQ(url.find(bb_vorn_VORN_Keyword.ToUtf8()), std::string::npos);
}

TEST_F(OnlineTest, AScoreReplyFillsTheOnlineTopFive) {
  ServerSettings settings(kServer);
  SetName("Ada");
  Game().p_SendScores(0);
  std::string reply = "OnlineScores";
  for (int type = 1; type <= 3; ++type) {
    for (int n = 0; n < 5; ++n) {
      // Each entry is four fields, with the name in the second and the score in the third, and
      // each type's five entries are followed by two filler fields; type 3 entry 4 is named "P34"
      // with score 3000 - 4 = 2996.
      reply += "{id{P" + std::to_string(type) + std::to_string(n) + "{" +
               std::to_string(1000 * type - n) + "{x";
    }
    reply += "{-{-";
  }
  Answer(reply);
  EXPECT_EQ(bb_vorn_VORN_CanSend, 1);
  EXPECT_EQ(bb_vorn_VORN_WebQueue, 2);
  EXPECT_EQ(bb_vorn_VORN_WebReceived.ToUtf8(), reply);
  EXPECT_EQ(bb_vorn_VORN_OnlineBoard, 1);
  EXPECT_EQ(OnName(1, 0), "P10");
  EXPECT_EQ(OnScore(1, 0), 1000);
  EXPECT_EQ(OnName(3, 4), "P34");
  EXPECT_EQ(OnScore(3, 4), 2996);
}

TEST_F(OnlineTest, AShortReplyFillsTheRestWithBlanksAndNamesStayProfileLength) {
  OnScore(2, 0) = 5;
  // The single entry's name is cut to 13 units, and every entry not in the reply is blanked to ""
  // and 0, including the 5 set above for type 2.
  Game().p_ManageOnline("OnlineScores{id{A very long name indeed{77");
  EXPECT_EQ(bb_vorn_VORN_OnlineBoard, 1);
  EXPECT_EQ(OnName(1, 0), "A very long n");
  EXPECT_EQ(OnScore(1, 0), 77);
  EXPECT_EQ(OnName(1, 1), "");
  EXPECT_EQ(OnScore(2, 0), 0);
}

TEST_F(OnlineTest, AReplyOfAnotherKindLeavesTheTables) {
  ServerSettings settings(kServer);
  SetName("Ada");
  OnScore(1, 0) = 42;
  bb_vorn_VORN_OnlineBoard = 1;
  Game().p_SendScores(0);
  // A reply without the tag is kept raw in WebReceived and frees sending, but leaves both the
  // tables and OnlineBoard unchanged.
  Answer("Database busy{1{2{3");
  EXPECT_EQ(bb_vorn_VORN_CanSend, 1);
  EXPECT_EQ(bb_vorn_VORN_WebReceived.ToUtf8(), "Database busy{1{2{3");
  EXPECT_EQ(OnScore(1, 0), 42);
  EXPECT_EQ(bb_vorn_VORN_OnlineBoard, 1);
  // Passed straight in, a tag glued to other text clears OnlineBoard but still leaves the scores
  // alone.
  Game().p_ManageOnline("OnlineScoresX{a{1");  // not the tag as a field of its own
  EXPECT_EQ(bb_vorn_VORN_OnlineBoard, 0);
  EXPECT_EQ(OnScore(1, 0), 42);
}

TEST_F(OnlineTest, OnlyTheLatestRequestsReplyIsKept) {
  ServerSettings settings(kServer);
  SetName("Ada");
  Game().p_SendScores(0);
  bb_vorn_VORN_CanSend = 1;
  Game().p_SendScores(0);
  ASSERT_EQ(Requests(), 2u);
  bb_vorn_VORN_CanSend = 0;
  // This answers the older of the two requests: it sets CanSend again, but its body is neither
  // stored nor applied, and only the second answer fills the table.
  Answer("OnlineScores{old{OLD{1");
  EXPECT_EQ(bb_vorn_VORN_CanSend, 1);  // any completion lets the next one go
  EXPECT_EQ(bb_vorn_VORN_WebReceived.ToUtf8(), "N/A");
  EXPECT_EQ(OnName(1, 0), "");
  Answer("OnlineScores{new{NEW{2");
  EXPECT_EQ(OnName(1, 0), "NEW");
}

TEST_F(OnlineTest, AForcedSubmissionSendsWhileAnEarlierOneIsUnanswered) {
  ServerSettings settings(kServer);
  SetName("Ada");
  Game().p_SendScores(0);
  ASSERT_EQ(bb_vorn_VORN_CanSend, 0);
  bb_vorn_VORN_ForceSend = 1;
  // A forced submission goes out on the next update even with CanSend at 0, and the flag is then
  // cleared.
  game.Update();
  EXPECT_EQ(Requests(), 2u);
  EXPECT_EQ(bb_vorn_VORN_ForceSend, 0);
}

TEST_F(OnlineTest, AnyNumberOfGameTypesStaysInsideTheTables) {
  ServerSettings settings(kServer);
  SetName("Ada");
  bb_vorn_VORN_Levels = 1000000;
  Game().p_SendScores(0);
  Game().p_ManageOnline("OnlineScores{a{b{1");
  EXPECT_EQ(bb_vorn_VORN_OnlineBoard, 1);
  const std::string all = Payload();
  // With six fixed separators and two per type, 6 + 2 * 499 means the payload is capped at 499
  // types however large Levels is.
  EXPECT_EQ(std::count(all.begin(), all.end(), '{'), 6 + 2 * 499);  // as many types as fit

  bb_vorn_VORN_Levels = -5;
  bb_vorn_VORN_CanSend = 1;
  Game().p_SendScores(0);
  // A negative count gives no score pairs at all: the payload ends at the fixed fields.
  EXPECT_EQ(Payload().substr(Payload().size() - 11), "{0000{VORN{");
}

TEST_F(OnlineTest, FinishingNameEntrySavesTheNameAndSubmitsIt) {
  game.FinishLoading();
  ServerSettings settings(kServer);
  game.Press(40);  // Down to "Name - Enter Name"
  game.Press(13);  // Enter opens name entry
  ASSERT_EQ(bb_vorn_VORN_OptCred, kOverlayName);
  // Up changes the first letter of the placeholder, so the saved name becomes "Oame" padded with
  // spaces to 13.
  game.Press(38);  // Up: "N" becomes "O"
  game.Press(13);  // Enter finishes
  EXPECT_EQ(bb_vorn_VORN_OptCred, kOverlayNone);
  EXPECT_EQ(bb_vorn_MyName().ToUtf8(), "Oame         ");
  EXPECT_EQ(game.host().Saves(), 1);
  // The stored state keeps each character minus 32: 'O' 47, 'a' 65, 'm' 77, 'e' 69, and a space 0.
  EXPECT_NE(game.host().StoredState().find("|47|65|77|69|0|"), std::string::npos);
  ASSERT_EQ(Requests(), 1u);
  EXPECT_EQ(LastUrl().rfind(kUrlStart, 0), 0u);
}

}  // namespace
