#pragma once

#include <Kiv/ActivityConfig.h>

namespace Kiv {

// One watcher's part in its activity. It stands in the activity's queue exactly while something is pending.
class ActivitySm : public ListLink<ActivitySm> {
 public:
  explicit ActivitySm(PtrInterface::NotifieeConst& watcher) : watcher_(watcher) {}
  ~ActivitySm() { leaveQueue(); }
  ActivitySm(ActivitySm const&) = delete;
  ActivitySm& operator=(ActivitySm const&) = delete;

  void activityIs(Ptr<ActivityConfig> const&);
  // Follows a change of the watcher's pending id.
  void schedule();
  // The watcher, and this with it, may be gone afterwards.
  void deliver();

  // Whether a report may go out now. That uses up the pass.
  bool letsPass() { return std::exchange(hasPass_, false) || !activity_; }
  void givePass() { hasPass_ = true; }

 private:
  void leaveQueue();

  PtrInterface::NotifieeConst& watcher_;
  Ptr<ActivityConfig> activity_;
  bool isQueued_ = false;
  bool hasPass_ = false;
};

}  // namespace Kiv
