// The score server's reading of requests, as the game sends them and as a
// cheat or a broken client might: what is refused stores nothing, what is
// taken comes back in the tables the game reads.
#include "service.h"

#include <gtest/gtest.h>

#include "score_requests.h"
#include "sqlite_store.h"
#include "../temp_folder.h"

namespace scoreserver {
namespace {

using scoretest::Fields;
using scoretest::Player;

// The path and query of a URL.
std::string TargetOf(const std::string& url) { return url.substr(url.find("/Scores.php")); }

// Builds the URL the game would send (port 0, since only the target is kept) and cuts it to the
// path and query that Handle takes. A key other than the default scrambles the payload so that the
// service, built with the default phrase, cannot read it.
std::string Target(const scores::Submission& s,
                   std::u16string_view key = scores::kDefaultKeyPhrase) {
  return TargetOf(scoretest::SubmissionUrl(0, s, key));
}

// A payload written by hand, scrambled and escaped as the game would.
std::string RawTarget(const std::u16string& payload, const char* urlGame = "0511") {
  // The table is always built for game 511, whatever urlGame says, so a case can give the URL a
  // different Game than the one the payload was scrambled for.
  scores::ScrambleTable table{};
  scores::BuildTable(scores::kDefaultKeyPhrase, 511, table);
  const std::u16string tail = scores::EscapeForUrl(scores::Scramble(table, payload));
  // Each UTF-16 unit is narrowed to a char, which keeps the text only while the escaped payload is
  // ASCII.
  return "/Scores.php?Game=" + std::string(urlGame) +
         "&Score=" + std::string(tail.begin(), tail.end());
}

// Each test gets a fresh folder, a SQLite file in it and a service over that store. Members are
// built in declaration order, so folder must stay above store and store above service.
class ServiceTest : public ::testing::Test {
 protected:
  Answer Send(const std::string& target) { return service.Handle(target); }
  // Reads only the player count for game 511; the empty identity is used just to get that total.
  int Players(int type = 1) { return store.PlaceOf(511, type, "").players; }

