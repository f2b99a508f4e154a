/*
 * Keeps the scrambling table in bb_vorn_VORN_Scramble in step with the key phrase and the game
 * number: setting either one stores it and rebuilds the whole table, and Scramble substitutes
 * through the table as last built.
 */
#include "score_protocol.h"
#include "vorn.h"

namespace {

std::span<int, scores::kTableSize> Table() {
  return std::span<int, scores::kTableSize>(bb_vorn_VORN_Scramble.data(), scores::kTableSize);
}

}  // namespace

int bb_vorn_Rescramble() {
  scores::BuildTable(bb_vorn_VORN_Keyword.Units(), bb_vorn_VORN_GameNum, Table());
  return 0;
}

int bb_vorn_SetKeyword(const String& keyPhrase) {
  bb_vorn_VORN_Keyword = keyPhrase;
  return bb_vorn_Rescramble();
}

int bb_vorn_SetGameNumber(int number) {
  // The absolute value, kept in range for the most negative number.
  bb_vorn_VORN_GameNum = number < 0 ? bb::WrapSub(0, number) : number;
  return bb_vorn_Rescramble();
}

String bb_vorn_Scramble(const String& text) {
  return String(scores::Scramble(Table(), text.Units()));
}
