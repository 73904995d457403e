#pragma once

#include <AradTcam/PmfValues.h>
#include <MirlTcam/Replicated.h>

#include <Chip/Types.h>

namespace Hardware::Mirl::AradTcam {

// One instruction that copies header bits into a key, on a set of chips. Fixed when it is made.
class KIV_EXPORT PmfInstruction : public Model::Replicated<PmfInstruction> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<PmfInstruction>;

  MIRL_NESTED_ENUMERATION(Size, instruction16b, instruction32b);
  static constexpr U8 programAny = 0;

  PmfInstruction(Kiv::Name name, Fennic::Fapmask const& fapSet, Size size, PmfCe const& ce,
                 PmfInstructionValue const& value, U8 program)
      : Replicated(std::move(name)), fapSet_(fapSet), size_(size), ce_(ce), value_(value), program_(program) {}

  Fennic::Fapmask fapSet() const { return read(fapSet_); }
  Size size() const { return read(size_); }
  PmfCe ce() const { return read(ce_); }
  PmfInstructionValue value() const { return read(value_); }
  U8 program() const { return read(program_); }

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<PmfInstruction>;

  Fennic::Fapmask fapSet_;
  Size size_;
  PmfCe ce_;
  PmfInstructionValue value_;
  U8 program_;
};

class KIV_EXPORT PmfInstruction::NotifieeConst : public Model::WatcherOf<PmfInstruction> {};

KIV_EXPORT Kiv::Ptr<PmfInstruction> pmfInstructionFactory(Kiv::Name name, Fennic::Fapmask const& fapSet,
                                                          PmfInstruction::Size size, PmfCe const& ce,
                                                          PmfInstructionValue const& value, U8 program);

MIRL_ENUMERATION_TEXTS(PmfInstruction::Size);

}  // namespace Hardware::Mirl::AradTcam
