// The run-length unpacker against the plainest reading of the code: a count
// letter ('A'..'Z' 1..26, '['..'`' 21..26, 'a'..'z' 27..52) and the unit it
// repeats; anything else where a count belongs is skipped.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "uncrunch.h"

namespace {

int Count(char16_t code) {
  if (code >= 'A' && code <= 'Z') return code - 'A' + 1;
  if (code >= '[' && code <= 'z') return code - '[' + 21;
  return 0;
}

std::u16string Reference(const std::u16string& packed) {
  std::u16string out;
  for (size_t i = 0; i < packed.size(); ++i) {
    const int count = Count(packed[i]);
    if (count == 0 || i + 1 == packed.size()) continue;
    out.append(static_cast<size_t>(count), packed[++i]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string packed;
  for (size_t i = 0; i + 1 < size; i += 2) packed.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  if (bb_vorn_Uncrunch(String(packed)).Units() != Reference(packed)) std::abort();
  return 0;
}
