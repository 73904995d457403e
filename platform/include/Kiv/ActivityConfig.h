#pragma once

#include <Kiv/Notifiee.h>

namespace Kiv {

// Holds back the reports of the watchers that belong to it (see kivFwkActivityIs) until the program's loop has time
// for them. Any number of changes of one attribute then make one report. It does not keep its watchers alive.
class KIV_EXPORT ActivityConfig : public PtrInterface {
 public:
  ActivityConfig();
  ~ActivityConfig() override;

  static KivType* _fwkType();
  KivType* fwkType() const override { return _fwkType(); }

  bool hasPending() const { return !queue_.empty(); }

  // Calls handleNotification() on the watchers that have something pending, in the order of their first held
  // report; also on one that has been switched off since. What they change meanwhile is held back in turn. An
  // exception goes to its watcher's onNotificationException().
  void deliver();

 private:
  friend class ActivitySm;

  ListRaw<ActivitySm> queue_;
};

}  // namespace Kiv
