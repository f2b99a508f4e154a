// The packed text of one row layer: greedy runs of a count letter and the
// character repeated, a space between every ten runs.
#pragma once

#include <string>
#include <string_view>

namespace worldgen {

// Runs are as long as they can be, up to 52; counts 1..26 are 'A'..'Z' and
// 27..52 are 'a'..'z'.
std::string Pack(std::string_view cells);

}  // namespace worldgen
