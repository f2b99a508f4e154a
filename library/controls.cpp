/*
 * Turns the keyboard and up to four joypads into rows of control values each update, and answers
 * the game's queries about those rows and about touches. bb_vorn_DoControls must run once per
 * update before any read. It reads each device into a Reading, writes row 0 from the keyboard and
 * rows 1 to 4 from joypads 0 to 3 into bb_vorn_VORN_Control, and, when mixing is on, adds row 0
 * into row 1. bb_vorn_PlayKey, bb_vorn_ControlX and bb_vorn_ControlY then map a player code to a
 * row, or sum every row for any device. The touch tests check the held slots of
 * bb_vorn_VORN_Touch, and the setters store flags in shared globals.
 */
#include "vorn.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "input.h"

namespace {

// The dead zone bounds the sticks and also decides when a stick sets a direction flag. The
// keyboard ramp adds 0.4 per held update and release takes off 0.25 per update. Holding right from
// rest gives 0.4, then 0.8, then 1.0 after clamping; letting go of 1.0 returns to 0 in four
// updates.
constexpr float kDeadZone = 0.3f;
constexpr float kRamp = 0.4f;
constexpr float kRelease = 0.25f;
// Joypads 0 to 3 fill control rows 1 to 4, after the keyboard's row 0.
constexpr int kJoypadRows = 4;

// Control slots that are rebuilt every update; leftX and leftY carry over so
// that the keyboard can ramp them.
constexpr int kRebuiltSlots[] = {kCtlUp,      kCtlLeft,    kCtlRight,   kCtlDown,
                                 kCtlButton1, kCtlButton2, kCtlButton3, kCtlButton4,
                                 kCtlButton5, kCtlButton6, kCtlBack,    kCtlRightX,
                                 kCtlRightY};
// Indexed by button number, in step with Reading::buttons and kButtonKeys.
constexpr int kButtonSlots[] = {kCtlButton1, kCtlButton2, kCtlButton3,
                                kCtlButton4, kCtlButton5, kCtlButton6};
// A disabled joypad row is emptied up to the right stick.
constexpr int kDisabledSlots = kCtlRightY + 1;

// Keyboard keys by control.
constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyShift = 16;
constexpr int kKeyCtrl = 17;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyDelete = 46;
constexpr int kKeyPad2 = 98;
constexpr int kKeyPad4 = 100;
constexpr int kKeyPad5 = 101;
constexpr int kKeyPad6 = 102;
constexpr int kKeyPad8 = 104;
constexpr int kKeyGrave = 192;

// Holding any one key of a list sets that control; letters are matched by their upper-case
// character codes.
constexpr int kUpKeys[] = {kKeyUp, 'W', kKeyPad8};
constexpr int kDownKeys[] = {kKeyDown, 'S', kKeyPad2, kKeyPad5};
constexpr int kLeftKeys[] = {kKeyLeft, 'A', kKeyPad4};
constexpr int kRightKeys[] = {kKeyRight, 'D', kKeyPad6};
constexpr int kBackKeys[] = {kKeyEscape, kKeyGrave, kKeyDelete, kKeyBackspace};
constexpr int kButton1Keys[] = {'Z', 'J', kKeySpace, kKeyEnter};
constexpr int kButton2Keys[] = {'X', 'K', kKeyCtrl};
constexpr int kButton3Keys[] = {'C', 'L', kKeyShift};
constexpr int kButton4Keys[] = {'V', 'I'};
constexpr int kButton5Keys[] = {'B', 'U'};
constexpr int kButton6Keys[] = {'N', 'O'};
constexpr std::span<const int> kButtonKeys[] = {kButton1Keys, kButton2Keys, kButton3Keys,
                                                kButton4Keys, kButton5Keys, kButton6Keys};

// Joypad buttons: 0..5 are button1..button6, then back and the direction pad.
constexpr int kPadBackButtons[] = {6, 7, 14};
// Direction-pad buttons, read as the up, down, left and right flags rather than as a stick.
constexpr int kPadLeft = 8;
constexpr int kPadUp = 9;
constexpr int kPadRight = 10;
constexpr int kPadDown = 11;
constexpr int kLeftStick = 0;
constexpr int kRightStick = 1;

// One update's raw reading of a device.
struct Reading {
  bool up = false, down = false, left = false, right = false, back = false;
  bool buttons[6] = {};
  float stickX = 0, stickY = 0;    // left stick, after the dead zone
  float rightX = 0, rightY = 0;    // right stick, 0 inside the dead zone
};

// Rows lie back to back, kCtlStride floats each, with no bounds check, so row must stay below
// kControlRows.
float* Row(int row) { return bb_vorn_VORN_Control.data() + row * kCtlStride; }

bool AnyKeyDown(std::span<const int> keys) {
  return std::any_of(keys.begin(), keys.end(), [](int key) { return bb_input_KeyDown(key) != 0; });
}

Reading ReadKeyboard() {
  Reading r;
  r.up = AnyKeyDown(kUpKeys);
  r.down = AnyKeyDown(kDownKeys);
  r.left = AnyKeyDown(kLeftKeys);
  r.right = AnyKeyDown(kRightKeys);
  r.back = AnyKeyDown(kBackKeys);
  for (int b = 0; b < 6; ++b) r.buttons[b] = AnyKeyDown(kButtonKeys[b]);
  return r;
}

bool PadButton(int pad, int button) {
  return bb_input_KeyDown(sys::input::JoyButtonKey(pad, button)) != 0;
}

// The framework reports y positive when a stick is pushed up; the invert
// setting (on by default) turns that into the game's y-down.
float StickY(int pair, int pad, int invertSetting) {
  const float y = bb_input_JoyY(pair, pad);
  // Only the value 1 flips the sign; any other setting value keeps the framework's sign.
  return bb_vorn_VORN_Set[static_cast<size_t>(invertSetting)] == 1 ? -y : y;
}

Reading ReadJoypad(int pad) {
  Reading r;
  for (int b = 0; b < 6; ++b) r.buttons[b] = PadButton(pad, b);
  r.back = std::any_of(std::begin(kPadBackButtons), std::end(kPadBackButtons),
                       [pad](int b) { return PadButton(pad, b); });
  r.left = PadButton(pad, kPadLeft);
  r.up = PadButton(pad, kPadUp);
  r.right = PadButton(pad, kPadRight);
  r.down = PadButton(pad, kPadDown);

  const float rx = bb_input_JoyX(kRightStick, pad);
  const float ry = StickY(kRightStick, pad, kSetInvertRightY);
  // Both axes pass the dead zone together or neither does. A push past 0.3 on one axis keeps the
  // small value on the other axis. Exactly 0.3 counts as outside for the left stick but inside for
  // the right.
  if (std::fabs(rx) > kDeadZone || std::fabs(ry) > kDeadZone) {
    r.rightX = rx;
    r.rightY = ry;
  }
  const float lx = bb_input_JoyX(kLeftStick, pad);
  const float ly = StickY(kLeftStick, pad, kSetInvertLeftY);
  if (std::fabs(lx) >= kDeadZone || std::fabs(ly) >= kDeadZone) {
    r.stickX = lx;
    r.stickY = ly;
  }
  return r;
}

// Moves value toward 0 by step without passing it.
float Settle(float value, float step) {
  // Example: Settle(0.6, 0.25) gives 0.35, Settle(-0.1, 0.25) gives 0, and 0 stays 0.
  if (value > 0) return std::max(0.0f, value - step);
  return std::min(0.0f, value + step);
}

// The left stick value: held directions ramp it, letting go lets it settle,
// and a stick pushed past the dead zone replaces it.
void RampLeftStick(const Reading& r, float* row) {
  float& x = row[kCtlLeftX];
  float& y = row[kCtlLeftY];
  // An axis settles only when neither its stick nor its keys act on it. So holding left while x is
  // 1 moves it by the ramp alone, to 0.6.
  if (r.stickX == 0 && !r.left && !r.right) x = Settle(x, kRelease);
  if (r.stickY == 0 && !r.up && !r.down) y = Settle(y, kRelease);
  if (r.left) x -= kRamp;
  if (r.right) x += kRamp;
  if (r.up) y -= kRamp;
  if (r.down) y += kRamp;
  x = std::clamp(x, -1.0f, 1.0f);
  y = std::clamp(y, -1.0f, 1.0f);
  // A stick past the dead zone replaces the ramp on both axes and is stored unclamped.
  if (std::fabs(r.stickX) >= kDeadZone || std::fabs(r.stickY) > kDeadZone) {
    x = r.stickX;
    y = r.stickY;
  }
}

float Flag(bool on) { return on ? 1.0f : 0.0f; }

void BuildRow(const Reading& r, float* row) {
  for (int slot : kRebuiltSlots) row[slot] = 0;
  RampLeftStick(r, row);
  // Direction flags come from the digital direction or the raw stick, not from the ramped value. A
  // key sets its flag at once, even while the ramp is only at 0.4.
  row[kCtlUp] = Flag(r.up || r.stickY < -kDeadZone);
  row[kCtlLeft] = Flag(r.left || r.stickX < -kDeadZone);
  row[kCtlRight] = Flag(r.right || r.stickX > kDeadZone);
  row[kCtlDown] = Flag(r.down || r.stickY > kDeadZone);
  for (int b = 0; b < 6; ++b) row[kButtonSlots[b]] = Flag(r.buttons[b]);
  row[kCtlBack] = Flag(r.back);
  row[kCtlRightX] = r.rightX;
  row[kCtlRightY] = r.rightY;
}

// Player 1 plays with the keyboard and joypad 0 at once.
void MixKeyboardIntoPlayerOne() {
  const float* keyboard = Row(0);
  float* mixed = Row(1);
  // Every slot is summed, so a button held on both devices reads 2 in row 1. Only the left stick
  // is clamped back to -1..1.
  for (int s = 0; s < kCtlStride; ++s) mixed[s] += keyboard[s];
  mixed[kCtlLeftX] = std::clamp(mixed[kCtlLeftX], -1.0f, 1.0f);
  mixed[kCtlLeftY] = std::clamp(mixed[kCtlLeftY], -1.0f, 1.0f);
}

bool ValidPlayer(int player) { return player >= kPlayerKeyboard && player <= 3; }

// The row a player code reads; -2 (any device) has none, it sums them all.
int PlayerRow(int player) {
  // Player one reads the mixed row 1 when mixing is on; every other code reads row player + 1.
  if (player == kPlayerKeyboard) return 0;
  if (player == kPlayerOne && bb_vorn_VORN_MixControls == 1) return 1;
  return player + 1;
}

float ReadSlot(int slot, int player) {
  // An out-of-range slot reads 0, including the -1 that StickSlot gives for an unknown stick.
  if (!ValidPlayer(player) || slot < 0 || slot >= kCtlStride) return 0;
  // Any device sums every row. With mixing on, the keyboard counts twice, because row 1 already
  // holds it.
  if (player != kPlayerAny) return Row(PlayerRow(player))[slot];
  float sum = 0;
  for (int row = 0; row < kControlRows; ++row) sum += Row(row)[slot];
  return sum;
}

// The pointer pad stands in for player 1's sticks while it is held.
bool PointerSteers(int player) { return bb_vorn_mdAll >= 1 && player < 1; }

int StickSlot(int stick, int leftSlot, int rightSlot) {
  if (stick == 0) return leftSlot;
  if (stick == 1) return rightSlot;
  return -1;
}

bool TouchDown(int k) {
  return bb_vorn_VORN_Touch[static_cast<size_t>(k * kTouchStride + kTouchDown)] == 1.0f;
}
float TouchX(int k) { return bb_vorn_VORN_Touch[static_cast<size_t>(k * kTouchStride + kTouchX)]; }
float TouchY(int k) { return bb_vorn_VORN_Touch[static_cast<size_t>(k * kTouchStride + kTouchY)]; }

}  // namespace

