#include "settings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "score_protocol.h"

namespace scoreserver {

namespace {

constexpr int kMaxPort = 65535;
constexpr int kMaxThreads = 256;
constexpr const char* kKeyVariable = "BRONDEL_SCORE_KEY";

std::optional<int> Number(std::string_view text, int most) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > most) return std::nullopt;
  return value;
}

bool ReadListen(std::string_view text, Settings& settings) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::optional<int> port = Number(text.substr(colon + 1), kMaxPort);
  if (!port) return false;
  settings.host = std::string(text.substr(0, colon));
  settings.port = *port;
  return true;
}

bool ReadOne(std::string_view flag, std::string_view value, Settings& settings) {
  if (flag == "--db") {
    settings.db = std::string(value);
    return !value.empty();
  }
  if (flag == "--listen") return ReadListen(value, settings);
  const std::optional<int> number = Number(value, kMaxThreads * 1000);
  if (flag == "--rate" && number) {
    settings.perMinute = *number;
    return true;
  }
  if (flag == "--threads" && number && *number >= 1 && *number <= kMaxThreads) {
    settings.threads = *number;
    return true;
  }
  return false;
}

}  // namespace

std::optional<Settings> ReadSettings(int argc, const char* const* argv, std::string& error) {
  Settings settings;
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc || !ReadOne(argv[i], argv[i + 1], settings)) {
      error = std::string("bad argument: ") + argv[i];
      return std::nullopt;
    }
  }
  const char* key = std::getenv(kKeyVariable);
  const std::string_view chosen = key != nullptr ? key : "";
  // Taken byte for byte; the game reads its key phrase as UTF-8, so only
  // ASCII means the same on both sides.
  if (std::any_of(chosen.begin(), chosen.end(), [](char c) { return (c & 0x80) != 0; })) {
    error = std::string(kKeyVariable) + " must be ASCII";
    return std::nullopt;
  }
  if (chosen.empty()) {
    settings.keyPhrase = scores::kDefaultKeyPhrase;
  } else {
    settings.keyPhrase.assign(chosen.begin(), chosen.end());
  }
  return settings;
}

}  // namespace scoreserver
