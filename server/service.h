// What the score server makes of one request: the target checked and the
// payload read as the game writes it, the scores recorded, the tables
// answered. Nothing here knows HTTP or sockets.
#pragma once

#include <string>
#include <string_view>

#include "store.h"

namespace scoreserver {

// The longest request target the server reads.
constexpr size_t kMaxTargetBytes = 4096;

struct Answer {
  int status = 200;
  std::string body;
  std::string outcome;  // for the log: what happened, never the payload
  int game = 0;         // 0 until the target named one
};

class ScoreService {
 public:
  ScoreService(ScoreStore& store, std::u16string keyPhrase);
  Answer Handle(std::string_view target);

 private:
  Answer Submit(int game, std::string_view score);
  std::string Tables(int game, const std::string& identity);

  ScoreStore& store_;
  std::u16string keyPhrase_;
};

}  // namespace scoreserver
