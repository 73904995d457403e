#include <Kiv/NboAttrLog/Demuxer.h>

#include <algorithm>

namespace Kiv {

NboAttrLog::DemuxerManager& globalNboAttrLogDemuxerManager() {
  // Never destroyed, so that a link in static storage can still leave it.
  static auto& manager = *new NboAttrLog::DemuxerManager;
  return manager;
}

namespace NboAttrLog {

std::vector<Ptr<Demuxer>> DemuxerManager::nboDemuxerIterator() const {
  std::scoped_lock const lock(mutex_);
  return {demuxers_.begin(), demuxers_.end()};
}

String8 currentExceptionText() {
  try {
    if (std::exception_ptr const current = std::current_exception()) std::rethrow_exception(current);
  } catch (Exception const& exception) {
    if (!exception.text().empty()) return String8(exception.text());
  } catch (std::exception const& exception) {
    if (*exception.what() != '\0') return exception.what();
  } catch (...) {
    return "exception of unknown type";
  }
  return "exception without a text";
}

Demuxer::Demuxer(ValidPtr<Out> out, FailureHandler onFailure, AppliedCounter applied)
    : out_(std::move(out)), onFailure_(std::move(onFailure)), applied_(std::move(applied)) {
  ValidPtr<In> const in = out_->reverseLog();
  DemuxerManager& manager = globalNboAttrLogDemuxerManager();
  std::scoped_lock const lock(manager.mutex_);
  manager.demuxers_.push_back(this);
  in->demuxer_ = this;
}

Demuxer::~Demuxer() {
  close();
  out_->reverseLog()->demuxer_ = nullptr;
  DemuxerManager& manager = globalNboAttrLogDemuxerManager();
  std::scoped_lock const lock(manager.mutex_);
  std::erase(manager.demuxers_, this);
}

void Demuxer::close() {
  Pin const pin(*this);
  open_ = false;
  onFailure_ = nullptr;
  // An entity that goes with its adapter runs callbacks, which may release further adapters.
  while (!reactors_.empty()) unhold(reactors_.begin()->first)->release();
  while (FlowOut* const flow = flowsOut_.first()) flowOutDel(flow->streamAdapter());
  flowsIn_.clear();
  offLink_.clear();
}

void Demuxer::fail() { fail(currentExceptionText()); }

void Demuxer::fail(String8 const& reason) {
  // A copy, since the handler may close this demultiplexer.
  if (FailureHandler const handler = onFailure_) handler(reason);
}

// Entity ids

void Demuxer::reactorIs(Ptr<StreamAdapter> const& adapter) {
  EntityId const id = adapter->entityId();
  if (reactors_.try_emplace(id, adapter).first->second != adapter) throwInternalException("entity id is in use");
  if (id.isPeers() && !id.isShared()) lastPeerSerial_ = std::max(lastPeerSerial_, id.serial());
  if (id == lastDropped_) lastDropped_ = {};
  accessIs(*adapter);
}

Ptr<StreamAdapter> Demuxer::reactorDel(EntityId id) {
  Ptr<StreamAdapter> adapter = unhold(id);
  if (adapter && !std::exchange(adapter->isOff_, true)) offLink_.emplace(id, OffLink{adapter.get()});
  return adapter;
}

Ptr<StreamAdapter> Demuxer::unhold(EntityId id) {
  auto const node = reactors_.extract(id);
  if (!node) return nullptr;
  StreamAdapter& adapter = *node.mapped();
  if (Entity* const entity = adapter.kivNotifierEntity()) entity->hasEverLeftALinkIs(true);
  adapter.leftOwing_ = adapter.flow_ || firstStates_.contains(adapter.kivNotifierEntity());
  // Its part of a first full state stays owed until it comes back.
  if (adapter.flow_) adapter.firstStateOwed_ = std::exchange(adapter.flow_->publication_, nullptr);
  flowOutDel(adapter);
  return node.mapped();
}

void Demuxer::idsDel(StreamAdapter& adapter) {
  forget(adapter);
  if (adapter.id_ && reactor(adapter.id_) == &adapter) reactors_.erase(adapter.id_);
}

void Demuxer::forget(StreamAdapter& adapter) {
  flowInDel(adapter.id_);
  if (std::exchange(adapter.isOff_, false)) offLink_.erase(adapter.id_);
}

bool Demuxer::offLinkDel(StreamAdapter& adapter) {
  if (!std::exchange(adapter.isOff_, false)) return false;
  auto const node = offLink_.extract(adapter.id_);
  return node && node.mapped().wasDropped;
}

bool Demuxer::wasAnnounced(EntityId id) const {
  return !id.isShared() && id.serial() != 0 && id.serial() <= (id.isPeers() ? lastPeerSerial_ : lastOwnSerial_);
}

void Demuxer::checkEphemeralEntityDeletion(Ptr<Entity> const& entity, EntityId id, bool) {
  if (Ptr<StreamAdapter> const holder = reactor(id)) {
    if (!entity || entity != holder->kivNotifierEntity()) throwRangeException("entity id is in use");
  } else if (id.isShared() || id.serial() == 0 || !(id.isPeers() || wasAnnounced(id))) {
    throwRangeException("entity id is not the peer's to give");
  }
}

// Crossings

U64 Demuxer::childMessageMark() {
  if (U64 const heard = applied_ ? applied_() : 0; heard != heardSaid_) {
    writeMessage(out_, {controlEntityId, heardMessage}, [&] { out_ << heard; });
    heardSaid_ = heard;
  }
  // The peer has heard the message once it has applied its first byte, since it applies whole frames.
  return out_->written() + 1;
}

void Demuxer::peerHeardIs(U64 bytes, U64 sent) {
  if (bytes > sent || bytes < peerHeard_) throwRangeException("the peer has heard what was never sent");
  peerHeard_ = bytes;
}

// Incoming

void Demuxer::deliver(MsgHeader const& header) {
  Ptr<StreamAdapter> const adapter = reactor(header.entityId);
  In& in = *out_->reverseLog();
  if (!adapter) {
    if (!wasAnnounced(header.entityId)) throwRangeException("message for an unknown entity");
    if (!peerMayWrite_) throwRangeException("write-update from readonly proxy to an entity that has left the link");
    // Its entity has left this end since the peer wrote it. The peer is told before anything else that this end
    // writes, so that nothing after it counts the change as heard. Once is enough: the peer does the same for every
    // report of one entity until it puts the entity back, and then it says so. So the pieces of one text, and what
    // follows, need none of their own. One that is taken off keeps its run while others come between.
    auto const off = offLink_.find(header.entityId);
    bool const isReported = off != offLink_.end() ? std::exchange(off->second.isReported, true)
                                                  : std::exchange(lastDropped_, header.entityId) == header.entityId;
    if (!isReported) writeMessage(out_, {controlEntityId, droppedMessage}, [&] { out_ << header.entityId; });
    // What has arrived of a text or collection for it misses this part now.
    flowInDel(header.entityId);
    // A child that the message makes is dropped with it, and so is what follows for that child. Its id comes last.
    if (header.content == MsgHeader::childAdded && in.unread() >= sizeof(U64)) {
      in.positionIs(in.position() + in.unread() - sizeof(U64));
      if (EntityId const child = in.nextEntityId(); child.isPeers() && !child.isShared()) {
        lastPeerSerial_ = std::max(lastPeerSerial_, child.serial());
      }
    }
    return;
  }
  if (header.attributeId != transactionMessage) {
    return adapter->handleAttrDeserialization(header.attributeId, {}, static_cast<U32>(in.unread()), nullptr);
  }
  AttributeId const id = in.nextint();
  StreamAdapter::AttrTransactionType const type{in.nextU8()};
  U32 const n = in.nextU32();
  if (type > StreamAdapter::transactionEnd) throwRangeException("AttrTransactionType");
  // A begin and an end marker alone would empty a collection.
  adapter->checkWriteBack(id);
  adapter->handleAttrTransaction(id, type, n);
}

void Demuxer::backIs(EntityId id) {
  writeMessage(out_, {controlEntityId, backMessage}, [&] { out_ << id; });
}

void Demuxer::peerBackIs(EntityId id) {
  if (auto const off = offLink_.find(id); off != offLink_.end()) off->second.isReported = false;
  if (id == lastDropped_) lastDropped_ = {};
}

void Demuxer::peerDroppedIs(EntityId id) {
  if (Ptr<StreamAdapter> const adapter = reactor(id)) {
    if (Entity const* const entity = adapter->kivNotifierEntity()) throwRangeException(droppedReason(entity));
  } else if (auto const off = offLink_.find(id); off != offLink_.end()) {
    off->second.wasDropped = true;
  }
}

String8 Demuxer::droppedReason(Entity const* entity) const {
  return String8::join(
      {"the peer has dropped a change of ", entity ? fullNameOf(*entity) : "an entity", ", which it no longer has"});
}

// A child whose parent was cleared, and which its directory has announced again, is named by that directory, which
// may since have been taken off.
String8 Demuxer::fullNameOf(Entity const& entity) const {
  if (entity.rawParent()) return entity.fullName();
  std::vector<StreamAdapter const*> adapters;
  for (auto const& held : reactors_) adapters.push_back(held.second.get());
  for (auto const& off : offLink_) adapters.push_back(off.second.adapter);
  for (StreamAdapter const* const adapter : adapters) {
    Entity const* const directory = adapter->kivNotifierEntity();
    if (!directory || directory == &entity || adapter->aux() == StreamAdapter::childAux) continue;
    auto const children = directory->replicatedChildren();
    if (std::ranges::find(children, &entity, &Ptr<Entity>::get) != children.end()) {
      return String8::join({directory->fullName(), "/", entity.name()});
    }
  }
  return entity.fullName();
}

Ptr<FlowIn> Demuxer::flowIn(EntityId id) const {
  auto const it = flowsIn_.find(id);
  return it == flowsIn_.end() ? nullptr : it->second;
}

Ptr<FlowIn> Demuxer::flowInIs(EntityId id) {
  Ptr<FlowIn>& flow = flowsIn_[id];
  if (!flow) flow = new FlowIn;
  return flow;
}

// Outgoing

Ptr<FlowOut> Demuxer::createFlowOut(Ptr<StreamAdapter> const& adapter, ConnectDesc const& description, bool flag,
                                    AttributeId start) {
  if (open_ && !adapter->flow_) {
    adapter->flow_ = adapter->flowOutIs(out_, description, flag, start);
    adapter->flagIs(StreamAdapter::flagFlowControlled, false);
    flowsOut_.pushBack(*adapter->flow_);
    stuck_ = false;

    Entity const* root = adapter->kivNotifierEntity();
    if (root && adapter->aux() == StreamAdapter::childAux) root = root->rawParent();
    // One that has been taken off keeps its part owed until it is back, whatever it sends meanwhile.
    auto const it = reactor(adapter->entityId()) == adapter ? firstStates_.find(root) : firstStates_.end();
    if (it != firstStates_.end()) {
      adapter->flow_->publication_ = root;
      if (std::exchange(adapter->firstStateOwed_, nullptr) != root) ++it->second.flows;
    }
  }
  return adapter->flow_;
}

void Demuxer::flowOutDel(StreamAdapter& adapter) {
  Ptr<FlowOut> const flow = adapter.flow_;
  if (!flow) return;
  adapter.freeResyncState(flow);
  flowsOut_.remove(*flow);
  if (flow->publication_) firstStatePartDel(flow->publication_);
  adapter.flow_ = nullptr;
  if (adapter.madeMark_ == StreamAdapter::unheardMark) adapter.madeMark_ = adapter.saidMark_;
  adapter.flagIs(StreamAdapter::flagFlowControlled, true);
}

void Demuxer::firstStatePartDel(Entity const* publication) {
  if (--firstStates_[publication].flows == 0) paid_.push_back(publication);
}

bool Demuxer::runPass(FlowOut& flow) {
  Pin const pin(flow);
  std::size_t const before = out_->bytes().size();
  AttributeId const next = flow.streamAdapter().handleAttrFlowOut(flow.attrId());
  if (next == 0 && !flow.hasDirtyAttributes()) {
    flowOutDel(flow.streamAdapter());
    return true;
  }
  flow.attrIdIs(next);
  flowsOut_.remove(flow);
  flowsOut_.pushBack(flow);
  return out_->bytes().size() != before;
}

bool Demuxer::runPasses() {
  // A pass that starts past everything owed gets nowhere, but the one after it starts at the beginning.
  constexpr std::size_t triesPerFlow = 2;
  bool moved = false;
  stuck_ = false;
  for (std::size_t idle = 0; !flowsOut_.empty() && out_->hasRoom() && !stuck_;) {
    idle = runPass(*flowsOut_.first()) ? 0 : idle + 1;
    moved |= idle == 0;
    stuck_ = idle != 0 && idle >= triesPerFlow * flowsOut_.size();
  }
  return moved;
}

// Reports

void Demuxer::awaitFirstState(StreamAdapter const& adapter) {
  firstStates_[adapter.kivNotifierEntity()].id = adapter.entityId();
}

bool Demuxer::sendReports() {
  if (!hasReportsToSend()) return false;
  for (Entity const* const entity : std::exchange(paid_, {})) {
    auto const it = firstStates_.find(entity);
    if (it == firstStates_.end() || it->second.flows != 0 || !reactor(it->second.id)) continue;
    writeMessage(out_, {controlEntityId, syncedMessage}, [&] { out_ << entity->name() << it->second.id; });
    firstStates_.erase(it);
  }
  return true;
}

}  // namespace NboAttrLog
}  // namespace Kiv
