#pragma once

#include <Kiv/NboAttrLog/StreamAdapter.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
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
  // Also ends the adapter's flows.
  Ptr<StreamAdapter> reactorDel(EntityId);
  // Frees the adapter's ids and ends its incoming flow. What it owes stays owed; the caller keeps it alive.
  void idsDel(StreamAdapter const&);

  // An id that this end has never used; null if it cannot give one now.
  virtual EntityId newEntityId() { return EntityId::own(++lastOwnSerial_); }
  // Raises a RangeException unless the peer may announce `entity`, which is null if it has yet to be made, under
  // `id`. It deletes nothing, since that would be echoed: an entity that was made again is overwritten instead.
  void checkEphemeralEntityDeletion(Ptr<Entity> const& entity, EntityId id, bool);

  // Hands the message that the reverse log stands at to its adapter. One for a released adapter is dropped, and the
  // peer is told; if the peer may write to nothing, it has tried, and that raises a RangeException.
  void deliver(MsgHeader const&);
  // The peer has dropped a message of this end for the entity `id`, since it no longer had the entity. Had this end
  // removed or remade the entity since, it would no longer have it under that id, and the removal explains the loss.
  // Otherwise the peer lacks the change: that raises a RangeException, or, if the entity was off the log meanwhile,
  // is kept until it rejoins (StreamAdapter::rejoin).
  void peerDroppedIs(EntityId id);
  // Whether that was kept for `id`; it is not kept any longer.
  bool peerDroppedDel(EntityId id) { return droppedWhileOff_.erase(id) != 0; }
  static String8 droppedReason(Entity const*);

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
  struct FirstState {
    EntityId id;
    std::size_t flows = 0;  // of the entity and of its children
  };

  bool wasAnnounced(EntityId) const;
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
  // Of entities that were off the log when the peer dropped a change of them; see peerDroppedIs.
  std::set<EntityId> droppedWhileOff_;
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
