#pragma once

#include <MirlTcam/Entity.h>

#include "schema/Rows.h"

namespace Hardware::Mirl::Model {

using Callback = void (*)(Watcher&, void const* key);

// Runs `callback` on every watcher that is registered now. The entity may be gone when this returns.
void announce(Entity const&, Kiv::AttributeId, Callback callback, void const* key);

// Tells the watchers that a scalar has changed.
template <auto const& row>
void notify(OwnerOf<row> const& owner) {
  if (owner.notifieeList().empty()) return;
  auto const callback = [](Watcher& watcher, void const*) {
    (static_cast<typename OwnerOf<row>::NotifieeConst&>(watcher).*row.callback)();
  };
  announce(owner, row.id, callback, nullptr);
}

// Tells the watchers that a member has changed. The key is a copy, since a watcher may remove the original.
template <auto const& row>
void notify(OwnerOf<row> const& owner, KeyOf<row> const key) {
  if (owner.notifieeList().empty()) return;
  auto const callback = [](Watcher& watcher, void const* changed) {
    (static_cast<typename OwnerOf<row>::NotifieeConst&>(watcher).*
     row.callback)(*static_cast<KeyOf<row> const*>(changed));
  };
  announce(owner, row.id, callback, &key);
}

}  // namespace Hardware::Mirl::Model
