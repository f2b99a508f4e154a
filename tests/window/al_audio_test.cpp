// Runs with OpenAL Soft's null output (ALSOFT_DRIVERS=null): sources play and
// report their state, nothing is heard.
#include "al_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace glfwhost {
namespace {

using State = AlAudio::State;

// A second of silence.
sys::Pcm Tone(int channels = 1, int bits = 16, int rate = 22050) {
  sys::Pcm pcm;
  pcm.channels = channels;
  pcm.bits = bits;
  pcm.rate = rate;
  pcm.data.assign(static_cast<size_t>(pcm.rate * channels * bits / 8), 0);
  return pcm;
}

// Holds the feeder thread until the test lets it go.
class Gate {
 public:
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++waiting_;
    opened_.wait(lock, [this] { return open_; });
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  bool Waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_ > 0;
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
  int waiting_ = 0;
};

// What a test sees of a stream that the feeder reads on its own thread.
struct Watch {
  std::atomic<int> rounds = 0;
  std::atomic<size_t> given = 0;  // bytes read from it
  std::atomic<bool> gone = false;
};

// Music from a Pcm of 16-bit frames. With a gate, reading stops at `gateAt`
// bytes until the gate opens.
class ToneStream : public sys::MusicStream {
 public:
  explicit ToneStream(sys::Pcm pcm, Watch* watch = nullptr, Gate* gate = nullptr,
                      size_t gateAt = 0)
      : pcm_(std::move(pcm)), watch_(watch), gate_(gate), gateAt_(gateAt) {}
  ~ToneStream() override {
    if (watch_ != nullptr) watch_->gone = true;
  }
  int Channels() const override { return pcm_.channels; }
  int Rate() const override { return pcm_.rate; }
  size_t Read(uint8_t* out, size_t bytes) override {
    if (gate_ != nullptr && given_ >= gateAt_) gate_->Wait();
    const size_t n = std::min(bytes, pcm_.data.size() - at_);
    std::copy_n(pcm_.data.begin() + static_cast<long>(at_), n, out);
    at_ += n;
    given_ += n;
    if (watch_ != nullptr) watch_->given = given_;
    return n;
  }
  bool Rewind() override {
    at_ = 0;
    if (watch_ != nullptr) ++watch_->rounds;
    return true;
  }

