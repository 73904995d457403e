/*
 * Records the id, the size and the user-defined flag of one qualifier. Those three are fixed by
 * the constructor. The qualifier that a user-defined field stands for is filled in later through
 * udfQualifierTypeIs, and it is the one value with a watcher callback.
 */
#pragma once

#include <AradTcam/TcamQualifier.h>
#include <MirlTcam/Replicated.h>

namespace Hardware::Mirl::AradTcam {

// What became of one qualifier. A TcamQualifierStatusDir makes these.
class KIV_EXPORT TcamQualifierStatus : public Model::Replicated<TcamQualifierStatus> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamQualifierStatus>;

  TcamQualifierStatus(Kiv::Name name, U32 qualifierId, bool isUdf, U16 qualifierSize)
      : Replicated(std::move(name)), qualifierId_(qualifierId), isUdf_(isUdf), qualifierSize_(qualifierSize) {}

  U32 qualifierId() const { return read(qualifierId_); }
  bool isUdf() const { return read(isUdf_); }
  U16 qualifierSize() const { return read(qualifierSize_); }

  // The qualifier that a user-defined field stands for.
  TcamQualifier udfQualifierType() const { return read(udfQualifierType_); }
  // The constructor takes no value for this, so until the call the type reads nullQualifier even
  // if isUdf is true.
  void udfQualifierTypeIs(TcamQualifier);

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamQualifierStatus>;

  U32 qualifierId_;
  bool isUdf_;
  U16 qualifierSize_;
  TcamQualifier udfQualifierType_ = nullQualifier;
};

class KIV_EXPORT TcamQualifierStatus::NotifieeConst : public Model::WatcherOf<TcamQualifierStatus> {
 public:
  virtual void onUdfQualifierType();
};

}  // namespace Hardware::Mirl::AradTcam
