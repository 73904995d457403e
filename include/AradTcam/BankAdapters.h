// The attribute-log adapters of requests and grants.
#pragma once

#include <AradTcam/GrantStatus.h>
#include <AradTcam/TcamRequestDir.h>
#include <MirlTcam/Adapter.h>

namespace Hardware::Mirl::AradTcam {

class KIV_EXPORT TcamRequestDir::KivNboAttrLogSa : public Model::AdapterOf<TcamRequestDir> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onRequest(TcamReqKey const&);
  void kivHandleRequestSerializeSing(TcamReqKey const&, TcamRequest const&, bool removed);
  bool kivHandleRequestSerializeColl();

  virtual void onTcamKeyVersion();

 private:
  Completion completion_{*this};
};

class KIV_EXPORT TcamRequestDir::KivNboAttrLogSa::FlowOut : public Model::FlowOf<TcamRequestDir> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivRequestHasSyncedIs(bool);
    void kivIsTcamKeyVersionDirtyIs(bool);
  };
  using KivKivIsRequestDirty = Kiv::MapEntry<TcamReqKey, bool>;
  using RequestDirtyMap = Kiv::HashMap<KivKivIsRequestDirty, TcamReqKey, bool>;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

  void kivIsRequestDirtyIs(TcamReqKey const&, bool);
  Kiv::Ptr<KivKivIsRequestDirty> newKivIsRequestDirty(TcamReqKey const&, bool);
  bool kivIsRequestDirtyDel(TcamReqKey const&);
  bool kivIsRequestDirtyDel(RequestDirtyMap::Iterator&);
  RequestDirtyMap const& kivIsRequestDirtyMap() const;

 private:
  KivDirtyBitSet0 bits_{word_};
};

class KIV_EXPORT GrantStatus::KivNboAttrLogSa : public Model::AdapterOf<GrantStatus> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onGrant(TcamReqKey const&);
  void kivHandleGrantSerializeSing(TcamReqKey const&, TcamGrant const&, bool removed);
  bool kivHandleGrantSerializeColl();

  virtual void onUdaInfo(Kbp::TcamBank);
  void kivHandleUdaInfoSerializeSing(Kbp::TcamBank, KbpTcamUdaInfo const&, bool removed);
  bool kivHandleUdaInfoSerializeColl();

 private:
  Completion completion_{*this};
};

class KIV_EXPORT GrantStatus::KivNboAttrLogSa::FlowOut : public Model::FlowOf<GrantStatus> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivGrantHasSyncedIs(bool);
    void kivUdaInfoHasSyncedIs(bool);
  };
  using KivKivIsGrantDirty = Kiv::MapEntry<TcamReqKey, bool>;
  using GrantDirtyMap = Kiv::HashMap<KivKivIsGrantDirty, TcamReqKey, bool>;
  using KivKivIsUdaInfoDirty = Kiv::MapEntry<Kbp::TcamBank, bool>;
  using UdaInfoDirtyMap = Kiv::HashMap<KivKivIsUdaInfoDirty, Kbp::TcamBank, bool>;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

  void kivIsGrantDirtyIs(TcamReqKey const&, bool);
  Kiv::Ptr<KivKivIsGrantDirty> newKivIsGrantDirty(TcamReqKey const&, bool);
  bool kivIsGrantDirtyDel(TcamReqKey const&);
  bool kivIsGrantDirtyDel(GrantDirtyMap::Iterator&);
  GrantDirtyMap const& kivIsGrantDirtyMap() const;

  void kivIsUdaInfoDirtyIs(Kbp::TcamBank, bool);
  Kiv::Ptr<KivKivIsUdaInfoDirty> newKivIsUdaInfoDirty(Kbp::TcamBank, bool);
  bool kivIsUdaInfoDirtyDel(Kbp::TcamBank);
  bool kivIsUdaInfoDirtyDel(UdaInfoDirtyMap::Iterator&);
  UdaInfoDirtyMap const& kivIsUdaInfoDirtyMap() const;

 private:
  KivDirtyBitSet0 bits_{word_};
};

}  // namespace Hardware::Mirl::AradTcam
