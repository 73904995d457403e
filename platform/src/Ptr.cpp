#include <Kiv/Ptr.h>

namespace Kiv {

bool VFPtrInterface::enableThreadSafePointers = false;

PtrInterface::~PtrInterface() = default;

void PtrInterface::handleZeroRef() const noexcept {
  // The bit keeps references that watchers take and drop from here on from coming back here.
  word_.bitIs(dyingBit, true);
  const_cast<PtrInterface*>(this)->zeroReferencesIs(true);
  if (references() == 0) {
    delete this;
  } else {
    word_.bitIs(dyingBit, false);
  }
}

}  // namespace Kiv
