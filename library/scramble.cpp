#include "vorn.h"

namespace {

constexpr int kTable = 64;
constexpr int kAlphabet = 92;  // codes 32 ('space') .. 123 ('{')
constexpr int kFirstCode = 32;

}  // namespace

int bb_vorn_Rescramble() {
  const String& key = bb_vorn_VORN_Keyword;
  const int number = bb_vorn_VORN_GameNum;
  if (key.Empty() || number <= 0) return 0;
  for (int i = 0; i < kTable; ++i) {
    const long long code = key.At(i % key.Length());
    bb_vorn_VORN_Scramble[static_cast<size_t>(i)] =
        static_cast<int>((code + i + number) % kAlphabet);
  }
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
  StringBuilder out;
  out.Reserve(static_cast<size_t>(text.Length()));
  int sum = 0;
  for (int i = 0; i < text.Length(); ++i) {
    int value = text.At(i) - kFirstCode;
    if (value < 0 || value >= kAlphabet) value = 0;
    sum = (sum + bb_vorn_VORN_Scramble[static_cast<size_t>(i % kTable)]) % kAlphabet;
    out.AppendUnit(static_cast<char16_t>((value + sum) % kAlphabet + kFirstCode));
  }
  return out.Build();
}
