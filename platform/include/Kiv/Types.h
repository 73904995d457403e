#pragma once

#if __cplusplus < 202002L
#error "These headers need C++20 or later: compile with -std=c++20."
#endif

#include <cstdint>

// Marks what a shared library exports; everything else is hidden.
#define KIV_EXPORT __attribute__((visibility("default")))

using U8 = std::uint8_t;
using U16 = std::uint16_t;
using U32 = std::uint32_t;
using U64 = std::uint64_t;
using S8 = std::int8_t;
using S16 = std::int16_t;
using S32 = std::int32_t;

namespace Kiv {

// The number of an attribute within its type. On the attribute log a negated id removes a member.
using AttributeId = S32;

// Selects the constructor that reads a value from the attribute log.
struct StreamBogon {};

class KivAttr;
class KivType;

// The type object of bool, char, U8, S8, U16, S16, U32, void*, String8, Name or a value type of the chips.
template <class T>
struct KIV_EXPORT Builtin {
  static KivType* _fwkType();
};

namespace NboAttrLog {
class In;
class Out;
}  // namespace NboAttrLog

}  // namespace Kiv
