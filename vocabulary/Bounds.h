#pragma once

#include "schema/Rows.h"

namespace Hardware::Mirl::Model {

// Raises the RangeException of the first field of a record that is outside its bound.
template <class T>
void checkBounds(T const& record) {
  ParametersOf<T>::each([&]<auto const & row> {
    if constexpr (!row.bound.message.empty()) {
      auto const value = static_cast<long long>(+(record.*row.field));
      if (value < row.bound.min || value > row.bound.max) Kiv::throwRangeException(row.bound.message);
    }
  });
}

}  // namespace Hardware::Mirl::Model
