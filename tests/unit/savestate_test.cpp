// The saved state: its layout, its checksums and what each failed check falls back to.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host_fixture.h"

namespace {

// The game number every save and load here runs under unless a test changes it. The expected
// checksums add it in.
constexpr int kGame = 511;
constexpr int kScores = 10000;
// 222 fields come before the scores, then 10000 scores and 312 group checksums. That gives 10534
// fields, with one more empty field after the final bar.
constexpr int kFieldCount = 10534;

// Where score entry k sits in the text: a group checksum follows every 32.
int ScorePosition(int k) { return 222 + k + k / 32; }

// Splits at every bar and keeps empty pieces. A text ending in "|" gives a final empty field, and
// a text without bars gives one field.
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
    fields.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

// Joining the fields that SplitFields produced gives back the same text, so one field can be
// swapped without moving any other.
std::string JoinFields(const std::vector<std::string>& fields) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + fields[i];
  return text;
}

class SaveStateTest : public HostFixture {
 protected:
  SaveStateTest() { bb_vorn_VORN_GameNum = kGame; }

  // A state worth keeping: every value differs from a fresh start's.
  void FillState() {
    // Values from -100 to 500 in steps of 3 are all distinct, so a setting loaded into the wrong
    // slot shows up.
    for (int i = 0; i < 201; ++i) bb_vorn_VORN_Set[static_cast<size_t>(i)] = i * 3 - 100;
    bb_vorn_VORN_Set[kSetOverscan] = 0;
    bb_vorn_VORN_Set[kSetScreenshotMode] = 0;
    // With show framerate at 1, the round trip can show that a good load also sets DebugMode to 1.
    bb_vorn_VORN_Set[kSetShowFramerate] = 1;
    for (int i = 0; i < 16; ++i) bb_vorn_VORN_Username[static_cast<size_t>(i)] = 40 + i;
    bb_vorn_VORN_UserIDA = 20250101;
    bb_vorn_VORN_UserIDB = 123456789;
    for (int k = 0; k < kScores; ++k) bb_vorn_VORN_Score[static_cast<size_t>(k)] = k * 7919 - 5000;
    // The int extremes check that scores survive being written as text and read back.
    bb_vorn_VORN_Score[60] = INT_MAX;
    bb_vorn_VORN_Score[61] = INT_MIN;
  }

  // What a restart sees: fresh globals, then the stored text.
  void Restart() {
    // The game number is set after Init and before Load, because Load compares it with the one in
    // the stored text.
    bb_vorn_Init();
    bb_vorn_VORN_GameNum = kGame;
    bb_vorn_Load();
  }

  // Damages exactly one value: the field count and every other field stay as saved.
  void StoreWithField(int position, const std::string& value) {
    std::vector<std::string> fields = SplitFields(host.StoredState());
    fields[static_cast<size_t>(position)] = value;
    host.SetStoredState(JoinFields(fields));
  }

  int Score(int k) const { return bb_vorn_VORN_Score[static_cast<size_t>(k)]; }
};

TEST_F(SaveStateTest, TheTextHasItsHeaderItsFieldsAndItsChecksums) {
  // Small values keep the checksum sums easy to follow by hand.
  bb_vorn_VORN_Set[0] = 1000;
  bb_vorn_VORN_Set[1] = 1000;
  bb_vorn_VORN_Username[0] = 1510;
  bb_vorn_VORN_UserIDA = 2;
  bb_vorn_VORN_UserIDB = -3;
  bb_vorn_Save();
  const std::vector<std::string> fields = SplitFields(host.StoredState());
  // Field 0 is the header, 1 to 201 are the settings and 202 is their checksum. Fields 203 to 218
  // hold the name, 219 and 220 the two id numbers, and 221 the profile checksum. The scores begin
  // at 222.
  ASSERT_EQ(fields.size(), static_cast<size_t>(kFieldCount + 1));
  EXPECT_EQ(fields[0], "VORN_v2.0");
  EXPECT_EQ(fields.back(), "");  // the last field ends with "|" too
  EXPECT_EQ(fields[7], "511");   // the game number is written into setting 6
  EXPECT_EQ(fields[202], "1000");  // (1000 + 1000) % 1511 = 489, + 511
  EXPECT_EQ(fields[221], "-2");    // 1510, then (1510 + 2) % 1511 = 1, then 1 - 3
  // Empty scores: the sums of (k + 1) + 511 over each group, modulo 12990.
  EXPECT_EQ(fields[ScorePosition(31) + 1], "3890");
  // First group: 1+…+32 = 528, plus 32×511 = 16352, gives 16880, and 16880 − 12990 = 3890. Second
  // group: 33+…+64 = 1552, plus 16352, gives 17904, and 17904 − 12990 = 4914.
  EXPECT_EQ(fields[ScorePosition(63) + 1], "4914");
  // ScorePosition(9999) = 222 + 9999 + 312 = 10533, the last field before the empty one.
  EXPECT_EQ(fields[ScorePosition(9999)], "0");  // the last 16 entries have no checksum
}

