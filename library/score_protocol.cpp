/*
 * Implements the score protocol: a running-sum substitution over the 92 codes from space to "{", a
 * table of escapes that keeps the result inside one query value, and the layouts of payload and
 * reply. BuildTable turns a key phrase and game number into the table that Scramble and Unscramble
 * take. A payload goes FormatPayload, then Scramble, then EscapeForUrl; UnescapeFromUrl,
 * Unscramble and ParsePayload undo those steps in reverse order. Plausible tests a parsed best,
 * and FormatReply writes the tables sent back.
 */
#include "score_protocol.h"

#include <climits>

namespace scores {

namespace {

constexpr int kAlphabet = 92;  // codes 32 ('space') .. 123 ('{')
constexpr int kFirstCode = 32;
// FormatPayload closes with this, and ParsePayload requires it to be exactly what remains.
constexpr char16_t kPayloadEnd[] = u"VORN{";
constexpr int kMaxNumberDigits = 10;  // enough for any 32-bit score

// The server reverses these; none of the sequences uses N or O, and none holds
// a character that a later line replaces, so undoing them backwards is exact.
struct Escape {
  std::u16string_view plain;
  std::u16string_view escaped;
};
constexpr Escape kEscapes[] = {
    {u"&", u"*!A!*"}, {u"\\", u"*!B!*"}, {u"'", u"*!C!*"}, {u"`", u"*!D!*"}, {u"\"", u"*!E!*"},
    {u"/", u"*!F!*"}, {u">", u"*!G!*"},  {u"#", u"*!H!*"}, {u"^", u"*!I!*"}, {u"{", u"*!J!*"},
    {u"}", u"*!K!*"}, {u"<", u"*!L!*"},  {u"|", u"*!M!*"}, {u"%", u"*!P!*"}, {u"?", u"*!Q!*"},
    {u"+", u"*!R!*"}, {u"$", u"*!S!*"},  {u",", u"*!T!*"}, {u" ", u"*!U!*"},
};

// Scans left to right and resumes after each match, so inserted text is never rescanned: "&&"
// becomes two escapes.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view with) {
  std::u16string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find(find); at != std::u16string_view::npos; at = text.find(find, from)) {
    out.append(text.substr(from, at - from)).append(with);
    from = at + find.size();
  }
  out.append(text.substr(from));
  return out;
}

std::u16string Decimal(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads the payload from the front, one field at a time.
class Reader {
 public:
  explicit Reader(std::u16string_view text) : text_(text) {}

  // Exactly `length` units of the alphabet, then "{".
  std::optional<std::u16string> Fixed(size_t length) {
    // Needs the length units and then a "{" at index length, all within 32..123: Fixed(3) on
    // "abc{x" returns "abc" and leaves "x".
    if (text_.size() < length + 1 || text_[length] != kFieldEnd) return std::nullopt;
    const std::u16string_view field = text_.substr(0, length);
    for (const char16_t c : field) {
      if (c < kFirstCode || c >= kFirstCode + kAlphabet) return std::nullopt;
    }
    text_.remove_prefix(length + 1);
    return std::u16string(field);
  }

  // 1 .. 10 digits worth at most INT_MAX, then "{".
  std::optional<int> Number(size_t minDigits = 1) {
    const size_t end = text_.find(kFieldEnd);
    if (end == std::u16string_view::npos || end < minDigits || end > kMaxNumberDigits) {
      return std::nullopt;
    }
    long long value = 0;
    for (const char16_t c : text_.substr(0, end)) {
      if (!IsDigit(c)) return std::nullopt;
      value = value * 10 + (c - u'0');
    }
    if (value > INT_MAX) return std::nullopt;
    text_.remove_prefix(end + 1);
    return static_cast<int>(value);
  }

  std::optional<int> FourDigitNumber() {
    // Demanding "{" at index 4 makes it exactly four digits; "0007{" reads as 7.
    if (text_.size() < 5 || text_[4] != kFieldEnd) return std::nullopt;
    return Number(4);
  }

  bool Identity(std::u16string& out) {
    const std::optional<std::u16string> field = Fixed(kIdentityDigits);
    if (!field) return false;
    for (const char16_t c : *field) {
      if (!IsDigit(c)) return false;
    }
    out = *field;
    return true;
  }

  // The whole remainder must equal "VORN{", with nothing after it.
  bool AtEnd(std::u16string_view last) const { return text_ == last; }

 private:
  std::u16string_view text_;
};

}  // namespace

// Entry i is (phrase unit i mod length + i + game) mod 92, so a phrase shorter than 64 repeats:
// unit 65 at i = 0 with game 5 gives 70. long long keeps the sum from overflowing for a large game
// number.
bool BuildTable(std::u16string_view keyPhrase, int gameNumber, std::span<int, kTableSize> table) {
  if (keyPhrase.empty() || gameNumber <= 0) return false;
  for (int i = 0; i < kTableSize; ++i) {
    const long long code = keyPhrase[static_cast<size_t>(i) % keyPhrase.size()];
    table[static_cast<size_t>(i)] = static_cast<int>((code + i + gameNumber) % kAlphabet);
  }
  return true;
}