int bb_vorn_DoControls() {
  BuildRow(ReadKeyboard(), Row(0));
  for (int pad = 0; pad < kJoypadRows; ++pad) {
    float* row = Row(pad + 1);
    BuildRow(ReadJoypad(pad), row);
    // Zeroing comes after BuildRow, so a disabled pad is still read, and its slots from
    // kDisabledSlots on keep their built values.
    if (bb_vorn_Joy_Disable[static_cast<size_t>(pad)] == 1) std::fill_n(row, kDisabledSlots, 0.0f);
  }
  if (bb_vorn_VORN_MixControls == 1) MixKeyboardIntoPlayerOne();
  return 0;
}

float bb_vorn_PlayKey(int slot, int player) {
  return ReadSlot(slot == kCtlBackAlias ? kCtlBack : slot, player);
}

float bb_vorn_ControlX(int player, int stick) {
  if (!ValidPlayer(player)) return 0;
  // While bb_vorn_mdAll is at least 1, player codes below 1 get the pointer pad's value, whichever
  // stick is asked for.
  if (PointerSteers(player)) return bb_vorn_mPadx;
  return ReadSlot(StickSlot(stick, kCtlLeftX, kCtlRightX), player);
}

float bb_vorn_ControlY(int player, int stick) {
  if (!ValidPlayer(player)) return 0;
  if (PointerSteers(player)) return bb_vorn_mPady;
  return ReadSlot(StickSlot(stick, kCtlLeftY, kCtlRightY), player);
}