TEST_F(SaveStateTest, WhatIsSavedLoadsBackAndSavingAgainGivesTheSameText) {
  FillState();
  bb_vorn_Save();
  const std::string first = host.StoredState();
  Restart();
  for (int i = 0; i < 201; ++i) {
    // The saved game number and the overscan to screenshot-mode settings are not expected to come
    // back as FillState set them.
    if (i == kSetSavedGameNum || (i >= kSetOverscan && i <= kSetScreenshotMode)) continue;
    EXPECT_EQ(bb_vorn_VORN_Set[static_cast<size_t>(i)], i * 3 - 100) << "setting " << i;
  }
  for (int i = 0; i < 16; ++i) EXPECT_EQ(bb_vorn_VORN_Username[static_cast<size_t>(i)], 40 + i);
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20250101);
  EXPECT_EQ(bb_vorn_VORN_UserIDB, 123456789);
  EXPECT_EQ(Score(60), INT_MAX);
  EXPECT_EQ(Score(61), INT_MIN);
  for (int k = 62; k < kScores; ++k) ASSERT_EQ(Score(k), k * 7919 - 5000) << "score " << k;
  EXPECT_EQ(bb_vorn_VORN_Set[kSetShowFramerate], 1);
  EXPECT_EQ(bb_vorn_VORN_DebugMode, 1);

  bb_vorn_Save();
  // Saving right after a load reproduces the text byte for byte, so load and save agree on every
  // field and checksum.
  EXPECT_EQ(host.StoredState(), first);
  bb_vorn_Save();
  EXPECT_EQ(host.StoredState(), first);
}

TEST_F(SaveStateTest, TheFirstStartGivesDefaultsAFreshProfileAndNoScores) {
  // An empty text, a text with another header and a text with no bars all load as a first start.
  for (const char* stored : {"", "VORN_v1.0|7|7|", "garbage without bars"}) {
    host.SetStoredState(stored);
    Restart();
    const std::vector<int>& set = bb_vorn_VORN_Set;
    EXPECT_EQ(set[kSetMusicVolume], 7) << stored;
    EXPECT_EQ(set[kSetSfxVolume], 7);
    EXPECT_EQ(set[kSetInvertLeftY], 1);
    EXPECT_EQ(set[kSetInvertRightY], 1);
    EXPECT_EQ(set[kSetOverscan], 0);
    EXPECT_EQ(set[kSetShowFramerate], 0);
    EXPECT_EQ(bb_vorn_MyName().ToUtf8(), "Enter Name   ");
    EXPECT_EQ(bb_vorn_VORN_UserIDA, 20261212);  // the host's date
    // Only UserIDB / 1000 is pinned, so its last three digits may be anything.
    EXPECT_EQ(bb_vorn_VORN_UserIDB / 1000, 90507);
    for (int k = 0; k < kScores; ++k) ASSERT_EQ(Score(k), 0);
  }
}

TEST_F(SaveStateTest, TheFirstStartOnAConsoleUsesItsDefaults) {
  bb_vorn_isConsole = 1;
  bb_vorn_Load();
  EXPECT_EQ(bb_vorn_VORN_Set[kSetInvertLeftY], 0);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetInvertRightY], 0);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetOverscan], 5);
}

TEST_F(SaveStateTest, AnotherGamesStateLoadsNoProfileAndNoScores) {
  FillState();
  // Saved under game 512 but loaded as 511: the settings load, but the profile and scores do not.
  bb_vorn_VORN_GameNum = 512;
  bb_vorn_Save();
  Restart();
  EXPECT_EQ(bb_vorn_VORN_Set[kSetMusicVolume], 7);  // the defaults
  // -85 is FillState's i*3-100 for this setting, so the settings other than the defaults came
  // through.
  EXPECT_EQ(bb_vorn_VORN_Set[kSetPlayCount], -85);  // other settings stay
  EXPECT_EQ(bb_vorn_MyName().ToUtf8(), "Enter Name   ");
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20261212);
  for (int k = 0; k < kScores; ++k) ASSERT_EQ(Score(k), 0);
}

