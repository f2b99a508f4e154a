// The score server's settings, from its command line and environment.
#pragma once

#include <optional>
#include <string>

namespace scoreserver {

constexpr int kDefaultPort = 8511;

struct Settings {
  std::string db = "./scores.db";
  std::string host = "127.0.0.1";  // loopback unless told otherwise
  int port = kDefaultPort;         // 0: any free port
  std::u16string keyPhrase;        // the game's own unless set
  int perMinute = 10;              // submissions per address; 0 turns the limit off
  int threads = 8;
};

// Reads --db PATH, --listen HOST:PORT, --rate N and --threads N; the key
// phrase comes from BRONDEL_SCORE_KEY (kept off the command line, where any
// user could read it), ASCII only. Sets `error` and gives nothing when an
// argument or the key phrase is bad.
std::optional<Settings> ReadSettings(int argc, const char* const* argv, std::string& error);

constexpr const char* kUsage =
    "usage: brondel-scores [--db PATH] [--listen HOST:PORT] [--rate PER_MINUTE] [--threads N]\n"
    "  the key phrase is read from BRONDEL_SCORE_KEY (default: the game's)\n";

}  // namespace scoreserver
