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
  int threads = 32;                // requests handled at once, each maybe waiting on a write
  // What one client may hold: a request's head, the time from its first
  // byte until it is read and from its answer until that is sent, the time
  // a kept-open connection may wait for its next request.
  int maxHeadBytes = 8192;
  int requestSeconds = 5;
  int idleSeconds = 5;
  // Connections open at once, overall and from one address.
  int maxConnections = 4096;
  int maxPerAddress = 64;
  bool help = false;  // --help: print Usage() and stop
};

// Reads the flags Usage() lists; the key phrase comes from BRONDEL_SCORE_KEY
// (kept off the command line, where any user could read it), ASCII only.
// Sets `error` and gives nothing when an argument or the key phrase is bad.
std::optional<Settings> ReadSettings(int argc, const char* const* argv, std::string& error);

// Every flag and the environment variable, with their defaults.
std::string Usage();

}  // namespace scoreserver
