#include <Kiv/Ptr.h>

#include "ReferenceTable.h"

namespace Kiv {

bool VFPtrInterface::enableThreadSafePointers = false;

PtrInterface::~PtrInterface() {
  if (word_.value() & listedBit) ReferenceTable::instance().forget(*this);
}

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
