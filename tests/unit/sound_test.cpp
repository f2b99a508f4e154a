// Sound effects on their 32 channels, the pitch draw, the clamps, the file
// paths, and the music state word, heard through the headless host's log.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "random.h"
#include "sound_files.h"
#include "vorn.h"

namespace {

using headless::AudioCall;

// The game's folder name for effect files: id 5 is looked up as 511/sfx/005.wav.
constexpr int kGameNumber = 511;

class SoundTest : public HostFixture {
 protected:
  SoundTest() {
    bb_vorn_VORN_GameNum = kGameNumber;
    // 10 is the largest setting that survives the clamp, so volumes play at full scale unless a
    // test lowers them.
    bb_vorn_VORN_Set[kSetSfxVolume] = 10;
    bb_vorn_VORN_Set[kSetMusicVolume] = 10;
  }

  // Stands in for a loaded effect: the sample id is 1000 + id.
  static void FakeLoaded(int id) {
    auto sound = std::make_shared<c_Sound>();
    sound->sample = static_cast<sys::SampleId>(1000 + id);
    // Fills the slot of the effect table that PlaySFX reads.
    bb_vorn_VORN_SFX[static_cast<size_t>(id)] = sound;
  }

  // Keeps only the host's logged calls of one kind, in the order they were made.
  std::vector<AudioCall> Calls(const std::string& op) const {
    std::vector<AudioCall> found;
    for (const AudioCall& call : host.AudioLog())
      if (call.op == op) found.push_back(call);
    return found;
  }

  std::vector<std::string> Ops() const {
    std::vector<std::string> ops;
    for (const AudioCall& call : host.AudioLog()) ops.push_back(call.op);
    return ops;
  }

  // The value that the effect's last call of `op` set.
  float Last(const std::string& op) const { return Calls(op).back().value; }

