/*
 * Saves and loads the game's lasting state as one text of integers, each ended by "|": a header,
 * the saved settings and their sum, 16 name codes, two identity numbers and their sum, then 10000
 * scores with a sum after each group of 32. Save writes every field; Load splits the text and
 * reads by position, checking each section's sum and setting the text aside through
 * bb_app_KeepStateAside when a check fails. Load reads settings first, since a game-number
 * mismatch ends loading, then profile, session settings and scores. All sums depend on the game
 * number.
 */
#include "vorn.h"

#include "app.h"

namespace {

const char* const kHeader = "VORN_v2.0";
constexpr char16_t kFieldEnd = u'|';

constexpr int kNameCodes = 16;
constexpr int kScoreEntries = 10000;
constexpr int kGroupSize = 32;

// Field positions in the state text.
constexpr int kPosSettings = 1;
constexpr int kPosSettingsSum = 202;
constexpr int kPosName = 203;
constexpr int kPosUserIDA = 219;
constexpr int kPosUserIDB = 220;
constexpr int kPosProfileSum = 221;
constexpr int kPosScores = 222;
constexpr int kFields = 10534;
// Reserves 10534 x 12 units, room for every field at its widest.
constexpr int kWidestField = 12;  // "-2147483648|"

// The checksums depend on the game number, so one game's state never passes
// as another's.
int SettingsModulus() { return bb::WrapAdd(bb_vorn_VORN_GameNum, 1000); }
// Game 5 gives a group modulus of 1352 and a settings modulus of 1005.
int GroupModulus() { return bb::WrapAdd(bb::WrapMul(bb_vorn_VORN_GameNum, 23), 1237); }

int AddMod(int sum, int value, int modulus) { return bb::Mod(bb::WrapAdd(sum, value), modulus); }

// Each step adds the entry's 1-based index, its score and the game number to the running sum: for
// game 5, the first entry scoring 100 gives (1 + 100 + 5) mod 1352 = 106.
int GroupStep(int sum, int k, int score) {
  const int total = bb::WrapAdd(bb::WrapAdd(bb::WrapAdd(k + 1, score), bb_vorn_VORN_GameNum), sum);
  return bb::Mod(total, GroupModulus());
}

// True for k = 31, 63, ...: each 32nd score closes a group.
bool EndsGroup(int k) { return k % kGroupSize == kGroupSize - 1; }

void AppendField(StringBuilder& out, int value) { out.AppendInt(value).AppendUnit(kFieldEnd); }

// Reads the fields of the state text by position; positions past its end are
// reported missing rather than read.
class Fields {
 public:
  explicit Fields(const String& text) : pieces_(text.Split(String::FromChar(kFieldEnd))) {}
  bool Has(int position) const { return position < Count(); }
  int Count() const { return static_cast<int>(pieces_.size()); }
  int Int(int position) const { return pieces_[static_cast<size_t>(position)].ToInt(); }
  bool HeaderMatches() const { return !pieces_.empty() && pieces_[0] == kHeader; }

