// Any text into the text form of any type: it is refused with a RangeException, or gives a value that reads back.
#include <Kiv/GenericIf.h>

#include <cstdint>
#include <cstdlib>

#include "TextTargets.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static TextTargets const targets;
  if (size == 0) return 0;
  Kiv::KivType const* const type = targets.types[data[0] % targets.types.size()];

  Kiv::Ptr<Kiv::GenericIf> value;
  try {
    value = type->genericIf(Kiv::String8({reinterpret_cast<char const*>(data) + 1, size - 1}), false);
  } catch (Kiv::RangeException const&) {
    return 0;
  }
  // The constant sets write nothing.
  Kiv::String8 const text = value->strRep();
  if (!text.empty() && type->genericIf(text, false)->strRep() != text) std::abort();
  return 0;
}
