#pragma once

#include <AradTcam/TcamGrant.h>
#include <MirlTcam/Replicated.h>

namespace Hardware::Mirl::AradTcam {

// Where the TCAM owner answers requests.
class KIV_EXPORT GrantStatus : public Model::Replicated<GrantStatus> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<GrantStatus>;
  using KivGrant = Kiv::MapEntry<TcamReqKey, TcamGrant>;
  using GrantMap = Kiv::HashMap<KivGrant, TcamReqKey, TcamGrant>;
  using KivUdaInfo = Kiv::MapEntry<Kbp::TcamBank, KbpTcamUdaInfo>;
  using UdaInfoMap = Kiv::HashMap<KivUdaInfo, Kbp::TcamBank, KbpTcamUdaInfo>;

  explicit GrantStatus(Kiv::Name name) : Replicated(std::move(name)) {}

  // Keyed by tcamReqKey. The default that stands for a missing grant does not carry the key asked for.
  TcamGrant grant(TcamReqKey const&) const;
  void grantIs(TcamGrant const&);
  Kiv::Ptr<KivGrant> newGrant(TcamGrant const&);
  TcamGrant grantDel(TcamReqKey const&);
  TcamGrant grantDel(GrantMap::Iterator&);
  void grantDelAll();
  void grantNotify(TcamReqKey const&);
  GrantMap const& grantMap() const { return grant_; }

  // How many of the twelve large banks no grant holds on this chip. FapId::any, as the argument or in a grant's key,
  // stands for every chip.
  U32 numFreeBanks(FapId) const;

  // Keyed by tcam.
  KbpTcamUdaInfo udaInfo(Kbp::TcamBank) const;
  void udaInfoIs(KbpTcamUdaInfo const&);
  Kiv::Ptr<KivUdaInfo> newUdaInfo(KbpTcamUdaInfo const&);
  KbpTcamUdaInfo udaInfoDel(Kbp::TcamBank);
  KbpTcamUdaInfo udaInfoDel(UdaInfoMap::Iterator&);
  void udaInfoDelAll();
  void udaInfoNotify(Kbp::TcamBank);
  UdaInfoMap const& udaInfoMap() const { return udaInfo_; }

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<GrantStatus>;

  GrantMap grant_;
  UdaInfoMap udaInfo_;
};

class KIV_EXPORT GrantStatus::NotifieeConst : public Model::WatcherOf<GrantStatus> {
 public:
  virtual void onGrant(TcamReqKey const&);
  virtual void onGrantkivImmediate() {}
  virtual void onGrant();
  virtual void onUdaInfo(Kbp::TcamBank);
  virtual void onUdaInfokivImmediate() {}
  virtual void onUdaInfo();
};

KIV_EXPORT Kiv::Ptr<GrantStatus> grantStatusFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcam
