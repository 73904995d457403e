#pragma once

#include <MirlTcam/Entity.h>

namespace Hardware::Mirl::Model {

// Stands in the watcher list of a T on behalf of an Owner that is in no list itself. The owner holds the proxy;
// the proxy holds neither owner nor entity, and does nothing once the owner has let go of it. Switching either
// of the two off or on switches the other. A subclass passes the changes on, from onChange().
template <class T, class Owner>
class Proxy : public T::Notifiee {
 public:
  Kiv::Ptr<Owner> kivReactorAdapter() const { return owner_; }
  void kivReactorAdapterIs(Kiv::Ptr<Owner> const& owner) { owner_ = owner.get(); }
  Kiv::PtrInterface::NotifieeConst* kivRawReactor() const final { return owner_; }

  // For the owner's destructor. An announcement in progress may still hold the proxy afterwards.
  void disown() {
    this->isRegisteredNotifieeIs(false);
    this->notifierIs(nullptr);
    owner_ = nullptr;
  }

  void hasNotificationActiveIs(bool active) final {
    if (active == this->hasNotificationActive()) return;
    T::Notifiee::hasNotificationActiveIs(active);
    if (owner_ && !this->kivMarkedForDeletion()) owner_->hasNotificationActiveIs(active);
  }

  void onNotificationException(Kiv::AttributeId id) final {
    if (Kiv::Ptr<Owner> const owner = owner_) owner->onNotificationException(id);
  }

  void onZeroReferences() final {
    if (Kiv::Ptr<Owner> const owner = owner_) owner->onZeroReferences();
    hasNotificationActiveIs(false);
  }

 protected:
  Proxy(Kiv::Ptr<T> const& entity, Kiv::Ptr<Owner> const& owner) : owner_(owner.get()) {
    this->isRegisteredNotifieeIs(true);
    this->notifierIs(entity);
    this->isWeakReferenceIs(true);
  }

  Owner* owner() const { return owner_; }

 private:
  Owner* owner_;
};

}  // namespace Hardware::Mirl::Model
