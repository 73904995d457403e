#include <Kiv/KivType.h>
#include <Kiv/NboAttrLog/Demuxer.h>
#include <Kiv/NboAttrLog/StreamAdapter.h>

namespace Kiv {

using namespace NboAttrLog;

StreamAdapter::StreamAdapter(Kiv_BitSet flags, U32 aux, Ptr<Out> out, PtrInterface* owner)
    : aux_(aux), out_(std::move(out)), msgChannel_(dynamic_cast<MsgChannel::Constrainer::KivEntry*>(owner)) {
  kiv_bitSetIs(flags);
  flagIs(flagOfChildren, aux == childAux);
}

StreamAdapter::~StreamAdapter() {
  // One that goes without being released was taken off, and what was kept for its return goes with it.
  if (Demuxer* const demuxer = isOff_ ? streamDemuxer() : nullptr) demuxer->forget(*this);
  firstStateOwedDel();
}

StreamAdapter::SyncMode StreamAdapter::SyncModeInstance(U32 number) {
  if (number > resyncing) throwRangeException("SyncMode");
  return SyncMode{number};
}

void StreamAdapter::goLive() {
  flagIs(flagLive, true);
  flagIs(flagFlowControlled, !flow_);
}

void StreamAdapter::leaveDemuxer() {
  Demuxer* const demuxer = streamDemuxer();
  if (!demuxer) return;
  demuxer->flowOutDel(*this);
  if (demuxer->reactor(id_) == this) demuxer->unhold(id_);
  demuxer->forget(*this);
  firstStateOwedDel();
}

// One that will not come back owes nothing: its entity has gone from the publication, or is no longer replicated.
void StreamAdapter::firstStateOwedDel() {
  Entity const* const publication = std::exchange(firstStateOwed_, nullptr);
  if (Demuxer* const demuxer = publication ? streamDemuxer() : nullptr) demuxer->firstStatePartDel(publication);
}

void StreamAdapter::kivOnInit() {
  if (Demuxer* const demuxer = streamDemuxer(); demuxer && !id_) doEntityIdIs(demuxer->newEntityId(), demuxer, false);
}

void StreamAdapter::doEntityIdIs(EntityId id, Ptr<Demuxer> const& demuxer, bool live) {
  Pin const pin(*this);
  if (id_ && id_ != id) {
    if (demuxer && demuxer == streamDemuxer()) {
      demuxer->idsDel(*this);
    } else {
      leaveDemuxer();
    }
  }
  id_ = id;
  if (demuxer && id_) demuxer->reactorIs(this);
  if (live) goLive();
}

void StreamAdapter::rejoin(bool announces) {
  Demuxer* const demuxer = streamDemuxer();
  // One that was released has left for good, its entity too.
  if (!demuxer || !demuxer->isOpen() || !id_ || !kivNotifierEntity() || demuxer->reactor(id_)) return;
  bool const wasDropped = demuxer->offLinkDel(*this);
  if (wasDropped && !announces) return demuxer->fail(demuxer->droppedReason(kivNotifierEntity()));
  // Else the peer would drop what follows for the entity without a word, as part of the run that it has reported.
  if (wasDropped) demuxer->backIs(id_);
  demuxer->reactorIs(this);
  if (std::exchange(leftOwing_, false) || wasDropped) doThis();
}

void StreamAdapter::doFixChildFlags(Ptr<StreamAdapter> const& child) {
  child->goLive();
  // The peer makes the child with its defaults, or keeps the one that it has under the key.
  Entity const* const entity = child->kivNotifierEntity();
  if (entity && !entity->isUntouched() && !hasFlag(flagInFlowOut)) child->doThis();
}

void StreamAdapter::doThis() {
  Demuxer* const demuxer = streamDemuxer();
  if (!demuxer) return;
  Pin const pin(*this);
  demuxer->flowOutDel(*this);
  demuxer->createFlowOut(this, {}, false, 0);
  // Whatever the peer writes to the child before it has the whole state is overwritten at one end only.
  if (flow_ && tellsCrossings()) madeMark_ = unheardMark;
}

void StreamAdapter::doRemountSelf(Ptr<Out> const& out) {
  Pin const pin(*this);
  if (out && out != out_) {
    leaveDemuxer();
    out_ = out;
    id_ = {};
    kivOnInit();
  }
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->flowInDel(id_);
  doThis();
}

void StreamAdapter::release() {
  Pin const pin(*this);
  leaveDemuxer();
  notifierIs(nullptr);
}

void StreamAdapter::onNotificationException(AttributeId) {
  if (Ptr<Demuxer> const demuxer = streamDemuxer()) demuxer->fail();
}

void StreamAdapter::notificationFlagsIs(Kiv_BitSet flags) {
  bool const told = tellsCrossings();
  NotifieeConst::notificationFlagsIs(flags);
  if (Demuxer* const demuxer = streamDemuxer()) demuxer->accessIs(*this);
  if (told || !tellsCrossings() || !out_) return;
  saidMark_ = out_->written();
  madeMark_ = flow_ ? unheardMark : saidMark_;
}

void StreamAdapter::childMessageIs(bool makes) {
  Demuxer* const demuxer = tellsCrossings() ? streamDemuxer() : nullptr;
  if (!demuxer) return;
  saidMark_ = demuxer->childMessageMark();
  if (makes) madeMark_ = flow_ ? unheardMark : saidMark_;
}

bool StreamAdapter::hasPeerHeardAll() const {
  Demuxer const* const demuxer = streamDemuxer();
  return !demuxer || ((!flow_ || !flow_->hasDirtyAttributes()) && demuxer->hasPeerHeard(saidMark_));
}

bool StreamAdapter::hasPeerHeardMade() const {
  Demuxer const* const demuxer = streamDemuxer();
  return !demuxer || demuxer->hasPeerHeard(madeMark_);
}

bool StreamAdapter::prepareImmediateTransmission(AttributeId id, bool /*noRoom*/) {
  if (hasFlag(flagInFlowOut)) return true;
  if (flow_ && flow_->valueIterDeq(id)) flow_->pendingAbortIs(id);
  return false;
}

void StreamAdapter::sendTransactionMarker(AttributeId id, AttrTransactionType type, U32 n) {
  if (!out_) return;
  if (aux_ == childAux) childMessageIs(false);
  writeMessage(out_, {id_, transactionMessage}, [&] { out_ << id << static_cast<U8>(type) << n; });
}

bool StreamAdapter::handlingFlowInFor(AttributeId id) const {
  Demuxer const* const demuxer = streamDemuxer();
  Ptr<FlowIn> const flow = demuxer ? demuxer->flowIn(id_) : nullptr;
  return flow && flow->aid() == id && flow->iter();
}

void StreamAdapter::handleAttrTransaction(AttributeId id, AttrTransactionType type, U32) {
  Demuxer* const demuxer = streamDemuxer();
  Ptr<FlowIn> const flow = demuxer ? demuxer->flowIn(id_) : nullptr;
  if (flow && flow->aid() == id && (flow->handlingTransaction() || type == transactionAbort)) demuxer->flowInDel(id_);
}

void StreamAdapter::checkWriteBack(AttributeId id) {
  if (!hasFlag(flagReadOnlyProxy) || readOnlyRemoteOk(id) || convertedToWritable(false)) return;
  throwInternalException(
      String8::join({"write-update from readonly proxy: ", rawNotifier() ? rawNotifier()->fullName() : "",
                     " peerName: ", out_ ? out_->peerName() : ""}));
}

void StreamAdapter::doThrowReadOnly(Ptr<KivAttr const> const& attribute) const {
  throw ReadOnlyException(String8::join({name(), " is read-only: ", attribute ? attribute->name() : "an attribute"}));
}

void StreamAdapter::doThrowArriving() const {
  throw ReadOnlyException(String8::join(
      {rawNotifier() ? rawNotifier()->fullName() : "", " was written before its first full state was in"}));
}

StreamAdapter::HandlingScheduledFlowOutAnchor::HandlingScheduledFlowOutAnchor(StreamAdapter& adapter)
    : adapter_(adapter),
      adapterWasInPass_(adapter.hasFlag(flagInFlowOut)),
      outputWasInPass_(adapter.out_ && adapter.out_->inPass()) {
  bool const hasFlow = static_cast<bool>(adapter.flow_);
  inPassIs(hasFlow, hasFlow);
}

StreamAdapter::HandlingScheduledFlowOutAnchor::~HandlingScheduledFlowOutAnchor() {
  inPassIs(adapterWasInPass_, outputWasInPass_);
}

void StreamAdapter::HandlingScheduledFlowOutAnchor::inPassIs(bool adapter, bool output) {
  adapter_.flagIs(flagInFlowOut, adapter);
  if (adapter_.out_) adapter_.out_->inPassIs(output);
}

}  // namespace Kiv
