#pragma once

#include <MirlTcam/Entity.h>
#include <MirlTcam/Enumeration.h>

namespace Hardware::Mirl::AradTcamDbMgr {

MIRL_ENUMERATION(TcamBankAllocationStatus, tcamBankNotAllocated, tcamBankAllocated, tcamBankAllocationFailed);

// Written by the bank allocation manager to tell its client what it has. `count` is always written last.
class KIV_EXPORT TcamBankRequestStatus : public Model::Entity {
 public:
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamBankRequestStatus>;

  static constexpr U8 noBank = 255;

  explicit TcamBankRequestStatus(Kiv::Name name) : Entity(std::move(name)) {}

  TcamBankAllocationStatus tcamBankAllocationStatus() const { return read(tcamBankAllocationStatus_); }
  void tcamBankAllocationStatusIs(TcamBankAllocationStatus);

  // How many answers the manager has processed, whatever their outcome.
  U32 count() const { return read(count_); }
  void countIs(U32);
  U32 countInc(U32 amount);

  // The bank held, or null().
  U8 bankId() const { return read(bankId_); }
  void bankIdIs(U8);

  U8 null() const { return read(noBank); }

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamBankRequestStatus>;

  TcamBankAllocationStatus tcamBankAllocationStatus_ = tcamBankNotAllocated;
  U32 count_ = 0;
  U8 bankId_ = noBank;
};

class KIV_EXPORT TcamBankRequestStatus::NotifieeConst : public Model::WatcherOf<TcamBankRequestStatus> {
 public:
  virtual void onTcamBankAllocationStatus();
  virtual void onCount();
  virtual void onBankId();
};

KIV_EXPORT Kiv::Ptr<TcamBankRequestStatus> tcamBankRequestStatusFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcamDbMgr
