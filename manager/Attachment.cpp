// How the manager is made, tied to the entities that it watches, and taken apart.
#include <AradTcamDbMgrSm.h>

namespace Hardware::Mirl::AradTcamDbMgr {

using AradTcam::Database;
using AradTcam::GrantStatus;
using AradTcam::TcamRequestDir;
using Kiv::Ptr;
using Kiv::ValidPtr;
using Sm = AradTcamDbMgrSm;

namespace {

template <class Reactor>
auto watchedBy(Ptr<Reactor> const& reactor) {
  return reactor ? reactor->notifier() : nullptr;
}

// Returns what the reactor watched.
template <class Reactor>
auto removeReactor(Ptr<Reactor>& slot) {
  // Emptying the slot first means that a call back into the manager during the steps below finds
  // no reactor there. The local reference keeps the reactor alive until its entity has been read.
  Ptr<Reactor> const reactor = std::move(slot);
  if (reactor) {
    reactor->kivDoZombieReactors(true);
    reactor->aradTcamDbMgrSmIs(nullptr);
    reactor->hasNotificationActiveIs(false);
  }
  return watchedBy(reactor);
}

// A null entity removes the reactor and an unchanged one does nothing. Otherwise the reactor in
// the slot moves to the new entity, or one is made if the slot is empty.
template <class Reactor, class Watched>
void pointReactor(Sm& manager, Ptr<Reactor>& slot, Ptr<Watched const> const& entity) {
  // The slot is a member of the manager, and the move may run steps whose callbacks release the
  // manager. Without the pin, the later uses of both could touch freed memory.
  Kiv::PtrInterface::Pin const pin(manager);
  if (!entity) {
    removeReactor(slot);
  } else if (watchedBy(slot) != entity) {
    if (!slot) slot = new Reactor(entity, &manager);
    slot->notifierIs(entity);
    // The step that the move has run may have removed the reactor.
    if (slot) slot->kivDoZombieReactors(manager.kivMarkedForDeletion());
  }
}

}  // namespace

Ptr<Sm> aradTcamDbMgrSmFactory(Database const& tcamDb, Ptr<TcamBankRequestConfig const> const& appTcamRequest,
                               Ptr<TcamBankRequestStatus> const& appTcamStatus,
                               Ptr<TcamRequestDir> const& aradTcamRequest,
                               Ptr<GrantStatus const> const& tcamGrantStatus) {
  return Sm::AradTcamDbMgrSmIs(tcamDb, appTcamRequest, appTcamStatus, aradTcamRequest, tcamGrantStatus);
}

Ptr<Sm> Sm::AradTcamDbMgrSmIs(Database const& tcamDb, Ptr<TcamBankRequestConfig const> const& appTcamRequest,
                              Ptr<TcamBankRequestStatus> const& appTcamStatus,
                              Ptr<TcamRequestDir> const& aradTcamRequest,
                              Ptr<GrantStatus const> const& tcamGrantStatus) {
  Ptr<Sm> manager = new Sm(tcamDb, appTcamRequest, appTcamStatus, aradTcamRequest, tcamGrantStatus);
  manager->hasNotificationActiveIs(true);
  return manager;
}

Sm::AradTcamDbMgrSm(Database tcamDb, ValidPtr<TcamBankRequestConfig const> const& appTcamRequest,
                    ValidPtr<TcamBankRequestStatus> const& appTcamStatus,
                    ValidPtr<TcamRequestDir> const& aradTcamRequest, ValidPtr<GrantStatus const> const& tcamGrantStatus)
    : tcamDb_(tcamDb),
      appTcamRequest_(newAppTcamRequest(appTcamRequest)),
      appTcamStatus_(appTcamStatus),
      aradTcamRequest_(aradTcamRequest),
      tcamGrantStatus_(newTcamGrantStatus(tcamGrantStatus)) {
  // Needs both reactors, through which it reads the grant and the count. It settles the request id
  // before it may send: with a stored request 7 and a grant for 5, the next id is 8 and request 7
  // counts as pending, so no second one goes out.
  handleInitialized();
}

Sm::~AradTcamDbMgrSm() {
  Sm::kivDoZombieReactors(true);
  handle_->manager = nullptr;
}

Ptr<TcamBankRequestConfig const> Sm::appTcamRequest() const { return watchedBy(appTcamRequest_); }
void Sm::appTcamRequestIs(Ptr<TcamBankRequestConfig const> const& entity) {
  pointReactor(*this, appTcamRequest_, entity);
}
// Afterwards reqCount() is empty, so the manager neither asks for a bank nor frees one until
// another config is set.
Ptr<TcamBankRequestConfig const> Sm::appTcamRequestDel() { return removeReactor(appTcamRequest_); }
Ptr<Sm::KivAppTcamRequest> Sm::newAppTcamRequest(Ptr<TcamBankRequestConfig const> const& entity) {
  return new KivAppTcamRequest(entity, this);
}

Ptr<GrantStatus const> Sm::tcamGrantStatus() const { return watchedBy(tcamGrantStatus_); }
void Sm::tcamGrantStatusIs(Ptr<GrantStatus const> const& entity) { pointReactor(*this, tcamGrantStatus_, entity); }
Ptr<GrantStatus const> Sm::tcamGrantStatusDel() { return removeReactor(tcamGrantStatus_); }
Ptr<Sm::KivTcamGrantStatus> Sm::newTcamGrantStatus(Ptr<GrantStatus const> const& entity) {
  return new KivTcamGrantStatus(entity, this);
}

void Sm::hasNotificationActiveIs(bool active) {
  if (active == hasNotificationActive()) return;
  PtrInterface::hasNotificationActiveIs(active);
  if (appTcamRequest_) appTcamRequest_->hasNotificationActiveIs(active);
  if (tcamGrantStatus_) tcamGrantStatus_->hasNotificationActiveIs(active);
}

// The manager's own flag changes last. A reactor made later misses this pass, so pointReactor()
// hands it the flag.
void Sm::kivDoZombieReactors(bool zombie) {
  if (zombie == kivMarkedForDeletion()) return;
  if (appTcamRequest_) appTcamRequest_->kivDoZombieReactors(zombie);
  if (tcamGrantStatus_) tcamGrantStatus_->kivDoZombieReactors(zombie);
  kivMarkedForDeletionIs(zombie);
}

// Passes no count, as the manager reads the current one. A rise from 1 to 2 sends nothing while
// the bank is held or its request is pending. The listener is tested because removeReactor()
// detaches the manager.
void Sm::KivAppTcamRequest::onReqCount() {
  if (Sm* const manager = listener()) manager->handleAppTcamRequest();
}

// Grants under any key are passed on; handleTcamAllocation() itself drops those of other databases
// and chips.
void Sm::KivTcamGrantStatus::onGrant(AradTcam::TcamReqKey const& key) {
  if (Sm* const manager = listener()) manager->handleTcamAllocation(key);
}

}  // namespace Hardware::Mirl::AradTcamDbMgr
