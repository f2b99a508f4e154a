// Text kept in place when it is short, as players' names and identities are,
// so a million of them cost no allocation each; longer text goes to the heap.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace scoreserver {

class CompactText {
 public:
  CompactText() = default;
  explicit CompactText(std::string_view text) { Assign(text); }
  ~CompactText() { Free(); }
  CompactText(const CompactText&) = delete;
  CompactText& operator=(const CompactText&) = delete;
  CompactText(CompactText&& other) noexcept { Take(other); }
  CompactText& operator=(CompactText&& other) noexcept {
    if (this != &other) {
      Free();
      Take(other);
    }
    return *this;
  }

  void Assign(std::string_view text) {
    Free();
    if (text.size() <= kInPlace) {
      std::memcpy(bytes_, text.data(), text.size());
      tag_ = static_cast<uint8_t>(text.size());
      return;
    }
    const Heap heap{new char[text.size()], static_cast<uint32_t>(text.size())};
    std::memcpy(heap.data, text.data(), text.size());
    std::memcpy(bytes_, &heap, sizeof heap);
    tag_ = kOnHeap;
  }

  std::string_view view() const {
    if (tag_ != kOnHeap) return {bytes_, tag_};
    const Heap heap = HeapOf();
    return {heap.data, heap.size};
  }

 private:
  struct Heap {
    char* data;
    uint32_t size;
  };
  static constexpr size_t kInPlace = 23;
  static constexpr uint8_t kOnHeap = 0xff;
  static_assert(sizeof(Heap) <= kInPlace);

  Heap HeapOf() const {
    Heap heap;
    std::memcpy(&heap, bytes_, sizeof heap);
    return heap;
  }
  void Free() {
    if (tag_ == kOnHeap) delete[] HeapOf().data;
    tag_ = 0;
  }
  void Take(CompactText& other) {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    tag_ = other.tag_;
    other.tag_ = 0;
  }

  char bytes_[kInPlace] = {};
  uint8_t tag_ = 0;  // the length in place, or kOnHeap
};

}  // namespace scoreserver
