/*
 * Gathers the lookup databases in one entity, together with FEM data for each action and a profile
 * string. Each child is a TcamDbInfo filed under its Database, so a reader goes from a database to
 * its child and then uses the child's own accessors. Changes inside a child have their callbacks
 * on TcamDbInfo::NotifieeConst, not on this directory's watcher.
 */
#pragma once

#include <AradTcam/TcamDbInfo.h>
#include <MirlTcam/Replicated.h>

namespace Hardware::Mirl::AradTcam {

// The directory of all databases.
class KIV_EXPORT TcamDbStatusDir : public Model::Replicated<TcamDbStatusDir> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamDbStatusDir>;
  using DbInfoMap = Kiv::HashMap<TcamDbInfo, Database, TcamDbInfo>;
  using KivFemInfo = Kiv::MapEntry<TcamAction, FemInfo>;
  using FemInfoMap = Kiv::HashMap<KivFemInfo, TcamAction, FemInfo>;

  explicit TcamDbStatusDir(Kiv::Name name) : Replicated(std::move(name)) {}
  ~TcamDbStatusDir() override;

  // A child is named by the text form of its database, quotes included.
  Kiv::Ptr<TcamDbInfo> dbInfo(Database) const;
  // Takes the database alone, so a new child starts with TcamDbInfo's defaults and the caller sets
  // the rest through the returned pointer.
  Kiv::Ptr<TcamDbInfo> dbInfoIs(Database db);
  Kiv::Ptr<TcamDbInfo> newDbInfo(Database db);
  // The returned pointer keeps the removed child alive for as long as the caller holds it.
  Kiv::Ptr<TcamDbInfo> dbInfoDel(Database);
  Kiv::Ptr<TcamDbInfo> dbInfoDel(DbInfoMap::Iterator&);
  void dbInfoDelAll();
  void dbInfoNotify(Database);
  DbInfoMap const& dbInfoMap() const { return dbInfo_; }

  // Returned by value, so there is no null to mark a missing action. Search femInfoMap to tell a
  // missing entry from one that holds defaults.
  FemInfo femInfo(TcamAction) const;
  void femInfoIs(TcamAction, FemInfo);
  Kiv::Ptr<KivFemInfo> newFemInfo(TcamAction, FemInfo);
  FemInfo femInfoDel(TcamAction);
  FemInfo femInfoDel(FemInfoMap::Iterator&);
  void femInfoDelAll();
  void femInfoNotify(TcamAction);
  FemInfoMap const& femInfoMap() const { return femInfo_; }

  Kiv::String8 pmfProfile() const { return read(pmfProfile_); }
  void pmfProfileIs(Kiv::String8);

  // A fixed table; the directory's state plays no part.
  TcamCounterFeature dbToCounterFeature(Database) const;

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamDbStatusDir>;

  DbInfoMap dbInfo_;
  FemInfoMap femInfo_;
  Kiv::String8 pmfProfile_;
};

class KIV_EXPORT TcamDbStatusDir::NotifieeConst : public Model::WatcherOf<TcamDbStatusDir> {
 public:
  virtual void onDbInfo(Database);
  virtual void onDbInfokivImmediate() {}
  virtual void onDbInfo();
  virtual void onFemInfo(TcamAction);
  virtual void onFemInfokivImmediate() {}
  virtual void onFemInfo();
  virtual void onPmfProfile();
};

KIV_EXPORT Kiv::Ptr<TcamDbStatusDir> tcamDbStatusDirFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcam
