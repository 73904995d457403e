// The frame of the attribute log. All numbers are in network byte order:
//
//   U32 length of the rest | header | token 1 | payload | token 3
#pragma once

#include <Kiv/String.h>

#include <bit>
#include <compare>
#include <concepts>

namespace Kiv {

// Names an entity on one log. Each end numbers the entities that it announces, and a bit tells the two
// series apart, so the ends never collide although neither has a role.
class EntityId {
 public:
  constexpr EntityId() = default;
  constexpr EntityId(U32 low, U32 high) : value_(U64{high} << 32 | low) {}

  // The id that this end gives the `serial`-th entity, counted from 1.
  static constexpr EntityId own(U64 serial) { return EntityId(serial << serialShift); }

  constexpr U32 low() const { return static_cast<U32>(value_); }
  constexpr U32 high() const { return static_cast<U32>(value_ >> 32); }
  constexpr U64 serial() const { return value_ >> serialShift; }
  constexpr explicit operator bool() const { return value_ != 0; }

  // A shared id belongs to neither end and means the same on every log.
  constexpr bool isShared() const { return (value_ & sharedBit) != 0; }
  constexpr bool isPeers() const { return (value_ & peerBit) != 0; }
  // What the other end calls the same entity.
  constexpr EntityId mirrored() const { return isShared() ? *this : EntityId(value_ ^ peerBit); }

  constexpr auto operator<=>(EntityId const&) const = default;

 private:
  static constexpr U64 sharedBit = 1;
  static constexpr U64 peerBit = 2;
  static constexpr int serialShift = 2;

  constexpr explicit EntityId(U64 value) : value_(value) {}

  U64 value_ = 0;
};

// The full name of a type, as it travels.
struct TypeId {
  String8 fullName;
};

namespace NboAttrLog {

// Messages about the log itself go to this id.
inline constexpr EntityId controlEntityId{1, 0};

// The framework's messages. Attributes of a type have higher ids.
enum MessageId : AttributeId {
  syncModeMessage = 135,
  newEntityMessage = 136,
  transactionMessage = 137,
  syncedMessage = 138,
  failureMessage = 139,
  closeMessage = 140,
  droppedMessage = 141,
  heardMessage = 142,
  backMessage = 143,
  directoryMessage = 144,
};

struct MsgHeader {
  // The `content` of a message that makes a member from its constructor arguments.
  static constexpr U32 childAdded = 151;
  static constexpr std::size_t wireSize = 22;

  EntityId entityId;
  AttributeId attributeId = 0;
  U8 version = 1;
  U32 reserved = 0;
  U32 content = 0;
  U8 flags = 0;
};

// Frames the payload of a message.
enum class TransactToken : U8 { open = 1, close = 3 };

// The sections of a new-entity message; each begins with its number.
enum class PayloadSection : U8 { type = 1, arguments = 3, entityId = 4 };

// No end writes or accepts a longer frame. Only a name or text of that size can make one.
inline constexpr std::size_t maxFrameSize = std::size_t{16} << 20;

// Converts to network byte order, and back.
template <std::unsigned_integral T>
constexpr T networkOrder(T value) {
  if constexpr (std::endian::native == std::endian::big || sizeof(T) == 1) {
    return value;
  } else if constexpr (sizeof(T) == 2) {
    return __builtin_bswap16(value);
  } else if constexpr (sizeof(T) == 4) {
    return __builtin_bswap32(value);
  } else {
    return static_cast<T>(__builtin_bswap64(value));
  }
}

}  // namespace NboAttrLog
}  // namespace Kiv
