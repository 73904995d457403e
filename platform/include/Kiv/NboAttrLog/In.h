#pragma once

#include <Kiv/NboAttrLog/Message.h>

#include <cstring>
#include <span>

namespace Kiv::NboAttrLog {

// Reads primitives from the bytes of one message. Whatever would pass their end raises a RangeException.
class KIV_EXPORT In : public PtrInterface {
 public:
  explicit In(std::span<char> bytes = {}) : bytes_(bytes) {}

  // The caller keeps the bytes, for as long as they are read.
  void bytesIs(std::span<char> bytes) {
    bytes_ = bytes;
    position_ = 0;
  }

  std::size_t position() const { return position_; }
  void positionIs(std::size_t);
  std::size_t unread() const { return bytes_.size() - position_; }

  template <std::unsigned_integral T>
  T next() {
    T value;
    std::memcpy(&value, nextBytes(sizeof value).data(), sizeof value);
    return networkOrder(value);
  }
  U8 nextU8() { return next<U8>(); }
  S8 nextS8() { return static_cast<S8>(nextU8()); }
  char nextchar() { return static_cast<char>(nextU8()); }
  U16 nextU16() { return next<U16>(); }
  U32 nextU32() { return next<U32>(); }
  S32 nextint() { return static_cast<S32>(nextU32()); }
  bool nextbool();
  String8 nextString();

  std::span<char> nextBytes(std::size_t count) {
    if (count > unread()) throwTruncated();
    position_ += count;
    return {bytes_.data() + position_ - count, count};
  }

 private:
  [[noreturn]] static void throwTruncated();

  std::span<char> bytes_;
  std::size_t position_ = 0;
};

}  // namespace Kiv::NboAttrLog
