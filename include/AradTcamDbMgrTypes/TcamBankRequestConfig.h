#pragma once

#include <MirlTcam/Entity.h>

namespace Hardware::Mirl::AradTcamDbMgr {

// Written by a client to tell its bank allocation manager what it wants.
class KIV_EXPORT TcamBankRequestConfig : public Model::Entity {
 public:
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamBankRequestConfig>;

  explicit TcamBankRequestConfig(Kiv::Name name) : Entity(std::move(name)) {}

  // Any count but zero asks for one bank.
  U32 reqCount() const { return read(reqCount_); }
  void reqCountIs(U32);
  U32 reqCountInc(U32 amount);
  U32 reqCountDec(U32 amount);

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamBankRequestConfig>;

  U32 reqCount_ = 0;
};

class KIV_EXPORT TcamBankRequestConfig::NotifieeConst : public Model::WatcherOf<TcamBankRequestConfig> {
 public:
  virtual void onReqCount();
};

KIV_EXPORT Kiv::Ptr<TcamBankRequestConfig> tcamBankRequestConfigFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcamDbMgr
