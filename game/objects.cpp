// The object pass: enemies that roam, steer at the hero and hurt on touch,
// the hero's shots, and the pickups that fallen enemies leave. One pass serves
// the castle arena and, with the world's bounds, the overworld.
#include <cmath>

#include "brondel.h"
#include "degrees.h"
#include "hero.h"
#include "random.h"
#include "sheet_frames.h"
#include "vorn.h"

using hero::Plr;

namespace {

constexpr int kArenaPass = 2;
constexpr int kLastSlot = 100;
constexpr int kLastEnemySlot = 50;
constexpr int kPlayer = 1;

constexpr int kEnemySlot = 2;
constexpr int kFireLatch = 0;
constexpr float kShotSpeed = 12.0f;
constexpr float kBannerStill = 5.0f;

constexpr float kTouchReach = 24.0f;
constexpr float kHitReach = 20.0f;
constexpr float kHurtUpdates = 90.0f;
constexpr float kCullMargin = 128.0f;
constexpr float kWallMargin = 1.85f;
constexpr float kWorldCells = 1023.0f;

constexpr int kDebrisPieces = 25;
constexpr int kHitShapes = 5;
constexpr int kKillScore = 5;
constexpr float kPopupRise = 32.0f;
constexpr float kPickupLife = 240.0f;
constexpr int kExtraLifeKind = 56;
constexpr float kMaxLives = 3.0f;

constexpr int kShotSound = 3;
constexpr int kHitSound = 4;
constexpr int kDeathSound = 5;
constexpr int kHurtSound = 6;
constexpr int kPickupSound = 7;
constexpr int kLifeSound = 8;
constexpr int kClearedSound = 10;

float* Obj(int s) { return bb_vorn_obj.data() + static_cast<size_t>(s) * kObjStride; }

bool IsEnemy(float kind) { return kind > 0 && kind < kObjShot; }

// Where the pass keeps its objects: the arena (64-pixel cells, as many as fit
// the screen) or the whole world (63-pixel cells); and where the hero stands.
struct Bounds {
  float width, height;  // in cells
  float cell;           // pixels per cell
  float heroX, heroY;   // on screen
};

Bounds BoundsFor(int mode) {
  if (mode == kArenaPass) {
    return {static_cast<float>(bb_vorn_jscrw) * 0.015625f,
            static_cast<float>(bb_vorn_jscrh) * 0.015625f, hero::kArenaCell,
            Plr(kPlrCastlePixelX) - bb_vorn_scrx, Plr(kPlrCastlePixelY) - bb_vorn_scry};
  }
  return {kWorldCells, kWorldCells, hero::kWorldCell, Plr(kPlrPixelX) - bb_vorn_scrx,
          Plr(kPlrPixelY) - bb_vorn_scry};
}

bool Touches(const float* o, const Bounds& b) {
  return std::fabs(o[kObjScreenX] - b.heroX) < kTouchReach &&
         std::fabs(o[kObjScreenY] - b.heroY) < kTouchReach;
}

// One burst of particles: each piece draws its own speed, heading and colour.
void Burst(int pieces, int (*thrower)(int, float, float, float, float), float x, float y) {
  for (int i = 0; i < pieces; ++i) {
    const float speed = bb_random_Rnd2(0.85f, 1.5f);
    const float heading = bb_random_Rnd2(0, 360);
    const int colour = bb_vorn_Rand(1, 9);
    thrower(colour, x, y, heading, speed);
  }
}

void Roam(float* o) {
  if (bb_random_Rnd2(0, 10) < 2) o[kObjAnim] = static_cast<float>(bb_vorn_Rand(0, 1));
  if (bb_random_Rnd2(0, 30) < 2) o[kObjFacing] = static_cast<float>(bb_vorn_Rand(0, 1));
  // They stand while the fight's banner is up.
  if (Plr(kPlrBannerTimer) > kBannerStill) return;
  const float step = o[kObjSpeed] * 0.1f;
  o[kObjX] += vorn::SinDeg(o[kObjAngle]) * step;
  o[kObjY] += -vorn::CosDeg(o[kObjAngle]) * step;
}

void BounceOffWalls(float* o, const Bounds& b) {
  if (o[kObjX] < 0.5f) {
    o[kObjX] = 0.5f;
    o[kObjAngle] += bb_random_Rnd2(35, 120);
  }
  if (o[kObjY] < 0.5f) {
    o[kObjY] = 0.5f;
    o[kObjAngle] -= bb_random_Rnd2(35, 120);
  }
  if (o[kObjX] > b.width - kWallMargin) {
    o[kObjX] = b.width - kWallMargin;
    o[kObjAngle] -= bb_random_Rnd2(35, 120);
  }
  if (o[kObjY] > b.height - kWallMargin) {
    o[kObjY] = b.height - kWallMargin;
    o[kObjAngle] += bb_random_Rnd2(35, 120);
  }
}

// Wanders now and then; stronger kinds turn at the hero more often.
void Steer(float* o, const Bounds& b) {
  if (bb_vorn_Rand(0, 100) < 3) o[kObjAngle] = bb_random_Rnd2(0, 360);
  if (static_cast<float>(bb_vorn_Rand(0, 120)) < o[kObjKind] + 1) {
    o[kObjAngle] = vorn::Atan2Deg(-(o[kObjScreenX] - b.heroX), o[kObjScreenY] - b.heroY);
  }
}

void HurtHero() {
  Plr(kPlrLives) -= 1;
  bb_vorn_PlaySFX(kHurtSound);
  Plr(kPlrHurtTimer) = kHurtUpdates;
}

// The health bar: a black strip with one green pip per hit point.
void DrawHealth(const float* o) {
  const float x = o[kObjScreenX];
  const float y = o[kObjScreenY];
  bb_vorn_SetCol(0, 0, 0);
  bb_vorn_Rect(x - 21, y - 24, 42, 4);
  bb_vorn_SetCol(0, 255, 0);
  for (int k = 1; static_cast<float>(k) <= o[kObjHp]; ++k) {
    bb_vorn_Rect(x - 23.5f + 4.0f * static_cast<float>(k), y - 23.5f, 3.5f, 3);
  }
  bb_vorn_SetCol(255, 255, 255);
}

void Die(float* o) {
  const float x = o[kObjScreenX] + bb_vorn_scrx;
  const float y = o[kObjScreenY] + bb_vorn_scry;
  Burst(kDebrisPieces, bb_vorn_ThrowDebris, x, y);
  bb_vorn_PlaySFX(kDeathSound);
  bb_vorn_Gimme(kKillScore, x, y - kPopupRise, kPlayer);
  // What falls stays where the enemy stood.
  o[kObjKind] = static_cast<float>(bb_vorn_Rand(kObjPickupFirst, kObjPickupLast));
  o[kObjAngle] = 0;
  o[kObjSpeed] = 0;
  o[kObjLife] = kPickupLife;
}

void PassEnemy(float* o, const Bounds& b) {
  const int frame = bb::Trunc((o[kObjKind] - 1) * 2 + o[kObjAnim]);
  bb_vorn_SetSize(o[kObjFacing] == 1 ? -2.0f : 2.0f, 2);
  Roam(o);
  BounceOffWalls(o, b);
  Steer(o, b);
  if (Touches(o, b) && Plr(kPlrHurtTimer) == 0) HurtHero();
  o[kObjScreenX] = o[kObjX] * b.cell - bb_vorn_scrx;
  o[kObjScreenY] = o[kObjY] * b.cell - bb_vorn_scry;
  bb_vorn_SetRot(0);
  bb_vorn_DrawImg(kEnemySlot, o[kObjScreenX], o[kObjScreenY], frame);
  DrawHealth(o);
  if (o[kObjHp] < 1) Die(o);
}

bool OffScreen(float sx, float sy) {
  return sx < -kCullMargin || sy < -kCullMargin ||
         sx > static_cast<float>(bb_vorn_jscrw) + kCullMargin ||
         sy > static_cast<float>(bb_vorn_jscrh) + kCullMargin;
}

// A shot hits the first enemy it reaches, and only one.
void HitEnemy(float* shot) {
  for (int e = 0; e <= kLastEnemySlot; ++e) {
    float* enemy = Obj(e);
    if (!IsEnemy(enemy[kObjKind])) continue;
    if (std::fabs(shot[kObjScreenX] - enemy[kObjScreenX]) >= kHitReach ||
        std::fabs(shot[kObjScreenY] - enemy[kObjScreenY]) >= kHitReach) {
      continue;
    }
    enemy[kObjHp] -= 1;
    shot[kObjKind] = kObjFree;
    Burst(kHitShapes, bb_vorn_ThrowShapes, shot[kObjX], shot[kObjY]);
    bb_vorn_PlaySFX(kHitSound);
    bb_vorn_Gimme(1, kNoPopup, 0, kPlayer);
    return;
  }
}

void PassShot(float* o) {
  o[kObjX] += o[kObjDx];
  o[kObjY] += o[kObjDy];
  const float sx = o[kObjX] - bb_vorn_scrx;
  const float sy = o[kObjY] - bb_vorn_scry;
  bb_vorn_SetRot(o[kObjDrawAngle]);
  bb_vorn_DrawImg(hero::kImageSlot, sx, sy, sheet::kShot);
  o[kObjScreenX] = sx;
  o[kObjScreenY] = sy;
  if (OffScreen(sx, sy)) {
    o[kObjKind] = kObjFree;
    return;
  }
  HitEnemy(o);
}

constexpr float kBlinkFrom = 60.0f;

// Blinks through its last second: on and off every quarter of it.
float PickupAlpha(float life) {
  if (life < 15) return 0.3f;
  if (life < 30) return 0.7f;
  if (life < 45) return 0.3f;
  return 0.7f;
}

void Collect(float* o) {
  const int kind = bb::Trunc(o[kObjKind]);
  const int value = (kind - 50) * 5 + 20;
  bb_vorn_Gimme(value, o[kObjScreenX] + bb_vorn_scrx, o[kObjScreenY] - kPopupRise + bb_vorn_scry,
                kPlayer);
  if (kind == kExtraLifeKind && Plr(kPlrLives) < kMaxLives) {
    Plr(kPlrLives) += 1;
    bb_vorn_PlaySFX(kLifeSound);
  }
  bb_vorn_PlaySFX(kPickupSound);
  o[kObjKind] = kObjFree;
}

void PassPickup(float* o, const Bounds& b) {
  bb_vorn_SetRot(0);
  bb_vorn_SetSize(2, 2);
  if (o[kObjLife] < kBlinkFrom) bb_vorn_Alpha(PickupAlpha(o[kObjLife]));
  bb_vorn_DrawImg(hero::kImageSlot, o[kObjScreenX], o[kObjScreenY],
                  sheet::PickupFrame(bb::Trunc(o[kObjKind])));
  bb_vorn_Alpha(1);
  o[kObjLife] -= 1;
  if (o[kObjLife] < 0) {
    o[kObjKind] = kObjFree;
    return;
  }
  if (Touches(o, b)) Collect(o);
}

// The first update with no enemy left ends the fight's music.
void CheckCleared() {
  if (Plr(kPlrClearedTimer) != 0 || Plr(kPlrPlace) != hero::kPlaceCastle) return;
  Plr(kPlrClearedTimer) = 1;
  bb_vorn_StopTune();
  bb_vorn_PlaySFX(kClearedSound, 1, 1, 0);
}

}  // namespace

