// Runs with OpenAL Soft's null output (ALSOFT_DRIVERS=null): sources play and
// report their state, nothing is heard.
#include "al_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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

// Music from a Pcm of 16-bit frames, counting how often it went round.
class ToneStream : public sys::MusicStream {
 public:
  explicit ToneStream(sys::Pcm pcm, std::atomic<int>* rounds = nullptr)
      : pcm_(std::move(pcm)), rounds_(rounds) {}
  int Channels() const override { return pcm_.channels; }
  int Rate() const override { return pcm_.rate; }
  size_t Read(uint8_t* out, size_t bytes) override {
    const size_t n = std::min(bytes, pcm_.data.size() - at_);
    std::copy_n(pcm_.data.begin() + static_cast<long>(at_), n, out);
    at_ += n;
    return n;
  }
  bool Rewind() override {
    at_ = 0;
    if (rounds_ != nullptr) ++*rounds_;
    return true;
  }

 private:
  sys::Pcm pcm_;
  std::atomic<int>* rounds_;
  size_t at_ = 0;
};

std::unique_ptr<sys::MusicStream> Music(int channels = 1, std::atomic<int>* rounds = nullptr) {
  return std::make_unique<ToneStream>(Tone(channels, 16), rounds);
}

// Waits up to ten seconds for `done`: the feeder works on its own clock.
template <typename Done>
bool Eventually(Done done) {
  for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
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
  audio.PlayMusic(Music(2), true);
  audio.PlayMusic(Music(1), false);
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

// A second of music looped goes round and keeps playing, paused or not; played
// once it stops by itself; music that gives nothing stays silent.
TEST_F(AlAudioTest, StreamedMusicLoopsOrEnds) {
  std::atomic<int> rounds = 0;  // counted on the feeder's thread
  audio.PlayMusic(Music(1, &rounds), true);
  ASSERT_TRUE(Eventually([&] { return rounds >= 2; }));
  EXPECT_EQ(audio.MusicState(), State::kPlaying);
  audio.PauseMusic();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(audio.MusicState(), State::kPaused);
  audio.ResumeMusic();
  EXPECT_EQ(audio.MusicState(), State::kPlaying);

  audio.PlayMusic(Music(2), false);
  EXPECT_EQ(audio.MusicState(), State::kPlaying);
  EXPECT_TRUE(Eventually([&] { return audio.MusicState() == State::kStopped; }));

  sys::Pcm nothing = Tone();
  nothing.data.clear();
  audio.PlayMusic(std::make_unique<ToneStream>(nothing), true);
  EXPECT_TRUE(Eventually([&] { return audio.MusicState() == State::kStopped; }));
}

TEST(AlAudioWithoutDevice, EveryCallIsSilent) {
  AlAudio audio;
  EXPECT_FALSE(audio.Open({"No Such Device"}));
  EXPECT_EQ(audio.CreateSample(Tone()), 0u);
  audio.PlaySample(1, 0, true);
  audio.SetChannelVolume(0, 0.5f);
  audio.SetChannelPan(0, -1.0f);
  audio.SetChannelRate(0, 2.0f);
  audio.PlayMusic(Music(), true);
  audio.SetMusicVolume(1.0f);
  EXPECT_EQ(audio.ChannelState(0), State::kSilent);
  EXPECT_EQ(audio.MusicState(), State::kSilent);
}

}  // namespace
}  // namespace glfwhost
