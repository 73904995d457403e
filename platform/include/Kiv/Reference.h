// The text form of a pointer to a counted object: None, or Ref(7). The number is given to the object when its text is
// first written, holds within this process and is never given again. The text does not keep the object alive.
#pragma once

#include <Kiv/Text.h>

namespace Kiv {

KIV_EXPORT String8 valueToStrepOfRawPtr(PtrInterface const*);

// Raises a RangeException unless the text is None or refers to an object that still exists.
KIV_EXPORT Ptr<PtrInterface> sequenceToValueOfPtr(String8::IteratorConst& it, String8::IteratorConst const& end);

// Raises the RangeException for a reference, read up to `it`, to an object of another type.
[[noreturn]] KIV_EXPORT void cannotConvert(String8::IteratorConst const& it, std::string_view wantedType);

}  // namespace Kiv
