// The runtime every module of the game is written against: immutable text,
// numeric conversions with defined overflow, and the runtime error that ends
// the program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Immutable, reference-counted text of 16-bit code units. Copies share the
// same buffer; every operation returns a new String.
class String {
 public:
  String();
  String(const char* ascii);  // NOLINT: literals convert implicitly
  String(std::u16string_view units);
  explicit String(std::u16string&& units);

  static String FromInt(int value);  // "%i"
  static String FromChar(int code);

  int Length() const { return static_cast<int>(rep_->size()); }
  bool Empty() const { return rep_->empty(); }
  // Code unit at i, or 0 outside the text.
  int At(int i) const;
  int operator[](int i) const { return At(i); }

  // Slice(from, to): negative positions count from the end; both clamp to the text.
  String Slice(int from) const;
  String Slice(int from, int to) const;
  std::vector<String> Split(const String& separator) const;
  String Replace(const String& find, const String& with) const;
  static String Join(const String& separator, const std::vector<String>& pieces);

  // Reads the first 63 characters as a decimal integer in the manner of atoi:
  // leading blanks, an optional sign, then digits; no digits reads as 0.
  int ToInt() const;

  bool StartsWith(const String& prefix) const;

  std::string ToUtf8() const;
  static String FromUtf8(std::string_view utf8);
  const std::u16string& Units() const { return *rep_; }

  friend String operator+(const String& a, const String& b);
  friend bool operator==(const String& a, const String& b) { return *a.rep_ == *b.rep_; }
  friend bool operator!=(const String& a, const String& b) { return !(a == b); }
  friend bool operator<(const String& a, const String& b) { return *a.rep_ < *b.rep_; }

 private:
  std::shared_ptr<const std::u16string> rep_;
};

// Builds a String by appending; one allocation at the end.
class StringBuilder {
 public:
  void Reserve(size_t units) { units_.reserve(units); }
  StringBuilder& Append(const String& s);
  StringBuilder& Append(std::string_view ascii);
  StringBuilder& Append(const char* ascii) { return Append(std::string_view(ascii)); }
  StringBuilder& AppendInt(int value);
  StringBuilder& AppendUnit(char16_t unit);
  StringBuilder& AppendRepeat(char16_t unit, int count);
  String Build();

 private:
  std::u16string units_;
};

namespace bb {

// Float to int as the game means it: truncation toward zero, saturating at the
// ends of the int range (NaN gives 0) instead of overflowing.
int Trunc(double value);
// Floor with the same saturation.
int Floor(double value);

// Wrap-around 32-bit arithmetic, done in unsigned so it is defined.
inline int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int WrapSub(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int WrapMul(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Integer division and remainder that truncate toward zero and never trap
// (a zero divisor gives 0; INT_MIN / -1 wraps).
int Div(int a, int b);
int Mod(int a, int b);

}  // namespace bb

// Ends the program with "Dravel Runtime Error : " and the message; the empty
// message is the game's way of quitting and exits with code 0.
[[noreturn]] void bbError(const String& message);
