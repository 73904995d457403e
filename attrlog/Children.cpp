/*
 * Puts child entities on the log of their directory and remounts them with it. A child to be sent
 * is announced in a message under the directory's entity id, which carries the child and the id of
 * its own adapter; that adapter sends the rest. If the child cannot be announced yet, its key is
 * marked as owed in the directory's flow for a later pass. A child that the peer made gets an
 * adapter with the next incoming entity id. The crossing checks belong before such a change is
 * applied, and throw if both ends changed the same child.
 */
#include "attrlog/Children.h"

#include <Kiv/KivAttr.h>
#include <Kiv/NboAttrLog/Demuxer.h>

#include "attrlog/Send.h"

namespace Hardware::Mirl::Model {
namespace {

using Flags = Watcher::Kiv_BitSet;

// Bits that the framework keeps for one adapter alone.
constexpr U32 neverInherited = 0x400;
// Comes to 0x1C00.
constexpr U32 frameworkOwn = neverInherited | 0x800 | 0x1000;

// Keeps the directory's bits that lie within the notification mask and clears those in `flags`. If
// the mask lets 0xC01 through and `flags` is 0x400, 0x801 is left.
Flags flagsWithout(Adapter const& directory, U32 flags) {
  return directory.kiv_bitSet().value() & Flags::notificationBitMask() & ~flags;
}

// The bits for applying, transactions and muting tell of the directory's own state at this moment,
// so a child announced meanwhile does not start with them.
Flags childFlags(Adapter const& directory) {
  return flagsWithout(directory,
                      Adapter::flagApplying | Adapter::flagTransactionMarked | Adapter::flagMuted | frameworkOwn);
}

// The cast is unchecked, so the child must be a ReplicatedEntity.
LogTable const& tableOf(Kiv::Entity const& child) { return static_cast<ReplicatedEntity const&>(child).logTable(); }

// Null if the child has no id yet.
Ptr<Adapter> tryToAnnounce(Adapter& directory, LoggedAttribute const& collection, Kiv::Entity& child) {
  for (;;) {
    try {
      Kiv::Expect const expect(Kiv::Expect::entityIdUnavailable);
      return announceChild(directory, collection, childFlags(directory), child, Adapter::childAux,
                           directory.msgChannel());
    } catch (Kiv::EntityIdUnavailableException const&) {
      return nullptr;
    } catch (Kiv::AttrLogRecordException const&) {
      // Makes the whole announcement again, with the flags read afresh from the directory. The
      // tries are not limited; an exception of another kind leaves the loop.
      continue;
    }
  }
}

// Whether a pass has no more to say of the child than an announcement at once would have: the peer makes it with its
// defaults.
bool isOnlyLate(Adapter const& directory, LoggedAttribute const& collection, Kiv::Entity const& child) {
  Ptr<Flow> const flow = flowOf(directory);
  return flow && flow->dirtyBits().has(collection.bit()) && child.isUntouched();
}

}  // namespace

Ptr<Adapter> childAdapter(Adapter const& directory, Kiv::Entity& child) {
  return tableOf(child).own(child.kivNboAttrLogSa(directory.output()));
}

Ptr<Adapter> announceChild(Adapter& directory, LoggedAttribute const& collection, Flags flags, Kiv::Entity& child,
                           U32 aux, Kiv::PtrInterface* owner) {
  Ptr<Out> const& out = directory.output();
  if (!out) return nullptr;
  Ptr<Adapter> adapter = childAdapter(directory, child);
  if (adapter) {
    adapter->notificationFlagsIs(flags);
    // Only an announcement that goes out brings the peer the whole state again.
    bool const isMuted = adapter->hasFlag(Adapter::flagNoChildMessage);
    adapter->rejoin(!isMuted);
    // The adapter has its new flags and has rejoined, but the peer is sent no message.
    if (isMuted) return adapter;
  } else {
    adapter = tableOf(child).newAdapter(flags, child, aux, out, owner);
    adapter->hasNotificationActiveIs(true);
    adapter->kivOnInit();
  }
  using Kiv::NboAttrLog::MsgHeader;
  adapter->childMessageIs(true);
  // The message goes under the directory's id, because the peer learns the child's id from the end
  // of this very message.
  writeMessage(out, {.entityId = directory.entityId(), .attributeId = collection.id, .content = MsgHeader::childAdded},
               [&] {
                 collection.writeMember(out, nullptr, static_cast<Kiv::PtrInterface const*>(&child));
                 out << adapter->entityId();
               });
  return adapter;
}

void sendChild(Adapter& directory, LoggedAttribute const& collection, void const* key, Kiv::Entity& child) {
  Adapter::Pin const pin(directory);  // announcing may close the link, which releases it
  // Null stands for two cases: the child has no id yet, or the directory has no output.
  if (Ptr<Adapter> const adapter = tryToAnnounce(directory, collection, child)) {
    directory.doFixChildFlags(adapter);
    // Within a pass the child may have changed since it was added, so its state has to follow. One
    // that is merely late has nothing to add to the announcement.
    bool const goesWhole = directory.hasFlag(Adapter::flagInFlowOut) && !isOnlyLate(directory, collection, child);
    if (directory.syncMode() == Adapter::resyncing || goesWhole) adapter->doThis();
  } else if (Ptr<Flow> const flow = needFlow(directory, collection)) {
    collection.keyOwedIs(*flow, key, true);
    // The stop flag makes sendAllMembers and sendOwedMembers break off before they clear the key,
    // so it stays owed. beginPass takes the flag down and the next pass tries again.
    flow->kivDataBitsIs(flow->kivDataBits() | Flow::flowStopPass);
  }
}

void adoptChild(Adapter& directory, Kiv::Entity& child) {
  Ptr<Out> const& out = directory.output();
  if (!out || !out->reverseLog()) return;
  Ptr<In> const& in = out->reverseLog();
  Ptr<Kiv::StreamAdapter> const adapter =
      child.kivNboAttrLogSaIs(childFlags(directory), Adapter::childAux, out, directory.msgChannel());
  adapter->doEntityIdIs(in->nextEntityId(), Kiv::demuxFor(in), true);
  // The child has just taken the next id. A directory whose id is not shared is now made the last
  // entity of the incoming log again.
  if (!directory.entityId().isShared()) in->lastEntityIdIs(directory.entityId());
  adapter->flagIs(Adapter::flagTransactionMarked, false);
}

void noteReplacement(Adapter const& directory, LoggedAttribute const& collection, void const* key, Kiv::Entity& child) {
  // During a pass the owed key is being paid by this very send, so it is no sign of a replacement.
  Ptr<Flow> const flow = directory.hasFlag(Adapter::flagInFlowOut) ? nullptr : flowOf(directory);
  if (flow && flow->dirtyKeys(collection.index).findNode(key)) child.wasChangedSilentlyIs(true);
}

void checkUncrossed(Adapter const& directory, LoggedAttribute const& collection, void const* key) {
  Kiv::Entity const& entity = *directory.kivNotifierEntity();
  entity.readCountInc();
  Kiv::MapNode const* const node = collection.members(entity).findNode(key);
  Kiv::Entity* const present = node ? &childAt(collection.memberOf(*node)) : nullptr;
  Ptr<Adapter> const child = present ? childAdapter(directory, *present) : nullptr;
  // A key is owed for the child under it, or for the removal of the one that was.
  Ptr<Flow> const flow = flowOf(directory);
  // Until the whole collection has been sent, a key counts as owed even without an entry in the
  // map. With no flow, nothing is owed.
  bool const isOwed =
      flow && (!flow->dirtyBits().has(collection.bit()) || flow->dirtyKeys(collection.index).findNode(key));
  // Of a child that is off the link here, this end no longer knows what the peer has heard.
  bool const isOff = !isOwed && present && !child && present->hasEverLeftALink();
  // With nothing owed, an absent child passes, and so does one whose peer has heard all. A child
  // without an adapter passes if it has not left a link before.
  if (!isOwed && !isOff && (!child || child->hasPeerHeardAll())) return;
  Kiv::throwNameInUseException(Kiv::String8::join(
      {entity.fullName(), "/", collection.childName(key),
       isOff ? " was changed by the peer while it was off the link" : " was changed by both ends at once"}));
}

void checkUncrossed(Adapter const& child) {
  if (child.hasPeerHeardMade()) return;
  Kiv::Entity const* const entity = child.kivNotifierEntity();
  Kiv::throwNameInUseException(
      Kiv::String8::join({entity ? entity->fullName() : "a child", " was changed by both ends at once"}));
}

Ptr<Adapter> remountChild(Adapter const& directory, Kiv::Entity* child) {
  Ptr<Adapter> adapter = child ? childAdapter(directory, *child) : nullptr;
  if (adapter) adapter->doRemountSelf(nullptr);
  return adapter;
}

// After the base class has remounted this adapter, the children follow through remountChild, which
// calls this method on them and so goes down the tree. They get a null output, whatever `out` is.
void Adapter::doRemountSelf(Ptr<Out> const& out) {
  Pin const pin(*this);
  StreamAdapter::doRemountSelf(out);
  LoggedAttribute const* const collection = table_.directory;
  Kiv::Entity const* const entity = kivNotifierEntity();
  if (!entity || !collection || collection->kind != Kind::childCollection) return;
  // Holds the entity whose collection is being walked until the loop is done.
  Pin const entityPin(*entity);
  for (NodeIterator it = walk(collection->members(*entity)); it; ++it) {
    entity->readCountInc();
    remountChild(*this, &childAt(collection->memberOf(*it)));
  }
}

bool attachToParentLog(LogTable const& parentType, Ptr<Kiv::KivAttr const> const& attr,
                       Ptr<Kiv::PtrInterface> const& child, Ptr<Out> const& out) {
  LoggedAttribute const* const collection = parentType.directory;
  // False is kept for an attribute that is not the child collection. From here on the result is
  // true, even if there turns out to be nothing to announce.
  if (!collection || !collection->childTable || !attr || attr->name().view() != collection->name) return false;

  Ptr<ReplicatedEntity> const entity = Kiv::dynamicCast<ReplicatedEntity>(child);
  if (!out || !entity || &entity->logTable() != &collection->childTable() || !entity->rawParent()) return true;
  if (Ptr<Adapter> const directory = parentType.own(entity->rawParent()->kivNboAttrLogSa(out))) {
    if (directory->hasFlag(Adapter::flagArriving)) directory->doThrowArriving();
    entity->wasChangedSilentlyIs(true);  // it jumps the queue, so the peer may have any other child under the key
    // Unlike childFlags(), this clears just 0x400, so a 0x800 within the mask does pass to the
    // child.
    Flags const flags = flagsWithout(*directory, neverInherited);
    directory->doFixChildFlags(
        announceChild(*directory, *collection, flags, *entity, Adapter::childAux, directory->msgChannel()));
  }
  return true;
}

}  // namespace Hardware::Mirl::Model
