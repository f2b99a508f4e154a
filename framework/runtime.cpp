/*
 * Implements String as a shared pointer to one immutable buffer: each operation builds a fresh
 * u16string and wraps it, and it reuses the existing buffer where the result equals an input.
 * Conversion to and from UTF-8 covers 16-bit code units only. The bb helpers give integer
 * conversions and arithmetic defined results at every input. bbError prints and then leaves
 * through sys::Exit.
 */
#include "runtime.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "sys.h"

namespace {

// A single empty buffer is built on first use, so default Strings share it rather than allocate.
const std::shared_ptr<const std::u16string>& EmptyRep() {
  static const auto empty = std::make_shared<const std::u16string>();
  return empty;
}

// Negative positions count from the end: with length 5, -2 gives 3, -7 clamps to 0 and 9 clamps to
// 5.
int ClampPosition(int pos, int length) {
  if (pos < 0) pos += length;
  if (pos < 0) return 0;
  return pos > length ? length : pos;
}

}  // namespace

String::String() : rep_(EmptyRep()) {}

String::String(const char* ascii) {
  std::u16string units;
  // Each byte becomes one unit by its unsigned value, so bytes above 0x7F are not decoded as
  // UTF-8.
  for (const char* p = ascii; *p; ++p) units.push_back(static_cast<unsigned char>(*p));
  rep_ = std::make_shared<const std::u16string>(std::move(units));
}

String::String(std::u16string_view units)
    : rep_(std::make_shared<const std::u16string>(units)) {}

String::String(std::u16string&& units)
    : rep_(std::make_shared<const std::u16string>(std::move(units))) {}

String String::FromInt(int value) {
  char buffer[16];
  // Sixteen bytes hold "-2147483648" and its terminator.
  std::snprintf(buffer, sizeof buffer, "%i", value);
  return String(buffer);
}

String String::FromChar(int code) {
  // Only the low 16 bits of `code` survive the cast.
  return String(std::u16string(1, static_cast<char16_t>(code)));
}

int String::At(int i) const {
  if (i < 0 || i >= Length()) return 0;
  return (*rep_)[static_cast<size_t>(i)];
}

String String::Slice(int from) const { return Slice(from, Length()); }

String String::Slice(int from, int to) const {
  const int length = Length();
  const int a = ClampPosition(from, length);
  const int b = ClampPosition(to, length);
  // On "hello", Slice(-2, 1) gives a = 3 and b = 1, so the result is empty.
  if (b <= a) return String();
  // The whole range shares this buffer instead of copying it.
  if (a == 0 && b == length) return *this;
  return String(std::u16string_view(*rep_).substr(static_cast<size_t>(a),
                                                   static_cast<size_t>(b - a)));
}

std::vector<String> String::Split(const String& separator) const {
  std::vector<String> pieces;
  const std::u16string& text = *rep_;
  const std::u16string& sep = *separator.rep_;
  // An empty separator gives the whole text as the single piece.
  if (sep.empty()) {
    pieces.push_back(*this);
    return pieces;
  }
  size_t start = 0;
  for (;;) {
    const size_t hit = text.find(sep, start);
    if (hit == std::u16string::npos) break;
    pieces.emplace_back(std::u16string_view(text).substr(start, hit - start));
    start = hit + sep.size();
  }
  // The text after the last separator is always a piece, so "a,b," splits into "a", "b" and "".
  pieces.emplace_back(std::u16string_view(text).substr(start));
  return pieces;
}

String String::Replace(const String& find, const String& with) const {
  const std::u16string& text = *rep_;
  const std::u16string& what = *find.rep_;
  // An empty pattern would match at the same place forever, so the text comes back unchanged.
  if (what.empty()) return *this;
  std::u16string out;
  size_t start = 0;
  for (;;) {
    const size_t hit = text.find(what, start);
    if (hit == std::u16string::npos) break;
    out.append(text, start, hit - start);
    out.append(*with.rep_);
    start = hit + what.size();
  }
  // No match was found, so the original buffer is shared.
  if (start == 0) return *this;
  out.append(text, start, std::u16string::npos);
  return String(std::move(out));
}

String String::Join(const String& separator, const std::vector<String>& pieces) {
  std::u16string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out.append(*separator.rep_);
    out.append(*pieces[i].rep_);
  }
  return String(std::move(out));
}