TEST_F(SaveStateTest, AChangedScoreZeroesExactlyItsGroup) {
  FillState();
  bb_vorn_Save();
  // Score 40 lies in group 32..63 (40/32 = 1), whose checksum no longer matches.
  StoreWithField(ScorePosition(40), "41");
  Restart();
  for (int k = 32; k <= 63; ++k) EXPECT_EQ(Score(k), 0) << k;
  EXPECT_EQ(Score(31), 31 * 7919 - 5000);
  EXPECT_EQ(Score(64), 64 * 7919 - 5000);
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20250101);  // the profile is untouched
}

TEST_F(SaveStateTest, AChangedGroupChecksumZeroesItsGroup) {
  FillState();
  bb_vorn_Save();
  // ScorePosition(9983)+1 is the checksum after the group 9952..9983, the last full group (311 ×
  // 32 = 9952).
  StoreWithField(ScorePosition(9983) + 1, "x");
  Restart();
  EXPECT_EQ(Score(9952), 0);
  EXPECT_EQ(Score(9983), 0);
  EXPECT_EQ(Score(9984), 9984 * 7919 - 5000);  // the last 16 are never checked
}

TEST_F(SaveStateTest, AChangedNameRenewsTheIdentityAndKeepsTheRestOfTheName) {
  FillState();
  bb_vorn_Save();
  // Field 203 + 6 is name character 6. Changing it breaks the profile checksum but not the scores'
  // checksums.
  StoreWithField(203 + 6, "12");
  Restart();
  EXPECT_EQ(bb_vorn_MyName().ToUtf8().substr(0, 4), "Name");
  EXPECT_EQ(bb_vorn_VORN_Username[6], 12);
  EXPECT_EQ(bb_vorn_VORN_Username[15], 55);
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20261212);
  EXPECT_EQ(bb_vorn_VORN_UserIDB / 1000, 90507);  // rebuilt from 0, not added to
  EXPECT_EQ(Score(100), 100 * 7919 - 5000);
}

TEST_F(SaveStateTest, AProfileWithoutADateGetsOneAddedToItsNumber) {
  bb_vorn_VORN_UserIDA = 0;
  bb_vorn_VORN_UserIDB = 5;
  bb_vorn_Save();
  Restart();
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20261212);
  // The bounds are 90507000 to 90507999 plus the old 5, so the old number is added to the new one
  // rather than replaced.
  EXPECT_GE(bb_vorn_VORN_UserIDB, 90507005);
  EXPECT_LE(bb_vorn_VORN_UserIDB, 90508004);
}

TEST_F(SaveStateTest, AChangedSettingResetsOnlyTheDefaults) {
  FillState();
  bb_vorn_Save();
  // The settings checksum fails, yet the changed value itself is kept. Only the default settings,
  // show framerate and debug mode are reset, and the profile loads as usual.
  StoreWithField(1 + kSetPlayCount, "77");
  Restart();
  EXPECT_EQ(bb_vorn_VORN_Set[kSetPlayCount], 77);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetMusicVolume], 7);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetShowFramerate], 0);
  EXPECT_EQ(bb_vorn_VORN_DebugMode, 0);
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20250101);
}

TEST_F(SaveStateTest, OverscanAndScreenshotModeDoNotCarryOver) {
  // Both are nonzero when saved, and both come back as 0 after a restart that is not on a console.
  bb_vorn_VORN_Set[kSetOverscan] = 5;
  bb_vorn_VORN_Set[kSetScreenshotMode] = 1;
  bb_vorn_Save();
  Restart();
  EXPECT_EQ(bb_vorn_VORN_Set[kSetOverscan], 0);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetScreenshotMode], 0);
  EXPECT_EQ(bb_vorn_VORN_ScreenshotMode, 0);

  bb_vorn_Init();
  bb_vorn_VORN_GameNum = kGame;
  bb_vorn_isConsole = 1;
  bb_vorn_Load();
  // On a console the load gives overscan the console default of 5, while screenshot mode stays 0.
  EXPECT_EQ(bb_vorn_VORN_Set[kSetOverscan], 5);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetScreenshotMode], 0);
}

