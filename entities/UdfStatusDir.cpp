/*
 * Keeps UdfStatus entities in a map keyed by UdfKey, and has factories for the entity and the
 * directory. An entry is made from the key, an instruction value and a qualifier, while lookup and
 * removal need only the key. The work on the map is left to the Model helpers.
 */
#include "entities/Mutators.h"
#include "schema/Udf.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<UdfStatusDir>;

Kiv::Ptr<UdfStatus> udfStatusFactory(UdfKey const& key, PmfInstructionValue const& instructValue,
                                     TcamQualifier qualId) {
  return new UdfStatus(key, instructValue, qualId);
}
Kiv::Ptr<UdfStatusDir> udfStatusDirFactory() { return new UdfStatusDir(); }

Kiv::Ptr<UdfStatus> UdfStatusDir::udfStatus(UdfKey const& key) const { return Model::lookUp<S::udfStatus>(*this, key); }
// The instruction value and the qualifier don't take part in the lookup, so calls that differ only
// in those two mean the same entry.
Kiv::Ptr<UdfStatus> UdfStatusDir::udfStatusIs(UdfKey const& key, PmfInstructionValue const& instructValue,
                                              TcamQualifier qualId) {
  return Model::findOrCreate<S::udfStatus>(*this, key, instructValue, qualId);
}
Kiv::Ptr<UdfStatus> UdfStatusDir::newUdfStatus(UdfKey const& key, PmfInstructionValue const& instructValue,
                                               TcamQualifier qualId) {
  return Model::create<S::udfStatus>(*this, key, instructValue, qualId);
}
Kiv::Ptr<UdfStatus> UdfStatusDir::udfStatusDel(UdfKey const& key) { return Model::remove<S::udfStatus>(*this, key); }
Kiv::Ptr<UdfStatus> UdfStatusDir::udfStatusDel(UdfStatusMap::Iterator& it) {
  return Model::removeAt<S::udfStatus>(*this, it);
}
void UdfStatusDir::udfStatusDelAll() { Model::removeAll<S::udfStatus>(*this); }

}  // namespace Hardware::Mirl::AradTcam
