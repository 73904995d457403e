#pragma once

#include <Kiv/NboAttrLog/In.h>

#include "schema/Enumerations.h"

namespace Hardware::Mirl::Model {

// Reads what `out << value` writes. Raises a RangeException for what is not a V.
template <class V>
V readValue(Kiv::NboAttrLog::In& in) {
  if constexpr (std::is_same_v<V, bool>) {
    return in.nextbool();
  } else if constexpr (std::is_integral_v<V>) {
    return static_cast<V>(in.next<std::make_unsigned_t<V>>());
  } else if constexpr (std::is_enum_v<V>) {
    return V{enumeration<V>.instance(in.nextU32())};
  } else if constexpr (std::is_base_of_v<Kiv::String8, V>) {
    return in.nextString();
  } else {
    return V(&in, Kiv::StreamBogon());
  }
}

}  // namespace Hardware::Mirl::Model
