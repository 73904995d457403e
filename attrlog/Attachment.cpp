// How an entity finds and makes its adapters, and how an adapter and its watcher move together.
#include <Kiv/NboAttrLog/Demuxer.h>

#include "attrlog/LogTable.h"

namespace Hardware::Mirl::Model {

using Kiv::StreamAdapter;
using Kiv::NboAttrLog::Demuxer;

namespace {

// The static_cast is good just because isStreamAdapter() has been asked first. A watcher with no
// reactor, or with a reactor of another kind, gives null, and findAdapter passes over it.
StreamAdapter* adapterBehind(Watcher const& watcher) {
  Kiv::PtrInterface::NotifieeConst* const reactor = watcher.kivRawReactor();
  return reactor && reactor->isStreamAdapter() ? static_cast<StreamAdapter*>(reactor) : nullptr;
}

// The first adapter in the watcher list for which `test` holds, or null.
StreamAdapter* findAdapter(Entity const& entity, auto test) {
  auto const& watchers = entity.notifieeList();
  for (Watcher* watcher = watchers.first(); watcher; watcher = watchers.next(*watcher)) {
    StreamAdapter* const adapter = adapterBehind(*watcher);
    // `test` runs while the walk still needs this watcher for its next step, so it must not take
    // the watcher off the list.
    if (adapter && test(*adapter)) return adapter;
  }
  return nullptr;
}

// An adapter with no output, or an output with no reverse log, counts as not multiplexed.
bool isMultiplexed(StreamAdapter const& adapter) {
  Out const* const out = adapter.nboAttrLogOut();
  return out && out->reverseLog() && out->reverseLog()->isMultiplexed();
}

}  // namespace

bool ReplicatedEntity::callsFirst(Watcher const& watcher) const {
  Pin const pin(watcher);  // it may be under construction, and be its own reactor
  return dynamic_cast<StreamAdapter const*>(watcher.kivReactor().get()) != nullptr;
}

std::vector<Ptr<Kiv::Entity>> ReplicatedEntity::replicatedChildren() const {
  std::vector<Ptr<Kiv::Entity>> children;
  LoggedAttribute const* const collection = logTable().directory;
  // An entity without a collection of child entities gives an empty list.
  if (!collection || !collection->childTable) return children;
  for (NodeIterator it = walk(collection->members(*this)); it; ++it) {
    // The result has Ptrs of its own, so a caller can go through it even if the collection changes
    // meanwhile.
    children.emplace_back(&childAt(collection->memberOf(*it)));
  }
  return children;
}

Ptr<StreamAdapter> ReplicatedEntity::kivNboAttrLogSa(Ptr<Out const> const& out) {
  if (!out) {
    // With no output to match, the first adapter wins that is multiplexed under a unified entity
    // id, or that has no output either.
    return findAdapter(*this, [](StreamAdapter const& adapter) {
      return (adapter.hasUnifiedEntityId() && isMultiplexed(adapter)) || !adapter.output();
    });
  }
  Ptr<Demuxer> const demuxer = Kiv::demuxFor(out->reverseLog());
  Ptr<StreamAdapter> found;
  // The lambda sets `found` itself and the result of findAdapter is dropped, because the adapter
  // that the demuxer holds for a shared id need not be the one in this list.
  findAdapter(*this, [&](StreamAdapter& adapter) {
    if (adapter.output() == out) {
      found = &adapter;
    } else if (demuxer && adapter.entityId().isShared()) {
      Ptr<StreamAdapter> const routed = demuxer->reactor(adapter.entityId());
      // The demuxer may route the id to an adapter of another entity, so the notifier has to be
      // this one.
      if (routed && routed->kivNotifierEntity() == this) found = routed;
    }
    // True ends the walk: once an adapter is found or, with no demuxer, after the first adapter
    // whether it matched or not.
    return found || !demuxer;
  });
  return found;
}

Ptr<StreamAdapter> ReplicatedEntity::kivNboAttrLogSaForMsgChannel(Ptr<StreamAdapter> const& given) const {
  auto const* const channel = Kiv::ValidPtr<StreamAdapter>(given)->msgChannel();
  return findAdapter(*this, [&](StreamAdapter const& adapter) {
    // Looks for an adapter other than `given` on the same message channel. If `given` has no
    // channel, one with a unified entity id will do, whatever its channel.
    return adapter.entityId().isShared() && isMultiplexed(adapter) && given != &adapter &&
           (adapter.msgChannel() == channel || (!channel && adapter.hasUnifiedEntityId()));
  });
}

Kiv::ValidPtr<StreamAdapter> ReplicatedEntity::kivNboAttrLogSaIs(Watcher::Kiv_BitSet flags, U32 aux,
                                                                 Ptr<Out> const& out, Kiv::PtrInterface* owner) {
  Pin const pin(*this);  // no Ptr may hold it yet
  Ptr<StreamAdapter> const existing = kivNboAttrLogSa(Kiv::ValidPtr<Out>(out));
  // An adapter of the table's own class is used again with the new flags; `aux` and `owner` then
  // play no part.
  if (logTable().own(existing)) {
    existing->notificationFlagsIs(flags);
    existing->rejoin();
    return existing;
  }
  // An adapter of another class leaves the demuxer before its successor is made for the same
  // output.
  if (existing) kivNboAttrLogSaDel(out);
  Ptr<StreamAdapter> const adapter = logTable().newAdapter(flags, *this, aux, out, owner);
  adapter->hasNotificationActiveIs(true);
  return adapter;
}

Ptr<StreamAdapter> ReplicatedEntity::kivNboAttrLogSaDel(Ptr<Out const> const& out) {
  Ptr<Demuxer> const demuxer = Kiv::demuxFor(Kiv::ValidPtr<Out const>(out)->reverseLog());
  // With no demuxer there is no route to remove, so the result is null even if the entity has an
  // adapter on this output. An adapter that is found loses its route and is handed back, not
  // destroyed.
  Ptr<StreamAdapter> adapter = demuxer ? kivNboAttrLogSa(out) : nullptr;
  if (adapter) demuxer->reactorDel(adapter->entityId());
  return adapter;
}

void Adapter::start(Ptr<Watcher> watcher, Ptr<Kiv::PtrInterface const> const& entity) {
  // The watcher has to be in place first, since notifierIs() below passes the entity on to it.
  watcher_ = std::move(watcher);
  if (table_.hasChildren) flagIs(flagOfChildren, true);
  isWeakReferenceIs(hasFlag(flagWeakReference));
  notifierIs(entity);
}

void Adapter::notifierIs(Ptr<Kiv::PtrInterface const> const& notifier) {
  auto const* const entity = dynamic_cast<ReplicatedEntity const*>(notifier.get());
  Pin const pin(*this);  // the old entity may go, and its watchers with it
  watcher_->notifierIs(notifier);
  // The watcher follows whatever notifier it is given, but the adapter takes just an entity that
  // logs by the same table. For any other it gets null.
  StreamAdapter::notifierIs(entity && &entity->logTable() == &table_ ? entity : nullptr);
  isRegisteredNotifieeIs(false);
}

void Adapter::hasNotificationActiveIs(bool active) {
  if (active == hasNotificationActive()) return;
  StreamAdapter::hasNotificationActiveIs(active);
  watcher_->hasNotificationActiveIs(active);
}

void Adapter::kivDoZombieReactors(bool zombie) {
  if (zombie == kivMarkedForDeletion()) return;
  watcher_->kivDoZombieReactors(zombie);
  kivMarkedForDeletionIs(zombie);
}

}  // namespace Hardware::Mirl::Model
