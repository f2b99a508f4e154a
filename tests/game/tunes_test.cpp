// The tunes a run asks for by name are found under the game's folder.
#include <gtest/gtest.h>

#include "driver.h"
#include "vorn.h"

namespace {

TEST(TunesTest, TheTunesOfARunPlayFromTheGameFolder) {
  headless::Driver game;
  for (const char* tune : {"Homeward", "Intense"}) {
    SCOPED_TRACE(tune);
    game.host().ClearAudioLog();
    bb_vorn_PlayTune(tune, 1);
    int played = 0;
    for (const headless::AudioCall& call : game.host().AudioLog())
      played += call.op == "music" && call.loop;
    EXPECT_EQ(played, 1);
  }
}

}  // namespace
