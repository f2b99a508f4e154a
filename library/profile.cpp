/*
 * Builds and reads the player's profile: a fresh name with a two-part identity from the clock date
 * and a random number, the display name decoded from stored codes, the identity as 17 digits, and
 * the default settings.
 */
#include "vorn.h"

#include "app.h"

namespace {

constexpr int kNameLength = 13;
constexpr int kCodeOffset = 32;  // name codes count from the space
// "Name", the first four codes of a fresh profile.
constexpr int kFreshName[] = {46, 65, 77, 69};
const char* const kPlaceholderName = "Name         ";
const char* const kPlaceholderShown = "Enter Name";
const char* const kZeros = "00000000000000000";
constexpr int kIdDateDigits = 8;
constexpr int kIdTimeDigits = 9;

constexpr int kDefaultVolume = 7;
constexpr int kConsoleOverscan = 5;

// The last two characters of "0" + the number: the number itself for 0..99.
int TwoDigits(int value) { return (String("0") + String::FromInt(value)).Slice(-2).ToInt(); }

// Pads with zeros and keeps the last digits: 42 with 8 digits gives "00000042"; a longer number
// keeps its low digits.
String LastDigits(int value, int digits) {
  return (String(kZeros) + String::FromInt(value)).Slice(-digits);
}

}  // namespace

// UserIDA packs the first three date fields as field0 x 10000 + field1 x 100 + two digits of
// field2. Fields 3 to 5, each cut to two digits, land at 10^7, 10^5 and 10^3 in UserIDB, plus
// bb_vorn_Rand(0, 999); seeding from the clock first makes that part vary between starts.
int bb_vorn_NewUser() {
  for (int i = 0; i < 4; ++i) bb_vorn_VORN_Username[static_cast<size_t>(i)] = kFreshName[i];
  bb_vorn_SeedRnd(kSeedFromClock);
  const std::array<int, 7> date = bb_app_GetDate();
  bb_vorn_VORN_UserIDA = bb::WrapAdd(bb::WrapMul(date[0], 10000),
                                     bb::WrapAdd(bb::WrapMul(date[1], 100), TwoDigits(date[2])));
  // Added to, not replaced: a loaded identity without a date keeps its number.
  int id = bb_vorn_VORN_UserIDB;
  id = bb::WrapAdd(id, bb::WrapMul(TwoDigits(date[3]), 10000000));
  id = bb::WrapAdd(id, bb::WrapMul(TwoDigits(date[4]), 100000));
  id = bb::WrapAdd(id, bb::WrapMul(TwoDigits(date[5]), 1000));
  bb_vorn_VORN_UserIDB = bb::WrapAdd(id, bb_vorn_Rand(0, 999));
  return 0;
}

// Each of the 13 codes plus 32 becomes one UTF-16 unit. The placeholder name shows as "Enter
// Name", and the result is padded with spaces and cut to exactly 13 units.
String bb_vorn_MyName() {
  StringBuilder name;
  name.Reserve(2 * kNameLength);
  for (int i = 0; i < kNameLength; ++i) {
    const int code = bb_vorn_VORN_Username[static_cast<size_t>(i)];
    name.AppendUnit(static_cast<char16_t>(bb::WrapAdd(code, kCodeOffset)));
  }
  String text = name.Build();
  if (text == kPlaceholderName) text = kPlaceholderShown;
  StringBuilder padded;
  padded.Append(text).AppendRepeat(u' ', kNameLength);
  return padded.Build().Slice(0, kNameLength);
}

String bb_vorn_MyUserID() {
  return LastDigits(bb_vorn_VORN_UserIDA, kIdDateDigits) +
         LastDigits(bb_vorn_VORN_UserIDB, kIdTimeDigits);
}

// Consoles get uninverted Y axes and overscan 5; other platforms invert both Y axes and use no
// overscan. Settings not named here are left as they are.
int bb_vorn_SetDefaults() {
  const bool console = bb_vorn_isConsole == 1;
  std::vector<int>& set = bb_vorn_VORN_Set;
  set[kSetMusicVolume] = kDefaultVolume;
  set[kSetSfxVolume] = kDefaultVolume;
  set[kSetInvertLeftY] = console ? 0 : 1;
  set[kSetInvertRightY] = console ? 0 : 1;
  set[kSetOverscan] = console ? kConsoleOverscan : 0;
  set[kSetShowFramerate] = 0;
  return 0;
}
