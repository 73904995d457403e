// The attribute-log adapter of the user-defined fields.
#pragma once

#include <AradUdfTypes/UdfConfigDir.h>
#include <MirlTcam/Adapter.h>

namespace Hardware::Mirl::AradTcam {

// Carries changes of a UdfConfigDir's one collection to an attribute log. A change reaches onUdf()
// with its key, which writes the member's present state or marks the key as owed in FlowOut. A
// later pass through kivHandleUdfSerializeColl() sends what is owed, and has to be repeated while
// that returns false.
class KIV_EXPORT UdfConfigDir::KivNboAttrLogSa : public Model::AdapterOf<UdfConfigDir> {
 public:
  class FlowOut;
  using AdapterOf::AdapterOf;

  virtual void onUdf(PmfCe const&);
  void kivHandleUdfSerializeSing(PmfCe const&, Kiv::Ptr<UdfConfig> const&);
  bool kivHandleUdfSerializeColl();

 private:
  Completion completion_{*this};
};

class KIV_EXPORT UdfConfigDir::KivNboAttrLogSa::FlowOut : public Model::FlowOf<UdfConfigDir> {
 public:
  struct KIV_EXPORT KivDirtyBitSet0 : Model::DirtyBits {
    using DirtyBits::DirtyBits;
    void kivUdfHasSyncedIs(bool);
  };
  using KivKivIsUdfDirty = Kiv::MapEntry<PmfCe, bool>;
  using UdfDirtyMap = Kiv::HashMap<KivKivIsUdfDirty, PmfCe, bool>;

  using FlowOf::FlowOf;
  KivDirtyBitSet0& kivDirtyBitSet0() { return bits_; }

  void kivIsUdfDirtyIs(PmfCe const&, bool);
  Kiv::Ptr<KivKivIsUdfDirty> newKivIsUdfDirty(PmfCe const&, bool);
  bool kivIsUdfDirtyDel(PmfCe const&);
  bool kivIsUdfDirtyDel(UdfDirtyMap::Iterator&);
  UdfDirtyMap const& kivIsUdfDirtyMap() const;

 private:
  // Refers to the word_ inherited from Flow, so a bit set through either view shows in the other.
  KivDirtyBitSet0 bits_{word_};
};

}  // namespace Hardware::Mirl::AradTcam
