/*
 * Keeps TcamQualifierStatus entities in a map keyed by name, and lets callers find, create, remove
 * and announce them. The operations hand the map's schema entry to a Model helper, which works on
 * this directory. Handlers on the notifiee side pass on the same schema id, with the name when one
 * entry is meant.
 */
#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<TcamQualifierStatusDir>;

Kiv::Ptr<TcamQualifierStatusDir> tcamQualifierStatusDirFactory(Kiv::Name name) {
  return new TcamQualifierStatusDir(std::move(name));
}

// The children are dropped in the body because the map still exists here; members are destroyed
// only after it.
TcamQualifierStatusDir::~TcamQualifierStatusDir() { Model::dropMembers<S::qualifierStatus>(*this); }

Kiv::Ptr<TcamQualifierStatus> TcamQualifierStatusDir::qualifierStatus(Kiv::Name key) const {
  return Model::lookUp<S::qualifierStatus>(*this, key);
}
// The name is the key by which qualifierStatus() finds the entity later; the id, the UDF flag and
// the size only go along as further arguments.
Kiv::Ptr<TcamQualifierStatus> TcamQualifierStatusDir::qualifierStatusIs(Kiv::Name name, U32 qualifierId, bool isUdf,
                                                                        U16 qualifierSize) {
  return Model::findOrCreate<S::qualifierStatus>(*this, name, qualifierId, isUdf, qualifierSize);
}
Kiv::Ptr<TcamQualifierStatus> TcamQualifierStatusDir::newQualifierStatus(Kiv::Name name, U32 qualifierId, bool isUdf,
                                                                         U16 qualifierSize) {
  return Model::create<S::qualifierStatus>(*this, name, qualifierId, isUdf, qualifierSize);
}
Kiv::Ptr<TcamQualifierStatus> TcamQualifierStatusDir::qualifierStatusDel(Kiv::Name key) {
  return Model::remove<S::qualifierStatus>(*this, key);
}
Kiv::Ptr<TcamQualifierStatus> TcamQualifierStatusDir::qualifierStatusDel(QualifierStatusMap::Iterator& it) {
  return Model::removeAt<S::qualifierStatus>(*this, it);
}
void TcamQualifierStatusDir::qualifierStatusDelAll() { Model::removeAll<S::qualifierStatus>(*this); }
void TcamQualifierStatusDir::qualifierStatusNotify(Kiv::Name key) { Model::notify<S::qualifierStatus>(*this, key); }

Kiv::String8 TcamQualifierStatusDir::attributeString(Kiv::AttributeId id) const {
  return Model::attributeString(*this, id);
}

// The pointer to the name is good only during this call.
void TcamQualifierStatusDir::NotifieeConst::onQualifierStatus(Kiv::Name key) { onChange(S::qualifierStatus.id, &key); }
void TcamQualifierStatusDir::NotifieeConst::onQualifierStatus() { onChange(S::qualifierStatus.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
