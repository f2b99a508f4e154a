// The saved state: whatever the stored text holds, loading it and saving
// twice over gives the same text both times.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "headless_host.h"
#include "vorn.h"

namespace {

constexpr int kGame = 511;

std::string LoadThenSave(headless::HeadlessHost& host, const std::string& stored) {
  host.SetStoredState(stored);
  // What a fresh start holds where loading writes (the full start-up clears
  // the whole world too, and would take most of each run).
  std::fill(bb_vorn_VORN_Set.begin(), bb_vorn_VORN_Set.end(), 0);
  std::fill(bb_vorn_VORN_Username.begin(), bb_vorn_VORN_Username.end(), 0);
  std::fill(bb_vorn_VORN_Score.begin(), bb_vorn_VORN_Score.end(), 0);
  bb_vorn_VORN_UserIDA = bb_vorn_VORN_UserIDB = 0;
  bb_vorn_Load();
  bb_vorn_Save();
  return host.StoredState();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static headless::HeadlessHost host(640, 480);
  static const bool ready = [] {
    sys::SetHost(&host);
    bb_vorn_Init();
    bb_vorn_VORN_GameNum = kGame;
    return true;
  }();
  (void)ready;
  const std::string first = LoadThenSave(host, std::string(reinterpret_cast<const char*>(data), size));
  const std::string second = LoadThenSave(host, first);
  if (first != second) std::abort();
  return 0;
}
