#include <Kiv/Entity.h>
#include <Kiv/Notifiee.h>

#include <limits>

#include "ActivitySm.h"

namespace Kiv {

PtrInterface::NotifieeConst::NotifieeConst() { PtrInterface::hasNotificationActiveIs(true); }

PtrInterface::NotifieeConst::~NotifieeConst() { NotifieeConst::notifierIs(nullptr); }

Name PtrInterface::NotifieeConst::name() const { return notifier_ ? notifier_->name() : Name(); }

void PtrInterface::NotifieeConst::attach(Entity* entity) {
  if (notifier_) notifier_->attached_.remove(*this);
  notifier_ = entity;
  if (notifier_) notifier_->attached_.pushBack(*this);
}

void PtrInterface::NotifieeConst::notifierIs(Ptr<PtrInterface const> const& notifier) {
  auto* const entity = const_cast<Entity*>(dynamic_cast<Entity const*>(notifier.get()));
  Entity* const old = notifier_;
  if (entity == old) return;
  attach(entity);
  if (weak_) return;
  if (entity) entity->referencesInc();
  if (old) old->referencesDec();
}

void PtrInterface::NotifieeConst::isWeakReferenceIs(bool weak) {
  if (std::exchange(weak_, weak) == weak || !notifier_) return;
  weak ? notifier_->referencesDec() : notifier_->referencesInc();
}

void PtrInterface::NotifieeConst::hasNotificationActiveIs(bool active) {
  if (active == hasNotificationActive()) return;
  PtrInterface::hasNotificationActiveIs(active);
  if (!active) flagIs(wasRegistered, registered_);
  if (!active || hasFlag(wasRegistered)) isRegisteredNotifieeIs(active);
}

void PtrInterface::NotifieeConst::kivFwkActivityIs(Ptr<ActivityConfig> const& activity) {
  if (!sm_) sm_ = std::make_unique<ActivitySm>(*this);
  sm_->activityIs(activity);
  if (!activity && pending_ != nothingPending) sm_->deliver();
}

void PtrInterface::NotifieeConst::pendingAttributeIdIs(AttributeId id) {
  pending_ = id;
  if (sm_) sm_->schedule();
}

bool PtrInterface::NotifieeConst::kivOnAttribute(AttributeId id, U8* counter) {
  if (!sm_ || sm_->letsPass()) return false;
  if (counter && *counter < std::numeric_limits<U8>::max()) ++*counter;
  if (pending_ == nothingPending) {
    pendingAttributeIdIs(id);
  } else if (pending_ != id && pending_ != wholePending) {
    pendingAttributeIdIs(allPending);
  }
  return true;
}

void PtrInterface::NotifieeConst::redispatch(ActivitySm* sm) {
  if (sm) sm->givePass();
}

}  // namespace Kiv
