// The frame numbers of Brondel's image sheets, decided once for the game that
// draws them and the build tool that paints them. Change a number here and
// both sides follow; the asset test checks that every frame named here is drawn.
#pragma once

namespace sheet {

// How a sheet file is cut: frames of frameWidth x frameHeight, row-major,
// `columns` frames per row, `frames` frames in all.
struct Layout {
  int frameWidth;
  int frameHeight;
  int frames;
  int columns;

  constexpr int Rows() const { return (frames + columns - 1) / columns; }
  constexpr int SheetWidth() const { return frameWidth * columns; }
  constexpr int SheetHeight() const { return frameHeight * Rows(); }
};

constexpr Layout kGfxLayout{36, 36, 49, 7};
constexpr Layout kNmeLayout{36, 36, 49, 7};
constexpr Layout kTilesLayout{36, 36, 49, 7};
constexpr Layout kTiles2Layout{36, 36, 49, 7};
constexpr Layout kMenuLayout{1024, 1024, 4, 2};
constexpr Layout kLogoLayout{1024, 512, 1, 1};
constexpr Layout kParticleLayout{32, 32, 16, 4};
constexpr Layout kButtonsLayout{64, 64, 16, 4};
constexpr Layout kOptionsLayout{68, 68, 49, 7};
constexpr Layout kScoreboardLayout{256, 256, 1, 1};
constexpr Layout kIconsLayout{128, 128, 16, 4};
constexpr Layout kCircleLayout{256, 256, 4, 2};
constexpr Layout kVornLogoTileLayout{32, 32, 1024, 32};
constexpr Layout kVornLogoWholeLayout{1024, 1024, 1, 1};
constexpr Layout kFontLayout{64, 64, 128, 16};

// ---- slot 1 "gfx": the hero, the shot and the pickups -------------------
constexpr int kHeroStand = 0;
constexpr int kHeroWalkRightFirst = 1;
constexpr int kHeroWalkLeftFirst = 3;
constexpr int kHeroWalkFrames = 2;
// The shot points up; the game turns it along its flight.
constexpr int kShot = 5;
constexpr int kMuzzleFlash = 6;
constexpr int kPickupFirstKind = 51;
constexpr int kPickupLastKind = 56;
constexpr int kPickupFirst = 7;
constexpr int kExtraLifePickup = 12;
// Added to any hero frame while the hero is in deep water.
constexpr int kSwimOffset = 14;

constexpr int PickupFrame(int kind) { return kind - kPickupFirstKind + kPickupFirst; }

// ---- slot 2 "nme": two frames per enemy kind -----------------------------
constexpr int kEnemyKinds = 10;
constexpr int kEnemyAnimFrames = 2;

constexpr int EnemyFrame(int kind, int anim) { return (kind - 1) * kEnemyAnimFrames + anim; }

// ---- slot 5 "tiles": the overworld ---------------------------------------
constexpr int kDeepWater = 0;
constexpr int kShallowWater = 1;
constexpr int kLand = 2;
constexpr int kHighGround = 3;

// Site values of the world grid's layer 0.
constexpr int kSiteCastle = 1;
constexpr int kSitePlaza = 2;
constexpr int kSitePath = 3;
constexpr int kSiteFirstLarge = 4;
constexpr int kSiteLastLarge = 11;
constexpr int kSiteWindmill = 12;
constexpr int kSiteFirstDecor = 15;
constexpr int kSiteLastDecor = 18;

// Paths, large objects and decorations sit at frame = site + 6.
constexpr int kSiteFrameOffset = 6;
constexpr int kCastleOpenFirst = 4;
constexpr int kCastleOpenFrames = 4;
constexpr int kCastleVisitedFirst = 25;
constexpr int kCastleVisitedFrames = 4;
// A flag flaps at about six frames a second.
constexpr int kCastleFrameMs = 160;
constexpr int kWindmillFirst = 18;
constexpr int kWindmillFrames = 3;
// Three frames turn the four sails by a quarter, so a turn takes 4 x 3 frames.
constexpr int kWindmillFrameMs = 120;
constexpr int kNoSiteObject = -1;

// A cell whose height differs from a side neighbour's marks those sides with
// an edge overlay: the mask holds one bit per differing side, and frame
// kEdgeBase + mask shows it; all four sides share the frame of the last three.
constexpr int kEdgeAbove = 1;
constexpr int kEdgeRight = 2;
constexpr int kEdgeBelow = 4;
constexpr int kEdgeLeft = 8;
constexpr int kEdgeAllSides = 15;
constexpr int kEdgeBase = 34;
constexpr int kEdgeFirst = kEdgeBase + 1;
constexpr int kEdgeLast = kEdgeBase + 14;

constexpr int EdgeFrame(int mask) { return mask == kEdgeAllSides ? kEdgeLast : kEdgeBase + mask; }
// The sides an edge frame marks.
constexpr int EdgeSides(int frame) { return frame - kEdgeBase; }

constexpr int GroundFrame(int height) {
  if (height <= -6) return kDeepWater;
  if (height <= -1) return kShallowWater;
  if (height <= 23) return kLand;
  return kHighGround;
}

constexpr int PathFrame(int site) { return site + kSiteFrameOffset; }

// The clock may be any int; the cycle position never goes negative.
constexpr int ClockCycle(int millisecs, int msPerFrame, int frames) {
  const int step = millisecs / msPerFrame % frames;
  return step < 0 ? step + frames : step;
}

// The frame a site object shows, or kNoSiteObject for sites that draw none
// (empty ground, paths and values the world never holds).
constexpr int SiteFrame(int site, int castleCounter, int millisecs) {
  if (site == kSiteCastle) {
    if (castleCounter > 0)
      return kCastleVisitedFirst + ClockCycle(millisecs, kCastleFrameMs, kCastleVisitedFrames);
    return kCastleOpenFirst + ClockCycle(millisecs, kCastleFrameMs, kCastleOpenFrames);
  }
  if (site == kSiteWindmill)
    return kWindmillFirst + ClockCycle(millisecs, kWindmillFrameMs, kWindmillFrames);
  const bool large = site >= kSiteFirstLarge && site <= kSiteLastLarge;
  const bool decor = site >= kSiteFirstDecor && site <= kSiteLastDecor;
  return large || decor ? site + kSiteFrameOffset : kNoSiteObject;
}

// Objects that stand up are painted with their foot near the bottom of the
// frame and lifted so the foot rests in the middle of the cell: the top then
// reaches into the cell above and a hero walking behind is hidden by them.
// Flat decorations are painted centred and lie on their cell like a tile. A
// castle fills its own cell down to the bottom edge, where its gate opens on
// the road that comes up from the cell below.
constexpr float kStandingObjectYOffset = -24.0f;
constexpr float kFlatObjectYOffset = 0.0f;
constexpr float kCastleYOffset = 0.0f;

constexpr float SiteYOffset(int site) {
  if (site == kSiteCastle) return kCastleYOffset;
  const bool decor = site >= kSiteFirstDecor && site <= kSiteLastDecor;
  return decor ? kFlatObjectYOffset : kStandingObjectYOffset;
}

// ---- slot 6 "tiles2": the castle arena, seven frames per sheet row --------
constexpr int kArenaRowStride = 7;
constexpr int kArenaTopLeft = 0;
constexpr int kArenaTop = 1;
constexpr int kArenaTopNarrow = 2;
constexpr int kArenaTopRight = 3;
constexpr int kArenaLeft = 7;
constexpr int kArenaFloor = 8;
constexpr int kArenaMiddleNarrow = 9;
constexpr int kArenaRight = 10;
constexpr int kArenaBottomLeft = 14;
constexpr int kArenaBottom = 15;
constexpr int kArenaGate = 16;
constexpr int kArenaBottomRight = 17;
constexpr int kArenaGateInCorner = 18;

// ---- slot 68 "menu": three layers of the title picture -------------------
constexpr int kMenuSky = 0;
constexpr int kMenuLand = 1;
constexpr int kMenuHero = 2;

// ---- slots 70..74: particles, tinted by the game --------------------------
constexpr int kParticleFrames = 16;

// ---- slot 81 "options" ----------------------------------------------------
constexpr int kOptionBack = 0;
constexpr int kOptionSound = 1;
constexpr int kOptionMusic = 2;
constexpr int kOptionScreen = 3;
constexpr int kOptionLeftStick = 4;
constexpr int kOptionRightStick = 5;
constexpr int kOptionFramerate = 47;
// Tiled every 64 px behind the overlays; drawn white at low alpha.
constexpr int kOptionBackdrop = 48;
constexpr int kOptionBackdropPeriod = 64;

// ---- slot 90 "icons" ------------------------------------------------------
constexpr int kIconPause = 0;
constexpr int kPauseQuit = 1;
constexpr int kPauseResume = 2;
// The options button is three layers on one centre, each turned at its own rate.
constexpr int kPauseOptionsOuter = 3;
constexpr int kPauseOptionsMiddle = 4;
constexpr int kPauseOptionsHub = 5;
constexpr int kPauseCursor = 6;
constexpr int kButtonBase = 7;
constexpr int kIconLife = 8;
constexpr int kIconToolEmblem = 9;
constexpr int kIconGameEmblem = 10;
constexpr int kIconBack = 11;

// ---- slot 91 "circle" ------------------------------------------------------
constexpr int kCircleFlip = 0;
constexpr int kCircleSpokes = 1;
constexpr int kCircleDashes = 2;
constexpr int kCircleGlow = 3;

// ---- slot 99 "bandwidth": the font ----------------------------------------
constexpr int kFontFirstCode = 32;
constexpr int kFontSpace = 0;
constexpr int kFontLastGlyph = 94;
constexpr int kFontPadFirst = 96;
constexpr int kFontPadFaceBlink = 109;
constexpr int kFontPadShoulderBlink = 110;
constexpr int kFontKeyOffset = 16;
constexpr int kFontKeyFirst = 112;
// The controls with a picture, in frame order from kFontPadFirst / kFontKeyFirst.
constexpr char kFontButtonLetters[] = "JKLIUOQEFWSAD";
constexpr int kFontButtonCount = sizeof(kFontButtonLetters) - 1;

constexpr int GlyphFrame(int code) { return code - kFontFirstCode; }

}  // namespace sheet
