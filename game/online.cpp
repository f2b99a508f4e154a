// Score submission: one GET per submission, and the online top five from the reply.
#include "brondel.h"
#include "online_config.h"
#include "online_reply.h"
#include "score_protocol.h"
#include "vorn.h"

namespace {

// The send is skipped while the profile name still equals this text exactly, trailing spaces
// included.
const char* const kPlaceholderName = "Enter Name   ";

// Mode 0 adds a best score and event count for each game type from 1 to OnlineGameTypes(), taken
// from that type's block of the score table; other modes send no bests.
String Payload(int mode) {
  scores::Submission s;
  s.identity = bb_vorn_MyUserID().Units();
  s.name = bb_vorn_MyName().Units();
  s.game = bb_vorn_VORN_GameNum;
  s.version = bb_vorn_VORN_GameVersion;
  s.mode = mode;
  if (mode == 0) {
    for (int type = 1; type <= OnlineGameTypes(); ++type) {
      const size_t block = static_cast<size_t>(kScoreBlock * type);
      s.bests.push_back(
          {bb_vorn_VORN_Score[block + kScoreBest], bb_vorn_VORN_Score[block + kScoreBestEvents]});
    }
  }
  return String(scores::FormatPayload(s));
}

}  // namespace

int c_MyGame::p_SendScores(int mode) {
  if (bb_vorn_VORN_AllowName == 0 || bb_vorn_VORN_CanSend != 1) return 0;
  if (bb_vorn_MyName() == kPlaceholderName) return 0;
  // With no server configured the game stays offline.
  const String server = LoadOnlineConfig(bb_vorn_VORN_GameNum).server;
  if (server.Empty()) return 0;
  // Cleared before the request goes out and set back to 1 on completion, so only one submission is
  // in flight at a time.
  bb_vorn_VORN_CanSend = 0;
  const String base =
      server + String(scores::kScoresPath) + String("?") + String(scores::kGameField) +
      String(scores::FourDigits(bb_vorn_VORN_GameNum)) + String(scores::kScoreField);
  p_GetURL(base, bb_vorn_Scramble(Payload(mode)), 1);
  return 0;
}

int c_MyGame::p_GetURL(const String& base, const String& tail, int escape) {
  const String url = base + (escape == 1 ? String(scores::EscapeForUrl(tail.Units())) : tail);
  // Replacing m_request makes the completion handler ignore any reply to an earlier request.
  m_request = c_HttpRequest::m_new2("GET", url, this);
  m_request->p_Send();
  // The queue state is 1 while waiting and 2 once a reply arrives; the received text reads "N/A"
  // until then.
  bb_vorn_VORN_WebQueue = 1;
  bb_vorn_VORN_WebReceived = "N/A";
  return 0;
}

int c_MyGame::p_OnHttpRequestComplete(c_HttpRequest* request) {
  // Sending reopens on any completion, even a stale or null one.
  bb_vorn_VORN_CanSend = 1;
  if (request == nullptr || request != m_request.get()) return 0;
  bb_vorn_VORN_WebQueue = 2;
  bb_vorn_VORN_WebReceived = request->p_ResponseText();
  // Only replies that start with the tag are parsed; any other text stays in WebReceived and the
  // board is left unchanged.
  if (bb_vorn_VORN_WebReceived.StartsWith(scores::kReplyTag)) {
    p_ManageOnline(bb_vorn_VORN_WebReceived);
  }
  return 0;
}

int c_MyGame::p_ManageOnline(const String& reply) {
  ReadOnlineReply(reply);
  return 0;
}
