/*
 * Keeps a directory of TcamDbInfo entities keyed by Database, beside a map of FemInfo values by
 * action and the PMF profile string. The databases are reached through shared pointers, so a
 * caller works on the entity itself, while FemInfo is handed in and out by value. Changes run
 * through the Model helpers with a schema entry, and the notifiee handlers forward the matching
 * schema id to onChange.
 */
#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<TcamDbStatusDir>;

Kiv::Ptr<TcamDbStatusDir> tcamDbStatusDirFactory(Kiv::Name name) { return new TcamDbStatusDir(std::move(name)); }

// Only dbInfo is dropped here, since it holds child entities; the FemInfo values and the profile
// string simply go with the object.
TcamDbStatusDir::~TcamDbStatusDir() { Model::dropMembers<S::dbInfo>(*this); }

Kiv::Ptr<TcamDbInfo> TcamDbStatusDir::dbInfo(Database key) const { return Model::lookUp<S::dbInfo>(*this, key); }
// Goes through findOrCreate, while newDbInfo() goes to create, so choose by whether the database
// may already have an entry.
Kiv::Ptr<TcamDbInfo> TcamDbStatusDir::dbInfoIs(Database db) { return Model::findOrCreate<S::dbInfo>(*this, db); }
Kiv::Ptr<TcamDbInfo> TcamDbStatusDir::newDbInfo(Database db) { return Model::create<S::dbInfo>(*this, db); }
Kiv::Ptr<TcamDbInfo> TcamDbStatusDir::dbInfoDel(Database key) { return Model::remove<S::dbInfo>(*this, key); }
Kiv::Ptr<TcamDbInfo> TcamDbStatusDir::dbInfoDel(DbInfoMap::Iterator& it) {
  return Model::removeAt<S::dbInfo>(*this, it);
}
void TcamDbStatusDir::dbInfoDelAll() { Model::removeAll<S::dbInfo>(*this); }
void TcamDbStatusDir::dbInfoNotify(Database key) { Model::notify<S::dbInfo>(*this, key); }

FemInfo TcamDbStatusDir::femInfo(TcamAction key) const { return Model::lookUp<S::femInfo>(*this, key); }
void TcamDbStatusDir::femInfoIs(TcamAction key, FemInfo value) { Model::put<S::femInfo>(*this, key, value); }
Kiv::Ptr<TcamDbStatusDir::KivFemInfo> TcamDbStatusDir::newFemInfo(TcamAction key, FemInfo value) {
  return Model::insert<S::femInfo>(*this, key, value);
}
FemInfo TcamDbStatusDir::femInfoDel(TcamAction key) { return Model::remove<S::femInfo>(*this, key); }
FemInfo TcamDbStatusDir::femInfoDel(FemInfoMap::Iterator& it) { return Model::removeAt<S::femInfo>(*this, it); }
void TcamDbStatusDir::femInfoDelAll() { Model::removeAll<S::femInfo>(*this); }
void TcamDbStatusDir::femInfoNotify(TcamAction key) { Model::notify<S::femInfo>(*this, key); }

void TcamDbStatusDir::pmfProfileIs(Kiv::String8 value) { Model::assign<S::pmfProfile>(*this, std::move(value)); }

Kiv::String8 TcamDbStatusDir::attributeString(Kiv::AttributeId id) const { return Model::attributeString(*this, id); }

// Depends only on db, not on what the directory holds. dbMpls is grouped with the two Pbr
// databases, so it gives counterFeaturePbr. A database not listed gets counterFeatureNone without
// any error, so a new one that needs a counter feature must be added here.
TcamCounterFeature TcamDbStatusDir::dbToCounterFeature(Database db) const {
  switch (db) {
    case dbIpPacl:
    case dbIp6Pacl:
    case dbIpRacl:
    case dbIp6Racl:
    case dbEgressIp6Acl:
    case dbEgressIp6SharedAcl:
      return counterFeatureAcl;
    case dbIpPbr:
    case dbIp6Pbr:
    case dbMpls:
      return counterFeaturePbr;
    default:
      return counterFeatureNone;
  }
}

void TcamDbStatusDir::NotifieeConst::onDbInfo(Database key) { onChange(S::dbInfo.id, &key); }
void TcamDbStatusDir::NotifieeConst::onDbInfo() { onChange(S::dbInfo.id, nullptr); }
void TcamDbStatusDir::NotifieeConst::onFemInfo(TcamAction key) { onChange(S::femInfo.id, &key); }
void TcamDbStatusDir::NotifieeConst::onFemInfo() { onChange(S::femInfo.id, nullptr); }
void TcamDbStatusDir::NotifieeConst::onPmfProfile() { onChange(S::pmfProfile.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
