// Seeds for the fuzz targets, made from the build's own game: a saved state
// with scores in it, a server reply as the server sends it, the game's request
// as the server receives it, the packed world rows and the texts the game shows. Usage: make_seeds <corpus folder>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cmap.h"
#include "driver.h"
#include "score_protocol.h"
#include "vorn.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A server reply as the server writes it: full tables for every game type.
std::string Reply() {
  std::vector<scores::Standings> types(scores::kGameTypes);
  for (scores::Standings& type : types) {
    for (int rank = 0; rank < scores::kRanks; ++rank) {
      const std::string name = "Player " + std::to_string(rank);
      type.top.push_back({std::u16string(name.begin(), name.end()), 90000 - rank * 1000, 100});
    }
    type.place = 2;
    type.players = 40;
  }
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + scores::FormatReply(types);
}

// A submission target as the game sends it, escapes and scrambling included.
std::string Submission() {
  scores::Submission s{u"20261212203040123", u"Player One   ", 511, 1, 0,
                       {{700, 14}, {0, 0}, {1250, 30}}};
  scores::ScrambleTable table{};
  scores::BuildTable(scores::kDefaultKeyPhrase, s.game, table);
  const std::u16string tail = scores::EscapeForUrl(scores::Scramble(table, scores::FormatPayload(s)));
  return std::string("//") + (scores::kScoresPath + 1) + "?" + scores::kGameField + "0511" +
         scores::kScoreField + std::string(tail.begin(), tail.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const fs::path out = argv[1];
  headless::Driver game;
  game.FinishLoading();
  for (int k = 0; k < 10000; k += 7) bb_vorn_VORN_Score[static_cast<size_t>(k)] = k * 31;
  bb_vorn_Save();
  const std::string saved = game.host().StoredState();
  Put(out / "state" / "saved", saved);
  // A text that ends early keeps inputs short, and runs many more of them.
  Put(out / "state" / "short", saved.substr(0, saved.find("|", 3000) + 1));
  Put(out / "reply" / "scores", Reply());
  for (int row : {0, 250, 500, 999}) {
    bb_cmap_GetCmp(row);
    const std::u16string& units = bb_cmap_cmpa.Units();
    Put(out / "uncrunch" / std::to_string(row),
        std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2));
  }
  Put(out / "request" / "submission", Submission());
  // The game's own request, and two kept-open ones one behind the other; the
  // first byte sets the size of the pieces they arrive in.
  Put(out / "head" / "game",
      "\x10GET /" + Submission() + " HTTP/1.0\r\nHost: 127.0.0.1:8511\r\n\r\n");
  Put(out / "head" / "pipelined",
      "\x03GET /a HTTP/1.1\r\nHost: x\r\n\r\nGET /b HTTP/1.1\r\nConnection: close\r\n\r\n");
  Put(out / "text" / "menu", "\x01\x01Start Game");
  Put(out / "text" / "wide", "\x40\x02\xC2\xAC Brondel \xE2\x82\xAC\n99");
  return 0;
}
