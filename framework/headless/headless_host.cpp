/*
 * Records what the program asks of its host instead of doing it. Draws are collected per frame,
 * audio and HTTP calls are logged in order, saved state is kept as text, and the clock moves only
 * when a test or the program moves it.
 */
#include "headless_host.h"

#include <algorithm>

namespace headless {

HeadlessHost::HeadlessHost(int width, int height) : width_(width), height_(height) {}

void HeadlessHost::SetDeviceSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void HeadlessHost::GetDate(int out[7]) {
  for (int i = 0; i < 6; ++i) out[i] = date_[static_cast<size_t>(i)];
  out[6] = 0;
}

void HeadlessHost::SetDeviceWindow(int width, int height, int flags) {
  windowRequests_.push_back({width, height, flags});
  SetDeviceSize(width, height);
}

sys::TextureId HeadlessHost::CreateTexture(int width, int height, const uint8_t*) {
  textures_.push_back({width, height});
  // Ids are the number of textures created so far, so the first is 1 and none is 0. The pixels are
  // not kept.
  return static_cast<sys::TextureId>(textures_.size());
}

void HeadlessHost::WaitEvents(double seconds) {
  // While a focus return is pending, the wait stops at it: at now 1 with focus back at 1.5, a
  // 2-second wait leaves the clock at 1.5.
  now_ = focusBack_ > now_ ? std::min(now_ + seconds, focusBack_) : now_ + seconds;
}

void HeadlessHost::DrawBatch(sys::TextureId texture, sys::Blend blend, sys::Prim prim,
                             const sys::Vertex* vertices, int count) {
  frame_.push_back({texture, blend, prim, std::vector<sys::Vertex>(vertices, vertices + count)});
}

void HeadlessHost::EndFrame() {
  // After the swap, lastFrame_ holds the frame just finished, and the older vector is cleared for
  // the next frame.
  lastFrame_.swap(frame_);
  frame_.clear();
  ++frames_;
}

sys::SampleId HeadlessHost::CreateSample(const sys::Pcm& pcm) {
  // Empty audio gets id 0; every other sample gets an id counting up from 1.
  if (pcm.data.empty()) return 0;
  return ++samples_;
}

void HeadlessHost::PlaySample(sys::SampleId sample, int channel, bool loop) {
  AudioCall call{"play", channel, sample, 0, loop};
  audio_.push_back(call);
}

void HeadlessHost::PlayMusic(sys::MusicOpener open, bool loop) {
  const std::unique_ptr<sys::MusicStream> music = open();
  if (!music) return;
  AudioCall call{"music", -1, 0, static_cast<float>(music->Rate()), loop};
  audio_.push_back(call);
}

void HeadlessHost::SaveState(const std::string& text) {
  state_ = text;
  ++saves_;
}

void HeadlessHost::HttpGet(const std::string& url, std::function<void(sys::HttpResult)> done) {
  http_.push_back({url, std::move(done), false});
}

bool HeadlessHost::AnswerHttp(int status, const std::string& body) {
  for (HttpCall& call : http_) {
    if (call.answered) continue;
    // Marked before the callback runs, so a callback that calls AnswerHttp again reaches the next
    // waiting request.
    call.answered = true;
    call.done({status, body});
    return true;
  }
  return false;
}

void HeadlessHost::Log(const char* op, int channel, float value) {
  AudioCall call{op, channel, 0, value, false};
  audio_.push_back(call);
}

}  // namespace headless