// The shift for unit i is the running sum of table entries 0..i mod 92, reusing the table every 64
// units; a unit outside the alphabet is scrambled as a space. With table[0] = 70, "A" (value 33)
// becomes (33 + 70) mod 92 = 11, so '+'.
std::u16string Scramble(TableView table, std::u16string_view text) {
  std::u16string out(text.size(), u' ');
  int sum = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int value = text[i] - kFirstCode;
    if (value < 0 || value >= kAlphabet) value = 0;
    sum = (sum + table[i % kTableSize]) % kAlphabet;
    out[i] = static_cast<char16_t>((value + sum) % kAlphabet + kFirstCode);
  }
  return out;
}

std::u16string Unscramble(TableView table, std::u16string_view text) {
  std::u16string out(text.size(), u'\0');
  int sum = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // The sum advances before the skip, so units after an outside unit stay aligned; '+' with
    // table[0] = 70 gives (11 - 70 + 92) mod 92 = 33, back to "A".
    sum = (sum + table[i % kTableSize]) % kAlphabet;
    const int value = text[i] - kFirstCode;
    if (value < 0 || value >= kAlphabet) continue;
    out[i] = static_cast<char16_t>((value - sum + kAlphabet) % kAlphabet + kFirstCode);
  }
  return out;
}

std::u16string EscapeForUrl(std::u16string_view text) {
  std::u16string out(text);
  // Each escape runs over the whole text in table order.
  for (const Escape& e : kEscapes) out = ReplaceAll(out, e.plain, e.escaped);
  return out;
}

std::u16string UnescapeFromUrl(std::u16string_view text) {
  std::u16string out(text);
  for (auto e = std::rbegin(kEscapes); e != std::rend(kEscapes); ++e) {
    out = ReplaceAll(out, e->escaped, e->plain);
  }
  return out;
}

std::u16string FourDigits(int value) {
  const std::u16string text = u"0000" + Decimal(value);
  // 7 gives "0007" and 12345 gives "2345".
  return text.substr(text.size() - 4);
}

// Every field, the last number included, ends with "{" before "VORN{". Bests are written whatever
// the mode, but ParsePayload accepts them only in mode 0, and then exactly three.
std::u16string FormatPayload(const Submission& s) {
  std::u16string out;
  const auto field = [&out](std::u16string_view text) { out.append(text).push_back(kFieldEnd); };
  field(s.identity);
  field(s.name);
  field(FourDigits(s.game));
  field(FourDigits(s.version));
  field(FourDigits(s.mode));
  for (const Best& best : s.bests) {
    field(Decimal(best.score));
    field(Decimal(best.events));
  }
  out.append(kPayloadEnd);
  return out;
}

std::optional<Submission> ParsePayload(std::u16string_view payload) {
  Reader read(payload);
  Submission s;
  if (!read.Identity(s.identity)) return std::nullopt;
  const std::optional<std::u16string> name = read.Fixed(kNameLength);
  // Each read runs only if the one before succeeded, so one test of mode covers all four.
  const std::optional<int> game = name ? read.FourDigitNumber() : std::nullopt;
  const std::optional<int> version = game ? read.FourDigitNumber() : std::nullopt;
  const std::optional<int> mode = version ? read.FourDigitNumber() : std::nullopt;
  if (!mode) return std::nullopt;
  s.name = *name;
  s.game = *game;
  s.version = *version;
  s.mode = *mode;
  const int types = s.mode == 0 ? kGameTypes : 0;
  for (int type = 0; type < types; ++type) {
    const std::optional<int> score = read.Number();
    const std::optional<int> events = score ? read.Number() : std::nullopt;
    if (!events) return std::nullopt;
    s.bests.push_back({*score, *events});
  }
  if (!read.AtEnd(kPayloadEnd)) return std::nullopt;
  return s;
}

bool Plausible(const Best& best) {
  // kMaxPointsPerEvent is long long, so the product cannot overflow an int; 10 events allow up to
  // 500 points.
  return best.score >= 0 && best.events >= 0 && best.score <= kMaxPointsPerEvent * best.events;
}

// Ranks past a table's entries go out as empty names with zero score and events, so every type
// keeps 22 fields: five ranks of four, then place and players.
std::string FormatReply(const std::vector<Standings>& types) {
  std::string out = kReplyTag;
  const auto field = [&out](const std::string& text) { out.append(1, '{').append(text); };
  for (const Standings& table : types) {
    for (int n = 0; n < kRanks; ++n) {
      const bool filled = n < static_cast<int>(table.top.size());
      const Ranked entry = filled ? table.top[static_cast<size_t>(n)] : Ranked{};
      std::string name;
      for (const char16_t c : entry.name)
        name.push_back(c == kFieldEnd ? ' ' : static_cast<char>(c));
      field(std::to_string(n + 1));
      field(name);
      field(std::to_string(entry.score));
      field(std::to_string(entry.events));
    }
    field(std::to_string(table.place));
    field(std::to_string(table.players));
  }
  return out;
}

}  // namespace scores
