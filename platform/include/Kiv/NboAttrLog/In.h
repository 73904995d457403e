#pragma once

#include <Kiv/NboAttrLog/Message.h>

#include <cstring>
#include <span>

namespace Kiv::NboAttrLog {

class Demuxer;

// A message ends before what it holds.
class KIV_EXPORT TruncatedException : public RangeException {
 public:
  using RangeException::RangeException;
};

// Reads primitives from the bytes of one message. Whatever would pass their end raises a TruncatedException.
class KIV_EXPORT In : public PtrInterface {
 public:
  explicit In(std::span<char> bytes = {}) : bytes_(bytes) {}

  // The caller keeps the bytes, for as long as they are read.
  void bytesIs(std::span<char> bytes) {
    bytes_ = bytes;
    position_ = 0;
  }

  // Takes a frame without its length and returns the header. What is then unread is the payload.
  MsgHeader frameIs(std::span<char> frame);

  std::size_t position() const { return position_; }
  void positionIs(std::size_t);
  std::size_t unread() const { return bytes_.size() - position_; }
  // Past the last byte; null without bytes.
  char const* end() const { return bytes_.empty() ? nullptr : bytes_.data() + bytes_.size(); }
  std::string_view readSince(std::size_t start) const { return {bytes_.data() + start, position_ - start}; }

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
  // The id as this end knows it.
  EntityId nextEntityId();
  // Overwrites the id that was just read, so that reading it again gives `id`.
  void lastEntityIdIs(EntityId id);
  void needSection(PayloadSection);

  std::span<char> nextBytes(std::size_t count) {
    if (count > unread()) throwTruncated();
    position_ += count;
    return {bytes_.data() + position_ - count, count};
  }

  // Who hands this input's messages to their adapters; may be null.
  Demuxer* demuxer() const { return demuxer_; }

  // Whether the input carries entities for more than one message channel.
  bool isMultiplexed() const { return multiplexed_; }
  void isMultiplexedIs(bool multiplexed) { multiplexed_ = multiplexed; }

 private:
  friend class Demuxer;

  [[noreturn]] static void throwTruncated();

  std::span<char> bytes_;
  std::size_t position_ = 0;
  Demuxer* demuxer_ = nullptr;
  bool multiplexed_ = false;
};

}  // namespace Kiv::NboAttrLog
