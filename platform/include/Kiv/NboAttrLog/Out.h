#pragma once

#include <Kiv/NboAttrLog/Message.h>

#include <cstring>
#include <vector>

namespace Kiv::NboAttrLog {

// Collects what is written until its owner takes it away.
class KIV_EXPORT Out : public PtrInterface {
 public:
  Out() = default;

  std::string_view bytes() const { return {buffer_.data(), end_}; }

  template <std::unsigned_integral T>
  void put(T value) {
    value = networkOrder(value);
    std::memcpy(extend(sizeof value), &value, sizeof value);
  }
  void putBytes(std::string_view);

 private:
  char* extend(std::size_t count) {
    if (count > buffer_.size() - end_) makeRoom(count);
    end_ += count;
    return buffer_.data() + end_ - count;
  }
  void makeRoom(std::size_t count);

  std::vector<char> buffer_;
  std::size_t end_ = 0;
};

// A bool, character or integer takes as many bytes as its type has.
template <std::integral T>
Ptr<Out> const& operator<<(Ptr<Out> const& out, T value) {
  out->put(static_cast<std::make_unsigned_t<std::conditional_t<std::same_as<T, bool>, U8, T>>>(value));
  return out;
}

// An enumeration takes four.
template <class T>
requires std::is_enum_v<T> Ptr<Out>
const& operator<<(Ptr<Out> const& out, T value) { return out << static_cast<S32>(value); }

// A U32 length, then the bytes.
KIV_EXPORT Ptr<Out> const& operator<<(Ptr<Out> const&, String8 const&);

}  // namespace Kiv::NboAttrLog