int String::ToInt() const {
  const std::u16string& text = *rep_;
  // Only the first 63 units are read, and any digits past them are ignored.
  const size_t limit = text.size() < 63 ? text.size() : 63;
  size_t i = 0;
  while (i < limit && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < limit && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < limit && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Unsigned accumulation wraps instead of overflowing: "4294967297" reads as 1.
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  // Negating in unsigned also wraps, so "-2147483648" gives INT_MIN.
  return static_cast<int>(negative ? 0u - value : value);
}

bool String::StartsWith(const String& prefix) const {
  // When the prefix is longer than the text, the compared substring is shorter and unequal; an
  // empty prefix always matches.
  return rep_->compare(0, prefix.rep_->size(), *prefix.rep_) == 0;
}

std::string String::ToUtf8() const {
  std::string out;
  out.reserve(rep_->size());
  // Each unit is encoded on its own, so a surrogate unit becomes its own three-byte sequence.
  for (char16_t unit : *rep_) {
    const unsigned c = unit;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

struct LeadByte {
  unsigned char first, last;
  int continuations;
  unsigned payload;   // the bits of the lead byte that belong to the code
  unsigned smallest;  // below this the form is overlong
};
// Bytes 0x80–0xBF and 0xF8–0xFF match no row. Because every four-byte form has a smallest value
// above 0xFFFF, each such form decodes to a replacement.
constexpr LeadByte kLeadBytes[] = {
    {0xC0, 0xDF, 1, 0x1F, 0x80},
    {0xE0, 0xEF, 2, 0x0F, 0x800},
    {0xF0, 0xF7, 3, 0x07, 0x10000},
};

// One unit from the sequence at `at`, which moves past it. A lead byte whose
// continuations are missing, an overlong form or a code beyond 16 bits gives
// a replacement character, and decoding starts again at the first byte that
// did not belong, so one damaged byte never swallows its neighbours.
char16_t DecodeUnit(std::string_view utf8, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  const LeadByte* form = nullptr;
  for (const LeadByte& candidate : kLeadBytes) {
    if (lead >= candidate.first && lead <= candidate.last) form = &candidate;
  }
  if (form == nullptr) return kReplacement;  // a stray continuation byte, or no lead byte at all
  unsigned code = lead & form->payload;
  for (int k = 0; k < form->continuations; ++k) {
    // `at` is left on the offending byte, so the next call decodes it as a start of its own.
    if (at >= utf8.size() || !IsContinuation(static_cast<unsigned char>(utf8[at]))) {
      return kReplacement;
    }
    code = (code << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3Fu);
  }
  // For example, C0 80 decodes to 0, which is below 0x80 and so is rejected as overlong.
  if (code < form->smallest || code > 0xFFFF) return kReplacement;
  return static_cast<char16_t>(code);
}

}  // namespace

String String::FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  // DecodeUnit always advances at least one byte, so the loop ends.
  for (size_t at = 0; at < utf8.size();) out.push_back(DecodeUnit(utf8, at));
  return String(std::move(out));
}

String operator+(const String& a, const String& b) {
  // When one side is empty, the other is returned sharing its buffer.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  std::u16string out;
  out.reserve(a.rep_->size() + b.rep_->size());
  out.append(*a.rep_).append(*b.rep_);
  return String(std::move(out));
}

StringBuilder& StringBuilder::Append(const String& s) {
  units_.append(s.Units());
  return *this;
}

StringBuilder& StringBuilder::Append(std::string_view ascii) {
  for (char c : ascii) units_.push_back(static_cast<unsigned char>(c));
  return *this;
}

StringBuilder& StringBuilder::AppendInt(int value) {
  char buffer[16];
  const int n = std::snprintf(buffer, sizeof buffer, "%i", value);
  // snprintf returns the count without the terminator, and the widest int fits in the buffer.
  return Append(std::string_view(buffer, static_cast<size_t>(n)));
}

StringBuilder& StringBuilder::AppendUnit(char16_t unit) {
  units_.push_back(unit);
  return *this;
}

StringBuilder& StringBuilder::AppendRepeat(char16_t unit, int count) {
  // A zero or negative count appends nothing.
  if (count > 0) units_.append(static_cast<size_t>(count), unit);
  return *this;
}

String StringBuilder::Build() {
  // After the move, clear() puts the builder in a known empty state so it can be used again.
  String out(std::move(units_));
  units_.clear();
  return out;
}

namespace bb {

int Trunc(double value) {
  if (std::isnan(value)) return 0;
  // For example, 3e9 gives INT_MAX and -1e10 gives INT_MIN.
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

int Floor(double value) { return Trunc(std::floor(value)); }

int Div(int a, int b) {
  if (b == 0) return 0;
  // INT_MIN / -1 would overflow, so the negation is done in unsigned arithmetic and wraps back to
  // INT_MIN.
  if (b == -1) return WrapSub(0, a);
  return a / b;
}

int Mod(int a, int b) {
  // Any remainder by -1 is 0, and INT_MIN % -1 can trap, so the function returns 0 without
  // dividing.
  if (b == 0 || b == -1) return 0;
  return a % b;
}

}  // namespace bb

void bbError(const String& message) {
  // An empty message means quit: the program exits with code 0 and prints nothing.
  if (message.Empty()) sys::Exit(0);
  std::fprintf(stderr, "Dravel Runtime Error : %s\n", message.ToUtf8().c_str());
  // Flushed before sys::Exit so the message is written out whatever that exit does with open
  // streams.
  std::fflush(stderr);
  sys::Exit(1);
}
