// A whole collection arrives between a begin and an end marker. The first marks every member, each member that
// arrives is unmarked, and the second sweeps away the rest.
#include <Kiv/NboAttrLog/Demuxer.h>

#include <algorithm>

#include "attrlog/Children.h"

namespace Hardware::Mirl::Model {
namespace {

// Where a member that is no entity keeps its mark.
Kiv::PtrInterface const& markHolder(LoggedAttribute const& collection, Kiv::MapNode const& node) {
  if (collection.holdsObjects()) return objectAt(collection.memberOf(node));
  return node;
}

void mark(Adapter const& adapter, LoggedAttribute const& collection, Kiv::MapNode const& node) {
  if (collection.kind != Kind::childCollection) {
    markHolder(collection, node).kivMarkedForDeletionIs(true);
  } else if (Ptr<Adapter> const child = childAdapter(adapter, childAt(collection.memberOf(node)))) {
    child->flagIs(Adapter::flagTransactionMarked, true);
  }
}

bool isMarked(Adapter const& adapter, LoggedAttribute const& collection, Kiv::MapNode const& node) {
  if (collection.kind != Kind::childCollection) return markHolder(collection, node).kivMarkedForDeletion();
  Ptr<Adapter> const child = childAdapter(adapter, childAt(collection.memberOf(node)));
  return !child || child->hasFlag(Adapter::flagTransactionMarked);
}

// One walk is enough, since it misses no member that stays. Walking again until nothing changes would never end
// with a watcher that puts back each child that goes.
void markOrSweep(Adapter& adapter, LoggedAttribute const& collection, Adapter::AttrTransactionType type) {
  Kiv::Entity* const entity = adapter.kivNotifierEntity();
  if (!entity || type == Adapter::transactionAbort) return;
  Kiv::PtrInterface::Pin const pin(*entity);
  for (NodeIterator it = walk(collection.members(*entity)); it; ++it) {
    if (type == Adapter::transactionBegin) {
      mark(adapter, collection, *it);
    } else if (type == Adapter::transactionEnd && isMarked(adapter, collection, *it)) {
      if (collection.kind == Kind::childCollection) checkUncrossed(adapter, collection, it->keyAddress());
      Adapter::IsActiveAnchor const applying(&adapter);
      collection.remove(*entity, it->keyAddress());
    }
  }
}

// The entity's incoming flow, if it has one now.
Ptr<Kiv::NboAttrLog::FlowIn> updateFlowIn(Adapter const& adapter, AttributeId id, Adapter::AttrTransactionType type) {
  Kiv::NboAttrLog::Demuxer* const demuxer = adapter.streamDemuxer();
  if (!demuxer) return nullptr;
  Ptr<Kiv::NboAttrLog::FlowIn> flow = demuxer->flowIn(adapter.entityId());
  if (flow) {
    if (type == Adapter::transactionEnd && flow->aid() == id) flow->handlingTransactionIs(true);
  } else if (type == Adapter::transactionBegin && !adapter.hasFlag(Adapter::flagMuted)) {
    flow = demuxer->flowInIs(adapter.entityId());
    flow->aidIs(id);
  }
  return flow;
}

}  // namespace

void Adapter::handleAttrTransaction(AttributeId id, AttrTransactionType type, U32 n) {
  Pin const pin(*this);
  if (std::ranges::any_of(table_.attributes, isCollection)) {
    Ptr<Kiv::NboAttrLog::FlowIn> const flow = updateFlowIn(*this, id, type);
    LoggedAttribute const* const attribute = id > 0 ? table_.find(id) : nullptr;
    if (attribute && isCollection(*attribute)) {
      markOrSweep(*this, *attribute, type);
    } else if (attribute && attribute->text) {
      if (!flow || flow->aid() != id) return;
      if (type != transactionBegin) streamDemuxer()->flowInDel(entityId());
    }
  }
  StreamAdapter::handleAttrTransaction(id, type, n);
}

void Adapter::syncModeIs(SyncMode mode) {
  StreamAdapter::syncModeIs(mode);
  syncCollections();
}

void Adapter::syncCollections() {
  if (!streamDemuxer() || !streamDemuxer()->isOpen() || !hasFlag(flagApplying)) return;
  Pin const pin(*this);
  AttrTransactionType const type = syncMode() == resyncing ? transactionBegin : transactionEnd;
  for (LoggedAttribute const& attribute : table_.attributes) {
    if (isCollection(attribute)) handleAttrTransaction(attribute.id, type, 0);
  }
}

}  // namespace Hardware::Mirl::Model