 private:
  sys::Pcm pcm_;
  Watch* watch_;
  Gate* gate_;
  size_t gateAt_;
  size_t at_ = 0;
  size_t given_ = 0;
};

sys::MusicOpener Tune(int channels = 1, Watch* watch = nullptr) {
  return [channels, watch]() -> std::unique_ptr<sys::MusicStream> {
    return std::make_unique<ToneStream>(Tone(channels), watch);
  };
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
  // A gate still shut would hold the feeder, and Close waits for the feeder.
  void TearDown() override {
    for (Gate& gate : gates) gate.Open();
    audio.Close();
  }

  Gate& NewGate() { return gates.emplace_back(); }
  // Streams live on the feeder until it lets them go: what watches them must
  // outlast the test body.
  Watch& NewWatch() { return watches.emplace_back(); }
  bool Music(State state) {
    return Eventually([&] { return audio.MusicState() == state; });
  }
  // Nothing is heard for a good few rounds of the feeder.
  bool StaysQuiet() {
    for (int i = 0; i < 30; ++i) {
      if (audio.MusicState() == State::kPlaying) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  std::deque<Gate> gates;
  std::deque<Watch> watches;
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
  audio.PlayMusic(Tune(2), true);
  audio.PlayMusic(Tune(1), true);
  EXPECT_TRUE(Music(State::kPlaying));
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
  Watch& looped = NewWatch();
  audio.PlayMusic(Tune(1, &looped), true);
  ASSERT_TRUE(Eventually([&] { return looped.rounds >= 2; }));
  EXPECT_EQ(audio.MusicState(), State::kPlaying);
  audio.PauseMusic();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(audio.MusicState(), State::kPaused);
  audio.ResumeMusic();
  EXPECT_EQ(audio.MusicState(), State::kPlaying);

  audio.PlayMusic(Tune(2), false);
  EXPECT_TRUE(Music(State::kPlaying));
  EXPECT_TRUE(Music(State::kStopped));

  sys::Pcm nothing = Tone();
  nothing.data.clear();
  audio.PlayMusic([nothing]() -> std::unique_ptr<sys::MusicStream> {
    return std::make_unique<ToneStream>(nothing);
  }, true);
  EXPECT_TRUE(StaysQuiet());
  EXPECT_EQ(audio.MusicState(), State::kStopped);
}

// The tune is opened on the feeder thread; what the game asks for meanwhile
// counts as if it had opened at once, and the last word wins.
TEST_F(AlAudioTest, WhatIsAskedWhileATuneOpensIsHonoured) {
  enum class Then { kStop, kPause, kAnotherTune };
  for (const Then then : {Then::kStop, Then::kPause, Then::kAnotherTune}) {
    SCOPED_TRACE(static_cast<int>(then));
    Gate& gate = NewGate();
    Watch& first = NewWatch();
    Watch& second = NewWatch();
    audio.PlayMusic(
        [&gate, open = Tune(1, &first)] {
          gate.Wait();
          return open();
        },
        true);
    ASSERT_TRUE(Eventually([&] { return gate.Waiting(); }));
    if (then == Then::kStop) audio.StopMusic();
    if (then == Then::kPause) audio.PauseMusic();
    if (then == Then::kAnotherTune) audio.PlayMusic(Tune(1, &second), true);
    gate.Open();

    if (then == Then::kPause) {
      ASSERT_TRUE(Eventually([&] { return first.given > 0; }));
      EXPECT_TRUE(StaysQuiet());
      audio.ResumeMusic();
      EXPECT_TRUE(Music(State::kPlaying));
    } else {
      ASSERT_TRUE(Eventually([&] { return first.gone.load(); }));
      EXPECT_EQ(first.given, 0u) << "the first tune never plays";
      EXPECT_TRUE(then == Then::kStop ? StaysQuiet() : Music(State::kPlaying));
    }
    audio.StopMusic();
  }
}

// The music runs dry while the feeder is held up, and the game pauses: when
// the feeder comes round with more it must not start the music again.
TEST_F(AlAudioTest, APauseWhileTheMusicHasRunDryHoldsIt) {
  // Fast, so the queued pieces play out in a fraction of a second.
  static constexpr int kRate = 192000;
  static constexpr size_t kQueuedBytes = AlAudio::kMusicPieces * AlAudio::kMusicPieceFrames * 2;
  Gate& gate = NewGate();
  Watch& watch = NewWatch();
  audio.PlayMusic(
      [&gate, &watch]() -> std::unique_ptr<sys::MusicStream> {
        return std::make_unique<ToneStream>(Tone(1, 16, kRate), &watch, &gate, kQueuedBytes);
      },
      true);
  // The feeder reads past the first pieces only once the source has played one.
  ASSERT_TRUE(Eventually([&] { return gate.Waiting(); }));
  ASSERT_TRUE(Music(State::kStopped)) << "runs dry";
  audio.PauseMusic();
  gate.Open();
  ASSERT_TRUE(Eventually([&] { return watch.given > kQueuedBytes; }));
  EXPECT_TRUE(StaysQuiet());
  audio.ResumeMusic();
  EXPECT_TRUE(Music(State::kPlaying));
}

TEST(AlAudioWithoutDevice, EveryCallIsSilent) {
  AlAudio audio;
  EXPECT_FALSE(audio.Open({"No Such Device"}));
  EXPECT_EQ(audio.CreateSample(Tone()), 0u);
  audio.PlaySample(1, 0, true);
  audio.SetChannelVolume(0, 0.5f);
  audio.SetChannelPan(0, -1.0f);
  audio.SetChannelRate(0, 2.0f);
  bool opened = false;  // here and now, so a file that cannot play is still named
  audio.PlayMusic(
      [&opened]() -> std::unique_ptr<sys::MusicStream> {
        opened = true;
        return nullptr;
      },
      true);
  EXPECT_TRUE(opened);
  audio.SetMusicVolume(1.0f);
  EXPECT_EQ(audio.ChannelState(0), State::kSilent);
  EXPECT_EQ(audio.MusicState(), State::kSilent);
}

}  // namespace
}  // namespace glfwhost
