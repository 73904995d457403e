/*
 * Ties a watcher to the entity it observes by keeping it in that entity's notifiee list while it
 * is registered. Registering, changing the entity and destruction all go through link() and
 * unlink().
 */
#include <MirlTcam/Entity.h>

#include <optional>

namespace Hardware::Mirl::Model {

Watcher::~Watcher() { unlink(); }

void Watcher::link() const {
  auto* const entity = static_cast<Entity*>(rawNotifier());
  if (!entity || !isRegisteredNotifiee()) return;
  auto& self = const_cast<Watcher&>(*this);
  entity->callsFirst(self) ? entity->notifiees_.pushFront(self) : entity->notifiees_.pushBack(self);
}

void Watcher::unlink() const {
  if (auto* const entity = static_cast<Entity*>(rawNotifier())) entity->notifiees_.remove(const_cast<Watcher&>(*this));
}

void Watcher::isRegisteredNotifieeIs(bool registered) const {
  if (registered == isRegisteredNotifiee()) return;
  // This must come before link(), which does nothing while the watcher isn't registered.
  NotifieeConst::isRegisteredNotifieeIs(registered);
  registered ? link() : unlink();
}

void Watcher::watch(Entity const* entity) {
  if (entity == rawNotifier()) return;
  // If this was the old notifier's last reference, it goes only when the move is complete.
  std::optional<Pin> old;
  if (rawNotifier()) old.emplace(*rawNotifier());
  // unlink() reads the current notifier, so it must run before the notifier is replaced, and
  // link() after.
  unlink();
  NotifieeConst::notifierIs(entity);
  link();
}

void Watcher::kivDoZombieReactors(bool zombie) {
  if (zombie == kivMarkedForDeletion()) return;
  if (rawNotifier()) hasNotificationActiveIs(!zombie);
  kivMarkedForDeletionIs(zombie);
}

}  // namespace Hardware::Mirl::Model
