#pragma once

#include <AradTcam/PmfInstruction.h>
#include <MirlTcam/Replicated.h>

#include <Kiv/RbTreeMap.h>

namespace Hardware::Mirl::AradTcam {

// All PMF instructions, in the order of their names.
class KIV_EXPORT PmfInstructionConfig : public Model::Replicated<PmfInstructionConfig> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<PmfInstructionConfig>;
  using InstructionMap = Kiv::RbTreeMap<PmfInstruction, Kiv::Name, PmfInstruction>;

  explicit PmfInstructionConfig(Kiv::Name name) : Replicated(std::move(name)) {}
  ~PmfInstructionConfig() override;

  Kiv::Ptr<PmfInstruction> instruction(Kiv::Name) const;
  Kiv::Ptr<PmfInstruction> instructionIs(Kiv::Name name, Fennic::Fapmask const& fapSet, PmfInstruction::Size size,
                                         PmfCe const& ce, PmfInstructionValue const& value, U8 program);
  Kiv::Ptr<PmfInstruction> newInstruction(Kiv::Name name, Fennic::Fapmask const& fapSet, PmfInstruction::Size size,
                                          PmfCe const& ce, PmfInstructionValue const& value, U8 program);
  Kiv::Ptr<PmfInstruction> instructionDel(Kiv::Name);
  Kiv::Ptr<PmfInstruction> instructionDel(InstructionMap::Iterator&);
  void instructionDelAll();
  void instructionNotify(Kiv::Name);
  InstructionMap const& instructionMap() const { return instruction_; }

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<PmfInstructionConfig>;

  InstructionMap instruction_;
};

class KIV_EXPORT PmfInstructionConfig::NotifieeConst : public Model::WatcherOf<PmfInstructionConfig> {
 public:
  virtual void onInstruction(Kiv::Name);
  virtual void onInstructionkivImmediate() {}
  virtual void onInstruction();
};

KIV_EXPORT Kiv::Ptr<PmfInstructionConfig> pmfInstructionConfigFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcam
