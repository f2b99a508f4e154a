// The score protocol as both the game and the score server speak it: the
// scrambler's table and substitution, the URL escapes, and the layouts of the
// submitted payload and of the reply. Pure functions over 16-bit text, so the
// server can use them without the game's globals or a framework host.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scores {

// --- the scrambler
constexpr int kTableSize = 64;
using ScrambleTable = std::array<int, kTableSize>;
using TableView = std::span<const int, kTableSize>;

// The key phrase the game starts with, and so the server's default.
constexpr char16_t kDefaultKeyPhrase[] =
    u"Nd xsu heHx zqfpe szJdl fp gnpv li bc amsowsgbbgq Pdqsh.";

// Fills `table` from the key phrase and the game number; false, with the
// table untouched, for an empty key phrase or a number not above 0.
bool BuildTable(std::u16string_view keyPhrase, int gameNumber, std::span<int, kTableSize> table);
std::u16string Scramble(TableView table, std::u16string_view text);
// The inverse for text the scrambler made; a unit outside its alphabet comes
// back as 0, which no payload holds.
std::u16string Unscramble(TableView table, std::u16string_view text);

// --- the escapes that keep the scrambled text inside one query value
std::u16string EscapeForUrl(std::u16string_view text);
std::u16string UnescapeFromUrl(std::u16string_view text);

// --- the request: GET of kScoresPath + "?" + kGameField + the game number in
// four digits + kScoreField + the escaped, scrambled payload
constexpr char kScoresPath[] = "/Scores.php";
constexpr char kGameField[] = "Game=";
constexpr char kScoreField[] = "&Score=";

// --- the payload
constexpr int kIdentityDigits = 17;
constexpr int kNameLength = 13;
constexpr int kGameTypes = 3;
// Every scoring event of a run is worth at most this much.
constexpr long long kMaxPointsPerEvent = 50;

struct Best {
  int score = 0;
  int events = 0;
};

struct Submission {
  std::u16string identity;  // 17 digits
  std::u16string name;      // 13 characters
  int game = 0;
  int version = 0;
  int mode = 0;
  std::vector<Best> bests;  // per game type, from type 1; only in mode 0
};

// The last four characters of "0000" followed by the number.
std::u16string FourDigits(int value);
std::u16string FormatPayload(const Submission& submission);
// Reads a payload by position: exactly what FormatPayload makes of a mode-0
// submission with kGameTypes bests (or of another mode, with none), digits
// where digits belong, no negative number. Nothing for anything else.
std::optional<Submission> ParsePayload(std::u16string_view payload);
// No honest run scores more than its events allow.
bool Plausible(const Best& best);

// --- the reply: "OnlineScores", then per game type a block of 22 fields:
// five entries of place, name, score and events, then the submitter's own
// place and the number of players. Every field is preceded by "{".
constexpr char kReplyTag[] = "OnlineScores";
constexpr char16_t kFieldEnd = u'{';
constexpr int kRanks = 5;
constexpr int kReplyFieldsPerType = 22;
constexpr int kReplyFieldsPerEntry = 4;

// Field numbers of entry n (0..4) of game type `type` (from 1), counted with
// the tag as field 0.
constexpr int ReplyScoreField(int type, int n) {
  return kReplyFieldsPerType * (type - 1) + kReplyFieldsPerEntry * n + 3;
}
constexpr int ReplyNameField(int type, int n) { return ReplyScoreField(type, n) - 1; }

struct Ranked {
  std::u16string name;
  int score = 0;
  int events = 0;
};

struct Standings {
  std::vector<Ranked> top;  // best first, at most kRanks
  int place = 0;            // the submitter's, 0 when not on the table
  int players = 0;
};

// The reply text for the tables of game types 1, 2, ...; a "{" in a name
// would shift the fields, so it goes out as a blank.
std::string FormatReply(const std::vector<Standings>& types);

}  // namespace scores
