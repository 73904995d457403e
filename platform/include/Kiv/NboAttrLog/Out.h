#pragma once

#include <Kiv/NboAttrLog/In.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace Kiv {

// The entity that a message is about has no id on this log yet.
class KIV_EXPORT EntityIdUnavailableException : public Exception {
 public:
  using Exception::Exception;
};

// The log has lost a message that was being written, and wants it again.
class KIV_EXPORT AttrLogRecordException : public Exception {
 public:
  using Exception::Exception;
};

namespace NboAttrLog {

// Collects messages until its owner takes them away. The limit is advice to the senders, who ask before they
// write: a message that has been begun is always taken whole.
class KIV_EXPORT Out : public PtrInterface {
 public:
  using TransactToken = NboAttrLog::TransactToken;
  using PayloadSection = NboAttrLog::PayloadSection;
  static constexpr std::size_t defaultLimit = std::size_t{256} << 10;

  // `reverseLog` is what the peer sends back on the same connection.
  explicit Out(std::size_t limit = defaultLimit, Ptr<In> reverseLog = nullptr, String8 peerName = {})
      : limit_(limit), reverseLog_(std::move(reverseLog)), peerName_(std::move(peerName)) {}

  Ptr<In> const& reverseLog() const { return reverseLog_; }
  String8 const& peerName() const { return peerName_; }

  // What is waiting, without a message that is only half written.
  std::string_view bytes() const { return {buffer_.data() + begin_, message_.value_or(end_) - begin_}; }
  // Takes `count` of them away; the owner may take part of a message and the rest of it later.
  void consume(std::size_t count);
  // Keeps only the rest of a message that has been taken in part, and gives up every message not yet begun.
  void dropUnbegun();
  // How many bytes have been written, whole messages only, since the output was made.
  U64 written() const { return consumed_ + bytes().size(); }

  // The room that a sender may count on for one message.
  static constexpr std::size_t maxMessageSize() { return 32768; }
  void limitIs(std::size_t limit) { limit_ = limit; }
  std::size_t room() const { return limit_ - std::min(limit_, bytes().size()); }
  bool hasRoom() const { return room() >= maxMessageSize(); }
  // Always true during a flow-out pass, which asks hasRoom() between members and must not lose the one in hand.
  bool hasSufficientBuffer() const { return inPass_ || hasRoom(); }
  bool inPass() const { return inPass_; }
  void inPassIs(bool inPass) { inPass_ = inPass; }

  // Begins a message, dropping one that was left half written. TransactToken::close ends it.
  void nextHeaderIs(MsgHeader const&);
  void currentPayloadSectionIs(PayloadSection section) { put(static_cast<U8>(section)); }
  void put(TransactToken token) {
    put(static_cast<U8>(token));
    if (token == TransactToken::close && message_) endMessage(*message_);
  }

  template <std::unsigned_integral T>
  void put(T value) {
    store(extend(sizeof value), value);
  }
  void putBytes(std::string_view);

 private:
  template <std::unsigned_integral T>
  static char* store(char* at, T value) {
    value = networkOrder(value);
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
  }

  char* extend(std::size_t count) {
    if (count > buffer_.size() - end_) makeRoom(count);
    end_ += count;
    return buffer_.data() + end_ - count;
  }
  void makeRoom(std::size_t count);
  void findUnbegun();
  void endMessage(std::size_t start);

  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  U64 consumed_ = 0;
  // The start of a message: the first of which nothing has been consumed, or one that is still in the buffer before
  // it, from which findUnbegun() walks.
  U64 unbegun_ = 0;
  std::optional<std::size_t> message_;  // where the one that is being written begins
  std::size_t limit_;
  bool inPass_ = false;
  Ptr<In> reverseLog_;
  String8 peerName_;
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
KIV_EXPORT Ptr<Out> const& operator<<(Ptr<Out> const&, TypeId const&);

// Two U32 words, the low one first. Raises an EntityIdUnavailableException for the null id.
KIV_EXPORT Ptr<Out> const& operator<<(Ptr<Out> const&, EntityId);

inline Ptr<Out> const& operator<<(Ptr<Out> const& out, TransactToken token) {
  out->put(token);
  return out;
}

// Writes one whole message; `writePayload` takes no arguments.
void writeMessage(Ptr<Out> const& out, MsgHeader const& header, auto&& writePayload) {
  out->nextHeaderIs(header);
  out << TransactToken::open;
  writePayload();
  out << TransactToken::close;
}

}  // namespace NboAttrLog
}  // namespace Kiv