int bb_vorn_MouseIn(float x, float y, float w, float h) {
  for (int k = 0; k < kTouchSlotCount; ++k) {
    if (!TouchDown(k)) continue;
    const float tx = TouchX(k);
    const float ty = TouchY(k);
    // Edges count as inside, and the first held touch inside the box answers.
    if (tx >= x && tx <= x + w && ty >= y && ty <= y + h) return 1;
  }
  return 0;
}

int bb_vorn_MouseIn_Centered(float x, float y, float w, float h) {
  return bb_vorn_MouseIn(x - w * 0.5f, y - h * 0.5f, w, h);
}

int bb_vorn_MouseIn_Radius(float x, float y, float r) {
  for (int k = 0; k < kTouchSlotCount; ++k) {
    if (!TouchDown(k)) continue;
    const double dx = static_cast<double>(TouchX(k)) - x;
    const double dy = static_cast<double>(TouchY(k)) - y;
    // Example: a touch 3 across and 4 down from the centre is 5 away, so it hits when r is 5.
    if (static_cast<float>(std::sqrt(dx * dx + dy * dy)) <= r) return 1;
  }
  return 0;
}

int bb_vorn_Button(int slot, float x, float y, int frame) {
  // Slots outside 1..99 neither draw nor hit.
  if (slot < 1 || slot > 99) return 0;
  bb_vorn_DrawImg(slot, x, y, frame);
  // The frame width serves both sides of the hit box.
  const float side = bb_vorn_VORN_ImgW[static_cast<size_t>(slot)];
  const float* style = bb_vorn_VORN_DrawStyle.data();
  // Example: a 64 px frame drawn at size 2 by 1 is hit within a 128 by 64 box centred on (x, y).
  return bb_vorn_MouseIn_Centered(x, y, side * style[kDrawSizeX], side * style[kDrawSizeY]);
}

