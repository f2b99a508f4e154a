// Text layout and drawing of arbitrary strings with the game's own font: the
// text is laid out into the display list, committed and replayed.
#include <cstdint>
#include <string_view>

#include "driver.h"
#include "frame.h"
#include "text.h"
#include "vorn.h"

namespace {

headless::Driver& Game() {
  static headless::Driver* game = [] {
    auto* booted = new headless::Driver();
    booted->FinishLoading();
    return booted;
  }();
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  headless::Driver& game = Game();
  if (size < 2) return 0;
  // The first two bytes place the text; the rest is the text itself.
  const float x = static_cast<float>(data[0] * 4) - 200.0f;
  const float align = static_cast<float>(data[1] % 3) * 0.5f;
  const String text =
      String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  bb_vorn_Sprtup = 0;
  bb_vorn_Text(x, 100, text, align, align, static_cast<float>(data[1]), data[1] & 1 ? 4.0f : 0.0f);
  bb_vorn_Buffer();
  game.Render();
  return 0;
}
