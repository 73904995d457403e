/*
 * Holds where one lookup database is stored and how it is laid out, as an entity that others can
 * watch. Single values are read through the base's read() and have setters, apart from db, which
 * the constructor fixes. Key layouts, qualifiers and actions sit in three maps that share one
 * pattern of calls. banksNeeded, cntrLsb, prefixLen and prefixBits are worked out from this state
 * and have no setters. A watcher derives from NotifieeConst, which has callbacks for each settable
 * value and map.
 */
#pragma once

#include <AradTcam/AradBankMap.h>
#include <AradTcam/DbLayout.h>
#include <AradTcam/Enumerations.h>
#include <AradTcam/TcamAction.h>
#include <AradTcam/TcamQualifier.h>
#include <MirlTcam/Replicated.h>

#include <Chip/Types.h>

namespace Hardware::Mirl::AradTcam {

// One lookup database: where it is stored, and how its key and its result are laid out.
class KIV_EXPORT TcamDbInfo : public Model::Replicated<TcamDbInfo> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamDbInfo>;
  using KivDbKeyInfo = Kiv::MapEntry<U8, DbKeyInfo>;
  using DbKeyInfoMap = Kiv::HashMap<KivDbKeyInfo, U8, DbKeyInfo>;
  using KivQualifier = Kiv::MapEntry<TcamQualifier, QualifierInfo>;
  using QualifierMap = Kiv::HashMap<KivQualifier, TcamQualifier, QualifierInfo>;
  using KivAction = Kiv::MapEntry<TcamAction, ActionInfo>;
  using ActionMap = Kiv::HashMap<KivAction, TcamAction, ActionInfo>;

  TcamDbInfo(Kiv::Name name, Database db) : Replicated(std::move(name)), db_(db) {}

  // Has no setter and no watcher callback. TcamDbStatusDir files the object under this value, so
  // it has to stay fixed while the object is in that map.
  Database db() const { return read(db_); }

  DbStorage storage() const { return read(storage_); }
  void storageIs(DbStorage);
  DbProfileIndex profileIndex() const { return read(profileIndex_); }
  void profileIndexIs(DbProfileIndex);

  // Keyed by programId.
  DbKeyInfo dbKeyInfo(U8 key) const;
  // Takes no separate key, as the programId inside the value is the key. To move an entry to
  // another programId, delete the old one as well.
  void dbKeyInfoIs(DbKeyInfo const&);
  Kiv::Ptr<KivDbKeyInfo> newDbKeyInfo(DbKeyInfo const&);
  DbKeyInfo dbKeyInfoDel(U8 key);
  DbKeyInfo dbKeyInfoDel(DbKeyInfoMap::Iterator&);
  void dbKeyInfoDelAll();
  void dbKeyInfoNotify(U8 key);
  // Hands out the member itself, not a copy. The reference sees later changes and is valid only
  // while this object lives, so hold a Kiv::Ptr to the object while using it.
  DbKeyInfoMap const& dbKeyInfoMap() const { return dbKeyInfo_; }

  U4 andBits() const { return read(andBits_); }
  void andBitsIs(U4);
  U4 orBits() const { return read(orBits_); }
  void orBitsIs(U4);
  DbKeySize keySize() const { return read(keySize_); }
  void keySizeIs(DbKeySize);
  AradBankMap reservedBank() const { return read(reservedBank_); }
  void reservedBankIs(AradBankMap);
  OwnerBits ownerBits() const { return read(ownerBits_); }
  void ownerBitsIs(OwnerBits);
  Database primaryDb() const { return read(primaryDb_); }
  void primaryDbIs(Database);

  QualifierInfo qualifier(TcamQualifier) const;
  void qualifierIs(TcamQualifier, QualifierInfo const&);
  Kiv::Ptr<KivQualifier> newQualifier(TcamQualifier, QualifierInfo const&);
  QualifierInfo qualifierDel(TcamQualifier);
  QualifierInfo qualifierDel(QualifierMap::Iterator&);
  void qualifierDelAll();
  void qualifierNotify(TcamQualifier);
  QualifierMap const& qualifierMap() const { return qualifier_; }

  ActionInfo action(TcamAction) const;
  void actionIs(TcamAction, ActionInfo);
  Kiv::Ptr<KivAction> newAction(TcamAction, ActionInfo);
  ActionInfo actionDel(TcamAction);
  ActionInfo actionDel(ActionMap::Iterator&);
  void actionDelAll();
  void actionNotify(TcamAction);
  ActionMap const& actionMap() const { return action_; }

  Kbp::Kpu kbpKpu() const { return read(kbpKpu_); }
  void kbpKpuIs(Kbp::Kpu);

  // 2 for a key of 320 bits, else 1.
  U32 banksNeeded() const;
  // The lowest result bit of the first of counterA, counterB and ace_pointer that is set; -1 if none is.
  S16 cntrLsb() const;
  // How many of the four bits andBits leaves free, and their value in orBits. Both raise a RangeException unless
  // andBits is a mask of low bits.
  U32 prefixLen() const;
  // With andBits 3 the two high bits are free, so prefixLen is 2 and this reads those two bits of
  // orBits. andBits 5 has a gap, so it is no mask of low bits and raises.
  U32 prefixBits() const;

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamDbInfo>;

  Database db_;
  DbStorage storage_ = dbInternal;
  DbProfileIndex profileIndex_;
  DbKeyInfoMap dbKeyInfo_;
  U4 andBits_;
  U4 orBits_;
  DbKeySize keySize_ = dbKeySize80;
  AradBankMap reservedBank_;
  OwnerBits ownerBits_ = ownerBitsPmf;
  Database primaryDb_ = dbNone;
  QualifierMap qualifier_;
  ActionMap action_;
  Kbp::Kpu kbpKpu_;
};

// A subclass overrides just the callbacks it needs, as none is pure. The forms with and without a
// key share a name, so overriding one hides the other unless the subclass adds a using
// declaration, as KivTcamGrantStatus does for onGrant.
class KIV_EXPORT TcamDbInfo::NotifieeConst : public Model::WatcherOf<TcamDbInfo> {
 public:
  virtual void onStorage();
  virtual void onProfileIndex();
  virtual void onDbKeyInfo(U8 programId);
  virtual void onDbKeyInfokivImmediate() {}
  virtual void onDbKeyInfo();
  virtual void onAndBits();
  virtual void onOrBits();
  virtual void onKeySize();
  virtual void onReservedBank();
  virtual void onOwnerBits();
  virtual void onPrimaryDb();
  virtual void onQualifier(TcamQualifier);
  virtual void onQualifierkivImmediate() {}
  virtual void onQualifier();
  virtual void onAction(TcamAction);
  virtual void onActionkivImmediate() {}
  virtual void onAction();
  virtual void onKbpKpu();
};

KIV_EXPORT Kiv::Ptr<TcamDbInfo> tcamDbInfoFactory(Kiv::Name name, Database db);

}  // namespace Hardware::Mirl::AradTcam
