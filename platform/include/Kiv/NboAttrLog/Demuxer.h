#pragma once

#include <Kiv/NboAttrLog/StreamAdapter.h>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace Kiv {
namespace NboAttrLog {

// One end of a log, apart from its transport: holds the adapters by entity id, hands them the messages that arrive
// and gives those that owe something their turn at the output.
class KIV_EXPORT Demuxer : public PtrInterface {
 public:
  using FailureHandler = std::function<void(String8 const& reason)>;
  // How many bytes of the peer's stream this end has applied, the message in hand included.
  using AppliedCounter = std::function<U64()>;

  // Serves `out` and its reverse log, which it must have.
  explicit Demuxer(ValidPtr<Out> out, FailureHandler = {}, AppliedCounter = {});
  ~Demuxer() override;

  bool isOpen() const { return open_; }
  // Releases every adapter, for good.
  void close();
  // Reports that the peer can no longer be kept up to date. Call it while handling the exception that says why, or
  // give the reason.
  void fail();
  void fail(String8 const& reason);

  // Null if there is none. Every message that arrives asks, so it is inline.
  Ptr<StreamAdapter> reactor(EntityId id) const {
    auto const it = reactors_.find(id);
    return it == reactors_.end() ? nullptr : it->second;
  }
  // Holds the adapter under its entity id, which must be free.
  void reactorIs(Ptr<StreamAdapter> const&);
  // Takes the adapter off while its entity may stay, and ends its outgoing flow. Until it comes back
  // (StreamAdapter::rejoin) or goes, this end keeps its id and what has arrived of a text or collection for it.
  Ptr<StreamAdapter> reactorDel(EntityId);
  // The same for an adapter that goes for good, which then calls forget().
  Ptr<StreamAdapter> unhold(EntityId);
  // Frees the adapter's ids, ends its incoming flow and forgets what was kept for its return. What it owes stays
  // owed; the caller keeps it alive.
  void idsDel(StreamAdapter&);
  // The same for an adapter that is not held.
  void forget(StreamAdapter&);
  // Forgets that the adapter was taken off, as it comes back. Returns whether the peer dropped a change of it
  // meanwhile.
  bool offLinkDel(StreamAdapter&);
  // Call it when the peer may have been let write to the adapter.
  void accessIs(StreamAdapter const& adapter) { peerMayWrite_ |= !adapter.hasFlag(StreamAdapter::flagReadOnlyProxy); }

  // An id that this end has never used; null if it cannot give one now.
  virtual EntityId newEntityId() { return EntityId::own(++lastOwnSerial_); }
  // Raises a RangeException unless the peer may announce `entity`, which is null if it has yet to be made, under
  // `id`. It deletes nothing, since that would be echoed: an entity that was made again is overwritten instead.
  void checkEphemeralEntityDeletion(Ptr<Entity> const& entity, EntityId id, bool);

  // Hands the message that the reverse log stands at to its adapter. One for an entity that this end no longer
  // answers for is dropped, and the peer is told, once for a run of them. The run ends when the entity is back on the
  // log at either end. If the peer has never been let write to anything, it has tried, and that raises a
  // RangeException.
  void deliver(MsgHeader const&);
  // The peer has dropped a message of this end for the entity `id`, since it no longer answered for the entity. If
  // this end still has the entity under that id, the peer lacks the change: that raises a RangeException, or, if the
  // entity is off the log, is kept until it comes back (StreamAdapter::rejoin). If this end no longer has it, it has
  // removed, remade or released it, and the peer hears or has judged that in turn; the report is ignored.
  void peerDroppedIs(EntityId id);
  String8 droppedReason(Entity const*) const;
  // Tells the peer that this end has put the entity `id` back after the peer dropped a change of it, so that what
  // follows for it is no longer part of the run that the peer has reported.
  void backIs(EntityId id);
  // The peer has put the entity `id` back: a message for it that this end drops from now on is reported anew.
  void peerBackIs(EntityId id);

  Ptr<FlowIn> flowIn(EntityId) const;
  Ptr<FlowIn> flowInIs(EntityId);
  void flowInDel(EntityId id) { flowsIn_.erase(id); }
  // Whether a string or a whole collection has arrived only in part.
  bool awaitsAnything() const { return !flowsIn_.empty(); }

