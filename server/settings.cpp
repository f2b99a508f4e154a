/*
 * Builds Settings from the command line, read as flag and value pairs, and from one environment
 * variable for the key phrase. ReadOne handles the database and listen flags itself and looks
 * every numeric flag up in kNumbers. Usage prints its help lines and defaults from that same table
 * and a default Settings, so the two cannot disagree on which flags exist. Any unknown flag,
 * missing value or out-of-range number ends reading with an error.
 */
#include "settings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "score_protocol.h"

namespace scoreserver {

namespace {

constexpr int kMaxPort = 65535;
constexpr const char* kKeyVariable = "BRONDEL_SCORE_KEY";
// Nine digits reach at most 999,999,999, so the value stays below the int limit before the range
// check.
constexpr size_t kMaxDigits = 9;  // fits an int whatever follows

std::optional<int> Number(std::string_view text, int least, int most) {
  // There are no signs or spaces: "-1" and "+5" are refused like any other non-digit.
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < least || value > most) return std::nullopt;
  return static_cast<int>(value);
}

bool ReadListen(std::string_view text, Settings& settings) {
  // The split is at the last colon, so "[::1]:8080" gives the host "[::1]" and port 8080. A
  // leading colon means an empty host and is refused.
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::optional<int> port = Number(text.substr(colon + 1), 0, kMaxPort);
  if (!port) return false;
  // Settings change only once both parts are valid.
  settings.host = std::string(text.substr(0, colon));
  settings.port = *port;
  return true;
}

// The flags that take a whole number, with the range each accepts.
struct NumberFlag {
  const char* flag;
  const char* value;
  // This is a pointer to member, so one loop can both parse the flag and print its default.
  int Settings::*field;
  int least;
  int most;
  const char* what;
};
constexpr NumberFlag kNumbers[] = {
    {"--rate", "N", &Settings::perMinute, 0, 256000,
     "submissions a minute from one address (an IPv6 one's /64), 0 for no limit"},
    {"--threads", "N", &Settings::threads, 1, 256,
     "requests handled at once, each maybe waiting on a write"},
    {"--max-head", "BYTES", &Settings::maxHeadBytes, 1024, 65536,
     "longest request line and headers; longer is answered 431"},
    {"--request-timeout", "SECONDS", &Settings::requestSeconds, 1, 3600,
     "to read a request from its first byte, and to send its answer"},
    {"--idle-timeout", "SECONDS", &Settings::idleSeconds, 1, 3600,
     "how long a kept-open connection may wait for its next request, plus up to a fifth"},
    {"--max-connections", "N", &Settings::maxConnections, 1, 1000000,
     "open connections at most; past it the longest idle one is closed"},
    {"--max-per-address", "N", &Settings::maxPerAddress, 1, 1000000,
     "open connections from one address at most; past it a new one is closed"},
};

bool ReadOne(std::string_view flag, std::string_view value, Settings& settings) {
  if (flag == "--db") {
    settings.db = std::string(value);
    // The path is stored even when empty, but the empty value still fails the whole read.
    return !value.empty();
  }
  if (flag == "--listen") return ReadListen(value, settings);
  for (const NumberFlag& n : kNumbers) {
    if (flag != n.flag) continue;
    const std::optional<int> number = Number(value, n.least, n.most);
    if (number) settings.*n.field = *number;
    return number.has_value();
  }
  return false;
}

std::string Line(const std::string& left, const std::string& what) {
  constexpr size_t kColumn = 30;
  // This pads the entry so that, counting the two-space indent, the description starts at column
  // 30. For example, "--db PATH" is 9 characters and gets 19 spaces. An entry of 28 characters or
  // more gets a single space.
  return "  " + left + std::string(left.size() + 2 < kColumn ? kColumn - left.size() - 2 : 1, ' ') +
         what + '\n';
}

}  // namespace

std::optional<Settings> ReadSettings(int argc, const char* const* argv, std::string& error) {
  Settings settings;
  // Arguments are taken in pairs, so "--help" is recognised only where a flag is expected. In
  // "--db --help", it is read as a path.
  for (int i = 1; i < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      settings.help = true;
      // This returns before the environment is read, so a bad key phrase does not block the help
      // text.
      return settings;
    }
    // A flag in the last position has no value, and that counts as a bad argument.
    if (i + 1 >= argc || !ReadOne(flag, argv[i + 1], settings)) {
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
    // Each byte becomes one 16-bit unit, which leaves ASCII unchanged.
    settings.keyPhrase.assign(chosen.begin(), chosen.end());
  }
  return settings;
}

std::string Usage() {
  const Settings defaults;
  std::string text = "usage: brondel-scores [FLAG VALUE]...\n";
  text += Line("--db PATH", "the SQLite file of scores (default " + defaults.db + ")");
  text += Line("--listen HOST:PORT", "where to listen, port 0 for any free one (default " +
                                         defaults.host + ':' + std::to_string(defaults.port) + ")");
  for (const NumberFlag& n : kNumbers) {
    text += Line(std::string(n.flag) + ' ' + n.value,
                 std::string(n.what) + " (default " + std::to_string(defaults.*n.field) + ")");
  }
  text += Line("--help", "this text");
  text += "environment:\n";
  text += Line(kKeyVariable, "the key phrase that scrambles submissions, ASCII (default the game's own)");
  return text;
}

}  // namespace scoreserver
