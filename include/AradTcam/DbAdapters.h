// The attribute-log adapters of the databases.
#pragma once

#include <AradTcam/TcamDbInfo.h>
#include <AradTcam/TcamDbStatusDir.h>
#include <MirlTcam/Adapter.h>

namespace Hardware::Mirl::AradTcam {

class KIV_EXPORT TcamDbInfo::KivNboAttrLogSa : public Model::AdapterOf<TcamDbInfo> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onStorage();
  virtual void onProfileIndex();

  virtual void onDbKeyInfo(U8 key);
  void kivHandleDbKeyInfoSerializeSing(U8 key, DbKeyInfo const&, bool removed);
  bool kivHandleDbKeyInfoSerializeColl();

  virtual void onAndBits();
  virtual void onOrBits();
  virtual void onKeySize();
  virtual void onReservedBank();
  virtual void onOwnerBits();
  virtual void onPrimaryDb();

  virtual void onQualifier(TcamQualifier);
  void kivHandleQualifierSerializeSing(TcamQualifier, QualifierInfo const&, bool removed);
  bool kivHandleQualifierSerializeColl();

  virtual void onAction(TcamAction);
  void kivHandleActionSerializeSing(TcamAction, ActionInfo, bool removed);
  bool kivHandleActionSerializeColl();

  virtual void onKbpKpu();

 private:
  Completion completion_{*this};
};

class KIV_EXPORT TcamDbInfo::KivNboAttrLogSa::FlowOut : public Model::FlowOf<TcamDbInfo> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivIsStorageDirtyIs(bool);
    void kivIsProfileIndexDirtyIs(bool);
    void kivDbKeyInfoHasSyncedIs(bool);
    void kivIsAndBitsDirtyIs(bool);
    void kivIsOrBitsDirtyIs(bool);
    void kivIsKeySizeDirtyIs(bool);
    void kivIsReservedBankDirtyIs(bool);
    void kivIsOwnerBitsDirtyIs(bool);
    void kivIsPrimaryDbDirtyIs(bool);
    void kivQualifierHasSyncedIs(bool);
    void kivActionHasSyncedIs(bool);
    void kivIsKbpKpuDirtyIs(bool);
  };
  using KivKivIsDbKeyInfoDirty = Kiv::MapEntry<U8, bool>;
  using DbKeyInfoDirtyMap = Kiv::HashMap<KivKivIsDbKeyInfoDirty, U8, bool>;
  using KivKivIsQualifierDirty = Kiv::MapEntry<TcamQualifier, bool>;
  using QualifierDirtyMap = Kiv::HashMap<KivKivIsQualifierDirty, TcamQualifier, bool>;
  using KivKivIsActionDirty = Kiv::MapEntry<TcamAction, bool>;
  using ActionDirtyMap = Kiv::HashMap<KivKivIsActionDirty, TcamAction, bool>;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

  void kivIsDbKeyInfoDirtyIs(U8, bool);
  Kiv::Ptr<KivKivIsDbKeyInfoDirty> newKivIsDbKeyInfoDirty(U8, bool);
  bool kivIsDbKeyInfoDirtyDel(U8);
  bool kivIsDbKeyInfoDirtyDel(DbKeyInfoDirtyMap::Iterator&);
  DbKeyInfoDirtyMap const& kivIsDbKeyInfoDirtyMap() const;

  void kivIsQualifierDirtyIs(TcamQualifier, bool);
  Kiv::Ptr<KivKivIsQualifierDirty> newKivIsQualifierDirty(TcamQualifier, bool);
  bool kivIsQualifierDirtyDel(TcamQualifier);
  bool kivIsQualifierDirtyDel(QualifierDirtyMap::Iterator&);
  QualifierDirtyMap const& kivIsQualifierDirtyMap() const;

  void kivIsActionDirtyIs(TcamAction, bool);
  Kiv::Ptr<KivKivIsActionDirty> newKivIsActionDirty(TcamAction, bool);
  bool kivIsActionDirtyDel(TcamAction);
  bool kivIsActionDirtyDel(ActionDirtyMap::Iterator&);
  ActionDirtyMap const& kivIsActionDirtyMap() const;

 private:
  KivDirtyBitSet0 bits_{word_};
};

class KIV_EXPORT TcamDbStatusDir::KivNboAttrLogSa : public Model::AdapterOf<TcamDbStatusDir> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onDbInfo(Database);
  void kivHandleDbInfoSerializeSing(Database, Kiv::Ptr<TcamDbInfo> const&);
  bool kivHandleDbInfoSerializeColl();
  Kiv::Ptr<TcamDbInfo::KivNboAttrLogSa> dbInfoNboAttrLogAdapterIs(Kiv_BitSet, Kiv::Ptr<TcamDbInfo> const&, U32 aux,
                                                                  Kiv::Ptr<Kiv::NboAttrLog::Out> const&,
                                                                  Kiv::PtrInterface* owner);
  Kiv::Ptr<TcamDbInfo::KivNboAttrLogSa> dbInfoNboAttrLogAdapterDel(Kiv::Ptr<TcamDbInfo> const&);
  Kiv::Ptr<TcamDbInfo::KivNboAttrLogSa> dbInfoNboAttrLogAdapter(Kiv::Ptr<TcamDbInfo const> const&) const {
    return nullptr;
  }

  virtual void onFemInfo(TcamAction);
  void kivHandleFemInfoSerializeSing(TcamAction, FemInfo, bool removed);
  bool kivHandleFemInfoSerializeColl();

  // The text travels in pieces. Both return false if a later pass has to go on with it.
  virtual bool onPmfProfile();
  bool kivHandlePmfProfileSerialize();

 private:
  Completion completion_{*this};
};

class KIV_EXPORT TcamDbStatusDir::KivNboAttrLogSa::FlowOut : public Model::FlowOf<TcamDbStatusDir> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivDbInfoHasSyncedIs(bool);
    void kivFemInfoHasSyncedIs(bool);
    void kivIsPmfProfileDirtyIs(bool);
  };
  using KivKivIsDbInfoDirty = Kiv::MapEntry<Database, bool>;
  using DbInfoDirtyMap = Kiv::HashMap<KivKivIsDbInfoDirty, Database, bool>;
  using KivKivIsFemInfoDirty = Kiv::MapEntry<TcamAction, bool>;
  using FemInfoDirtyMap = Kiv::HashMap<KivKivIsFemInfoDirty, TcamAction, bool>;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

  void kivIsDbInfoDirtyIs(Database, bool);
  Kiv::Ptr<KivKivIsDbInfoDirty> newKivIsDbInfoDirty(Database, bool);
  bool kivIsDbInfoDirtyDel(Database);
  bool kivIsDbInfoDirtyDel(DbInfoDirtyMap::Iterator&);
  DbInfoDirtyMap const& kivIsDbInfoDirtyMap() const;

  void kivIsFemInfoDirtyIs(TcamAction, bool);
  Kiv::Ptr<KivKivIsFemInfoDirty> newKivIsFemInfoDirty(TcamAction, bool);
  bool kivIsFemInfoDirtyDel(TcamAction);
  bool kivIsFemInfoDirtyDel(FemInfoDirtyMap::Iterator&);
  FemInfoDirtyMap const& kivIsFemInfoDirtyMap() const;

 private:
  KivDirtyBitSet0 bits_{word_};
};

}  // namespace Hardware::Mirl::AradTcam
