/*
 * Passes an entity's changes on to generic watchers. The adapter calls onChange(), which reports a
 * scalar or a single member unless kivOnAttribute() holds the report back; handleNotification()
 * later replays what was held. For collections, held_ keeps a count and the latest key between the
 * two.
 */
#include "reflection/Relay.h"

#include <Kiv/FirstFailure.h>

#include "reflection/ReflectedType.h"

namespace Hardware::Mirl::Model {

void Relay::notifierIs(Kiv::Ptr<Kiv::PtrInterface const> const& entity) {
  adapter_->notifierIs(entity);
  GenericIfEntity::notifierIs(entity);
}

void Relay::hasNotificationActiveIs(bool active) {
  if (active == hasNotificationActive()) return;
  GenericIfEntity::hasNotificationActiveIs(active);
  adapter_->hasNotificationActiveIs(active);
}

void Relay::kivDoZombieReactors(bool zombie) {
  if (zombie == kivMarkedForDeletion()) return;
  adapter_->kivDoZombieReactors(zombie);
  kivMarkedForDeletionIs(zombie);
}

void Relay::onChange(Kiv::AttributeId id, void const* key) {
  Pin const pin(*this);
  Attribute const& attribute = *ReflectedType::tableOf(*this).find(id);
  if (!attribute.collection) {
    reportScalar(attribute);
  } else if (key) {
    reportMember(attribute, attribute.collection->key.type.object()->genericIf(key, isConst()));
  } else {
    // A collection's change without a key is reported at once, past the count of held reports.
    onAttribute(id);
  }
}

Relay::Held& Relay::heldOf(Attribute const& attribute) {
  std::span<Attribute const> const attributes = ReflectedType::tableOf(*this).attributes;
  // Allocates on the first call; later calls find the size unchanged, so references to elements
  // stay valid. The index is the distance from the table's start: the third attribute uses
  // held_[2].
  held_.resize(attributes.size());
  return held_[static_cast<std::size_t>(&attribute - attributes.data())];
}

void Relay::reportScalar(Attribute const& attribute) {
  if (!kivOnAttribute(attribute.id, nullptr)) onAttribute(attribute.id);
}

void Relay::reportMember(Attribute const& attribute, Index const& key) {
  Held& held = heldOf(attribute);
  // Only a held report leaves its key: one that passes must not displace the key of one that still waits.
  if (kivOnAttribute(attribute.id, &held.count)) {
    held.key = key;
  } else {
    onAttribute(attribute.id, key);
  }
}

void Relay::replay(Attribute const& attribute, bool asWhole) {
  if (!attribute.collection) {
    redispatch(actsm());
    return reportScalar(attribute);
  }
  // Emptied before a watcher runs, so that a report held back during the replay starts a new count
  // and is not wiped afterwards.
  Held const held = std::exchange(heldOf(attribute), {});
  // With a count of 2, held.key has just the latest key, so the collection is reported as a whole.
  // With 1, the key is enough and goes through reportMember() again, which may hold it once more.
  if (asWhole || held.count > 1) {
    onAttribute(attribute.id);
  } else if (held.count == 1) {
    redispatch(actsm());
    reportMember(attribute, held.key);
  }
}

void Relay::handleNotification(Kiv::ActivityConfig* activity) {
  Pin const pin(*this);
  // Read before the base runs, so the choice below rests on what was pending on entry.
  Kiv::AttributeId const pending = pendingAttributeId();
  GenericIfEntity::handleNotification(activity);

  Kiv::FirstFailure failure;
  for (Attribute const& attribute : ReflectedType::tableOf(*this).attributes) {
    if (!isChangeable(attribute)) continue;
    if (pending != attribute.id && pending != allPending && pending != wholePending) continue;
    failure.attempt([&] { replay(attribute, pending == wholePending); });
  }
  failure.raise();
}

}  // namespace Hardware::Mirl::Model
