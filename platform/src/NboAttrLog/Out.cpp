#include <Kiv/NboAttrLog/Out.h>

#include <algorithm>

namespace Kiv::NboAttrLog {

void Out::makeRoom(std::size_t count) {
  findUnbegun();  // before what has been consumed is given up
  if (begin_ != 0) std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  if (message_) *message_ -= begin_;
  end_ -= std::exchange(begin_, 0);

  std::size_t const needed = end_ + count;
  if (needed <= buffer_.size()) return;
  std::size_t const size = needed <= limit_ ? std::min(limit_, std::bit_ceil(needed)) : needed + needed / 8;
  buffer_.reserve(size);  // exactly so much, which resize alone does not promise
  buffer_.resize(size);
}

void Out::consume(std::size_t count) {
  count = std::min(count, bytes().size());
  begin_ += count;
  consumed_ += count;
  // With nothing waiting, no message is in progress.
  if (begin_ == end_) {
    begin_ = end_ = 0;
    unbegun_ = consumed_;
  }
}

// The messages from the known start of one up to what has been consumed are still in the buffer, and their length
// prefixes lead to the first one that has not been begun.
void Out::findUnbegun() {
  if (unbegun_ >= consumed_) return;
  char const* const consumed = buffer_.data() + begin_;
  char const* at = consumed - (consumed_ - unbegun_);
  while (at < consumed) {
    U32 length = 0;
    std::memcpy(&length, at, sizeof length);
    at += sizeof length + networkOrder(length);
  }
  unbegun_ = consumed_ + static_cast<U64>(at - consumed);
}

void Out::dropUnbegun() {
  findUnbegun();
  end_ = begin_ + static_cast<std::size_t>(unbegun_ - consumed_);
  message_.reset();
  if (begin_ == end_) begin_ = end_ = 0;
}

void Out::nextHeaderIs(MsgHeader const& header) {
  end_ = message_.value_or(end_);
  message_ = end_;
  char* at = extend(sizeof(U32) + MsgHeader::wireSize) + sizeof(U32);
  at = store(at, header.entityId.low());
  at = store(at, header.entityId.high());
  at = store(at, static_cast<U32>(header.attributeId));
  at = store(at, header.version);
  at = store(at, header.reserved);
  at = store(at, header.content);
  store(at, header.flags);
}

void Out::endMessage(std::size_t start) {
  std::size_t const length = end_ - start - sizeof(U32);
  if (length > maxFrameSize) throwRangeException("message too long for the attribute log");
  store(buffer_.data() + start, static_cast<U32>(length));
  message_.reset();
}

void Out::putBytes(std::string_view bytes) { std::ranges::copy(bytes, extend(bytes.size())); }

Ptr<Out> const& operator<<(Ptr<Out> const& out, String8 const& text) {
  out->put(static_cast<U32>(text.size()));
  out->putBytes(text);
  return out;
}

Ptr<Out> const& operator<<(Ptr<Out> const& out, TypeId const& type) { return out << type.fullName; }

Ptr<Out> const& operator<<(Ptr<Out> const& out, EntityId id) {
  if (!id) throw EntityIdUnavailableException("the entity has no id on this log");
  return out << id.low() << id.high();
}

}  // namespace Kiv::NboAttrLog