  // Gives the adapter a flow state, unless it has one or the log is closed, and returns the one that it has.
  Ptr<FlowOut> createFlowOut(Ptr<StreamAdapter> const&, ConnectDesc const&, bool, AttributeId start);
  void flowOutDel(StreamAdapter&);
  // Runs passes in turn until nothing is owed, the output is full or none gets any further. False if nothing moved.
  bool runPasses();
  // Whether runPasses() is worth calling once the output has room.
  bool hasPassesToRun() const { return !flowsOut_.empty() && !stuck_; }
  bool owesAnything() const { return !flowsOut_.empty(); }

  // The peer is told when the first full state of a publication has gone out.

  // Call it before the adapter owes that state.
  void awaitFirstState(StreamAdapter const&);
  // One of the flows that the publication waits for will not run.
  void firstStatePartDel(Entity const* publication);
  bool hasReportsToSend() const { return !paid_.empty(); }
  // False if there were none.
  bool sendReports();

  // Crossings. Before an end writes about a child that the peer may write to as well (see
  // StreamAdapter::tellsCrossings), it tells the peer how much of the peer's stream it has applied, if that has grown
  // since it last said so. So when a message of the peer's arrives, this end knows which of its own messages the peer
  // had heard when it wrote it. A mark stands for one message of this end's; 0 for none.

  // Call it right before a message about a child is written. Returns the message's mark.
  U64 childMessageMark();
  bool hasPeerHeard(U64 mark) const { return mark <= peerHeard_; }
  // What the peer has said it applied. Raises a RangeException if that is more than was sent, or less than before.
  void peerHeardIs(U64 bytes, U64 sent);

  // How many numbers have arrived that their enumeration does not name.
  U32 unknownEnums() const { return unknownEnums_; }
  void unknownEnumsInc(U32 count) { unknownEnums_ += count; }

 private:
  struct OffLink {
    StreamAdapter const* adapter;  // which forgets itself here when it goes
    bool wasDropped = false;       // by the peer
    bool isReported = false;       // that this end has dropped a message for it, in a run that goes on
  };
  struct FirstState {
    EntityId id;
    std::size_t flows = 0;  // of the entity and of its children
  };

  bool wasAnnounced(EntityId) const;
  String8 fullNameOf(Entity const&) const;
  bool runPass(FlowOut&);

  Ptr<Out> out_;
  FailureHandler onFailure_;
  AppliedCounter applied_;
  bool open_ = true;
  std::map<EntityId, Ptr<StreamAdapter>> reactors_;
  U64 lastOwnSerial_ = 0;
  U64 lastPeerSerial_ = 0;
  U64 heardSaid_ = 0;          // of the peer's stream, the last that this end said it had applied
  U64 peerHeard_ = 0;          // of this end's stream, the last that the peer said it had applied
  bool peerMayWrite_ = false;  // to any entity; until then a message for one is a write that it may not make
  // The adapters taken off that may come back, and what each has dropped or had dropped meanwhile.
  std::map<EntityId, OffLink> offLink_;
  // The entity of the latest dropped message that is not off the log here, until it is back at either end.
  EntityId lastDropped_;
  std::map<EntityId, Ptr<FlowIn>> flowsIn_;
  ListRaw<FlowOut> flowsOut_;  // in the order of their next turn
  bool stuck_ = false;
  std::map<Entity const*, FirstState> firstStates_;
  std::vector<Entity const*> paid_;  // those of them whose last flow has ended; another may have begun
  U32 unknownEnums_ = 0;
};

// All demultiplexers of the process.
class KIV_EXPORT DemuxerManager {
 public:
  std::vector<Ptr<Demuxer>> nboDemuxerIterator() const;

 private:
  friend class Demuxer;

  mutable std::mutex mutex_;
  std::vector<Demuxer*> demuxers_;
};

// The text of the exception that is being handled; never empty.
KIV_EXPORT String8 currentExceptionText();

}  // namespace NboAttrLog

KIV_EXPORT NboAttrLog::DemuxerManager& globalNboAttrLogDemuxerManager();

// Null for no input, too.
inline Ptr<NboAttrLog::Demuxer> demuxFor(Ptr<NboAttrLog::In const> const& in) { return in ? in->demuxer() : nullptr; }

}  // namespace Kiv
