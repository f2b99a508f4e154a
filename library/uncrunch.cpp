#include "uncrunch.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kCountTableSize = 128;

// 'A'..'Z' count 1..26; '['..'`' are the old spellings of 21..26, so they and
// 'a'..'z' (27..52) share one offset. Zero marks a filler.
constexpr std::array<uint8_t, kCountTableSize> MakeCounts() {
  std::array<uint8_t, kCountTableSize> counts{};
  for (int code = 'A'; code <= 'Z'; ++code) counts[code] = static_cast<uint8_t>(code - 64);
  for (int code = '['; code <= 'z'; ++code) counts[code] = static_cast<uint8_t>(code - 70);
  return counts;
}

constexpr std::array<uint8_t, kCountTableSize> kCounts = MakeCounts();

// Calls run(count, unit) for every complete run, in order. A count letter at the very
// end has nothing to repeat and is dropped, so the walk never reads past the text.
template <typename RunFn>
void ForEachRun(const std::u16string& packed, RunFn run) {
  const char16_t* p = packed.data();
  const char16_t* const end = p + packed.size();
  while (p < end) {
    const char16_t code = *p++;
    const int count = code < kCountTableSize ? kCounts[code] : 0;
    if (count == 0 || p == end) continue;
    run(count, *p++);
  }
}

// Runs are written in whole blocks of eight units, so that a run costs a few
// stores rather than a loop that stops at an unpredictable count: two blocks
// for the short runs most rows are made of, all seven a run of 52 can need for
// a longer one. A run thus spills past its end; the next run writes over the
// spill, and slack at the end of the output takes the last one.
constexpr int kBlockUnits = 8;
constexpr int kLongestRun = 52;
constexpr int kRunBlocks = (kLongestRun + kBlockUnits - 1) / kBlockUnits;
constexpr int kShortBlocks = 2;
constexpr int kShortRun = kShortBlocks * kBlockUnits;
constexpr size_t kSpill = kRunBlocks * kBlockUnits - 1;

void FillBlocks(char16_t* write, int blocks, uint64_t pattern) {
  for (int b = 0; b < blocks; ++b) {
    std::memcpy(write + b * kBlockUnits, &pattern, sizeof pattern);
    std::memcpy(write + b * kBlockUnits + 4, &pattern, sizeof pattern);
  }
}

void FillRun(char16_t* write, int count, char16_t unit) {
  const uint64_t pattern = 0x0001000100010001ull * unit;  // four copies of the unit
  FillBlocks(write, kShortBlocks, pattern);
  if (count > kShortRun) FillBlocks(write + kShortRun, kRunBlocks - kShortBlocks, pattern);
}

}  // namespace

String bb_vorn_Uncrunch(const String& packed) {
  const std::u16string& units = packed.Units();
  // Every run is two units of the text and at most 52 of the output, which
  // bounds the output without a measuring pass; the scratch is not cleared,
  // since every unit up to the end is written.
  const size_t bound = units.size() / 2 * kLongestRun + kSpill;
  std::unique_ptr<char16_t[]> scratch(new char16_t[bound]);
  char16_t* write = scratch.get();
  ForEachRun(units, [&write](int count, char16_t unit) {
    FillRun(write, count, unit);
    write += count;
  });
  const size_t total = static_cast<size_t>(write - scratch.get());
  if (total == 0) return String();
  return String(std::u16string_view(scratch.get(), total));
}
