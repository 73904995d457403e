/*
 * Reads the fields of a message from a byte span that it does not own, and throws on values that
 * do not fit.
 */
#include <Kiv/NboAttrLog/In.h>

namespace Kiv::NboAttrLog {

void In::throwTruncated() { throw TruncatedException("premature end of message"); }

void In::positionIs(std::size_t position) {
  if (position > bytes_.size()) throwTruncated();
  position_ = position;
}

bool In::nextbool() {
  U8 const byte = nextU8();
  if (byte > 1) throwRangeException("bool");
  return byte != 0;
}

String8 In::nextString() {
  std::span<char const> const text = nextBytes(nextU32());
  return String8(std::string_view(text.data(), text.size()));
}

EntityId In::nextEntityId() {
  // Read in a statement of its own, since the order in which function arguments are evaluated is
  // not fixed.
  U32 const low = nextU32();
  return EntityId(low, nextU32()).mirrored();
}

void In::lastEntityIdIs(EntityId id) {
  U32 const words[] = {networkOrder(id.mirrored().low()), networkOrder(id.high())};
  // Steps back over the id just read and overwrites it in the buffer, so the position ends where
  // it began.
  positionIs(position_ - sizeof words);
  std::memcpy(nextBytes(sizeof words).data(), words, sizeof words);
}

void In::needSection(PayloadSection section) {
  if (PayloadSection{nextU8()} != section) throwRangeException("unexpected payload section");
}

MsgHeader In::frameIs(std::span<char> frame) {
  bytesIs(frame);
  MsgHeader const header{nextEntityId(), nextint(), nextU8(), nextU32(), nextU32(), nextU8()};
  // With nothing unread, the opening token would be the last byte and be tested as the closing one
  // too.
  if (header.version != MsgHeader().version || TransactToken{nextU8()} != TransactToken::open || unread() == 0 ||
      TransactToken{static_cast<U8>(frame.back())} != TransactToken::close) {
    throwRangeException("malformed frame");
  }
  bytes_ = frame.first(frame.size() - 1);
  return header;
}

}  // namespace Kiv::NboAttrLog
