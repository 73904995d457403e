/*
 * Holds bank requests by TcamReqKey, plus one key version for the directory as a whole. Requesters
 * write here with requestIs, and the TCAM owner can watch through NotifieeConst. The answers come
 * back elsewhere, as TcamGrant values in a GrantStatus.
 */
#pragma once

#include <AradTcam/TcamRequest.h>
#include <MirlTcam/Replicated.h>

namespace Hardware::Mirl::AradTcam {

// Where requesters ask the TCAM owner for banks.
class KIV_EXPORT TcamRequestDir : public Model::Replicated<TcamRequestDir> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamRequestDir>;
  using KivRequest = Kiv::MapEntry<TcamReqKey, TcamRequest>;
  using RequestMap = Kiv::HashMap<KivRequest, TcamReqKey, TcamRequest>;

  explicit TcamRequestDir(Kiv::Name name) : Replicated(std::move(name)) {}

  // Keyed by tcamReqKey. The default that stands for a missing request does not carry the key asked for.
  TcamRequest request(TcamReqKey const&) const;
  // An owner in the same process can answer before this returns, so a requester must have its own
  // state ready before the call. The key comes from the request itself.
  void requestIs(TcamRequest const&);
  Kiv::Ptr<KivRequest> newRequest(TcamRequest const&);
  TcamRequest requestDel(TcamReqKey const&);
  TcamRequest requestDel(RequestMap::Iterator&);
  void requestDelAll();
  void requestNotify(TcamReqKey const&);
  RequestMap const& requestMap() const { return request_; }

  VaqTcam::TcamKeyVersion tcamKeyVersion() const { return read(tcamKeyVersion_); }
  void tcamKeyVersionIs(VaqTcam::TcamKeyVersion);

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamRequestDir>;

  RequestMap request_;
  // Separate from the version that each request carries; starts at 0.
  VaqTcam::TcamKeyVersion tcamKeyVersion_{0};
};

class KIV_EXPORT TcamRequestDir::NotifieeConst : public Model::WatcherOf<TcamRequestDir> {
 public:
  virtual void onRequest(TcamReqKey const&);
  virtual void onRequestkivImmediate() {}
  virtual void onRequest();
  virtual void onTcamKeyVersion();
};

KIV_EXPORT Kiv::Ptr<TcamRequestDir> tcamRequestDirFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcam
