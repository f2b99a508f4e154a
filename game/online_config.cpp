/*
 * Reads one game's online settings from a "key=value" file, one line at a time, skipping empty
 * lines, lines starting with "#" and lines without "=". A later line with the same key overwrites
 * an earlier one. The environment variable is checked last, so it wins over the file. A missing
 * file makes the first getline fail and yields empty settings.
 */
#include "online_config.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "files.h"

namespace {

// Strips spaces, tabs and carriage returns from both ends; a line of only these gives an empty
// string.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

OnlineConfig LoadOnlineConfig(int gameNumber) {
  OnlineConfig config;
  std::ifstream file(sys::DataPath(std::to_string(gameNumber) + "/online.cfg"));
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    // The key phrase keeps its own spaces: only the line ending goes.
    std::string value = line.substr(equals + 1);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (key == "server") config.server = String::FromUtf8(Trim(value));
    if (key == "keyword") config.keyword = String::FromUtf8(value);
  }
  const char* named = std::getenv(kScoreServerVariable);
  // An empty variable counts as unset and leaves the file's server in place.
  if (named != nullptr && *named != '\0') config.server = String::FromUtf8(Trim(named));
  return config;
}
