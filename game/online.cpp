// Score submission: one GET per submission, and the online top five from the reply.
#include "brondel.h"

#include <algorithm>

#include "online_config.h"
#include "vorn.h"

namespace {

const char* const kPlaceholderName = "Enter Name   ";
const char* const kReplyTag = "OnlineScores";
const char* const kFieldEnd = "{";
const char* const kPayloadEnd = "VORN{";
constexpr int kNameLength = 13;
// Each game type's block of the reply: five entries of four fields, and two more.
constexpr int kReplyFieldsPerType = 22;
constexpr int kReplyFieldsPerEntry = 4;
constexpr int kReplyScoreField = 3;
// Game types whose blocks fit in the 10,000-entry score tables.
constexpr int kMaxGameTypes = 10000 / kScoreBlock - 1;

// The server reverses these; none of the sequences uses N or O.
struct Escape {
  const char* plain;
  const char* escaped;
};
constexpr Escape kEscapes[] = {
    {"&", "*!A!*"}, {"\\", "*!B!*"}, {"'", "*!C!*"}, {"`", "*!D!*"}, {"\"", "*!E!*"},
    {"/", "*!F!*"}, {">", "*!G!*"},  {"#", "*!H!*"}, {"^", "*!I!*"}, {"{", "*!J!*"},
    {"}", "*!K!*"}, {"<", "*!L!*"},  {"|", "*!M!*"}, {"%", "*!P!*"}, {"?", "*!Q!*"},
    {"+", "*!R!*"}, {"$", "*!S!*"},  {",", "*!T!*"}, {" ", "*!U!*"},
};

// The last four characters of "0000" + the number.
String FourDigits(int value) { return (String("0000") + String::FromInt(value)).Slice(-4); }

String EscapeForUrl(String text) {
  for (const Escape& e : kEscapes) text = text.Replace(e.plain, e.escaped);
  return text;
}

int GameTypes() { return std::clamp(bb_vorn_VORN_Levels, 0, kMaxGameTypes); }

String Payload(int mode) {
  StringBuilder out;
  const auto field = [&out](const String& text) { out.Append(text).Append(kFieldEnd); };
  field(bb_vorn_MyUserID());
  field(bb_vorn_MyName());
  field(FourDigits(bb_vorn_VORN_GameNum));
  field(FourDigits(bb_vorn_VORN_GameVersion));
  field(FourDigits(mode));
  if (mode == 0) {
    for (int type = 1; type <= GameTypes(); ++type) {
      const size_t block = static_cast<size_t>(kScoreBlock * type);
      field(String::FromInt(bb_vorn_VORN_Score[block + kScoreBest]));
      field(String::FromInt(bb_vorn_VORN_Score[block + kScoreBestEvents]));
    }
  }
  out.Append(kPayloadEnd);
  return out.Build();
}

String Field(const std::vector<String>& fields, int index) {
  if (index < 0 || index >= static_cast<int>(fields.size())) return String();
  return fields[static_cast<size_t>(index)];
}

}  // namespace

int c_MyGame::p_SendScores(int mode) {
  if (bb_vorn_VORN_AllowName == 0 || bb_vorn_VORN_CanSend != 1) return 0;
  if (bb_vorn_MyName() == kPlaceholderName) return 0;
  // With no server configured the game stays offline.
  const String server = LoadOnlineConfig(bb_vorn_VORN_GameNum).server;
  if (server.Empty()) return 0;
  bb_vorn_VORN_CanSend = 0;
  const String base = server + String("/Scores.php?Game=") + FourDigits(bb_vorn_VORN_GameNum) +
                      String("&Score=");
  p_GetURL(base, bb_vorn_Scramble(Payload(mode)), 1);
  return 0;
}

int c_MyGame::p_GetURL(const String& base, const String& tail, int escape) {
  const String url = base + (escape == 1 ? EscapeForUrl(tail) : tail);
  m_request = c_HttpRequest::m_new2("GET", url, this);
  m_request->p_Send();
  bb_vorn_VORN_WebQueue = 1;
  bb_vorn_VORN_WebReceived = "N/A";
  return 0;
}

int c_MyGame::p_OnHttpRequestComplete(c_HttpRequest* request) {
  bb_vorn_VORN_CanSend = 1;
  if (request == nullptr || request != m_request.get()) return 0;
  bb_vorn_VORN_WebQueue = 2;
  bb_vorn_VORN_WebReceived = request->p_ResponseText();
  if (bb_vorn_VORN_WebReceived.StartsWith(kReplyTag)) p_ManageOnline(bb_vorn_VORN_WebReceived);
  return 0;
}

int c_MyGame::p_ManageOnline(const String& reply) {
  const std::vector<String> fields = reply.Split(kFieldEnd);
  if (Field(fields, 0) != kReplyTag) {
    bb_vorn_VORN_OnlineBoard = 0;
    return 0;
  }
  for (int type = 1; type <= GameTypes(); ++type) {
    for (int n = 0; n < kScoreRanks; ++n) {
      const int j = kReplyFieldsPerType * (type - 1) + kReplyFieldsPerEntry * n + kReplyScoreField;
      const size_t entry = static_cast<size_t>(kScoreBlock * type + n);
      bb_vorn_VORN_OnScore[entry] = Field(fields, j).ToInt();
      // Names are as long as a profile's, whatever the server sends.
      bb_vorn_VORN_OnName[entry] = Field(fields, j - 1).Slice(0, kNameLength);
    }
  }
  bb_vorn_VORN_OnlineBoard = 1;
  return 0;
}
