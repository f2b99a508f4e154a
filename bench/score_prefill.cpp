#include "score_prefill.h"

#include <algorithm>
#include <string>
#include <vector>

#include "score_requests.h"

namespace scorebench {

namespace {

constexpr int kBatch = 10000;
constexpr int kEvents = 2000;
// Scores spread over this many values, so a million players share each one
// with a few others.
constexpr int kScoreValues = 100000;

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

}  // namespace

void Prefill(scoreserver::ScoreStore& store, int first, int count) {
  std::vector<scoreserver::Entry> batch;
  for (int done = 0; done < count; done += kBatch) {
    batch.clear();
    for (int n = first + done; n < first + std::min(count, done + kBatch); ++n) {
      const scores::Submission player = scoretest::Player(n, u"Prefilled", {});
      const int score = static_cast<int>((n * 7919LL) % kScoreValues) + 1;
      batch.push_back(
          {scoretest::kGame, 1, Narrow(player.identity), Narrow(player.name), score, kEvents});
    }
    store.Record(batch);
  }
}

}  // namespace scorebench
