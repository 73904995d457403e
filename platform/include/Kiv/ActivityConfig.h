#pragma once

#include <Kiv/Ptr.h>

namespace Kiv {

// The activity that schedules a state machine's work. All work here is done at once, so nothing makes one.
class KIV_EXPORT ActivityConfig : public PtrInterface {
 public:
  ActivityConfig() = delete;

  static KivType* _fwkType();
};

}  // namespace Kiv
