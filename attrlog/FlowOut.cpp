// The flow state, and the pass that pays off what it owes.
#include <algorithm>

#include "attrlog/Send.h"

namespace Hardware::Mirl::Model {
namespace {

void beginPass(Adapter& adapter, Flow& flow) {
  // The stop flag belongs to the pass that set it. Left up, it would end this pass at its first
  // attribute.
  flow.kivDataBitsIs(flow.kivDataBits() & static_cast<U8>(~Flow::flowStopPass));
  // The set is read again from its start each time, because the id just handled is deleted. It
  // goes only after its abort marker has been sent.
  while (!flow.pendingAbort().empty()) {
    AttributeId const id = *flow.pendingAbort().begin();
    adapter.sendTransactionMarker(id, Adapter::transactionAbort, 0);
    flow.pendingAbortDel(id);
  }
}

void sendNode(Adapter& adapter, LoggedAttribute const& collection, Kiv::MapNode const& node) {
  sendMember(adapter, collection, node.keyAddress(), collection.memberOf(node));
}

// Markers around the children, too, make and remove them at the peer.
void sendMarker(Adapter& adapter, LoggedAttribute const& collection, Adapter::AttrTransactionType type) {
  if (collection.kind == Kind::childCollection) noteChildrenMessage(adapter);
  adapter.sendTransactionMarker(collection.id, type, 0);
}

// Setting the bit records that the collection is synced; from then on just single keys can be
// owed.
void endWholeSend(Adapter& adapter, Flow& flow, LoggedAttribute const& collection) {
  flow.dirtyBits().set(collection.bit(), true);
  sendMarker(adapter, collection, Adapter::transactionEnd);
}

// Sends every member, from the bookmark if there is one. Returns false if the pass has to pause.
bool sendAllMembers(Adapter& adapter, Flow& flow, LoggedAttribute const& collection) {
  Kiv::BaseCollection const& members = collection.members(*adapter.kivNotifierEntity());
  Ptr<Kiv::MapNode> const bookmark = flow.bookmarkDeq(collection.id);
  // A bookmark means that an earlier pass has sent the begin marker and some members, so the
  // marker is not sent twice.
  if (!bookmark) sendMarker(adapter, collection, Adapter::transactionBegin);

  NodeIterator it = bookmark ? NodeIterator(members, members.nodeFrom(bookmark->keyAddress())) : walk(members);
  // The question whether to go on comes after a member, so a call sends at least one if there is
  // one left. With a, b and c and a pause after b, the bookmark is c, and the next pass starts
  // there.
  for (bool goOn = true; goOn; goOn = adapter.continueFlowOut()) {
    // All members are out and the pass may go on; the end marker is left to sendCollection. An
    // empty collection comes here at once.
    if (!it) return true;
    sendNode(adapter, collection, *it);
    // Breaks off before the key is cleared and the iterator moves, so the bookmark falls on this
    // same member and it is tried again.
    if (flow.hasDataBit(Flow::flowStopPass)) break;
    collection.keyOwedIs(flow, it->keyAddress(), false);
    ++it;
  }
  // If the pause falls just after the last member, there is nothing to bookmark and the send is
  // closed instead. The result is still false.
  it ? flow.bookmarkIs(collection.id, collection.copyKey(it->keyAddress())) : endWholeSend(adapter, flow, collection);
  return false;
}

// Sends each key that is owed as its member or as its removal. Returns false if some are left.
bool sendOwedMembers(Adapter& adapter, Flow& flow, LoggedAttribute const& collection) {
  Kiv::Entity const& entity = *adapter.kivNotifierEntity();
  for (NodeIterator it = walk(flow.dirtyKeys(collection.index)); it; ++it) {
    // Asked before the key is sent, so a pass with no room left sends none and the keys stay owed.
    if (!adapter.continueFlowOut()) return false;
    entity.readCountInc();
    // Looked up now, not when the key was marked: if the member has gone since, the null below
    // sends a removal.
    Kiv::MapNode const* const node = collection.members(entity).findNode(it->keyAddress());
    sendMember(adapter, collection, it->keyAddress(), node ? collection.memberOf(*node) : nullptr);
    if (flow.hasDataBit(Flow::flowStopPass)) return false;
    collection.keyOwedIs(flow, it->keyAddress(), false);
  }
  return true;
}

// Returns false if the pass has to come back to the attribute.
bool sendOwed(Adapter& adapter, Flow& flow, LoggedAttribute const& attribute) {
  if (isCollection(attribute)) return sendCollection(adapter, attribute);
  bool const isDirty = flow.dirtyBits().has(attribute.bit());
  if (!attribute.text) {
    if (isDirty) attribute.notify(adapter, nullptr);
    return true;
  }
  // A text with a clear bit may still be half sent; its value iterator shows that.
  bool const done = (!isDirty && !flow.hasValueIter(attribute.id)) || sendText(adapter, attribute);
  flow.dirtyBits().set(attribute.bit(), !done);
  return done;
}

}  // namespace

Flow::Flow(LogTable const& table, Ptr<Kiv::StreamAdapter> const& adapter, AttributeId start)
    : FlowOut(adapter, start), table_(table), dirtyKeys_(table.attributes.size()) {
  for (LoggedAttribute const& attribute : table.attributes) {
    bool const isOwed = static_cast<U32>(start) <= static_cast<U32>(attribute.id);
    // The bit means dirty for a value and synced for a collection, hence the comparison. With a
    // start of 12, a value with id 10 gets false and a collection with id 11 true, as not owed; a
    // value with id 12 gets true and a collection with id 13 false, as owed.
    dirtyBits().set(attribute.bit(), isOwed != isCollection(attribute));
    if (isCollection(attribute)) dirtyKeys_[attribute.index] = attribute.newDirtyKeys();
  }
}

// A collection owes something while its bit is clear or while its map has keys; for other
// attributes the bit alone decides.
bool Flow::hasDirtyAttributes() const {
  return FlowOut::hasDirtyAttributes() || std::ranges::any_of(table_.attributes, [&](LoggedAttribute const& attribute) {
           bool const bit = (word_ & attribute.bit()) != 0;
           return isCollection(attribute) ? !bit || !dirtyKeys(attribute.index).empty() : bit;
         });
}

bool sendCollection(Adapter& adapter, LoggedAttribute const& collection) {
  // Just a busy gate asks the caller to come back. Other verdicts that are not open count as done.
  if (Gate const verdict = gate(adapter, collection); verdict != Gate::open) return verdict != Gate::busy;
  Ptr<Flow> const flow = flowOf(adapter);
  // Without a flow there is nowhere to keep a bookmark, so all members go out at once, without
  // markers.
  if (!flow) {
    for (NodeIterator it = walk(collection.members(*adapter.kivNotifierEntity())); it; ++it) {
      sendNode(adapter, collection, *it);
    }
    return true;
  }

  // A key is dropped once its member has been handed over, so this has to be a pass whoever calls it.
  Adapter::HandlingScheduledFlowOutAnchor const pass(adapter);
  auto const hasSynced = [&] { return flow->dirtyBits().has(collection.bit()); };
  if (!hasSynced() && !flow->hasDataBit(Flow::flowSkipWholeSend) && !sendAllMembers(adapter, *flow, collection)) {
    // The pause may have come right at the end of the members; then the collection is done,
    // provided no key is owed.
    return hasSynced() && flow->dirtyKeys(collection.index).empty();
  }
  if (flow->attrId() != collection.id) return true;
  // Reached when the last member went out without a pause, or when flowSkipWholeSend left the
  // members out.
  if (!hasSynced()) endWholeSend(adapter, *flow, collection);
  return sendOwedMembers(adapter, *flow, collection);
}

// Returns the id at which the next pass has to start, or 0 when there is nothing to come back for.
AttributeId Adapter::handleAttrFlowOut(AttributeId start) {
  auto const attributes = table_.attributes;
  if (attributes.empty()) return StreamAdapter::handleAttrFlowOut(start);

  Ptr<Flow> const flow = flowOf(*this);
  HandlingScheduledFlowOutAnchor const pass(*this);
  if (flow) beginPass(*this, *flow);

  // Ids below the table's first are the base class's. While it returns an id of its own, the
  // table's attributes wait.
  if (start < attributes.front().id) {
    if (AttributeId const next = StreamAdapter::handleAttrFlowOut(start)) return next;
    start = attributes.front().id;
    if (!continueFlowOut()) return start;
  }
  auto it = std::ranges::find(attributes, start, &Row::id);
  if (it == attributes.end() || !flow) return 0;

  for (;; ++it) {
    // Set before the send, because sendCollection goes on to the owed keys only if the flow stands
    // at its collection.
    flow->attrIdIs(it->id);
    bool const done = sendOwed(*this, *flow, *it);
    if (flow->hasDataBit(Flow::flowStopPass)) return it->id;
    if (it + 1 == attributes.end()) return done ? 0 : it->id;
    if (continueFlowOut()) continue;
    if (!done) return it->id;
    // The attribute is finished but the pass has to pause, so the next one starts at the following
    // attribute. That one exists, since the last was dealt with above. After a collection with
    // nothing else dirty, the flow ends here.
    return isCollection(*it) && !flow->hasDirtyAttributes() ? 0 : it[1].id;
  }
}

void Adapter::kivInstantiateSerialize() {
  StreamAdapter::kivInstantiateSerialize();
  // The children's collection is sent right away, after the base class has had its turn.
  if (LoggedAttribute const* const collection = table_.directory) sendCollection(*this, *collection);
}

Ptr<Kiv::NboAttrLog::FlowOut> Adapter::flowOutIs(Ptr<Out> const& out, Kiv::ConnectDesc const& description, bool flag,
                                                 AttributeId start) {
  return table_.newFlow(out, *this, description, flag, start);
}

// Drops the bookmark and the value iterator of the attribute at which the flow stands. If they
// stayed, a new send would go on from the middle, without a begin marker for a collection.
void Adapter::freeResyncState(Ptr<Kiv::NboAttrLog::FlowOut> const& flow) {
  flow->bookmarkDeq(flow->attrId());
  flow->valueIterDeq(flow->attrId());
}

}  // namespace Hardware::Mirl::Model