  // An empty data folder: no test here hears the game's own files.
  sound_test::ScratchDataRoot data;
};

// --- effects

TEST_F(SoundTest, EffectStopsItsChannelThenPlaysWithRateVolumeAndPan) {
  FakeLoaded(12);
  bb_vorn_VORN_Set[kSetSfxVolume] = 7;
  bb_vorn_PlaySFX(12, 2.0f, 1.0f, 0.5f);

  // The stop comes first, so whatever the channel was playing is cut before the new sound starts.
  EXPECT_EQ(Ops(), (std::vector<std::string>{"stop", "play", "rate", "volume", "pan"}));
  for (const AudioCall& call : host.AudioLog()) EXPECT_EQ(call.channel, 1);
  const AudioCall play = Calls("play").front();
  EXPECT_EQ(play.sample, 1012u);
  EXPECT_FALSE(play.loop);
  EXPECT_FLOAT_EQ(Last("rate"), 2.0f);
  // Volume 1 plays as 0.99, scaled by the effects setting in tenths.
  EXPECT_FLOAT_EQ(Last("volume"), 0.7f * 0.99f);
  EXPECT_FLOAT_EQ(Last("pan"), 0.5f);
  // LChan records the channel just used, which is 1 for the first play after the fixture's reset.
  EXPECT_EQ(bb_vorn_VORN_LChan, 1);
}

TEST_F(SoundTest, EffectsTakeTheChannelsInTurnAndTheThirtyThirdCutsOffTheFirst) {
  FakeLoaded(3);
  std::vector<int> channels;
  // 33 plays cover every channel once and then reuse one.
  for (int n = 0; n < 33; ++n) {
    host.ClearAudioLog();
    bb_vorn_PlaySFX(3, 1.0f);
    ASSERT_EQ(Calls("stop").size(), 1u);
    EXPECT_EQ(Calls("stop").front().channel, Calls("play").front().channel);
    channels.push_back(Calls("play").front().channel);
  }
  EXPECT_EQ(channels.front(), 1);
  EXPECT_EQ(channels[30], 31);
  // After 31 comes 0, so the counter wraps at 32, and the 33rd play reuses channel 1.
  EXPECT_EQ(channels[31], 0);
  EXPECT_EQ(channels[32], channels.front());
}

TEST_F(SoundTest, RandomPitchDrawsOnceForEveryId) {
  struct Case {
    int id;
    bool loaded;
  };
  for (const Case c : {Case{0, true}, Case{90, true}, Case{91, true}, Case{99, true},
                       Case{40, false}}) {
    SCOPED_TRACE(c.id);
    if (c.loaded) FakeLoaded(c.id);
    // One draw from seed 777 gives both the value u and the seed that a single draw leaves behind.
    bb_random_Seed = 777;
    const float u = bb_random_Rnd();
    const int seedAfterOneDraw = bb_random_Seed;
    bb_random_Seed = 777;
    host.ClearAudioLog();

    bb_vorn_PlaySFX(c.id);

    // Every id advances the generator by exactly one draw: loaded or not, below 91 or from 91 up.
    EXPECT_EQ(bb_random_Seed, seedAfterOneDraw);
    if (!c.loaded) continue;
    // Ids below 91 play at 0.7 + u × 0.6, which lies in 0.7..1.3. Ids from 91 up play at rate 1.
    const float expected = c.id < 91 ? 0.7f + u * 0.6f : 1.0f;
    EXPECT_FLOAT_EQ(Last("rate"), expected);
  }
}

TEST_F(SoundTest, RandomPitchStaysWithinItsBand) {
  FakeLoaded(5);
  for (int n = 0; n < 200; ++n) bb_vorn_PlaySFX(5);
  for (const AudioCall& call : Calls("rate")) {
    EXPECT_GE(call.value, 0.7f);
    EXPECT_LE(call.value, 1.3f);
  }
}

TEST_F(SoundTest, RateVolumePanAndTheEffectsSettingAreClamped) {
  struct Case {
    float rate, volume, pan;
    int setting;
    float wantRate, wantVolume, wantPan;
    int wantSetting;
  };
  // Rate is clamped to 0.4..3, volume to 0..0.99 and pan to -1..1. The effects setting is written
  // back clamped to 0..10, and at -2 it becomes 0, so the volume plays as 0.
  const Case cases[] = {
      {0.1f, 0.5f, -3.0f, 10, 0.4f, 0.5f, -1.0f, 10},
      {5.0f, 2.0f, 3.0f, 10, 3.0f, 0.99f, 1.0f, 10},
      {1.0f, -1.0f, 0.0f, 10, 1.0f, 0.0f, 0.0f, 10},
      {1.0f, 1.0f, 0.0f, 15, 1.0f, 0.99f, 0.0f, 10},
      {1.0f, 1.0f, 0.0f, -2, 1.0f, 0.0f, 0.0f, 0},
  };
  FakeLoaded(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    bb_vorn_VORN_Set[kSetSfxVolume] = c.setting;
    bb_vorn_PlaySFX(20, c.rate, c.volume, c.pan);
    EXPECT_FLOAT_EQ(Last("rate"), c.wantRate);
    EXPECT_FLOAT_EQ(Last("volume"), c.wantVolume);
    EXPECT_FLOAT_EQ(Last("pan"), c.wantPan);
    EXPECT_EQ(bb_vorn_VORN_Set[kSetSfxVolume], c.wantSetting);
  }
}

TEST_F(SoundTest, UnloadedAndOutOfRangeIdsPlayNothingAndKeepTheChannelCounter) {
  // A nonzero counter shows that refused plays leave it alone.
  bb_vorn_VORN_LChan = 17;
  // 40 is within the table but never loaded. The other ids lie outside 0..99.
  for (const int id : {40, -1, 100, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(id);
    bb_vorn_PlaySFX(id, 1.0f);
    bb_vorn_PlaySFX(id);
    EXPECT_TRUE(host.AudioLog().empty());
    EXPECT_EQ(bb_vorn_VORN_LChan, 17);
  }
  // Setting the effects volume right still happens, as for any other call.
  bb_vorn_VORN_Set[kSetSfxVolume] = 40;
  // Setting 40 is clamped to 10 even though id 100 plays nothing.
  bb_vorn_PlaySFX(100);
  EXPECT_EQ(bb_vorn_VORN_Set[kSetSfxVolume], 10);
}

// --- loading effects from their files

TEST_F(SoundTest, EffectsLoadFromTheGameFolderOrTheCommonOne) {
  data.WriteWav("511/sfx/005.wav");
  data.WriteWav("511/sfx/042.wav");
  data.WriteWav("common/096.wav");
  // Present, but under the other folder's name: they must not be picked up.
  data.WriteWav("511/sfx/070.wav");
  data.WriteWav("common/006.wav");

  // Each id has one folder. 5 and 42 load from the game folder and 96 from common, while 70 and 6
  // are looked for only in the other folder, so their files are ignored.
  for (const int n : {5, 6, 42, 70, 96}) bb_vorn_LoadSFX(n);

  EXPECT_NE(bb_vorn_VORN_SFX[5], nullptr);
  EXPECT_NE(bb_vorn_VORN_SFX[42], nullptr);
  EXPECT_NE(bb_vorn_VORN_SFX[96], nullptr);
  EXPECT_EQ(bb_vorn_VORN_SFX[6], nullptr);
  EXPECT_EQ(bb_vorn_VORN_SFX[70], nullptr);
}

TEST_F(SoundTest, AMissingOrDamagedFileEmptiesTheSlotAndPlaysSilently) {
  // Slot 4 gets a garbage file and slot 8 has no file at all. Loading empties both, even though
  // each held a sound.
  data.WriteGarbage("511/sfx/004.wav");
  FakeLoaded(4);
  FakeLoaded(8);

  bb_vorn_LoadSFX(4);
  bb_vorn_LoadSFX(8);
  bb_vorn_PlaySFX(4);
  bb_vorn_PlaySFX(8);

  EXPECT_EQ(bb_vorn_VORN_SFX[4], nullptr);
  EXPECT_EQ(bb_vorn_VORN_SFX[8], nullptr);
  EXPECT_TRUE(host.AudioLog().empty());
  // No play took a channel, so the counter stays at 0.
  EXPECT_EQ(bb_vorn_VORN_LChan, 0);
}

TEST_F(SoundTest, LoadingAnIdOutsideTheTableLoadsNothing) {
  // Files exist under the names that zero-padding 100 and -1 would give, yet no slot gets filled.
  data.WriteWav("common/0100.wav");
  data.WriteWav("511/sfx/00-1.wav");
  for (const int n : {100, -1, INT_MIN}) bb_vorn_LoadSFX(n);
  for (const auto& slot : bb_vorn_VORN_SFX) EXPECT_EQ(slot, nullptr);
}

// --- music

TEST_F(SoundTest, PauseAndResumePairUpAndStopEndsEitherState) {
  bb_vorn_PlayTune("Intense", 1);
  // MusicPlaying is 0 when stopped, 1 while playing and 2 while paused.
  ASSERT_EQ(bb_vorn_VORN_MusicPlaying, 1);
  host.ClearAudioLog();

  bb_vorn_PauseTune();
  // A second pause while paused sends nothing to the host, and the same goes for the second
  // resume.
  bb_vorn_PauseTune();
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 2);
  bb_vorn_ResumeTune();
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 1);
  bb_vorn_ResumeTune();
  EXPECT_EQ(Ops(), (std::vector<std::string>{"pausemusic", "resumemusic"}));

