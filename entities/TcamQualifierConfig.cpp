/*
 * Gives the text of a qualifier config's attribute, chosen by its id.
 */
#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

Kiv::String8 TcamQualifierConfig::attributeString(Kiv::AttributeId id) const {
  return Model::attributeString(*this, id);
}

}  // namespace Hardware::Mirl::AradTcam
