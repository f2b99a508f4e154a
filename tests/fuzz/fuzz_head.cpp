// Raw bytes as a client sends them, cut into pieces as they might arrive
// (the first byte sets the piece size), read by the score server's request
// reader one request after another the way a connection does. Whatever comes,
// the reader takes no more than it was offered, never lets a head past its
// limit through, and refuses only with the statuses it means.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "request_reader.h"

namespace {

constexpr size_t kLimit = 1024;

bool Known(int status) {
  for (const int known : {400, 405, 413, 414, 431}) {
    if (status == known) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = data[0] % 64 + 1;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  scoreserver::RequestReader reader(kLimit);
  std::string buffered;
  size_t next = 0;
  size_t head = 0;  // taken into the current request
  while (next < input.size() || !buffered.empty()) {
    if (next < input.size()) {
      buffered.append(input.substr(next, piece));
      next += piece;
    }
    size_t used = 0;
    const scoreserver::RequestReader::Step step = reader.Read(buffered, used);
    if (used > buffered.size()) std::abort();
    buffered.erase(0, used);
    head += used;
    if (head > kLimit) std::abort();
    if (step == scoreserver::RequestReader::Step::kRefused) {
      if (!Known(reader.Status()) || reader.Outcome().empty()) std::abort();
      break;
    }
    if (step == scoreserver::RequestReader::Step::kHead) {
      if (reader.Target().empty() || reader.Target().size() > kLimit) std::abort();
      reader.Reset();
      head = 0;
    } else if (next >= input.size()) {
      break;  // waits for more that will not come
    }
  }
  return 0;
}
