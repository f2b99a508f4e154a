// A request target as the score server receives it: the query read, the
// payload unescaped, unscrambled and checked, the scores recorded and the
// tables answered. The store is a small one in memory, so each input costs
// no disk; whatever is recorded must still read back as a plausible table.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "service.h"

namespace {

class MemoryStore final : public scoreserver::ScoreStore {
 public:
  void Record(const std::vector<scoreserver::Entry>& entries) override {
    for (const scoreserver::Entry& entry : entries) {
      Kept& kept = rows_[{entry.game, entry.type, entry.identity}];
      kept.name = entry.name;
      if (entry.score > kept.score) {
        kept.score = entry.score;
        kept.events = entry.events;
      }
    }
  }
  std::vector<scores::Ranked> TopFive(int game, int type) override {
    std::vector<scores::Ranked> top;
    for (const auto& [key, kept] : rows_) {
      if (std::get<0>(key) != game || std::get<1>(key) != type) continue;
      if (!scores::Plausible({kept.score, kept.events})) std::abort();
      top.push_back({std::u16string(kept.name.begin(), kept.name.end()), kept.score, kept.events});
    }
    if (top.size() > scores::kRanks) top.resize(scores::kRanks);
    return top;
  }
  scoreserver::Standing PlaceOf(int, int, const std::string&) override { return {}; }

 private:
  struct Kept {
    std::string name;
    int score = 0;
    int events = 0;
  };
  std::map<std::tuple<int, int, std::string>, Kept> rows_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryStore store;
  static scoreserver::ScoreService service(store, scores::kDefaultKeyPhrase);
  const scoreserver::Answer answer =
      service.Handle(std::string_view(reinterpret_cast<const char*>(data), size));
  // A refusal must never look like tables to the game.
  if (answer.status != 200 && answer.body.starts_with(scores::kReplyTag)) std::abort();
  return 0;
}
