/*
 * Turns changes of an entity into messages, or into a mark that one is owed. A change passes
 * gate(), which says whether the adapter may speak, and then a pacing check, which lets it be
 * written at once or marks its key or bit in the adapter's flow. A string goes out in pieces
 * instead, with its position parked in the flow in between. A change applied from the peer stops
 * at the gate, which clears flagApplying on the way.
 */
#include "attrlog/Send.h"

#include <Kiv/KivAttr.h>
#include <Kiv/NboAttrLog/Demuxer.h>

#include "attrlog/Children.h"

namespace Hardware::Mirl::Model {

using Kiv::NboAttrLog::MsgHeader;
using Kiv::NboAttrLog::writeMessage;

namespace {

// `key` is null for a scalar.
void owedIs(Flow& flow, LoggedAttribute const& attribute, void const* key, bool owed) {
  key ? attribute.keyOwedIs(flow, key, owed) : flow.dirtyBits().set(attribute.bit(), owed);
}

// Whether a change that has passed the gate is to be written now. If not, it is marked as owed.
bool goesOutNow(Adapter& adapter, LoggedAttribute const& attribute, void const* key) {
  bool const room = adapter.output()->hasSufficientBuffer();
  bool const isPaced = adapter.hasFlag(Adapter::flagFlowControlled);
  if (isPaced && (adapter.hasFlag(Adapter::flagInFlowOut) || (room && !adapter.hasFlag(Adapter::flagDefer)))) {
    return true;
  }
  Ptr<Flow> const flow = needFlow(adapter, attribute);
  // prepareImmediateTransmission() is called even when a key finds no room; the last test then
  // refuses the key. For a scalar the lack of room is passed on in the second argument, and the
  // call alone decides.
  bool const now = !isPaced && adapter.prepareImmediateTransmission(attribute.id, !key && !room) && (!key || room);
  // Writing now also takes away an older mark, so the change is not owed a second time.
  if (flow) owedIs(*flow, attribute, key, !now);
  return now;
}

// Before the adapter writes about the attribute. What concerns a child is measured against what the peer had heard.
void aboutToWrite(Adapter& adapter, LoggedAttribute const& attribute) {
  if (!adapter.tellsCrossings()) [[likely]] {
    return;
  }
  if (adapter.aux() == Adapter::childAux) {
    adapter.childMessageIs(false);
  } else if (attribute.kind == Kind::childCollection) {
    noteChildrenMessage(adapter);
  }
}

}  // namespace

void noteChildrenMessage(Adapter& directory) {
  Kiv::NboAttrLog::Demuxer* const demuxer = directory.tellsCrossings() ? directory.streamDemuxer() : nullptr;
  if (demuxer) demuxer->childMessageMark();
}

Gate gate(Adapter& adapter, LoggedAttribute const& attribute) {
  if (adapter.hasFlag(Adapter::flagMuted | Adapter::flagApplying | Adapter::flagArriving)) {
    // Muted is tested first, so changeGate() leaves flagApplying alone on a muted adapter.
    if (adapter.hasFlag(Adapter::flagMuted)) return Gate::busy;
    if (adapter.hasFlag(Adapter::flagApplying)) return Gate::applying;
    adapter.doThrowArriving();
  }
  if (adapter.handlingFlowInFor(attribute.id)) return Gate::busy;
  if (adapter.hasFlag(Adapter::flagNoOutput) || !adapter.hasFlag(Adapter::flagLive)) return Gate::shut;
  if (!adapter.output() || !adapter.kivNotifierEntity()) return Gate::shut;
  if (adapter.hasFlag(Adapter::flagWritableCheck) && !adapter.convertedToWritable(false)) {
    adapter.doThrowReadOnly(*attribute.handle);
  }
  return Gate::open;
}

Gate changeGate(Adapter& adapter, LoggedAttribute const& attribute) {
  Gate const result = gate(adapter, attribute);
  // The flag covers a single notification, the echo of the applied change. Once it is cleared,
  // what a watcher changes next can go out to the peer.
  if (result == Gate::applying) adapter.flagIs(Adapter::flagApplying, false);
  return result;
}

Ptr<Flow> needFlow(Adapter& adapter, LoggedAttribute const& attribute) {
  Kiv::NboAttrLog::Demuxer* const demuxer = adapter.streamDemuxer();
  if (demuxer && (!adapter.flowOut() || adapter.hasFlag(Adapter::flagFlowControlled))) {
    if (auto const flow = demuxer->createFlowOut(&adapter, {}, false, Flow::nothingOwed)) flow->attrIdIs(attribute.id);
  }
  return flowOf(adapter);
}

void sendScalar(Adapter& adapter, LoggedAttribute const& scalar) {
  // The gate comes first because goesOutNow() uses output() without a check, and an open gate has
  // made sure of it.
  if (changeGate(adapter, scalar) != Gate::open || !goesOutNow(adapter, scalar, nullptr)) return;
  Ptr<Out> const& out = adapter.output();
  aboutToWrite(adapter, scalar);
  writeMessage(out, {adapter.entityId(), scalar.id}, [&] { scalar.writeValue(out, *adapter.kivNotifierEntity()); });
}

void sendMember(Adapter& adapter, LoggedAttribute const& collection, void const* key, void const* member) {
  bool const isChild = member && collection.kind == Kind::childCollection;
  Gate const verdict = changeGate(adapter, collection);
  if (verdict == Gate::applying && isChild) adoptChild(adapter, childAt(member));
  // This comes before the pacing check, so a replacement is noted even if the message is only
  // marked as owed.
  if (verdict == Gate::open && isChild) noteReplacement(adapter, collection, key, childAt(member));
  if (verdict != Gate::open || !goesOutNow(adapter, collection, key)) return;
  if (isChild) return sendChild(adapter, collection, key, childAt(member));

  Ptr<Out> const& out = adapter.output();
  // With a collection id of 7, a member goes out under 7 and a removal under -7; the receiver
  // tells them apart by the sign.
  MsgHeader const header{.entityId = adapter.entityId(),
                         .attributeId = member ? collection.id : -collection.id,
                         .content = member && collection.holdsObjects() ? MsgHeader::childAdded : 0};
  aboutToWrite(adapter, collection);
  writeMessage(out, header, [&] { collection.writeMember(out, key, member); });
}

bool sendText(Adapter& adapter, LoggedAttribute const& string) {
  // The result tells whether the string needs no further turn: a shut or applying gate gives true,
  // a busy one false.
  if (Gate const verdict = changeGate(adapter, string); verdict != Gate::open) return verdict != Gate::busy;

  Ptr<Flow> flow = adapter.hasFlag(Adapter::flagFlowControlled) ? nullptr : flowOf(adapter);
  if (flow && !adapter.hasFlag(Adapter::flagInFlowOut)) {
    adapter.prepareImmediateTransmission(string.id, true);
    flow->dirtyBits().set(string.bit(), true);
    return false;
  }

  auto const parked = flow ? flow->valueIterDeq(string.id) : std::nullopt;
  Kiv::String8::IteratorConst position = parked ? *parked : string.text(*adapter.kivNotifierEntity()).begin();
  // The index test lets a text that has not been started through even if it is complete at once,
  // as an empty one is, so that the peer still hears of it.
  if (position.index() != 0 && position.isComplete()) return true;

  Ptr<Out> const& out = adapter.output();
  auto const sendLastPiece = [&] {
    aboutToWrite(adapter, string);
    writeMessage(out, {adapter.entityId(), string.id}, [&] { out << position; });
    return position.isComplete();
  };
  if (flow) {
    while (adapter.continueFlowOut()) {
      if (sendLastPiece()) return true;
    }
  } else {
    // If a message could hold 1000 bytes, 1500 would have to be free.
    constexpr std::size_t roomToStartAtOnce = Out::maxMessageSize() * 3 / 2;
    if (out->room() >= roomToStartAtOnce && sendLastPiece()) return true;
    flow = needFlow(adapter, string);
    if (!flow) return false;
    flow->dirtyBits().set(string.bit(), true);
    flow->outstandingKeysIs(1);
  }
  // Parks the place after the last piece written, or the start if none was, for valueIterDeq() to
  // resume from.
  flow->valueIterIs(string.id, position);
  return false;
}

void Adapter::doNotification(AttributeId id, void* key) {
  LoggedAttribute const* const attribute = table_.find(id);
  // A collection's sender dereferences its key, so a notification without one is dropped here.
  if (attribute && (key || !isCollection(*attribute))) attribute->notify(*this, key);
}

void Adapter::serializeArguments(Ptr<Out> const& out) const {
  Kiv::Entity const* const entity = kivNotifierEntity();
  if (!entity) return;
  out << entity->name();
  table_.writeParameters(out, *entity);
}

void Adapter::doSerializeOrphan() {
  Ptr<Out> const& out = output();
  if (!out || !kivNotifierEntity()) return;
  writeMessage(out, {Kiv::NboAttrLog::controlEntityId, Kiv::NboAttrLog::newEntityMessage}, [&] {
    out->currentPayloadSectionIs(Out::PayloadSection::type);
    out << Kiv::TypeId{table_.type.fullName()};
    out->currentPayloadSectionIs(Out::PayloadSection::arguments);
    serializeArguments(out);
    out->currentPayloadSectionIs(Out::PayloadSection::entityId);
    out << entityId();
  });
  doThis();
}

}  // namespace Hardware::Mirl::Model
