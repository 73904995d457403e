// The state machine. Every write to an entity runs other people's callbacks, which may re-enter the manager or
// release it; hence the pins.
#include <AradTcamDbMgrSm.h>

#include <algorithm>
#include <bit>

#include "manager/Traces.h"

namespace Hardware::Mirl::AradTcamDbMgr {

using AradTcam::AradBankMap;
using AradTcam::TcamGrant;

namespace {

constexpr Tracer traceAllocation("handleTcamAllocation");

// The lowest bank of a grant, unless that is beyond the ones the manager can use.
std::optional<U8> usableBank(TcamGrant const& grant) {
  constexpr int lastUsableBank = 12;
  int const bank = std::countr_zero(grant.allocation().value());
  return bank <= lastUsableBank ? std::optional(static_cast<U8>(bank)) : std::nullopt;
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, AradTcamDbMgrSm const*) { return stream << "AradTcamDbMgrSm::"; }

void AradTcamDbMgrSm::handleInitialized() {
  Pin const pin(*this);
  initialized_ = true;
  handleTcamAllocation(ownKey());
  handleAppTcamRequest();
}

void AradTcamDbMgrSm::handleAppTcamRequest() {
  constexpr Tracer trace("handleAppTcamRequest");
  std::optional<U32> const count = reqCount();
  if (!count) return;
  trace(27, 8, this, trace.step, " reqCount = ", *count);
  *count != 0 ? doAllocateTcamBank() : doFreeTcamBank();
}

void AradTcamDbMgrSm::doAllocateTcamBank() {
  constexpr Tracer trace("doAllocateTcamBank");
  Pin const pin(*this);
  trace(38, 8, this, trace.step, " requestPending ", bankReqPending_, " bankRequestId ", bankRequestId_);
  if (holdsBank() || bankReqPending_) return;

  U32 const requestId = sendRequest(1);
  trace(47, 0, this, trace.step, " send bank request ", requestId);
  ringMessage<49>(1, {"AradTcamDbMgrSm::doAllocateIp6HostTcamBank", " send bank request "}, requestId);
}

void AradTcamDbMgrSm::doFreeTcamBank() {
  constexpr Tracer trace("doFreeTcamBank");
  Pin const pin(*this);
  trace(56, 8, this, trace.step);
  ringMessage<59>(0, {"AradTcamDbMgrSm::doFreeTcamBank ", " releasing tcam bank: "}, bankId_);
  bankAllocationFailure_ = false;
  if (!holdsBank()) {
    trace(63, 0, " No Host Tcam to free, ignore ");
    ringMessage<65>(0, {"AradTcamDbMgrSm::", trace.step, " No Host Tcam to free ", ",ignore "});
    return;
  }
  inuseTcamBankMap_ = AradBankMap();
  bankId_ = bankIdNull;
  sendRequest(0);
}

void AradTcamDbMgrSm::handleTcamAllocation(AradTcam::TcamReqKey const& key) {
  Tracer const& trace = traceAllocation;
  Pin const pin(*this);
  U32 const storedId = aradTcamRequest_->request(key).requestId();
  if (!tcamGrantStatus()) return;
  TcamGrant const grant = tcamGrantStatus()->grant(key);
  if (key.db() != tcamDb_) return trace(120, 3, "Not ", tcamDb_, ", db = ", key.db());

  // The manager asks under its own key only. Under another chip id it has no request, and what is stored there
  // does not number its own. Under its own key it numbers past the grant too: an owner that kept a grant but lost
  // its request may answer a reused id with an equal grant, and an equal grant announces nothing.
  bool const isOwnKey = key == ownKey();
  if (isOwnKey) bankRequestId_ = std::max(storedId, grant.requestId()) + 1;
  if (!isOwnKey || storedId == 0) {
    trace(131, 3, "No tcam request yet");
    ringMessage<136>(0, {"AradTcamDbMgrSm::handleTcamAllocation, restart, no req yet "});
    return;
  }
  if (grant.requestId() < storedId) {
    if (bankReqPending_) return;
    trace(148, 0, "Pending Tcam Request ", storedId, " exists but no bankReqPending set. Happens in restart case",
          " Set bankReqPending ");
    bankReqPending_ = true;
    return;
  }

  trace(157, 0, "handleTcamAlloc requestId= ", grant.requestId(), "request.requestId =", storedId);
  if (grant.requestId() == storedId) {
    if (!acceptAnswer(grant)) return;
    bankReqPending_ = false;
  }
  doMaybeAllocOrFreeTcamBank();
}

// Returns false if the answer was overtaken; see report().
bool AradTcamDbMgrSm::acceptAnswer(TcamGrant const& grant) {
  Tracer const& trace = traceAllocation;
  answeredId_ = grant.requestId();
  if (grant.errorCode() != AradTcam::allocSuccess) {
    trace(203, 0, "Failed to allocated Tcam bank ", grant.errorCode());
    bankAllocationFailure_ = true;
    nestedAsks_ = 0;
    ringMessage<206>(0, {"AradTcamDbMgrSm::handleTcamAllocation bankId "}, bankId_);
    return report(tcamBankAllocationFailed);
  }

  trace(161, 3, "Tcam Bank allocation/deletion Successful.");
  if (grant.numBanks() == 0) {
    trace(164, 0, this, trace.step, " handle tcam release ");
    ringMessage<166>(0, {"AradTcamDbMgrSm::handleTcamAllocation : release"});
    bankId_ = bankIdNull;
    if (!report(tcamBankNotAllocated)) return false;
  } else if (std::optional<U8> const bank = usableBank(grant)) {
    trace(177, 0, "VTT0 Bank ", +*bank, " allocated ");
    bankId_ = *bank;
    if (!report(tcamBankAllocated)) return false;
    if (reqCount().value_or(0) != 0) {
      trace(189, 0, this, trace.step, " tcam allocated bank ", +bankId_);
      ringMessage<191>(0, {"AradTcamDbMgrSm::handleTcamAllocation - allocated "}, bankId_);
    }
  }
  inuseTcamBankMap_ = grant.allocation();
  if (holdsBank()) {
    bankAllocationFailure_ = false;
    nestedAsks_ = 0;
  }
  return true;
}

void AradTcamDbMgrSm::doMaybeAllocOrFreeTcamBank() {
  constexpr Tracer trace("doMaybeAllocOrFreeTcamBank");
  if (!initialized_ || !tcamGrantStatus()) return;
  TcamGrant const grant = tcamGrantStatus()->grant(ownKey());
  if (grant.errorCode() != AradTcam::allocSuccess) return trace(109, 3, this, trace.step, " TACM alloc/free failed");

  std::optional<U32> const count = reqCount();
  if (!count) return;
  if (*count != 0 && !holdsBank()) {
    // Asking again for a bank that we cannot use would get the same answer without end.
    if (grant.numBanks() != 0 && !usableBank(grant)) return;
    // An owner in this process that keeps granting nothing would otherwise use up the stack.
    if (nestedAsks_ >= maxEmptyAnswers || askDepth_ >= maxNestedAsks) return;
    trace(101, 3, this, trace.step, " doAllocateTcamBank");
    doAllocateTcamBank();
  } else if (*count == 0 && holdsBank()) {
    trace(105, 3, this, trace.step, " doFreeTcamBank");
    doFreeTcamBank();
  }
}

std::optional<U32> AradTcamDbMgrSm::reqCount() const {
  auto const config = appTcamRequest();
  return config ? std::optional(config->reqCount()) : std::nullopt;
}

U32 AradTcamDbMgrSm::sendRequest(U32 numBanks) {
  // An owner in this process answers inside requestIs, so the request must count as sent by then.
  U32 const requestId = bankRequestId_++;
  bankReqPending_ = true;
  struct UnderWay {
    int& count;
    int outer;
    ~UnderWay() { count = outer; }
  } const underWay{nestedAsks_, std::exchange(nestedAsks_, numBanks != 0 ? nestedAsks_ + 1 : 0)};
  UnderWay const depth{askDepth_, std::exchange(askDepth_, askDepth_ + (numBanks != 0 ? 1 : 0))};
  aradTcamRequest_->requestIs({ownKey(), requestId, inuseTcamBankMap_, numBanks, Kbp::TcamBankMap(), 0,
                               Kbp::LsnBankMap(), 0, VaqTcam::TcamKeyVersion(0)});
  return requestId;
}

// Returns false if a callback has caused a later request and that has been answered too. What the later answer
// has recorded must then stand.
bool AradTcamDbMgrSm::report(TcamBankAllocationStatus status) {
  U32 const id = answeredId_;
  appTcamStatus_->bankIdIs(bankId_);
  if (answeredId_ == id) appTcamStatus_->tcamBankAllocationStatusIs(status);
  appTcamStatus_->countInc(1);
  return answeredId_ == id;
}

}  // namespace Hardware::Mirl::AradTcamDbMgr
