/*
 * Runs a callback over a snapshot of an entity's watchers. What one watcher throws goes to its own
 * handler, so the others are still told unless that handler throws as well.
 */
#include "entities/Announce.h"

namespace Hardware::Mirl::Model {
namespace {

// Called inside a catch block, so the handler can still rethrow the current exception to inspect
// it.
[[gnu::cold]] void reportException(Entity const& entity, Watcher& watcher, Kiv::AttributeId id) {
  try {
    watcher.onNotificationException(id);
  } catch (...) {
    // From a dying entity the exception would have to leave a destructor.
    if (!entity.isDying()) throw;
  }
}

}  // namespace

void announce(Entity const& entity, Kiv::AttributeId id, Callback callback, void const* key) {
  Kiv::PtrInterface::Pin const pin(entity);
  for (Kiv::SnapshotIterator<Watcher> watcher(entity.notifieeList()); watcher; ++watcher) {
    try {
      Kiv::Expect const expect(Kiv::Expect::any);
      callback(*watcher, key);
    } catch (...) {
      reportException(entity, *watcher, id);
    }
  }
}

void Entity::zeroReferencesIs(bool) {
  auto const callback = [](Watcher& watcher, void const*) { watcher.onZeroReferences(); };
  announce(*this, zeroReferencesId, callback, nullptr);
}

}  // namespace Hardware::Mirl::Model
