#pragma once

#include <AradTcam/GrantStatus.h>
#include <AradTcam/TcamRequestDir.h>
#include <AradTcamDbMgrTypes/TcamBankRequestConfig.h>
#include <AradTcamDbMgrTypes/TcamBankRequestStatus.h>

#include <Kiv/ActivityConfig.h>

#include <iosfwd>
#include <optional>

namespace Hardware::Mirl::AradTcamDbMgr {

// Obtains and releases one internal TCAM bank for one database. It turns the client's reqCount into a request
// under the key {FapId::any, tcamDb}, waits for the grant with that key and id, and reports the outcome in the
// client's status. All its work is done inside the notifications of the two entities that it watches.
//
// A new manager takes over the request and grant that an earlier one left behind, but a bank only from the two
// together: a grant alone gives it none, and a request with an older grant makes it wait for the answer. It leaves
// the status as it finds it until it processes an answer, so a status kept from an earlier manager may show a bank
// that is no longer held, for instance once the owner has started afresh. Make the status anew with each manager.
// After an error it does not ask again until reqCount changes. Destroying it releases no bank.
//
// After an answer that grants nothing it asks again at once. An owner in the same process answers inside the request,
// so there it stops after maxEmptyAnswers such answers in a row, or once maxNestedAsks requests for a bank are under
// way at once, until reqCount changes. Nothing else limits the nesting: each round that a client starts from a status
// callback then takes more of the stack.
class KIV_EXPORT AradTcamDbMgrSm : public Kiv::PtrInterface {
 public:
  template <class Watched>
  class Reactor;
  class KivAppTcamRequest;
  class KivTcamGrantStatus;

  static constexpr U8 bankIdNull = TcamBankRequestStatus::noBank;
  static constexpr int maxEmptyAnswers = 16;
  static constexpr int maxNestedAsks = 256;  // requests for a bank under way at once, however they were answered

  // A null entity raises a RangeException.
  static Kiv::Ptr<AradTcamDbMgrSm> AradTcamDbMgrSmIs(AradTcam::Database const& tcamDb,
                                                     Kiv::Ptr<TcamBankRequestConfig const> const& appTcamRequest,
                                                     Kiv::Ptr<TcamBankRequestStatus> const& appTcamStatus,
                                                     Kiv::Ptr<AradTcam::TcamRequestDir> const& aradTcamRequest,
                                                     Kiv::Ptr<AradTcam::GrantStatus const> const& tcamGrantStatus);
  ~AradTcamDbMgrSm() override;

  Kiv::ActivityConfig* kivFwkActivity() const { return nullptr; }
  AradTcam::Database tcamDb() const { return tcamDb_; }
  Kiv::Ptr<TcamBankRequestStatus> appTcamStatus() const { return appTcamStatus_; }
  Kiv::Ptr<AradTcam::TcamRequestDir> aradTcamRequest() const { return aradTcamRequest_; }

  // The two watched entities. Is moves the reactor to another entity, or removes it if given null; only a move to
  // another configuration makes the manager act at once. Del removes the reactor and returns what it watched.
  // While one is missing, a step that needs it stops there. The new forms make a reactor that the manager does
  // not keep; one that outlives the manager falls silent, and its aradTcamDbMgrSm() is null.
  Kiv::Ptr<TcamBankRequestConfig const> appTcamRequest() const;
  void appTcamRequestIs(Kiv::Ptr<TcamBankRequestConfig const> const&);
  Kiv::Ptr<TcamBankRequestConfig const> appTcamRequestDel();
  Kiv::Ptr<KivAppTcamRequest> newAppTcamRequest(Kiv::Ptr<TcamBankRequestConfig const> const&);

  Kiv::Ptr<AradTcam::GrantStatus const> tcamGrantStatus() const;
  void tcamGrantStatusIs(Kiv::Ptr<AradTcam::GrantStatus const> const&);
  Kiv::Ptr<AradTcam::GrantStatus const> tcamGrantStatusDel();
  Kiv::Ptr<KivTcamGrantStatus> newTcamGrantStatus(Kiv::Ptr<AradTcam::GrantStatus const> const&);

  // The state. The setters only store.
  U8 bankId() const { return bankId_; }
  void bankIdIs(U8 value) { bankId_ = value; }
  AradTcam::AradBankMap inuseTcamBankMap() const { return inuseTcamBankMap_; }
  void inuseTcamBankMapIs(AradTcam::AradBankMap value) { inuseTcamBankMap_ = value; }
  bool bankReqPending() const { return bankReqPending_; }
  void bankReqPendingIs(bool value) { bankReqPending_ = value; }
  bool bankAllocationFailure() const { return bankAllocationFailure_; }
  void bankAllocationFailureIs(bool value) { bankAllocationFailure_ = value; }
  U32 bankRequestId() const { return bankRequestId_; }  // of the next request
  void bankRequestIdIs(U32 value) { bankRequestId_ = value; }
  U32 bankRequestIdInc(U32 amount) { return bankRequestId_ += amount; }
  bool initialized() const { return initialized_; }
  void initializedIs(bool value) { initialized_ = value; }

