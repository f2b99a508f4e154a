/*
 * Turns a request target into an Answer. Handle checks the target's length, its path and the fixed
 * layout of its query, then passes the game number and the payload to Submit. Submit unscrambles
 * the payload with a table built from the key phrase and that game, records the positive bests and
 * answers with the tables for each game type. Every refusal sends the same body and differs only
 * in status and outcome.
 */
#include "service.h"

#include <optional>

namespace scoreserver {

namespace {

constexpr std::string_view kQueryStart = scores::kGameField;
constexpr std::string_view kScoreStart = scores::kScoreField;
constexpr std::string_view kPath = scores::kScoresPath;
// A game number is always exactly this many digits. The most it can reach, 9999, fits an int
// without overflow.
constexpr size_t kGameDigits = 4;
// Any reply but the tables: the game keeps the tables it has.
constexpr const char* kRefused = "Refused";

Answer Refuse(int status, std::string outcome, int game = 0) {
  return {status, kRefused, std::move(outcome), game};
}

bool IsScoresPath(std::string_view path) {
  // The game's request line puts a second slash before the path.
  if (path.starts_with("//")) path.remove_prefix(1);
  return path == kPath;
}

std::optional<int> GameNumber(std::string_view digits) {
  if (digits.size() != kGameDigits) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Request bytes as 16-bit units, one each: the protocol's text is ASCII.
std::u16string Widen(std::string_view bytes) { return std::u16string(bytes.begin(), bytes.end()); }

// Payload text reaches here only from the alphabet 32 .. 123.
std::string Narrow(std::u16string_view units) { return std::string(units.begin(), units.end()); }

}  // namespace

ScoreService::ScoreService(ScoreStore& store, std::u16string keyPhrase)
    : store_(store), keyPhrase_(std::move(keyPhrase)) {}

Answer ScoreService::Handle(std::string_view target) {
  // This check runs before any parsing, so every later substring comes from a bounded target.
  if (target.size() > kMaxTargetBytes) return Refuse(414, "too long");
  const size_t question = target.find('?');
  // A target with no '?' is answered 404, even when its path is right.
  if (question == std::string_view::npos || !IsScoresPath(target.substr(0, question))) {
    return Refuse(404, "no such page");
  }
  const std::string_view query = target.substr(question + 1);
  // The query is the game field, four characters, the score field, then the payload. The length
  // test guarantees that both field comparisons see whole fields. A query exactly that long passes
  // with an empty payload.
  if (query.size() < kQueryStart.size() + kGameDigits + kScoreStart.size() ||
      query.substr(0, kQueryStart.size()) != kQueryStart ||
      query.substr(kQueryStart.size() + kGameDigits, kScoreStart.size()) != kScoreStart) {
    return Refuse(400, "bad query");
  }
  const std::optional<int> game = GameNumber(query.substr(kQueryStart.size(), kGameDigits));
  // Answer::game uses 0 to mean that no game was named. So "0042" goes on as 42, while "0000" is
  // refused here.
  if (!game || *game == 0) return Refuse(400, "bad game number");
  return Submit(*game, query.substr(kQueryStart.size() + kGameDigits + kScoreStart.size()));
}

Answer ScoreService::Submit(int game, std::string_view score) {
  scores::ScrambleTable table{};
  scores::BuildTable(keyPhrase_, game, table);
  const std::optional<scores::Submission> s =
      scores::ParsePayload(scores::Unscramble(table, scores::UnescapeFromUrl(Widen(score))));
  // From here on, refusals carry the game so the log can show it.
  if (!s) return Refuse(400, "malformed payload", game);
  if (s->game != game) return Refuse(400, "game number differs", game);
  std::vector<Entry> entries;
  const std::string identity = Narrow(s->identity);
  for (size_t t = 0; t < s->bests.size(); ++t) {
    const scores::Best& best = s->bests[t];
    // One implausible best refuses the whole submission, so nothing is recorded, not even the
    // bests before it.
    if (!scores::Plausible(best)) return Refuse(400, "implausible score", game);
    // A game type never played has nothing to keep.
    if (best.score > 0) {
      // Types are numbered from 1: bests[0] is type 1, which matches the loop in Tables.
      entries.push_back(
          {game, static_cast<int>(t) + 1, identity, Narrow(s->name), best.score, best.events});
    }
  }
  store_.Record(entries);
  // When nothing was recorded, the reply is still 200 with the tables.
  const std::string outcome = entries.empty() ? "tables" : "stored";
  return {200, Tables(game, identity), outcome, game};
}

std::string ScoreService::Tables(int game, const std::string& identity) {
  std::vector<scores::Standings> types;
  for (int type = 1; type <= scores::kGameTypes; ++type) {
    const Standing own = store_.PlaceOf(game, type, identity);
    types.push_back({store_.TopFive(game, type), own.place, own.players});
  }
  return scores::FormatReply(types);
}

}  // namespace scoreserver
