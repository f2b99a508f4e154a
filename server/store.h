// Where the score server keeps the best score of each player, per game and
// game type. The protocol talks to this interface only, so another store can
// take SQLite's place.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "score_protocol.h"

namespace scoreserver {

struct Entry {
  int game = 0;
  int type = 0;  // 1 ..
  std::string identity;
  std::string name;
  int score = 0;
  int events = 0;
};

// A write the store could not make, with the database's own words for why.
// The server answers it as unavailable; the words go to its log, never to
// the client.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Standing {
  int place = 0;  // 1 for the best; 0 when the player has no entry
  int players = 0;
};

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // Records one submission's entries together: a player's name becomes the
  // latest one, and a score replaces the kept one (with its events) only when
  // it is higher. May wait for the entries to be committed; throws StoreError
  // when they could not be.
  virtual void Record(const std::vector<Entry>& entries) = 0;
  // Best first; among equal scores, whoever reached it first.
  virtual std::vector<scores::Ranked> TopFive(int game, int type) = 0;
  virtual Standing PlaceOf(int game, int type, const std::string& identity) = 0;
};

}  // namespace scoreserver
