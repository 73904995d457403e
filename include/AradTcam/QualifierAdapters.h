// The attribute-log adapters of the qualifier entities.
#pragma once

#include <AradTcam/TcamQualifierConfig.h>
#include <AradTcam/TcamQualifierStatus.h>
#include <AradTcam/TcamQualifierStatusDir.h>
#include <MirlTcam/Adapter.h>

namespace Hardware::Mirl::AradTcam {

class KIV_EXPORT TcamQualifierConfig::KivNboAttrLogSa : public Model::AdapterOf<TcamQualifierConfig> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

 private:
  Completion completion_{*this};
};

class KIV_EXPORT TcamQualifierConfig::KivNboAttrLogSa::FlowOut : public Model::FlowOf<TcamQualifierConfig> {
 public:
  using KivDirtyBitSet0 = Model::DirtyBits;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

 private:
  KivDirtyBitSet0 bits_{word_};
};

class KIV_EXPORT TcamQualifierStatus::KivNboAttrLogSa : public Model::AdapterOf<TcamQualifierStatus> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onUdfQualifierType();

 private:
  Completion completion_{*this};
};

class KIV_EXPORT TcamQualifierStatus::KivNboAttrLogSa::FlowOut : public Model::FlowOf<TcamQualifierStatus> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivIsUdfQualifierTypeDirtyIs(bool);
  };

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

 private:
  KivDirtyBitSet0 bits_{word_};
};

class KIV_EXPORT TcamQualifierStatusDir::KivNboAttrLogSa : public Model::AdapterOf<TcamQualifierStatusDir> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onQualifierStatus(Kiv::Name);
  void kivHandleQualifierStatusSerializeSing(Kiv::Name, Kiv::Ptr<TcamQualifierStatus> const&);
  bool kivHandleQualifierStatusSerializeColl();
  Kiv::Ptr<TcamQualifierStatus::KivNboAttrLogSa> qualifierStatusNboAttrLogAdapterIs(
      Kiv_BitSet, Kiv::Ptr<TcamQualifierStatus> const&, U32 aux, Kiv::Ptr<Kiv::NboAttrLog::Out> const&,
      Kiv::PtrInterface* owner);
  Kiv::Ptr<TcamQualifierStatus::KivNboAttrLogSa> qualifierStatusNboAttrLogAdapterDel(
      Kiv::Ptr<TcamQualifierStatus> const&);
  Kiv::Ptr<TcamQualifierStatus::KivNboAttrLogSa> qualifierStatusNboAttrLogAdapter(
      Kiv::Ptr<TcamQualifierStatus const> const&) const {
    return nullptr;
  }

 private:
  Completion completion_{*this};
};

class KIV_EXPORT TcamQualifierStatusDir::KivNboAttrLogSa::FlowOut : public Model::FlowOf<TcamQualifierStatusDir> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivQualifierStatusHasSyncedIs(bool);
  };
  using KivKivIsQualifierStatusDirty = Kiv::MapEntry<Kiv::Name, bool>;
  using QualifierStatusDirtyMap = Kiv::HashMap<KivKivIsQualifierStatusDirty, Kiv::Name, bool>;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

  void kivIsQualifierStatusDirtyIs(Kiv::Name, bool);
  Kiv::Ptr<KivKivIsQualifierStatusDirty> newKivIsQualifierStatusDirty(Kiv::Name, bool);
  bool kivIsQualifierStatusDirtyDel(Kiv::Name);
  bool kivIsQualifierStatusDirtyDel(QualifierStatusDirtyMap::Iterator&);
  QualifierStatusDirtyMap const& kivIsQualifierStatusDirtyMap() const;

 private:
  KivDirtyBitSet0 bits_{word_};
};

}  // namespace Hardware::Mirl::AradTcam
