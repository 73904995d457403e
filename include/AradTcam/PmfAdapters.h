// The attribute-log adapters of the PMF instructions.
#pragma once

#include <AradTcam/PmfInstruction.h>
#include <AradTcam/PmfInstructionConfig.h>
#include <MirlTcam/Adapter.h>

namespace Hardware::Mirl::AradTcam {

class KIV_EXPORT PmfInstruction::KivNboAttrLogSa : public Model::AdapterOf<PmfInstruction> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

 private:
  Completion completion_{*this};
};

class KIV_EXPORT PmfInstruction::KivNboAttrLogSa::FlowOut : public Model::FlowOf<PmfInstruction> {
 public:
  using KivDirtyBitSet0 = Model::DirtyBits;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

 private:
  KivDirtyBitSet0 bits_{word_};
};

class KIV_EXPORT PmfInstructionConfig::KivNboAttrLogSa : public Model::AdapterOf<PmfInstructionConfig> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onInstruction(Kiv::Name);
  void kivHandleInstructionSerializeSing(Kiv::Name, Kiv::Ptr<PmfInstruction> const&);
  bool kivHandleInstructionSerializeColl();
  Kiv::Ptr<PmfInstruction::KivNboAttrLogSa> instructionNboAttrLogAdapterIs(Kiv_BitSet, Kiv::Ptr<PmfInstruction> const&,
                                                                           U32 aux,
                                                                           Kiv::Ptr<Kiv::NboAttrLog::Out> const&,
                                                                           Kiv::PtrInterface* owner);
  Kiv::Ptr<PmfInstruction::KivNboAttrLogSa> instructionNboAttrLogAdapterDel(Kiv::Ptr<PmfInstruction> const&);
  Kiv::Ptr<PmfInstruction::KivNboAttrLogSa> instructionNboAttrLogAdapter(Kiv::Ptr<PmfInstruction const> const&) const {
    return nullptr;
  }

 private:
  Completion completion_{*this};
};

class KIV_EXPORT PmfInstructionConfig::KivNboAttrLogSa::FlowOut : public Model::FlowOf<PmfInstructionConfig> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivInstructionHasSyncedIs(bool);
  };
  using KivKivIsInstructionDirty = Kiv::MapEntry<Kiv::Name, bool>;
  using InstructionDirtyMap = Kiv::RbTreeMap<KivKivIsInstructionDirty, Kiv::Name, bool>;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

  void kivIsInstructionDirtyIs(Kiv::Name, bool);
  Kiv::Ptr<KivKivIsInstructionDirty> newKivIsInstructionDirty(Kiv::Name, bool);
  bool kivIsInstructionDirtyDel(Kiv::Name);
  bool kivIsInstructionDirtyDel(InstructionDirtyMap::Iterator&);
  InstructionDirtyMap const& kivIsInstructionDirtyMap() const;

 private:
  KivDirtyBitSet0 bits_{word_};
};

}  // namespace Hardware::Mirl::AradTcam