  scratch::TempFolder folder;
  SqliteStore store{folder.File("scores.db")};
  ScoreService service{store, scores::kDefaultKeyPhrase};
};

// The reply is "OnlineScores" and then one block of 22 fields per game type; the block for type t
// starts at 1 + 22 * (t - 1). Its last two fields are the sender's place and the player count: 21
// and 22 for type 1, 43 and 44 for type 2, 65 and 66 for type 3.
TEST_F(ServiceTest, TheGamesRequestIsStoredAndAnsweredWithTheTables) {
  // Appended rather than "/" + ...: GCC 12 at -O3 takes the insert at 0 for
  // an overlapping copy (-Wrestrict).
  const Answer answer =
      Send(std::string("/").append(Target(Player(1, u"Ada", {{500, 10}, {0, 0}, {90, 2}}))));
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.outcome, "stored");
  const std::vector<std::string> f = Fields(answer.body);
  ASSERT_EQ(f.size(), 1u + 3 * 22);
  EXPECT_EQ(f[0], "OnlineScores");
  // Type 1: Ada first of one player; type 2 never played; type 3 Ada again.
  EXPECT_EQ(f[1], "1");
  // Names come back padded with spaces to 13 characters, and an empty slot gives an empty name
  // with score "0".
  EXPECT_EQ(f[scores::ReplyNameField(1, 0)], "Ada          ");
  EXPECT_EQ(f[scores::ReplyScoreField(1, 0)], "500");
  EXPECT_EQ(f[4], "10");
  EXPECT_EQ(f[scores::ReplyNameField(1, 1)], "");
  EXPECT_EQ(f[scores::ReplyScoreField(1, 1)], "0");
  EXPECT_EQ(f[21], "1");  // own place
  EXPECT_EQ(f[22], "1");  // players
  EXPECT_EQ(f[22 + 21], "0");
  EXPECT_EQ(f[22 + 22], "0");
  EXPECT_EQ(f[scores::ReplyScoreField(3, 0)], "90");
  EXPECT_EQ(f[44 + 21], "1");
}

// Every case changes one thing in a payload whose fields end in '{': a 17-digit identity, a name
// of 13, the four-digit game 0511, two four-digit fields (the second is the mode), three score and
// events pairs, and the end mark VORN. The good pair 100 and 2 sits at 50 points an event, so 101
// and 2 is the smallest step over that.
TEST_F(ServiceTest, EveryMalformedRequestIsRefusedAndStoresNothing) {
  const std::u16string id = u"20261212000000001{";
  const std::u16string name = u"Ada          {";
  const std::u16string head = id + name + u"0511{0001{0000{";
  const std::u16string good = u"100{2{0{0{0{0{VORN{";
  // 5000 characters appended make the "too long" case.
  const auto big = std::string(5000, 'A');
  struct Case {
    const char* why;
    std::string target;
  };
  const Case cases[] = {
      {"short identity", RawTarget(u"2026121200000001{" + name + u"0511{0001{0000{" + good)},
      {"letter in identity", RawTarget(u"2026121200000000x{" + name + u"0511{0001{0000{" + good)},
      {"short name", RawTarget(id + u"Ada         {0511{0001{0000{" + good)},
      {"three-digit game", RawTarget(id + name + u"511{0001{0000{" + good)},
      {"game differs", RawTarget(id + name + u"0512{0001{0000{" + good)},
      {"letter in mode", RawTarget(id + name + u"0511{0001{00x0{" + good)},
      {"negative score", RawTarget(head + u"-100{2{0{0{0{0{VORN{")},
      {"negative events", RawTarget(head + u"100{-2{0{0{0{0{VORN{")},
      {"score over 50 an event", RawTarget(head + u"101{2{0{0{0{0{VORN{")},
      {"points with no events", RawTarget(head + u"1{0{0{0{0{0{VORN{")},
      {"letter in score", RawTarget(head + u"1x0{2{0{0{0{0{VORN{")},
      {"past 32 bits", RawTarget(head + u"4294967296{99999999{0{0{0{0{VORN{")},
      {"two game types", RawTarget(head + u"100{2{0{0{VORN{")},
      {"four game types", RawTarget(head + u"100{2{0{0{0{0{0{0{VORN{")},
      {"no end mark", RawTarget(head + u"100{2{0{0{0{0{")},
      {"trailing text", RawTarget(head + good + u"x")},
      {"scores in mode 1", RawTarget(id + name + u"0511{0001{0001{" + good)},
      {"other key phrase", Target(Player(1, u"Ada", {{100, 2}, {0, 0}, {0, 0}}), u"Another key")},
      {"game in URL not digits", RawTarget(head + good, "05x1")},
      {"game 0", RawTarget(head + good, "0000")},
      {"no Score field", "/Scores.php?Game=0511&Points=abc"},
      {"other page", "/Other.php?Game=0511&Score=abc"},
      {"no query", "/Scores.php"},
      {"query cut short", "//Scores.php?Game=//S"},
      {"too long", RawTarget(head + good) + big},
  };
  // A refusal must have a status other than 200 and a body that does not start with
  // "OnlineScores"; rfind at 0 tests only that prefix.
  for (const Case& c : cases) {
    const Answer answer = Send(c.target);
    EXPECT_NE(answer.status, 200) << c.why;
    EXPECT_NE(answer.body.rfind("OnlineScores", 0), 0u) << c.why;
  }
  // Nothing is stored, and the good payload stored afterwards shows that each case failed because
  // of its one change and not because of the shared head.
  EXPECT_EQ(Players(), 0);
  EXPECT_EQ(Send(RawTarget(head + good)).outcome, "stored");  // the good one itself
  EXPECT_EQ(Players(), 1);
}

// An all-zero submission and one in mode 3 both get the full 67-field tables but add no row. Bo's
// place is 0 and the count covers only Ada.
TEST_F(ServiceTest, AStartUpOrOtherModeSubmissionGetsTheTablesAndStoresNothing) {
  Send(Target(Player(1, u"Ada", {{300, 6}, {0, 0}, {0, 0}})));
  scores::Submission other = Player(2, u"Bo", {});
  // Mode 3 with an empty list of bests.
  other.mode = 3;
  const std::u16string zero = u"0{0{0{0{0{0{";
  for (const std::string& target :
       {Target(Player(2, u"Bo", {{0, 0}, {0, 0}, {0, 0}})), Target(other)}) {
    const Answer answer = Send(target);
    EXPECT_EQ(answer.outcome, "tables");
    const std::vector<std::string> f = Fields(answer.body);
    ASSERT_EQ(f.size(), 67u);
    EXPECT_EQ(f[scores::ReplyNameField(1, 0)], "Ada          ");
    EXPECT_EQ(f[21], "0");  // Bo is not on the table
    EXPECT_EQ(f[22], "1");
  }
  EXPECT_EQ(Players(), 1);
}

// Quotes, backslashes and braces must be stored exactly as typed, padded to 13. In the reply each
// '{' becomes a space, so the name cannot add fields and the count stays at 67.
TEST_F(ServiceTest, NamesAreKeptAsTypedAndCannotShiftTheReplysFields) {
  const std::u16string names[] = {u"'); DROP --", u"\"a\" {b{ \\", u"x' OR '1'='1"};
  int player = 0;
  for (const std::u16string& name : names) {
    ++player;
    EXPECT_EQ(Send(Target(Player(player, name, {{100 * player, 10}, {0, 0}, {0, 0}}))).outcome,
              "stored");
  }
  // Scores 100, 200 and 300 by player number put the third name first.
  const std::vector<scores::Ranked> top = store.TopFive(511, 1);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].name, u"x' OR '1'='1 ");
  EXPECT_EQ(top[1].name, u"\"a\" {b{ \\    ");
  EXPECT_EQ(top[2].name, u"'); DROP --  ");
  const std::vector<std::string> f =
      Fields(Send(Target(Player(9, u"Cy", {{0, 0}, {0, 0}, {0, 0}}))).body);
  ASSERT_EQ(f.size(), 67u);
  EXPECT_EQ(f[scores::ReplyNameField(1, 1)], "\"a\"  b  \\    ");
  EXPECT_EQ(f[scores::ReplyScoreField(1, 1)], "200");
}