  // The steps.
  void handleInitialized();
  void handleAppTcamRequest();
  void handleTcamAllocation(AradTcam::TcamReqKey const&);
  void doAllocateTcamBank();
  void doFreeTcamBank();
  void doMaybeAllocOrFreeTcamBank();

  // Both silence the manager or let it hear again. It does not catch up on what it missed.
  void hasNotificationActiveIs(bool) override;
  virtual void kivDoZombieReactors(bool zombie);

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<AradTcamDbMgrSm>;

  // What the reactors point back to, since they may outlive the manager.
  struct Handle : Kiv::PtrInterface {
    explicit Handle(AradTcamDbMgrSm* sm) : manager(sm) {}
    AradTcamDbMgrSm* manager;
  };

  AradTcamDbMgrSm(AradTcam::Database, Kiv::ValidPtr<TcamBankRequestConfig const> const&,
                  Kiv::ValidPtr<TcamBankRequestStatus> const&, Kiv::ValidPtr<AradTcam::TcamRequestDir> const&,
                  Kiv::ValidPtr<AradTcam::GrantStatus const> const&);

  AradTcam::TcamReqKey ownKey() const { return {FapId(FapId::any), tcamDb_}; }
  bool holdsBank() const { return bankId_ != bankIdNull; }
  std::optional<U32> reqCount() const;
  U32 sendRequest(U32 numBanks);
  bool acceptAnswer(AradTcam::TcamGrant const&);
  bool report(TcamBankAllocationStatus);

  AradTcam::Database tcamDb_;
  Kiv::Ptr<Handle> handle_ = new Handle(this);
  Kiv::Ptr<KivAppTcamRequest> appTcamRequest_;
  Kiv::Ptr<TcamBankRequestStatus> appTcamStatus_;
  Kiv::Ptr<AradTcam::TcamRequestDir> aradTcamRequest_;
  Kiv::Ptr<KivTcamGrantStatus> tcamGrantStatus_;
  U8 bankId_ = bankIdNull;
  AradTcam::AradBankMap inuseTcamBankMap_;
  bool bankReqPending_ = false;
  bool bankAllocationFailure_ = false;
  U32 bankRequestId_ = 1;
  bool initialized_ = false;

  // An owner in this process answers inside the request, so steps can nest.
  U32 answeredId_ = 0;
  int nestedAsks_ = 0;  // requests for a bank that are under way, since the last grant, release or error
  int askDepth_ = 0;    // requests for a bank that are under way
};

// Watches an entity for the manager that owns it, and keeps that entity alive.
template <class Watched>
class KIV_EXPORT AradTcamDbMgrSm::Reactor : public Watched::NotifieeConst {
 public:
  Reactor(Kiv::Ptr<Watched const> const& entity, AradTcamDbMgrSm* manager) {
    aradTcamDbMgrSmIs(manager);
    Watched::NotifieeConst::notifierIs(entity);
    this->isRegisteredNotifieeIs(true);
  }

  AradTcamDbMgrSm* aradTcamDbMgrSm() const { return handle_ ? handle_->manager : nullptr; }
  void aradTcamDbMgrSmIs(AradTcamDbMgrSm* manager) { handle_ = manager ? manager->handle_ : nullptr; }

  void notifierIs(Kiv::Ptr<Kiv::PtrInterface const> const& entity) override {
    if (this->notifier() == Kiv::dynamicCast<Watched const>(entity)) return;
    Kiv::PtrInterface::Pin const pin(*this);
    Watched::NotifieeConst::notifierIs(entity);
    if (this->notifier()) onNotifier();
    this->isRegisteredNotifieeIs(true);
  }

 protected:
  // Null for a zombie.
  AradTcamDbMgrSm* listener() const { return this->kivMarkedForDeletion() ? nullptr : aradTcamDbMgrSm(); }

 private:
  virtual void onNotifier() {}

  Kiv::Ptr<Handle> handle_;
};

class KIV_EXPORT AradTcamDbMgrSm::KivAppTcamRequest : public Reactor<TcamBankRequestConfig> {
 public:
  using Reactor::Reactor;
  void onReqCount() override;

 private:
  void onNotifier() override { onReqCount(); }
};

class KIV_EXPORT AradTcamDbMgrSm::KivTcamGrantStatus : public Reactor<AradTcam::GrantStatus> {
 public:
  using Reactor::onGrant;
  using Reactor::Reactor;
  void onGrant(AradTcam::TcamReqKey const&) override;
};

KIV_EXPORT Kiv::Ptr<AradTcamDbMgrSm> aradTcamDbMgrSmFactory(
    AradTcam::Database const& tcamDb, Kiv::Ptr<TcamBankRequestConfig const> const& appTcamRequest,
    Kiv::Ptr<TcamBankRequestStatus> const& appTcamStatus, Kiv::Ptr<AradTcam::TcamRequestDir> const& aradTcamRequest,
    Kiv::Ptr<AradTcam::GrantStatus const> const& tcamGrantStatus);

// Writes "AradTcamDbMgrSm::", the prefix of the manager's trace lines.
KIV_EXPORT std::ostream& operator<<(std::ostream&, AradTcamDbMgrSm const*);

}  // namespace Hardware::Mirl::AradTcamDbMgr
