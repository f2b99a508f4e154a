/*
 * Tests the scramble table and text scrambling. The table is built from a keyword and the game
 * number as (key character + index + game number) mod 92. A negative game number or an empty
 * keyword leaves the table unchanged. With an empty table only the alphabet passes through.
 * Scrambled output keeps its length and stays in codes 32 to 123.
 */
#include "host_fixture.h"

namespace {

const char* const kKey = "Nd xsu heHx zqfpe szJdl fp gnpv li bc amsowsgbbgq Pdqsh.";

class ScrambleTest : public HostFixture {
 protected:
  ScrambleTest() {
    bb_vorn_VORN_GameNum = 511;
    bb_vorn_SetKeyword(kKey);
  }
};

}  // namespace

TEST_F(ScrambleTest, TheTableFollowsTheKeyAndTheGameNumber) {
  // Entry 0: ('N' + 0 + 511) % 92; entry 56 wraps to the key's first character.
  EXPECT_EQ(bb_vorn_VORN_Scramble[0], (78 + 511) % 92);
  EXPECT_EQ(bb_vorn_VORN_Scramble[56], (78 + 56 + 511) % 92);
  const std::vector<int> built = bb_vorn_VORN_Scramble;
  // A negative game number is refused, so both the number and the table stay as built.
  bb_vorn_SetGameNumber(-511);
  EXPECT_EQ(bb_vorn_VORN_GameNum, 511);
  EXPECT_EQ(bb_vorn_VORN_Scramble, built);
  bb_vorn_SetKeyword("");
  bb_vorn_SetGameNumber(0);
  EXPECT_EQ(bb_vorn_VORN_Scramble, built);  // unusable input leaves the table
}

TEST_F(ScrambleTest, AnEmptyTablePassesTheAlphabetAndBlanksTheRest) {
  bb_vorn_Init();
  // With no table, letters, the space and '{' pass through, while '|', '~' and the tab each become
  // a space.
  EXPECT_EQ(bb_vorn_Scramble("Ab {|~\t"), String("Ab {   "));
}

TEST_F(ScrambleTest, OutputStaysInTheAlphabetAndKeepsTheLength) {
  const String out = bb_vorn_Scramble("00000000000000000{Enter Name   {0511{VORN{");
  ASSERT_EQ(out.Length(), 42);
  for (int i = 0; i < out.Length(); ++i) {
    EXPECT_GE(out[i], 32);
    EXPECT_LE(out[i], 123);
  }
  EXPECT_NE(out[0], out[1]);  // the same character scrambles apart by position
  EXPECT_EQ(bb_vorn_Scramble(""), String());
}

TEST_F(ScrambleTest, CharactersOutsideTheAlphabetScrambleLikeASpace) {
  const String spaced = bb_vorn_Scramble("ab cd");
  EXPECT_EQ(bb_vorn_Scramble("ab|cd"), spaced);
  // The U+263A character and the '|' both scramble exactly as a space would at that position.
  EXPECT_EQ(bb_vorn_Scramble(String("ab") + String::FromChar(0x263A) + "cd"), spaced);
}
