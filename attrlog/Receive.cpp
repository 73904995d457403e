/*
 * Takes in messages for an adapter's attributes and either applies them to the entity or answers
 * them with its present state. handleAttrDeserialization() picks the stream, strips a directory
 * header, deals with sync-mode messages and hands the rest to the attribute's receive(), which
 * reads the arguments and comes back to takePiece() or addObject() for strings and objects.
 * Unfinished strings are kept in the demuxer between messages. While flagApplying is set, a change
 * counts as the peer's own, and the sending side does not echo it.
 */
#include "attrlog/Receive.h"

#include <Kiv/NboAttrLog/Demuxer.h>

#include "attrlog/Children.h"

namespace Hardware::Mirl::Model {

using Kiv::NboAttrLog::Demuxer;
using Kiv::NboAttrLog::FlowIn;

namespace {

void channelModeIs(Adapter const& adapter, Kiv::MsgChannel::Mode mode) {
  if (adapter.msgChannel()) adapter.msgChannel()->modeIs(mode);
}

// The lengths in a directory message are the peer's word.
void skipTo(In& in, std::size_t position) {
  if (position < in.position()) Kiv::throwRangeException("length in a directory message points backwards");
  in.positionIs(position);
}

// Reads the header of a directory message and returns the id of what it wraps, or `id` if that is not `collection`.
AttributeId unwrap(Incoming& message, AttributeId id, AttributeId collection) {
  In& in = message.in;
  // Both lengths count from here. With a start of 100, a header length of 12 and an arguments
  // length of 40, the header ends at 112 and the arguments at 140; an arguments length of 0 leaves
  // that end unset.
  std::size_t const start = in.position();
  std::size_t const headerEnd = start + in.nextU16();
  if (U16 const length = in.nextU16()) message.argumentsEnd = start + length;
  while (in.position() < headerEnd) {
    if (AttributeId const named = in.nextint(); named == collection || named == -collection) {
      id = named;
      break;
    }
  }
  skipTo(in, headerEnd);
  if (id > 0) in.nextU32();
  return id;
}

void mutedSyncModeIs(Kiv::StreamAdapter& adapter, Adapter::SyncMode mode) {
  // gate() reports a muted adapter as busy, so changes that the new mode sets off are not written.
  // The flag is cleared on a throw too, or the adapter would stay silent.
  adapter.flagIs(Adapter::flagMuted, true);
  try {
    adapter.syncModeIs(mode);
  } catch (...) {
    adapter.flagIs(Adapter::flagMuted, false);
    throw;
  }
  adapter.flagIs(Adapter::flagMuted, false);
}

void receiveSyncMode(Incoming const& message) {
  Adapter& adapter = message.adapter;
  Adapter::SyncMode const mode = Adapter::SyncModeInstance(message.in.nextU32());
  if (Kiv::EntityId const id = adapter.entityId(); id.isShared()) {
    for (Ptr<Demuxer> const& demuxer : Kiv::globalNboAttrLogDemuxerManager().nboDemuxerIterator()) {
      Ptr<Kiv::StreamAdapter> const other = demuxer->reactor(id);
      if (other && other->kivNotifierEntity() == &message.entity) mutedSyncModeIs(*other, mode);
    }
  }
  channelModeIs(adapter, Kiv::MsgChannel::synced);

  auto const* const dir = dynamic_cast<Kiv::Dir const*>(message.entity.rawParent());
  if (mode != Adapter::inSync || !dir) return;
  adapter.flagIs(Adapter::flagApplying, false);
  Ptr<Kiv::Dir::Entry> const entry = dir->entry(message.entity.name());
  // The name may by now belong to another entity, so the entry's entity is compared by address.
  if (entry && entry->entity() == &message.entity) entry->modeIs(Kiv::MsgChannel::synced);
}

// Reads ahead to the child's entity id, which adoptChild() takes later, and checks it before anything changes.
Kiv::EntityId peekChild(Incoming const& message, void const* key) {
  std::size_t const position = message.in.position();
  Kiv::EntityId const id = message.in.nextEntityId();
  message.in.positionIs(position);

  message.entity.readCountInc();
  Kiv::MapNode const* const node = message.attribute->members(message.entity).findNode(key);
  Kiv::Entity* const child = node ? &childAt(message.attribute->memberOf(*node)) : nullptr;
  if (Demuxer* const demuxer = message.adapter.streamDemuxer()) demuxer->checkEphemeralEntityDeletion(child, id, true);
  return id;
}

}  // namespace

U32 Incoming::nextGuarded(Kiv::Enumeration const& enumeration) const {
  U32 const number = in.nextU32();
  try {
    Kiv::Expect const expect(Kiv::Expect::range);
    return enumeration.instance(number);
  } catch (Kiv::RangeException const&) {
    if (Demuxer* const demuxer = adapter.streamDemuxer()) demuxer->unknownEnumsInc(1);
    return number;
  }
}

std::optional<Kiv::String8> Incoming::takePiece() const {
  channelModeIs(adapter, Kiv::MsgChannel::receiving);
  if (!isApplied) {
    answer();
    return std::nullopt;
  }

  Demuxer* const demuxer = adapter.streamDemuxer();
  // The flow must be held to the end of the function: `text` may refer into it, and the result is
  // still read after flowInDel().
  Ptr<FlowIn> flow = demuxer ? demuxer->flowIn(adapter.entityId()) : nullptr;
  Kiv::String8::Iterator fresh;
  Kiv::String8::Iterator& text = flow && flow->iter() ? *flow->iter() : fresh;
  if (size > 0) {
    In piece(in.nextBytes(size));
    text.readPiece(piece);
  }

  if (text.isComplete()) {
    // The flow ends before the watchers hear of the text, or a change that they make to it would not be sent.
    if (flow) demuxer->flowInDel(adapter.entityId());
    return text.text();
  }
  // Only a text with no parked beginning is still in `fresh`; later pieces extend the parked
  // iterator in place. Of three pieces, the first is parked, the second is added to it and the
  // third completes the text.
  if (&text == &fresh && demuxer) {
    flow = demuxer->flowInIs(adapter.entityId());
    flow->aidIs(attribute->id);
    flow->iterIs(std::move(fresh));
  }
  return std::nullopt;
}

void Incoming::addObject(void const* key, std::function<Ptr<Kiv::PtrInterface>()> const& insert) const {
  // Moves past arguments that were sent but not read here, and throws if more was read than the
  // message announced.
  if (argumentsEnd) skipTo(in, *argumentsEnd);
  if (!isApplied) {
    Kiv::Expect const expect(Kiv::Expect::nameInUse);
    return answer(key);
  }

  bool const isChild = attribute->kind == Kind::childCollection;
  Ptr<Kiv::PtrInterface> member;
  if (isChild) checkUncrossed(adapter, *attribute, key);
  Kiv::EntityId const id = isChild ? peekChild(*this, key) : Kiv::EntityId();
  try {
    Kiv::Expect const expect(Kiv::Expect::nameInUse);
    std::optional<Kiv::MsgChannel::DeserializingEidAnchor> anchor;
    if (isChild) anchor.emplace(id, entity);
    member = insert();
  } catch (Kiv::NameInUseException const&) {
    // The name is taken by a member that could not be reused, so that one is removed and the
    // insertion repeated. The removal may have cleared flagApplying in changeGate(); it is set
    // again so that the insertion is not sent back to the peer.
    attribute->remove(entity, key);
    adapter.flagIs(Adapter::flagApplying, true);
    member = insert();
  }
  // A child that was there already has not been announced, so its adapter still lacks the id.
  if (isChild && adapter.hasFlag(Adapter::flagApplying)) answer(key);
  member->kivMarkedForDeletionIs(false);
  channelModeIs(adapter, Kiv::MsgChannel::receiving);
}

void Adapter::handleAttrDeserialization(AttributeId id, DeserializationOptions options, U32 size, Ptr<In> const& in) {
  // The watchers that hear of the change may let go of any of these.
  Pin const pin(*this);
  Kiv::Entity* const entity = kivNotifierEntity();
  // Without a stream from the caller, the message is read from the output's reverse log and
  // applied; with one, it is read and answered.
  Ptr<In> const source = in || !output() ? in : output()->reverseLog();
  if (!source || !entity) return;
  Pin const entityPin(*entity);

  IsActiveAnchor applying;
  if (!in) {
    if (hasFlag(flagApplying)) Kiv::throwInternalException("entity reactor is already active");
    applying.telIs(this);
    if (hasFlag(flagReadOnlyProxy | flagOfChildren)) {
      checkWriteBack(id);
      if (aux() == childAux) checkUncrossed(*this);
    }
  }

  Incoming message{*this, *entity, *source, !in, size};
  if (id == Kiv::NboAttrLog::directoryMessage || id == -Kiv::NboAttrLog::directoryMessage) {
    if (LoggedAttribute const* const collection = table_.directory) id = unwrap(message, id, collection->id);
  }
  if (id == Kiv::NboAttrLog::syncModeMessage) return receiveSyncMode(message);

  message.attribute = table_.find(id);
  message.isRemoval = id < 0;
  // The negated id of a scalar is not found in the table and goes to the base class, as an unknown
  // id does.
  message.attribute ? message.attribute->receive(message) : doBaseKivNboAttrLogSaMsg(id, options, size, in);
}

}  // namespace Hardware::Mirl::Model
