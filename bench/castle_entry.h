// What the benchmarks of a castle entry share: the hero put on a castle's
// cell, and the game arrays an update changes, put back before each measured
// update so that every one of them enters the same castle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "vorn.h"

namespace castle_entry {

inline float& Plr(int field) { return bb_vorn_plr[static_cast<size_t>(field)]; }

// Keeps the hero alive and in place, whatever touches it.
inline void Unhurtable() {
  Plr(kPlrLives) = 1000;
  Plr(kPlrHurtTimer) = 1000000;
}

// The first castle cell of the world, or the middle of it.
inline void FindCastle(int& cx, int& cy) {
  for (int cell = 0; cell < kWorldSize * kWorldSize; ++cell) {
    if (bb_vorn_grid[static_cast<size_t>(cell) * kGridLayers + kLayerSite] == kSiteCastle) {
      cx = cell % kWorldSize;
      cy = cell / kWorldSize;
      return;
    }
  }
  cx = cy = kWorldSize / 2;
}

// The arrays a gameplay update changes, to put back before each measured one.
struct Snapshot {
  std::vector<float> plr, obj, part;
  int partto = 0;
  float scrx = 0, scry = 0;

  void Take() {
    plr = bb_vorn_plr;
    obj = bb_vorn_obj;
    part = bb_vorn_part;
    partto = bb_vorn_VORN_Partto;
    scrx = bb_vorn_scrx;
    scry = bb_vorn_scry;
  }
  void Restore() const {
    std::copy(plr.begin(), plr.end(), bb_vorn_plr.begin());
    std::copy(obj.begin(), obj.end(), bb_vorn_obj.begin());
    std::copy(part.begin(), part.end(), bb_vorn_part.begin());
    bb_vorn_VORN_Partto = partto;
    bb_vorn_scrx = scrx;
    bb_vorn_scry = scry;
  }
};

// The hero of a run on the overworld, standing on a castle's cell: the next
// update enters it. Ready() puts everything back for another entry.
class Door {
 public:
  Door() {
    int cx = 0, cy = 0;
    FindCastle(cx, cy);
    counter_ = (static_cast<size_t>(cx) + static_cast<size_t>(cy) * kWorldSize) * kGridLayers +
               kLayerCastleCounter;
    Unhurtable();
    Plr(kPlrPlace) = 0;
    Plr(kPlrCellX) = static_cast<float>(cx);
    Plr(kPlrCellY) = static_cast<float>(cy);
    Plr(kPlrOffX) = Plr(kPlrOffY) = 0;
    snapshot_.Take();
  }

  void Ready() const {
    snapshot_.Restore();
    bb_vorn_grid[counter_] = 0;
  }

 private:
  size_t counter_ = 0;
  Snapshot snapshot_;
};

}  // namespace castle_entry
