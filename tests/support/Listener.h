#pragma once

#include <MirlTcam/Entity.h>

#include <functional>
#include <vector>

namespace Support {

// A registered watcher of a T that notes the attribute ids it hears, and may act on each.
template <class T>
class Listener : public T::Notifiee {
 public:
  using Action = std::function<void(Kiv::AttributeId, void const* key)>;

  explicit Listener(Kiv::Ptr<T> const& entity, Action act = {}) : action(std::move(act)) {
    this->notifierIs(entity);
    this->isRegisteredNotifieeIs(true);
  }

  void onZeroReferences() override { onChange(Kiv::Entity::zeroReferencesId, nullptr); }
  void onNotificationException(Kiv::AttributeId id) override { failed.push_back(id); }

  Action action;
  std::vector<Kiv::AttributeId> heard;
  std::vector<Kiv::AttributeId> failed;

 private:
  void onChange(Kiv::AttributeId id, void const* key) override {
    heard.push_back(id);
    if (action) action(id, key);
  }
};

template <class T>
Kiv::Ptr<Listener<T>> listen(Kiv::Ptr<T> const& entity, typename Listener<T>::Action action = {}) {
  return new Listener<T>(entity, std::move(action));
}

// The same without keeping the entity alive.
template <class T>
Kiv::Ptr<Listener<T>> listenWeakly(Kiv::Ptr<T> const& entity, typename Listener<T>::Action action = {}) {
  auto listener = listen(entity, std::move(action));
  listener->isWeakReferenceIs(true);
  return listener;
}

}  // namespace Support
