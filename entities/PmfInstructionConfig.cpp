/*
 * A directory of instruction children by name, each operation being a row template applied to
 * S::instruction. Adding a child sets its parent to this directory and removing it clears that
 * again, so the map and the parent pointers change together.
 */
#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<PmfInstructionConfig>;

Kiv::Ptr<PmfInstructionConfig> pmfInstructionConfigFactory(Kiv::Name name) {
  return new PmfInstructionConfig(std::move(name));
}

// This must happen while the map still exists, since a child that someone else holds outlives the
// directory.
PmfInstructionConfig::~PmfInstructionConfig() { Model::dropMembers<S::instruction>(*this); }

Kiv::Ptr<PmfInstruction> PmfInstructionConfig::instruction(Kiv::Name key) const {
  return Model::lookUp<S::instruction>(*this, key);
}
Kiv::Ptr<PmfInstruction> PmfInstructionConfig::instructionIs(Kiv::Name name, Fennic::Fapmask const& fapSet,
                                                             PmfInstruction::Size size, PmfCe const& ce,
                                                             PmfInstructionValue const& value, U8 program) {
  // A child already there is returned only if the remaining arguments equal its own; a difference
  // throws and leaves it unchanged. Finding one counts as a write but is not announced.
  return Model::findOrCreate<S::instruction>(*this, name, fapSet, size, ce, value, program);
}
Kiv::Ptr<PmfInstruction> PmfInstructionConfig::newInstruction(Kiv::Name name, Fennic::Fapmask const& fapSet,
                                                              PmfInstruction::Size size, PmfCe const& ce,
                                                              PmfInstructionValue const& value, U8 program) {
  // Replaces a child of the same name, whose parent is cleared, without comparing arguments. The
  // new child stays flagged as silently changed, and its key is not announced here.
  return Model::create<S::instruction>(*this, name, fapSet, size, ce, value, program);
}
Kiv::Ptr<PmfInstruction> PmfInstructionConfig::instructionDel(Kiv::Name key) {
  return Model::remove<S::instruction>(*this, key);
}
Kiv::Ptr<PmfInstruction> PmfInstructionConfig::instructionDel(InstructionMap::Iterator& it) {
  return Model::removeAt<S::instruction>(*this, it);
}
void PmfInstructionConfig::instructionDelAll() { Model::removeAll<S::instruction>(*this); }
void PmfInstructionConfig::instructionNotify(Kiv::Name key) { Model::notify<S::instruction>(*this, key); }

Kiv::String8 PmfInstructionConfig::attributeString(Kiv::AttributeId id) const {
  return Model::attributeString(*this, id);
}

// The pointer is good only during the call.
void PmfInstructionConfig::NotifieeConst::onInstruction(Kiv::Name key) { onChange(S::instruction.id, &key); }
void PmfInstructionConfig::NotifieeConst::onInstruction() { onChange(S::instruction.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
