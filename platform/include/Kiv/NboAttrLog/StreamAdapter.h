#pragma once

#include <Kiv/NboAttrLog/Channel.h>
#include <Kiv/NboAttrLog/Flow.h>

namespace Kiv {

// A local change to an entity that the adapter may only read.
class KIV_EXPORT ReadOnlyException : public Exception {
 public:
  using Exception::Exception;
};

// Carries one entity over one log, in both directions. Each entity type derives its own, which knows the attributes;
// this base knows the log.
//
// An adapter is flow controlled exactly while it has no flow state. It then writes each change at once if there is
// room. With a flow state, every change waits for the adapter's next flow-out pass.
class KIV_EXPORT StreamAdapter : public PtrInterface::NotifieeConst {
 public:
  enum AttrTransactionType : U32 { transactionBegin, transactionAbort, transactionEnd };
  // Entering `resyncing` marks every member, and leaving it removes those that were not sent again.
  enum SyncMode : U32 { incremental, inSync, resyncing };
  struct DeserializationOptions {};
  class IsActiveAnchor;
  class HandlingScheduledFlowOutAnchor;

  // The `aux` of an adapter whose entity travels with its parent.
  static constexpr U32 childAux = 1;

  static SyncMode SyncModeInstance(U32);

  ~StreamAdapter() override;
  bool isStreamAdapter() const final { return true; }

  // Each of these may be null.
  Entity* kivNotifierEntity() { return rawNotifier(); }
  Entity const* kivNotifierEntity() const { return rawNotifier(); }
  Ptr<NboAttrLog::Out> const& output() const { return out_; }
  NboAttrLog::Out* nboAttrLogOut() const { return out_.get(); }
  NboAttrLog::Demuxer* streamDemuxer() const {
    return out_ && out_->reverseLog() ? out_->reverseLog()->demuxer() : nullptr;
  }
  Ptr<NboAttrLog::FlowOut> flowOut() const { return flow_; }
  MsgChannel::Constrainer::KivEntry* msgChannel() const { return msgChannel_; }

  U32 aux() const { return aux_; }
  EntityId entityId() const { return id_; }
  // Whether the id stands for the entity on every message channel of the log.
  bool hasUnifiedEntityId() const { return unified_; }
  void hasUnifiedEntityIdIs(bool unified) { unified_ = unified; }
  SyncMode syncMode() const { return syncMode_; }
  virtual void syncModeIs(SyncMode mode) { syncMode_ = mode; }

  // Joining and leaving the log. The demultiplexer holds an adapter from the moment it has an id.

  // Takes an id of this end, for an entity that this end announces.
  void kivOnInit();
  // Takes the id that the peer has announced, in place of any that it had.
  void doEntityIdIs(EntityId, Ptr<NboAttrLog::Demuxer> const&, bool live);
  // Returns to a demultiplexer from which it was taken. If it owed anything then, it now owes the whole state. If the
  // peer has dropped a change of it meanwhile, the peer lacks that change: that fails the log, unless the caller
  // `announces` the child again, whose whole state it then owes too. A claim that no announcement bears out fails the
  // log all the same, once the peer drops what follows and says so.
  void rejoin(bool announces = false);
  // Makes the adapter of a child that has just been announced live, and has it send whatever the child holds.
  // Inside a pass the second is left to the caller.
  void doFixChildFlags(Ptr<StreamAdapter> const& child);
  // Owes the peer the entity's whole state.
  void doThis();
  // Starts over: on `out` if that is another output, else on the present one.
  virtual void doRemountSelf(Ptr<NboAttrLog::Out> const& out);
  // Leaves both the demultiplexer and the entity.
  void release();
  virtual void kivDoZombieReactors(bool zombie) = 0;

  void onZeroReferences() final { release(); }
  // A change that could not be sent would leave the peer behind in silence, so it fails the log.
  void onNotificationException(AttributeId) final;

  // Sending

  // Announces the entity by itself, with a new-entity message, and then owes its whole state.
  virtual void doSerializeOrphan() = 0;
  // The name and the constructor arguments.
  virtual void serializeArguments(Ptr<NboAttrLog::Out> const&) const = 0;
  // Sends the members that the peer has to make.
  virtual void kivInstantiateSerialize() {}
  // Acts as if the attribute, or its member with `*key`, had changed.
  virtual void doNotification(AttributeId, void* key) = 0;
  // Makes a flow state that owes the attributes from `start` on. Only the demultiplexer installs one.
  virtual Ptr<NboAttrLog::FlowOut> flowOutIs(Ptr<NboAttrLog::Out> const&, ConnectDesc const&, bool,
                                             AttributeId start) = 0;
  // Drops the position at which the flow's current attribute was interrupted.
  virtual void freeResyncState(Ptr<NboAttrLog::FlowOut> const&) = 0;
  // One pass: sends what is owed from `start` on. Returns where the next pass starts, or 0 at the end of the
  // attributes. The framework has none of its own to send.
  virtual AttributeId handleAttrFlowOut(AttributeId /*start*/) { return 0; }