int c_MyGame::p_Shoot(float x, float y, float angle) {
  if (bb_vorn_PlayKey(kCtlButton1, kPlayerOne) == 0) {
    bb_vorn_kdis[kFireLatch] = 0;
    return 0;
  }
  // One shot per press.
  if (bb_vorn_kdis[kFireLatch] != 0) return 0;
  if (Plr(kPlrBannerTimer) >= kBannerStill || Plr(kPlrLives) <= -1 || bb_vorn_VORN_EndofGame != 0) {
    return 0;
  }
  bb_vorn_kdis[kFireLatch] = 1;
  const int index = bb_vorn_FreeObj(kLastSlot, kObjStride);
  if (index < 0) return 0;
  float* o = bb_vorn_obj.data() + index;
  bb_vorn_PlaySFX(kShotSound, 0.7f + 0.6f * vorn::NextRandom(), 0.3f, 0);
  o[kObjKind] = kObjShot;
  o[kObjDx] = vorn::SinDeg(angle) * kShotSpeed;
  o[kObjDy] = vorn::CosDeg(angle) * kShotSpeed;
  // The shot starts two steps ahead of the hero.
  o[kObjX] = x + 2 * o[kObjDx];
  o[kObjY] = y + 2 * o[kObjDy];
  o[kObjDrawAngle] = angle + 180;
  return 0;
}

int c_MyGame::p_DrawObjs(int mode) {
  const Bounds bounds = BoundsFor(mode);
  int alive = 0;
  bool enemyMet = false;
  for (int s = 0; s <= kLastSlot; ++s) {
    float* o = Obj(s);
    if (IsEnemy(o[kObjKind])) {
      enemyMet = true;
      ++alive;
      PassEnemy(o, bounds);
    }
    if (o[kObjKind] == kObjShot) PassShot(o);
    if (o[kObjKind] > kObjShot) {
      ++alive;
      PassPickup(o, bounds);
    }
  }
  if (!enemyMet) CheckCleared();
  return alive;
}
