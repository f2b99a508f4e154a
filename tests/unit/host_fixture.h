// A bare headless host with the library's globals freshly created: for tests
// of one module that need no game and no files.
#pragma once

#include <gtest/gtest.h>

#include "headless_host.h"
#include "vorn.h"

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() : host(640, 480) {
    sys::SetHost(&host);
    bb_vorn_Init();
  }
  ~HostFixture() override { sys::SetHost(nullptr); }

  // The entry i of this update's display list.
  const float* Entry(int i) const {
    return bb_vorn_VORN_Draw.data() + static_cast<size_t>(i) * kDrawStride;
  }

  headless::HeadlessHost host;
};
