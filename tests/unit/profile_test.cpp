// The player's name and identity, and the default settings.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "host_fixture.h"
#include "random.h"

namespace {

class ProfileTest : public HostFixture {
 protected:
  // A name is stored one code per letter, each code being the character value minus 32, so a space
  // is 0.
  void SetName(const std::string& name) {
    for (size_t i = 0; i < name.size(); ++i) bb_vorn_VORN_Username[i] = name[i] - 32;
  }
  std::string Name() { return bb_vorn_MyName().ToUtf8(); }
};

TEST_F(ProfileTest, AFreshProfileShowsThePlaceholderAndATypedNameComesBackWhole) {
  // NewUser writes the placeholder. Any 13 characters, inner and trailing spaces included, read
  // back unchanged.
  bb_vorn_NewUser();
  EXPECT_EQ(Name(), "Enter Name   ");
  SetName("Ada Lovelace ");
  EXPECT_EQ(Name(), "Ada Lovelace ");
  SetName("Name   x     ");
  EXPECT_EQ(Name(), "Name   x     ");
}

// Code 0 is a space, so a zeroed name reads as 13 spaces.
TEST_F(ProfileTest, AllZeroCodesAreThirteenSpaces) { EXPECT_EQ(Name(), std::string(13, ' ')); }

TEST_F(ProfileTest, EveryCodeBecomesACharacter) {
  // Codes are not clamped: −32 becomes character 0 and 140 becomes 172.
  bb_vorn_VORN_Username[0] = -32;  // code 0: the character of code 0
  bb_vorn_VORN_Username[1] = 140;  // past the font
  const String name = bb_vorn_MyName();
  ASSERT_EQ(name.Length(), 13);
  EXPECT_EQ(name.At(0), 0);
  EXPECT_EQ(name.At(1), 172);
}

TEST_F(ProfileTest, TheIdentityIsSeventeenDigitsKeepingTheLastOnes) {
  struct Case {
    int a, b;
    const char* id;
  };
  // A is printed with eight digits and B with nine, both zero-padded. From a longer number only
  // the last digits stay, so 123456789 gives 23456789 and INT_MAX gives 147483647.
  const Case cases[] = {
      {20261212, 12345, "20261212000012345"},
      {0, 0, "00000000000000000"},
      {9991231, 235959999, "09991231235959999"},
      {123456789, INT_MAX, "23456789147483647"},  // too many digits: the last ones stay
  };
  for (const Case& c : cases) {
    bb_vorn_VORN_UserIDA = c.a;
    bb_vorn_VORN_UserIDB = c.b;
    EXPECT_EQ(bb_vorn_MyUserID().ToUtf8(), c.id) << c.a << " " << c.b;
  }
}

TEST_F(ProfileTest, NewUserStampsTheDateAndTimeAndAddsARandomPart) {
  // A becomes year, month and day, and B becomes hours, minutes and seconds as 090507 × 1000 plus
  // a random part from 0 to 999. Only the first four name codes are rewritten.
  host.SetDate({2026, 3, 4, 9, 5, 7});
  for (size_t i = 4; i < 16; ++i) bb_vorn_VORN_Username[i] = static_cast<int>(i);
  bb_vorn_NewUser();
  EXPECT_EQ(bb_vorn_VORN_UserIDA, 20260304);
  EXPECT_GE(bb_vorn_VORN_UserIDB, 90507000);
  EXPECT_LE(bb_vorn_VORN_UserIDB, 90507999);
  EXPECT_EQ(bb_vorn_MyName().ToUtf8().substr(0, 4), "Name");
  EXPECT_EQ(bb_vorn_VORN_Username[4], 4);  // the rest of the name stays
  EXPECT_EQ(bb_vorn_VORN_Username[15], 15);
}

TEST_F(ProfileTest, NewUserReseedsFromTheClock) {
  // The seed comes from Millisecs. With the clock unchanged, a second NewUser on B 0 draws the
  // same random part even though the seed was changed in between.
  host.SetSeconds(12.345);
  bb_vorn_NewUser();
  const int first = bb_vorn_VORN_UserIDB;
  EXPECT_EQ(bb_vorn_VORN_Seed, bb_app_Millisecs());
  bb_random_Seed = 99;  // whatever was drawn in between
  bb_vorn_VORN_UserIDB = 0;
  bb_vorn_NewUser();
  EXPECT_EQ(bb_vorn_VORN_UserIDB, first);
}

TEST_F(ProfileTest, NewUserAddsTheTimeToAnIdentityItFinds) {
  host.SetDate({2026, 3, 4, 0, 0, 1});
  // B is added to, not replaced: INT_MAX plus 1000 for one second wraps to INT_MIN + 999, and
  // adding the random part keeps it below INT_MIN + 2000.
  bb_vorn_VORN_UserIDB = INT_MAX;  // wraps instead of overflowing
  bb_vorn_NewUser();
  EXPECT_LT(bb_vorn_VORN_UserIDB, INT_MIN + 2000);
}

TEST_F(ProfileTest, DefaultsWriteSixSettingsOnly) {
  // Every setting starts at 3, so untouched ones show. Six settings are written, and console mode
  // turns inversion off and sets overscan to 5.
  for (int& v : bb_vorn_VORN_Set) v = 3;
  bb_vorn_SetDefaults();
  const std::vector<int>& set = bb_vorn_VORN_Set;
  EXPECT_EQ(set[kSetMusicVolume], 7);
  EXPECT_EQ(set[kSetSfxVolume], 7);
  EXPECT_EQ(set[kSetInvertLeftY], 1);
  EXPECT_EQ(set[kSetInvertRightY], 1);
  EXPECT_EQ(set[kSetOverscan], 0);
  EXPECT_EQ(set[kSetShowFramerate], 0);
  EXPECT_EQ(set[kSetPlayCount], 3);
  EXPECT_EQ(set[kSetSavedGameNum], 3);
  EXPECT_EQ(set[kSetScreenshotMode], 3);

  bb_vorn_isConsole = 1;
  bb_vorn_SetDefaults();
  EXPECT_EQ(set[kSetInvertLeftY], 0);
  EXPECT_EQ(set[kSetInvertRightY], 0);
  EXPECT_EQ(set[kSetOverscan], 5);
}

}  // namespace
