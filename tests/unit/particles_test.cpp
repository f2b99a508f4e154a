/*
 * Checks the particle pool: a ring of slots filled by the throw functions, Gimme's score awards
 * with their rising numbers, and the motion, drawing and removal that DoParticles performs each
 * update. Each throw advances bb_vorn_VORN_Partto and writes the new particle at that slot, so a
 * test reads the newest particle through that index. The fixture gives every image slot 128
 * frames, so drawn frame numbers can be compared unchanged. Part and Player index the flat arrays
 * by stride, with players counted from 1.
 */
#include <cmath>

#include "host_fixture.h"
#include "play_probe.h"
#include "random.h"

namespace {

class ParticlesTest : public HostFixture {
 protected:
  ParticlesTest() { probe::FakeSheets(); }
  float* Part(int s) { return bb_vorn_part.data() + static_cast<size_t>(s) * kPartStride; }
  float* Player(int p) { return bb_vorn_plr.data() + static_cast<size_t>(p - 1) * kPlrStride; }
};

TEST_F(ParticlesTest, TheRingOverwritesItsOldestSlotAndNeverUsesSlot250) {
  // 250 throws fill slots 1 to 249 and then slot 0, wrapping the index back to 0. The 251st throw
  // lands in slot 1 again, and slot 250 stays empty.
  for (int i = 0; i < 250; ++i)
    bb_vorn_ThrowParticle(static_cast<float>(i), 0, kPartSpark, 1, 0, 0);
  EXPECT_EQ(bb_vorn_VORN_Partto, 0);  // the first throw took slot 1
  EXPECT_EQ(Part(1)[kPartX], 0);
  EXPECT_EQ(Part(0)[kPartX], 249);
  bb_vorn_ThrowParticle(500, 0, kPartSmoke, 1, 0, 0);
  EXPECT_EQ(Part(1)[kPartX], 500);
  EXPECT_EQ(Part(1)[kPartKind], kPartSmoke);
  EXPECT_EQ(Part(250)[kPartKind], 0);
}

TEST_F(ParticlesTest, AThrowSetsItsHeadingAndDrawsThreeNumbersOrFourForDebris) {
  // Heading 90 at speed 2 gives dx 2 and dy 0, so heading 90 points right. Rotation, spin and
  // frame are random within the ranges checked below.
  bb_random_Seed = 77;
  bb_vorn_ThrowParticle(10, 20, kPartSpark, 5, 90, 2);
  const float* p = Part(bb_vorn_VORN_Partto);
  EXPECT_NEAR(p[kPartDx], 2, 1e-5);
  EXPECT_NEAR(p[kPartDy], 0, 1e-5);
  EXPECT_EQ(p[kPartLife], 1);
  EXPECT_EQ(p[kPartColour], 5);
  EXPECT_GE(p[kPartRot], 0);
  EXPECT_LT(p[kPartRot], 360);
  EXPECT_GE(p[kPartSpin], -3);
  EXPECT_LE(p[kPartSpin], 3);
  EXPECT_EQ(p[kPartFrame], std::floor(p[kPartFrame]));
  EXPECT_LE(p[kPartFrame], 15);

  // A shape throw draws exactly three random numbers: from seed 77 it leaves the same seed as
  // three Rnd calls do. A debris throw leaves a different seed.
  bb_random_Seed = 77;
  for (int i = 0; i < 3; ++i) bb_random_Rnd();
  const int afterThree = bb_random_Seed;
  bb_random_Seed = 77;
  bb_vorn_ThrowParticle(0, 0, kPartShape, 1, 0, 1);
  EXPECT_EQ(bb_random_Seed, afterThree);

  bb_random_Seed = 77;
  // Debris thrown at y 100 keeps a ground line between 84 and 116 in its frame field.
  bb_vorn_ThrowDebris(4, 10, 100, 0, 1);
  const float* d = Part(bb_vorn_VORN_Partto);
  EXPECT_EQ(d[kPartKind], kPartDebris);
  EXPECT_EQ(d[kPartColour], 4);
  EXPECT_NEAR(d[kPartDy], -1, 1e-6);  // angle 0 points up the screen
  EXPECT_GE(d[kPartFrame], 84);       // its ground line lies within 16 of y
  EXPECT_LE(d[kPartFrame], 116);
  EXPECT_NE(bb_random_Seed, afterThree);

  bb_vorn_ThrowShapes(6, 1, 2, 0, 1);
  EXPECT_EQ(Part(bb_vorn_VORN_Partto)[kPartKind], kPartShape);
}

TEST_F(ParticlesTest, GimmeAwardsScoreOnlyToPlayersOneToSeven) {
  const struct {
    float x;
    int player;
    bool popup;
    bool scored;
  } cases[] = {{100, 1, true, true},
               {-3717, 1, false, true},
               {100, 0, true, false},
               {100, 8, true, false},
               {100, 7, true, true}};
  for (const auto& c : cases) {
    // Init clears the pool before each case. Gimme draws no random number and puts its popup in
    // slot 1, except for x −3717, where no popup is made but the score still counts. Only players
    // 1 to 7 score. The sum runs over players 1 to 10, so a score given to the wrong player would
    // also show.
    bb_vorn_Init();
    const int seed = bb_random_Seed;
    bb_vorn_Gimme(25, c.x, 50, c.player);
    EXPECT_EQ(bb_random_Seed, seed);
    const float* p = Part(1);
    EXPECT_EQ(p[kPartKind], c.popup ? kPartScore : 0) << c.x << " " << c.player;
    if (c.popup) {
      EXPECT_EQ(p[kPartFrame], 25);
      EXPECT_EQ(p[kPartColour], 3);
      EXPECT_EQ(p[kPartLife], 1);
    }
    float score = 0, events = 0;
    for (int player = 1; player <= 10; ++player) {
      score += Player(player)[kPlrScore];
      events += Player(player)[kPlrScoreEvents];
    }
    EXPECT_EQ(score, c.scored ? 25 : 0) << c.player;
    EXPECT_EQ(events, c.scored ? 1 : 0);
    if (c.scored) {
      EXPECT_EQ(Player(c.player)[kPlrScore], 25);
    }
  }
}

TEST_F(ParticlesTest, AParticleDrawsAtItsScreenPlaceWithTheFrameOfItsSlot) {
  // With the view at (100, 50), the 20th throw from (300, 200) at heading 90 fills slot 20. It
  // draws at x 300 − 100 + 1 = 201 and y 150, with frame 20 mod 16 = 4 and alpha equal to its
  // life. The update takes 0.015 of life from it.
  bb_vorn_scrx = 100;
  bb_vorn_scry = 50;
  for (int i = 0; i < 20; ++i) bb_vorn_ThrowParticle(300, 200, kPartShape, 3, 90, 1);
  float* p = Part(bb_vorn_VORN_Partto);
  p[kPartLife] = 0.5f;
  bb_vorn_DoParticles();
  const auto images = probe::Images(probe::Pending(), 71);
  ASSERT_EQ(images.size(), 20u);
  const float* e = images.back();
  EXPECT_EQ(e[kDrawParam + 1], 201);  // moved one step right before drawing
  EXPECT_EQ(e[kDrawParam + 2], 150);
  EXPECT_EQ(e[kDrawParam + 3], 20 % 16);
  EXPECT_EQ(e[kDrawAlpha], 0.5f);
  EXPECT_FLOAT_EQ(e[kDrawSizeX], 0.3f);
  EXPECT_EQ(e[kDrawRed], 255);  // colour 3: yellow
  EXPECT_EQ(e[kDrawGreen], 255);
  EXPECT_FLOAT_EQ(e[kDrawBlue], 25.5f);
  EXPECT_FLOAT_EQ(p[kPartLife], 0.485f);
}

TEST_F(ParticlesTest, ParticlesDieWhenTheirLifeRunsOutOrTheyLeaveTheView) {
  bb_vorn_ThrowParticle(100, 100, kPartSpark, 1, 0, 0);
  float* fading = Part(bb_vorn_VORN_Partto);
  fading[kPartLife] = 0.02f;
  // x 1029 is 800 + 129: that particle is removed while its life is kept, whereas one at (−127,
  // −127) survives. A life of 0.02 runs out in one update, and both its kind and its life are
  // cleared to 0.
  bb_vorn_ThrowParticle(100 + 800 + 129, 100, kPartSpark, 1, 0, 0);
  float* outside = Part(bb_vorn_VORN_Partto);
  bb_vorn_ThrowParticle(-127, -127, kPartShape, 1, 0, 0);
  float* edge = Part(bb_vorn_VORN_Partto);
  bb_vorn_DoParticles();
  EXPECT_EQ(fading[kPartKind], 0);
  EXPECT_EQ(fading[kPartLife], 0);
  EXPECT_EQ(outside[kPartKind], 0);
  EXPECT_GT(outside[kPartLife], 0);
  EXPECT_EQ(edge[kPartKind], kPartShape);
}

TEST_F(ParticlesTest, ScoreNumbersRiseEverFasterUpToTheirTopSpeed) {
  // Player 0 gets a popup but no score. Its dy starts at −0.02 and reaches the cap of −0.35 within
  // 31 updates. The number is drawn only once a font slot is set, and it then reads 40.
  bb_vorn_Gimme(40, 400, 300, 0);
  float* p = Part(bb_vorn_VORN_Partto);
  bb_vorn_DoParticles();
  EXPECT_FLOAT_EQ(p[kPartDy], -0.02f);
  for (int i = 0; i < 30; ++i) bb_vorn_DoParticles();
  EXPECT_FLOAT_EQ(p[kPartDy], -0.35f);
  EXPECT_EQ(probe::Count(probe::Pending(), kKindImage), 0);  // no font, no number

  bb_vorn_VORN_Font = 99;
  bb_vorn_Sprtup = 0;
  bb_vorn_DoParticles();
  EXPECT_EQ(probe::Text(probe::Pending()), "40");
}

TEST_F(ParticlesTest, DebrisBouncesWhenItFallsBelowItsGroundLine) {
  // Heading 180 throws straight down at speed 3 from y 100, past a ground line at 101. The bounce
  // sets dy between −2.5 and −4 without moving y back onto the line.
  bb_vorn_ThrowDebris(2, 100, 100, 180, 3);  // thrown straight down
  float* p = Part(bb_vorn_VORN_Partto);
  p[kPartFrame] = 101;
  bb_vorn_DoParticles();
  EXPECT_GT(p[kPartY], 101);
  EXPECT_LE(p[kPartDy], -2.5f);
  EXPECT_GE(p[kPartDy], -4.0f);
  EXPECT_GT(p[kPartY], p[kPartFrame]);  // it is not set back onto the line
}

TEST_F(ParticlesTest, SmokeGrowsAsItFades) {
  // Smoke at life 0.25 draws from slot 72 at size 4 and rises. Slow smoke loses only 0.01 of life
  // per update.
  bb_vorn_ThrowParticle(200, 200, kPartSmoke, 9, 0, 0);
  float* p = Part(bb_vorn_VORN_Partto);
  p[kPartLife] = 0.25f;
  bb_vorn_DoParticles();
  const auto images = probe::Images(probe::Pending(), 72);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FLOAT_EQ(images[0][kDrawSizeX], 4);
  EXPECT_LT(p[kPartDy], -0.02f);  // smoke rises

  bb_vorn_ThrowParticle(200, 200, kPartSlowSmoke, 9, 0, 0);
  float* slow = Part(bb_vorn_VORN_Partto);
  bb_vorn_DoParticles();
  EXPECT_FLOAT_EQ(slow[kPartLife], 0.99f);
}

}  // namespace
