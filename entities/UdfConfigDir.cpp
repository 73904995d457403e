/*
 * Keeps UdfConfig entities in a map keyed by PmfCe, and has factories for the entity and the
 * directory. Entries are made from a PmfCe and a size, but looked up and removed by the PmfCe
 * alone. Notifiee handlers forward changes of the map to onChange.
 */
#include "entities/Mutators.h"
#include "schema/Udf.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<UdfConfigDir>;

// The result is in no directory; udfIs() and newUdf() work on the map.
Kiv::Ptr<UdfConfig> udfConfigFactory(PmfCe const& ce, PmfInstruction::Size size) { return new UdfConfig(ce, size); }
Kiv::Ptr<UdfConfigDir> udfConfigDirFactory(Kiv::Name name) { return new UdfConfigDir(std::move(name)); }

UdfConfigDir::~UdfConfigDir() { Model::dropMembers<S::udf>(*this); }

Kiv::Ptr<UdfConfig> UdfConfigDir::udf(PmfCe const& key) const { return Model::lookUp<S::udf>(*this, key); }
// The size isn't part of the key, so two entries can't differ in size alone.
Kiv::Ptr<UdfConfig> UdfConfigDir::udfIs(PmfCe const& ce, PmfInstruction::Size size) {
  return Model::findOrCreate<S::udf>(*this, ce, size);
}
Kiv::Ptr<UdfConfig> UdfConfigDir::newUdf(PmfCe const& ce, PmfInstruction::Size size) {
  return Model::create<S::udf>(*this, ce, size);
}
Kiv::Ptr<UdfConfig> UdfConfigDir::udfDel(PmfCe const& key) { return Model::remove<S::udf>(*this, key); }
Kiv::Ptr<UdfConfig> UdfConfigDir::udfDel(UdfMap::Iterator& it) { return Model::removeAt<S::udf>(*this, it); }
void UdfConfigDir::udfDelAll() { Model::removeAll<S::udf>(*this); }
void UdfConfigDir::udfNotify(PmfCe const& key) { Model::notify<S::udf>(*this, key); }

Kiv::String8 UdfConfigDir::attributeString(Kiv::AttributeId id) const { return Model::attributeString(*this, id); }

void UdfConfigDir::NotifieeConst::onUdf(PmfCe const& key) { onChange(S::udf.id, &key); }
void UdfConfigDir::NotifieeConst::onUdf() { onChange(S::udf.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
