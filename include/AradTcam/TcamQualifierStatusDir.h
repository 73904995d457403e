/*
 * Files one TcamQualifierStatus under each qualifier name and hands the children out as counted
 * pointers. A status is added here with its id, flag and size; readers look it up by name or walk
 * the map. The keyed watcher callback passes just the name, so a listener comes back to
 * qualifierStatus for the child.
 */
#pragma once

#include <AradTcam/TcamQualifierStatus.h>
#include <MirlTcam/Replicated.h>

namespace Hardware::Mirl::AradTcam {

// The status of every qualifier, by name.
class KIV_EXPORT TcamQualifierStatusDir : public Model::Replicated<TcamQualifierStatusDir> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamQualifierStatusDir>;
  using QualifierStatusMap = Kiv::HashMap<TcamQualifierStatus, Kiv::Name, TcamQualifierStatus>;

  explicit TcamQualifierStatusDir(Kiv::Name name) : Replicated(std::move(name)) {}
  ~TcamQualifierStatusDir() override;

  Kiv::Ptr<TcamQualifierStatus> qualifierStatus(Kiv::Name) const;
  // The three values after the name have no setters in the child, so changing one of them takes a
  // new child, and pointers to the old child keep showing the old values.
  Kiv::Ptr<TcamQualifierStatus> qualifierStatusIs(Kiv::Name name, U32 qualifierId, bool isUdf, U16 qualifierSize);
  Kiv::Ptr<TcamQualifierStatus> newQualifierStatus(Kiv::Name name, U32 qualifierId, bool isUdf, U16 qualifierSize);
  Kiv::Ptr<TcamQualifierStatus> qualifierStatusDel(Kiv::Name);
  Kiv::Ptr<TcamQualifierStatus> qualifierStatusDel(QualifierStatusMap::Iterator&);
  void qualifierStatusDelAll();
  void qualifierStatusNotify(Kiv::Name);
  QualifierStatusMap const& qualifierStatusMap() const { return qualifierStatus_; }

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamQualifierStatusDir>;

  QualifierStatusMap qualifierStatus_;
};

class KIV_EXPORT TcamQualifierStatusDir::NotifieeConst : public Model::WatcherOf<TcamQualifierStatusDir> {
 public:
  virtual void onQualifierStatus(Kiv::Name);
  virtual void onQualifierStatuskivImmediate() {}
  virtual void onQualifierStatus();
};

KIV_EXPORT Kiv::Ptr<TcamQualifierStatusDir> tcamQualifierStatusDirFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcam
