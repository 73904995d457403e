/*
 * Sets the UDF qualifier type in a qualifier's status, gives attributes as text, and turns a
 * change of that type into an onChange call.
 */
#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<TcamQualifierStatus>;

void TcamQualifierStatus::udfQualifierTypeIs(TcamQualifier value) { Model::assign<S::udfQualifierType>(*this, value); }

Kiv::String8 TcamQualifierStatus::attributeString(Kiv::AttributeId id) const {
  return Model::attributeString(*this, id);
}

void TcamQualifierStatus::NotifieeConst::onUdfQualifierType() { onChange(S::udfQualifierType.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