  // Whether the adapter takes part in telling crossings: its entity is a child, or a directory of children, and the
  // peer may write to it. One that the peer may only read cannot cross, so it tells the peer nothing of what this end
  // has heard and keeps no marks; an exception that a subclass grants to read-only access does not change that.
  // flagReadOnlyProxy may come and go with the notification flags, so both bits are tested at each call, in one word.
  bool tellsCrossings() const {
    return (kiv_bitSet().value() & (flagOfChildren | flagReadOnlyProxy)) == flagOfChildren;
  }
  // Takes the notification bits of `flags`, as whoever attaches it gives them again. One that could only be read and
  // may now be written kept no marks meanwhile, so all that it has sent counts as unheard until the peer has heard it.
  void notificationFlagsIs(Kiv_BitSet flags);
  // Of a child. Call it right before the adapter, or the directory for it, writes a message about the child.
  // `makes`: the message announces it. Does nothing unless the adapter tells crossings.
  void childMessageIs(bool makes);
  // Whether the peer had heard every message about the child, or every one of the latest announcement and of the
  // whole state that followed it, when it wrote its latest message. What is still owed the peer has not heard.
  bool hasPeerHeardAll() const;
  bool hasPeerHeardMade() const;

  // Nothing leaves the output during a pass, so once this is false it stays false until the pass ends.
  bool continueFlowOut() const { return out_ && out_->hasRoom(); }
  // Agrees exactly inside this adapter's own pass. Outside, it drops a parked send of the attribute, which is stale.
  bool prepareImmediateTransmission(AttributeId, bool noRoom);
  void sendTransactionMarker(AttributeId, AttrTransactionType, U32);
  // True while a string is arriving in pieces: it is about to replace any local change.
  bool handlingFlowInFor(AttributeId) const;

  // Receiving

  // Handles a message of `size` payload bytes. Without `in` it is read from the reverse log and applied; with `in`
  // it is read from there and answered with the present state of what it names.
  virtual void handleAttrDeserialization(AttributeId, DeserializationOptions, U32 size,
                                         Ptr<NboAttrLog::In> const& in) = 0;
  // Gets the messages that the entity type does not know, and skips them: a newer peer may have more attributes.
  virtual void doBaseKivNboAttrLogSaMsg(AttributeId, DeserializationOptions, U32, Ptr<NboAttrLog::In> const&) {}
  virtual void handleAttrTransaction(AttributeId, AttrTransactionType, U32);

  // Access. A subclass may grant exceptions to flagReadOnlyProxy and flagWritableCheck.

  virtual bool readOnlyRemoteOk(AttributeId) const { return false; }
  virtual bool convertedToWritable(bool) { return false; }
  // Raises an InternalException if the peer may not change this attribute.
  void checkWriteBack(AttributeId);
  [[noreturn]] void doThrowReadOnly(Ptr<KivAttr const> const&) const;
  // Refuses a local change for flagArriving, with a ReadOnlyException.
  [[noreturn]] void doThrowArriving() const;

 protected:
  // `owner` is the message-channel entry, if it is one; it is not held.
  StreamAdapter(Kiv_BitSet flags, U32 aux, Ptr<NboAttrLog::Out> out, PtrInterface* owner);

 private:
  friend class NboAttrLog::Demuxer;

  static constexpr U64 unheardMark = ~U64{0};

  void goLive();
  void leaveDemuxer();
  void firstStateOwedDel();

  U32 aux_;
  Ptr<NboAttrLog::Out> out_;
  MsgChannel::Constrainer::KivEntry* msgChannel_;
  EntityId id_;
  U64 saidMark_ = 0;                        // of the latest message about the child; see Demuxer
  U64 madeMark_ = 0;                        // of the latest that made it, which goes on while its whole state is owed
  Entity const* firstStateOwed_ = nullptr;  // the publication that waits for it, since it left with its part unsent
  bool leftOwing_ = false;
  bool isOff_ = false;  // taken off, and may come back
  bool unified_ = false;
  SyncMode syncMode_ = incremental;
  Ptr<NboAttrLog::FlowOut> flow_;
};

// Sets flagApplying on the adapter that it is given, and clears it when it lets go.
class StreamAdapter::IsActiveAnchor {
 public:
  explicit IsActiveAnchor(StreamAdapter* adapter = nullptr) { telIs(adapter); }
  ~IsActiveAnchor() { telIs(nullptr); }
  IsActiveAnchor(IsActiveAnchor const&) = delete;
  IsActiveAnchor& operator=(IsActiveAnchor const&) = delete;

  void telIs(StreamAdapter* adapter) {
    if (adapter_) adapter_->flagIs(flagApplying, false);
    adapter_ = adapter;
    if (adapter_) adapter_->flagIs(flagApplying, true);
  }

 private:
  StreamAdapter* adapter_ = nullptr;
};

// The scope of a flow-out pass. Without a flow state there is no pass.
class KIV_EXPORT StreamAdapter::HandlingScheduledFlowOutAnchor {
 public:
  explicit HandlingScheduledFlowOutAnchor(StreamAdapter&);
  ~HandlingScheduledFlowOutAnchor();
  HandlingScheduledFlowOutAnchor(HandlingScheduledFlowOutAnchor const&) = delete;
  HandlingScheduledFlowOutAnchor& operator=(HandlingScheduledFlowOutAnchor const&) = delete;

 private:
  void inPassIs(bool adapter, bool output);

  StreamAdapter& adapter_;
  bool adapterWasInPass_;
  bool outputWasInPass_;
};

}  // namespace Kiv