 private:
  std::vector<String> pieces_;
};

// Returns false when the state belongs to another game and loading must stop.
bool LoadSettings(const Fields& fields) {
  int sum = 0;
  for (int i = 0; i < kSavedSettings; ++i) {
    // A missing field leaves that setting as the defaults set it.
    if (!fields.Has(kPosSettings + i)) continue;
    const int value = fields.Int(kPosSettings + i);
    bb_vorn_VORN_Set[static_cast<size_t>(i)] = value;
    sum = AddMod(sum, value, SettingsModulus());
  }
  // A bad sum resets to defaults but loading goes on to the game-number test.
  if (fields.Has(kPosSettingsSum) && sum != fields.Int(kPosSettingsSum)) {
    bb_vorn_SetDefaults();
    bb_app_KeepStateAside();
  }
  // Save stores the game number in this setting, so another game's state stops here.
  if (bb_vorn_VORN_Set[kSetSavedGameNum] == bb_vorn_VORN_GameNum) return true;
  bb_vorn_SetDefaults();
  bb_app_KeepStateAside();
  return false;
}

// The name codes have no check of their own; the profile sum covers them together with the
// identity and is tested only when UserIDA is present. On failure the identity is zeroed and
// rebuilt, and NewUser also overwrites the first four name codes.
void LoadProfile(const Fields& fields) {
  const int modulus = SettingsModulus();
  int sum = 0;
  for (int i = 0; i < kNameCodes; ++i) {
    if (!fields.Has(kPosName + i)) continue;
    const int code = fields.Int(kPosName + i);
    bb_vorn_VORN_Username[static_cast<size_t>(i)] = code;
    sum = AddMod(sum, code, modulus);
  }
  bool failed = false;
  if (fields.Has(kPosUserIDA)) {
    bb_vorn_VORN_UserIDA = fields.Int(kPosUserIDA);
    sum = AddMod(sum, bb_vorn_VORN_UserIDA, modulus);
    if (fields.Has(kPosUserIDB)) {
      bb_vorn_VORN_UserIDB = fields.Int(kPosUserIDB);
      sum = AddMod(sum, bb_vorn_VORN_UserIDB, modulus);
    }
    failed = fields.Has(kPosProfileSum) && sum != fields.Int(kPosProfileSum);
  }
  if (failed) {
    bb_app_KeepStateAside();
    bb_vorn_VORN_UserIDA = 0;
    bb_vorn_VORN_UserIDB = 0;
    bb_vorn_NewUser();
    return;
  }
  if (bb_vorn_VORN_UserIDA == 0) bb_vorn_NewUser();
}

// Overscan belongs to console screens, and a screenshot session never
// outlives the program that started it.
void ApplySessionSettings() {
  std::vector<int>& set = bb_vorn_VORN_Set;
  if (bb_vorn_isConsole == 0 && set[kSetOverscan] > 0) set[kSetOverscan] = 0;
  bb_vorn_VORN_DebugMode = set[kSetShowFramerate];
  set[kSetScreenshotMode] = 0;
  bb_vorn_VORN_ScreenshotMode = 0;
}

// Score k sits at 222 + k + k / 32, since each 32 scores are followed by their sum. A mismatch
// zeroes that group's 32 scores. A missing score keeps its current value but still enters the sum,
// and the last 16 scores (10000 = 312 x 32 + 16) have no sum to check.
void LoadScores(const Fields& fields) {
  int* score = bb_vorn_VORN_Score.data();
  int position = kPosScores;
  int sum = 0;
  for (int k = 0; k < kScoreEntries; ++k) {
    if (fields.Has(position)) score[k] = fields.Int(position);
    sum = GroupStep(sum, k, score[k]);
    ++position;
    if (!EndsGroup(k) || !fields.Has(position)) continue;
    if (fields.Int(position) != sum) {
      std::fill(score + k - (kGroupSize - 1), score + k + 1, 0);
      bb_app_KeepStateAside();
    }
    sum = 0;
    ++position;
  }
}

}  // namespace

int bb_vorn_Save() {
  // Written before the settings loop, so the game number is saved and covered by the settings sum.
  bb_vorn_VORN_Set[kSetSavedGameNum] = bb_vorn_VORN_GameNum;
  StringBuilder out;
  out.Reserve(static_cast<size_t>(kFields) * kWidestField);
  out.Append(kHeader).AppendUnit(kFieldEnd);

  const int modulus = SettingsModulus();
  int settingsSum = 0;
  for (int i = 0; i < kSavedSettings; ++i) {
    const int value = bb_vorn_VORN_Set[static_cast<size_t>(i)];
    AppendField(out, value);
    settingsSum = AddMod(settingsSum, value, modulus);
  }
  AppendField(out, settingsSum);

  int profileSum = 0;
  for (int i = 0; i < kNameCodes; ++i) {
    const int code = bb_vorn_VORN_Username[static_cast<size_t>(i)];
    AppendField(out, code);
    profileSum = AddMod(profileSum, code, modulus);
  }
  for (const int id : {bb_vorn_VORN_UserIDA, bb_vorn_VORN_UserIDB}) {
    AppendField(out, id);
    profileSum = AddMod(profileSum, id, modulus);
  }
  AppendField(out, profileSum);

  const int* score = bb_vorn_VORN_Score.data();
  int groupSum = 0;
  for (int k = 0; k < kScoreEntries; ++k) {
    AppendField(out, score[k]);
    groupSum = GroupStep(groupSum, k, score[k]);
    if (!EndsGroup(k)) continue;
    AppendField(out, groupSum);
    groupSum = 0;
  }
  bb_app_SaveState(out.Build());
  return 0;
}

int bb_vorn_Load() {
  const String text = bb_app_LoadState();
  const Fields fields(text);
  // Whatever the text holds, a fresh profile and the default settings stand
  // first; what loads replaces them.
  bb_vorn_SetDefaults();
  // UserIDB is not cleared here, so NewUser adds onto whatever it holds.
  bb_vorn_VORN_UserIDA = 0;
  bb_vorn_NewUser();
  if (!fields.HeaderMatches()) {
    // No stored text at all is a first start, not a damaged one.
    if (!text.Empty()) bb_app_KeepStateAside();
    return 0;
  }
  if (!LoadSettings(fields)) return 0;
  LoadProfile(fields);
  ApplySessionSettings();
  LoadScores(fields);
  return 0;
}
