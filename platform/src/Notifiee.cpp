#include <Kiv/Entity.h>
#include <Kiv/Notifiee.h>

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

}  // namespace Kiv
