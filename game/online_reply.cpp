#include "online_reply.h"

#include <algorithm>

#include "score_protocol.h"
#include "vorn.h"

namespace {

// Game types whose blocks fit in the 10,000-entry score tables.
constexpr int kMaxGameTypes = 10000 / kScoreBlock - 1;

String Field(const std::vector<String>& fields, int index) {
  if (index < 0 || index >= static_cast<int>(fields.size())) return String();
  return fields[static_cast<size_t>(index)];
}

}  // namespace

int OnlineGameTypes() { return std::clamp(bb_vorn_VORN_Levels, 0, kMaxGameTypes); }

void ReadOnlineReply(const String& reply) {
  const std::vector<String> fields = reply.Split(String::FromChar(scores::kFieldEnd));
  if (Field(fields, 0) != scores::kReplyTag) {
    bb_vorn_VORN_OnlineBoard = 0;
    return;
  }
  for (int type = 1; type <= OnlineGameTypes(); ++type) {
    for (int n = 0; n < kScoreRanks; ++n) {
      const size_t entry = static_cast<size_t>(kScoreBlock * type + n);
      bb_vorn_VORN_OnScore[entry] = Field(fields, scores::ReplyScoreField(type, n)).ToInt();
      // Names are as long as a profile's, whatever the server sends.
      bb_vorn_VORN_OnName[entry] =
          Field(fields, scores::ReplyNameField(type, n)).Slice(0, scores::kNameLength);
    }
  }
  bb_vorn_VORN_OnlineBoard = 1;
}
