#pragma once

#include <Kiv/Exception.h>

#include <string>

namespace Support {

// The text of the exception that `action` raises, to compare with what is expected. Any other kind passes.
template <class Exception = Kiv::RangeException>
std::string raised(auto&& action) {
  try {
    action();
  } catch (Exception const& exception) {
    return exception.what();
  }
  return "(nothing raised)";
}

}  // namespace Support
