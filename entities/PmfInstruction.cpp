/*
 * Makes an instruction that belongs to no directory yet, and names its attributes from the schema
 * table, leaving ids not listed there to the base entity.
 */
#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

Kiv::Ptr<PmfInstruction> pmfInstructionFactory(Kiv::Name name, Fennic::Fapmask const& fapSet, PmfInstruction::Size size,
                                               PmfCe const& ce, PmfInstructionValue const& value, U8 program) {
  return new PmfInstruction(std::move(name), fapSet, size, ce, value, program);
}

Kiv::String8 PmfInstruction::attributeString(Kiv::AttributeId id) const { return Model::attributeString(*this, id); }

}  // namespace Hardware::Mirl::AradTcam
