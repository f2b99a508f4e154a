// Runs with OpenAL Soft's null output (ALSOFT_DRIVERS=null): sources play and
// report their state, nothing is heard.
#include "al_audio.h"

#include <gtest/gtest.h>

namespace glfwhost {
namespace {

using State = AlAudio::State;

// A second of 16-bit mono silence.
sys::Pcm Tone(int channels = 1, int bits = 16) {
  sys::Pcm pcm;
  pcm.channels = channels;
  pcm.bits = bits;
  pcm.rate = 22050;
  pcm.data.assign(static_cast<size_t>(pcm.rate * channels * bits / 8), 0);
  return pcm;
}

class AlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(audio.Open()) << "is ALSOFT_DRIVERS=null set?"; }
  AlAudio audio;
};

TEST_F(AlAudioTest, ChannelPlaysPausesResumesAndStops) {
  const sys::SampleId sample = audio.CreateSample(Tone());
  ASSERT_NE(sample, 0u);
  audio.PlaySample(sample, 31, true);
  EXPECT_EQ(audio.ChannelState(31), State::kPlaying);
  audio.PauseChannel(31);
  EXPECT_EQ(audio.ChannelState(31), State::kPaused);
  audio.ResumeChannel(31);
  EXPECT_EQ(audio.ChannelState(31), State::kPlaying);
  audio.StopChannel(31);
  EXPECT_EQ(audio.ChannelState(31), State::kStopped);
  // Resuming must not start a stopped sound over.
  audio.ResumeChannel(31);
  EXPECT_EQ(audio.ChannelState(31), State::kStopped);
  EXPECT_EQ(audio.ChannelState(0), State::kStopped);
}

TEST_F(AlAudioTest, TakesEveryFormatAndCutsAPartFrameOff) {
  for (const sys::Pcm& format : {Tone(1, 8), Tone(1, 16), Tone(2, 8), Tone(2, 16)}) {
    EXPECT_NE(audio.CreateSample(format), 0u) << format.channels << " x " << format.bits;
  }
  sys::Pcm ragged = Tone(2, 16);
  ragged.data.push_back(0);
  EXPECT_NE(audio.CreateSample(ragged), 0u);
  EXPECT_EQ(audio.CreateSample(Tone(1, 24)), 0u);
}

TEST_F(AlAudioTest, MusicReplacesItsTuneAndPausesAndStops) {
  audio.PlayMusic(Tone(2, 16), true);
  audio.PlayMusic(Tone(1, 16), false);
  EXPECT_EQ(audio.MusicState(), State::kPlaying);
  audio.PauseMusic();
  EXPECT_EQ(audio.MusicState(), State::kPaused);
  audio.ResumeMusic();
  EXPECT_EQ(audio.MusicState(), State::kPlaying);
  audio.StopMusic();
  EXPECT_EQ(audio.MusicState(), State::kStopped);
  audio.ResumeMusic();
  EXPECT_EQ(audio.MusicState(), State::kStopped);
}

TEST(AlAudioWithoutDevice, EveryCallIsSilent) {
  AlAudio audio;
  EXPECT_FALSE(audio.Open({"No Such Device"}));
  EXPECT_EQ(audio.CreateSample(Tone()), 0u);
  audio.PlaySample(1, 0, true);
  audio.SetChannelVolume(0, 0.5f);
  audio.SetChannelPan(0, -1.0f);
  audio.SetChannelRate(0, 2.0f);
  audio.PlayMusic(Tone(), true);
  audio.SetMusicVolume(1.0f);
  EXPECT_EQ(audio.ChannelState(0), State::kSilent);
  EXPECT_EQ(audio.MusicState(), State::kSilent);
}

}  // namespace
}  // namespace glfwhost