  bb_vorn_PauseTune();
  // Stop also ends the paused state. After it, resume and pause send nothing.
  bb_vorn_StopTune();
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 0);
  host.ClearAudioLog();
  bb_vorn_ResumeTune();
  bb_vorn_PauseTune();
  EXPECT_TRUE(host.AudioLog().empty());
}

TEST_F(SoundTest, ATuneThatDoesNotLoadIsSilentButCountsAsPlaying) {
  // The scratch data root holds no Homeward file, so no music call is logged. The state and the
  // last tune name are set anyway.
  bb_vorn_PlayTune("Homeward", 1);
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 1);
  EXPECT_EQ(bb_vorn_VORN_LastTune, String("Homeward"));
  EXPECT_TRUE(Calls("music").empty());
}

TEST_F(SoundTest, ATuneAskedForWhilePausedStopsTheOldOneFirst) {
  bb_vorn_PlayTune("Intense", 1);
  bb_vorn_PauseTune();
  host.ClearAudioLog();
  // Asking for a new tune while paused stops the old one first and ends in the playing state.
  bb_vorn_PlayTune("Homeward", 1);
  ASSERT_FALSE(host.AudioLog().empty());
  EXPECT_EQ(host.AudioLog().front().op, "stopmusic");
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 1);
}

TEST_F(SoundTest, MinusOneReplaysTheLastTune) {
  // With no earlier tune, "-1" is recorded as the last tune itself.
  bb_vorn_PlayTune("-1", 1);
  EXPECT_EQ(bb_vorn_VORN_LastTune, String("-1"));  // nothing to replay yet

  bb_vorn_PlayTune("Intense", 1);
  bb_vorn_PlayTune("-1", 1);
  EXPECT_EQ(bb_vorn_VORN_LastTune, String("Intense"));

  bb_vorn_StopTune();
  // An empty name plays nothing, leaving the last tune and the stopped state unchanged.
  bb_vorn_PlayTune("", 1);
  EXPECT_EQ(bb_vorn_VORN_LastTune, String("Intense"));
  EXPECT_EQ(bb_vorn_VORN_MusicPlaying, 0);
}

TEST_F(SoundTest, TheMusicSettingIsClampedInPlaceAndSetsTheVolume) {
  struct Case {
    int setting;
    int wantSetting;
    float wantVolume;
  };
  // The volume is the setting in tenths times 0.999: 10 gives 0.999 and 5 gives 0.4995. Settings
  // out of range are first clamped to 0..10 and written back.
  for (const Case c : {Case{12, 10, 0.999f}, Case{5, 5, 0.4995f}, Case{0, 0, 0.0f},
                       Case{-3, 0, 0.0f}}) {
    SCOPED_TRACE(c.setting);
    bb_vorn_VORN_Set[kSetMusicVolume] = c.setting;
    bb_vorn_PlayTune("Intense", 1);
    EXPECT_EQ(bb_vorn_VORN_Set[kSetMusicVolume], c.wantSetting);
    EXPECT_FLOAT_EQ(Last("musicvolume"), c.wantVolume);
  }
}

}  // namespace
