// The saved state: whatever the stored text holds, what loading it and saving
// writes comes back whole when loaded and saved again. The only fields that may
// change on the way are the session settings (overscan and screenshot mode)
// and the settings checksum over them: a text of another game keeps them as
// loaded, and the next load forces them back.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> out(1);
  for (const char c : text) {
    if (c == '|') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// Settings 21 (overscan) and 23 (screenshot mode) sit at fields 22 and 24;
// their checksum at 202.
bool SessionField(size_t i) { return i == 22 || i == 24 || i == 202; }

[[noreturn]] void Fail(const char* what, size_t field, const std::string& a, const std::string& b) {
  std::fprintf(stderr, "%s %zu: \"%s\" then \"%s\"\n", what, field, a.c_str(), b.c_str());
  std::abort();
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
  const std::vector<std::string> a = Fields(first), b = Fields(second);
  if (a.size() != b.size()) Fail("field counts differ", a.size(), "", "");
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && !SessionField(i)) Fail("saves differ at field", i, a[i], b[i]);
  }
  if (LoadThenSave(host, second) != second) Fail("a saved text does not come back whole", 0, "", "");
  return 0;
}
