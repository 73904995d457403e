/*
 * Queues watchers with a pending notification on their activity and delivers to them in turn from
 * the head of the queue.
 */
#include "ActivitySm.h"

namespace Kiv {

ActivityConfig::ActivityConfig() = default;
ActivityConfig::~ActivityConfig() = default;

void ActivityConfig::deliver() {
  Pin const pin(*this);
  // The turns are fixed at the start: with three queued, a watcher that queues itself again cannot
  // prolong the round beyond three deliveries.
  for (std::size_t turns = queue_.size(); turns > 0 && hasPending(); --turns) queue_.first()->deliver();
}

void ActivitySm::activityIs(Ptr<ActivityConfig> const& activity) {
  if (activity == activity_) return;
  // Must come before the assignment, because leaveQueue removes from the queue of the current
  // activity_.
  leaveQueue();
  activity_ = activity;
  schedule();
}

void ActivitySm::schedule() {
  if (watcher_.pendingAttributeId() == PtrInterface::NotifieeConst::nothingPending) return leaveQueue();
  if (activity_ && !std::exchange(isQueued_, true)) activity_->queue_.pushBack(*this);
}

void ActivitySm::leaveQueue() {
  if (std::exchange(isQueued_, false)) activity_->queue_.remove(*this);
}

void ActivitySm::deliver() {
  PtrInterface::Pin const pin(watcher_);
  // Read before the handler runs, which may change the pending id.
  AttributeId const id = watcher_.pendingAttributeId();
  try {
    Expect const expect(Expect::any);
    watcher_.handleNotification(activity_.get());
  } catch (...) {
    watcher_.onNotificationException(id);
  }
}

}  // namespace Kiv