int bb_vorn_GuessControlMethod() {
  const float* keyboard = Row(0);
  const bool keys = keyboard[kCtlButton1] != 0 || keyboard[kCtlButton2] != 0 ||
                    keyboard[kCtlButton3] != 0 || keyboard[kCtlButton4] != 0;
  // Reads the keyboard row as last built, so this belongs after bb_vorn_DoControls. A held pointer
  // overrides the choice with 2.
  bb_vorn_KeyPadMouse = keys ? 0 : 1;
  if (bb_vorn_mdAll > 0) bb_vorn_KeyPadMouse = 2;
  return 0;
}

int bb_vorn_LockKeys() {
  std::fill(bb_vorn_kdis.begin(), bb_vorn_kdis.end(), 1);
  std::fill(bb_vorn_mdis.begin(), bb_vorn_mdis.end(), 1);
  return 0;
}

int bb_vorn_AllowName(int v) {
  bb_vorn_VORN_AllowName = v;
  return 0;
}

int bb_vorn_ShowQuitButton(int v) {
  bb_vorn_HasQuit = v;
  return 0;
}

int bb_vorn_AllowMouseAnalogue(int v) {
  bb_vorn_VORN_AllowMouseControl = v;
  return 0;
}

int bb_vorn_MixControls(int v) {
  bb_vorn_VORN_MixControls = v;
  return 0;
}

int bb_vorn_SetConsole(int v) {
  bb_vorn_isConsole = v;
  // Only 1 turns the quit button on and pointer analogue control off; other values leave both
  // flags as they were.
  if (v == 1) {
    bb_vorn_HasQuit = 1;
    bb_vorn_VORN_AllowMouseControl = 0;
  }
  return 0;
}

int bb_vorn_SetSet(int index, int value) {
  if (index < 0 || index > 249) return 0;
  int& setting = bb_vorn_VORN_Set[static_cast<size_t>(index)];
  // kReadSetting reads without writing, so that value itself can never be stored.
  if (value == kReadSetting) return setting;
  setting = value;
  return value;
}
