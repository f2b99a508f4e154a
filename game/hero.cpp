/*
 * Steers player 1's hero from a stick, keeping all of its state in player 1's record through Plr.
 * Each update reads a stick, sets facing and the walk counter from it, turns the aim toward it,
 * and adds the stick to the in-cell offset. CarryCells then folds any offset past half a cell into
 * the cell number, so the position stays as cell plus offset.
 */
#include "hero.h"

#include <algorithm>
#include <cmath>

#include "degrees.h"
#include "sheet_frames.h"

namespace hero {

namespace {

// A stick component beyond kWalkDeadZone walks, beyond kAimDeadZone it also aims.
constexpr float kFaceDeadZone = 0.05f;
constexpr float kWalkDeadZone = 0.1f;
constexpr float kAimDeadZone = 0.25f;
constexpr float kStepPerUpdate = 0.05f;
constexpr int kMaxTurn = 16;

// Keeps cell plus offset unchanged: cell 4 with offset -0.6 becomes cell 3 with offset 0.4.
void CarryCell(float& cell, float& off) {
  if (off < -0.5f) {
    off += 1;
    cell = std::floor(cell - 1);
  }
  if (off > 0.5f) {
    off -= 1;
    cell = std::floor(cell + 1);
  }
}

}  // namespace

Stick ReadStick() {
  if (bb_vorn_mdAll >= 1) return {bb_vorn_mPadx, bb_vorn_mPady};
  // Mixed controls read the second control row.
  const int row = bb_vorn_VORN_MixControls == 1 ? 1 : 0;
  const float* controls = bb_vorn_VORN_Control.data() + static_cast<size_t>(row) * kCtlStride;
  return {controls[kCtlLeftX], controls[kCtlLeftY]};
}

int WalkFrame() {
  const float walk = Plr(kPlrWalkAnim);
  if (walk <= 0) return 0;
  // The counter rises by a quarter per update, so each walking frame shows for four updates.
  const int step = bb::Trunc(std::fmod(walk, static_cast<float>(sheet::kHeroWalkFrames)));
  const float facing = Plr(kPlrFacing);
  if (facing > 0) return step + sheet::kHeroWalkRightFirst;
  if (facing < 0) return step + sheet::kHeroWalkLeftFirst;
  return step;
}

void Walk(Stick stick) {
  const float x = std::fabs(stick.x);
  const float y = std::fabs(stick.y);
  if (x > kWalkDeadZone || y > kWalkDeadZone) Plr(kPlrWalkAnim) += 0.25f;
  // A component exactly at the dead zone matches neither test, so the counter stays as it was.
  if (x < kWalkDeadZone && y < kWalkDeadZone) Plr(kPlrWalkAnim) = 0;
}

void Face(Stick stick) {
  if (stick.x < -kFaceDeadZone) Plr(kPlrFacing) = -1;
  if (stick.x > kFaceDeadZone) Plr(kPlrFacing) = 1;
}

void TurnAim(Stick stick, int aimField, int targetField) {
  // A stick near rest keeps the last target, so the aim keeps turning toward it.
  if (std::fabs(stick.x) > kAimDeadZone || std::fabs(stick.y) > kAimDeadZone) {
    Plr(targetField) = vorn::Atan2Deg(-stick.x, stick.y);
  }
  const int turn = bb_vorn_WhichWayDoIGo(Plr(aimField), -Plr(targetField), 0, 359);
  Plr(aimField) += static_cast<float>(std::clamp(turn, -kMaxTurn, kMaxTurn));
}

void Move(Stick stick, const Place& place) {
  Plr(place.offX) += stick.x * kStepPerUpdate;
  Plr(place.offY) += stick.y * kStepPerUpdate;
}

void CarryCells(const Place& place) {
  CarryCell(Plr(place.cellX), Plr(place.offX));
  CarryCell(Plr(place.cellY), Plr(place.offY));
}

void AimCameraAtHero(bool jump) {
  // Centres the target on the hero: cell 10 with offset 0 on a 640-wide screen gives 630 - 320 =
  // 310.
  bb_vorn_aimx = PositionX(kOnWorld) * kWorldCell - static_cast<float>(bb_vorn_jscrw / 2);
  bb_vorn_aimy = PositionY(kOnWorld) * kWorldCell - static_cast<float>(bb_vorn_jscrh / 2);
  if (!jump) return;
  bb_vorn_scrx = bb_vorn_aimx;
  bb_vorn_scry = bb_vorn_aimy;
}

}  // namespace hero