// Ada and Cy both reach 300, Ada first, so Ada ranks above Cy.
TEST_F(ServiceTest, TheTablesKeepEachPlayersBestInOrder) {
  // Ties go to whoever reached the score first.
  Send(Target(Player(1, u"Ada", {{300, 6}, {0, 0}, {0, 0}})));
  Send(Target(Player(2, u"Bo", {{500, 10}, {0, 0}, {0, 0}})));
  Send(Target(Player(3, u"Cy", {{300, 9}, {0, 0}, {0, 0}})));
  // A lower score keeps the best, but the latest name.
  Send(Target(Player(2, u"Bob", {{100, 2}, {0, 0}, {0, 0}})));
  // P4 to P7 score 4 to 7, so only P7 and P6 reach the top five. That makes seven players: Bob,
  // Ada, Cy and the four P.
  for (int n = 4; n <= 7; ++n) Send(Target(Player(n, u"P", {{n, 1}, {0, 0}, {0, 0}})));
  // Cy sends zeros only to read the tables as Cy, so field 21 is Cy's place, 3.
  const std::vector<std::string> f =
      Fields(Send(Target(Player(3, u"Cy", {{0, 0}, {0, 0}, {0, 0}}))).body);
  ASSERT_EQ(f.size(), 67u);
  const char* const names[] = {"Bob          ", "Ada          ", "Cy           ", "P            ",
                               "P            "};
  const char* const points[] = {"500", "300", "300", "7", "6"};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(f[scores::ReplyNameField(1, n)], names[n]) << n;
    EXPECT_EQ(f[scores::ReplyScoreField(1, n)], points[n]) << n;
  }
  EXPECT_EQ(f[4], "10");  // Bob's events stay with his best
  EXPECT_EQ(f[21], "3");
  EXPECT_EQ(f[22], "7");
}

}  // namespace
}  // namespace scoreserver