TEST_F(SaveStateTest, AShortTextLoadsWhatItHasAndLeavesTheRest) {
  FillState();
  bb_vorn_Save();
  std::vector<std::string> fields = SplitFields(host.StoredState());
  // Resizing to ScorePosition(40) = 263 fields keeps everything through score 39 at index 262. It
  // drops score 40 and the second group's checksum.
  fields.resize(static_cast<size_t>(ScorePosition(40)));  // ends inside the second group
  const std::string shortText = JoinFields(fields);
  bb_vorn_Init();
  bb_vorn_VORN_GameNum = kGame;
  // -1 marks every score that Load never wrote.
  for (int& score : bb_vorn_VORN_Score) score = -1;
  host.SetStoredState(shortText);
  bb_vorn_Load();
  EXPECT_EQ(Score(31), 31 * 7919 - 5000);  // its group checked out
  EXPECT_EQ(Score(39), 39 * 7919 - 5000);  // its checksum is missing: not checked
  EXPECT_EQ(Score(40), -1);
  EXPECT_EQ(Score(9999), -1);
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20250101);
}

TEST_F(SaveStateTest, LoadingNeverWritesTheStoredText) {
  FillState();
  bb_vorn_Save();
  // Score 0 is damaged so Load takes a failing path. The saves counter must still not move.
  StoreWithField(ScorePosition(0), "oops");
  const std::string damaged = host.StoredState();
  const int saves = host.Saves();
  Restart();
  EXPECT_EQ(host.StoredState(), damaged);
  EXPECT_EQ(host.Saves(), saves);
}

// A byte that cannot start a character must not swallow the "|" after it:
// every later field would move one place and every later group would fail.
TEST_F(SaveStateTest, OneDamagedByteStaysInsideItsGroup) {
  FillState();
  bb_vorn_Save();
  for (const char* lead : {"\xC3", "\xE2\x82", "\xF0", "\x80"}) {
    std::vector<std::string> fields = SplitFields(host.StoredState());
    std::string& field = fields[static_cast<size_t>(ScorePosition(40))];
    // Replaces the last character of score 40's field, so the bar after it stays where it was.
    field = field.substr(0, field.size() - 1) + lead;
    host.SetStoredState(JoinFields(fields));
    Restart();
    for (int k = 32; k <= 63; ++k) ASSERT_EQ(Score(k), 0) << k;
    for (int k : {0, 31, 64, 5000, 9983, 9984, 9999}) {
      EXPECT_EQ(Score(k), k * 7919 - 5000) << "entry " << k << " after " << lead;
    }
    // Refills and re-saves so that each damaged byte goes into a good text.
    FillState();
    bb_vorn_Save();
  }
}

// The framework keeps the bytes of a text that failed a check before the
// next save replaces it; a first start or a merely short text is no damage.
TEST_F(SaveStateTest, EveryFailedCheckAsksForTheTextToBeKeptAside) {
  FillState();
  bb_vorn_Save();
  const std::string good = host.StoredState();
  const struct {
    const char* what;
    int position;
    const char* value;
    bool kept;
  } cases[] = {
      {"header", 0, "VORN_v1.0", true},
      {"settings checksum", 1 + kSetPlayCount, "77", true},
      {"game number", 1 + kSetSavedGameNum, "512", true},
      {"profile checksum", 203 + 6, "12", true},
      {"group checksum", ScorePosition(40), "41", true},
      {"nothing", 1, "-100", false},
  };
  for (const auto& c : cases) {
    // A new host for each case, so StateKeptAside reflects only this one load.
    headless::HeadlessHost fresh(640, 480);
    sys::SetHost(&fresh);
    std::vector<std::string> fields = SplitFields(good);
    fields[static_cast<size_t>(c.position)] = c.value;
    fresh.SetStoredState(JoinFields(fields));
    Restart();
    EXPECT_EQ(fresh.StateKeptAside(), c.kept) << c.what;
  }
  std::vector<std::string> shortText = SplitFields(good);
  // Keeps fields through ScorePosition(100) = 325, so the text ends inside group 96..127. The
  // added bar makes it end like a full save.
  shortText.resize(static_cast<size_t>(ScorePosition(100)) + 1);
  for (const std::string& text : {std::string(), JoinFields(shortText) + "|"}) {
    headless::HeadlessHost fresh(640, 480);
    sys::SetHost(&fresh);
    fresh.SetStoredState(text);
    Restart();
    EXPECT_FALSE(fresh.StateKeptAside()) << text.size() << " bytes";
  }
  // Points the framework back at the fixture's own host, since each host made in the loops is
  // gone.
  sys::SetHost(&host);
}

}  // namespace
