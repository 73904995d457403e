/*
 * Ties the adapter and flow-state members named after the instruction collection to the shared
 * templates, with its row as the template argument. A change notified by key alone has its member
 * looked up by sendKey(), while sendOne() takes the member from the caller; both go on to
 * sendMember(). A key that cannot go out yet is held in the flow's dirty map, which the flow-state
 * members fill, empty and expose.
 */
#include "attrlog/Members.h"
#include "schema/Entities.h"

namespace Hardware::Mirl {

using namespace Model;

using S = Schema<PmfInstructionConfig>;
using Sa = PmfInstructionConfig::KivNboAttrLogSa;
using Marks = Sa::FlowOut;
using Bits = Sa::FlowOut::KivDirtyBitSet0;

void Sa::onInstruction(Kiv::Name key) { sendKey<S::instruction>(*this, key); }
void Sa::kivHandleInstructionSerializeSing(Kiv::Name key, Kiv::Ptr<PmfInstruction> const& member) {
  sendOne<S::instruction>(*this, key, member);
}
bool Sa::kivHandleInstructionSerializeColl() { return sendCollection(*this, logged<S::instruction>()); }
Kiv::Ptr<PmfInstruction::KivNboAttrLogSa> Sa::instructionNboAttrLogAdapterIs(Kiv_BitSet flags,
                                                                             Kiv::Ptr<PmfInstruction> const& child,
                                                                             U32 aux,
                                                                             Kiv::Ptr<Kiv::NboAttrLog::Out> const&,
                                                                             Kiv::PtrInterface* owner) {
  // The output argument is left unnamed and unused; the directory's adapter is handed on instead.
  return announce<S::instruction>(*this, flags, child, aux, owner);
}
Kiv::Ptr<PmfInstruction::KivNboAttrLogSa> Sa::instructionNboAttrLogAdapterDel(Kiv::Ptr<PmfInstruction> const& child) {
  return remount(*this, child);
}

void Bits::kivInstructionHasSyncedIs(bool on) { set(logged<S::instruction>().bit(), on); }

void Marks::kivIsInstructionDirtyIs(Kiv::Name key, bool dirty) { markKey<S::instruction>(*this, key, dirty); }
auto Marks::newKivIsInstructionDirty(Kiv::Name key, bool dirty) -> Kiv::Ptr<KivKivIsInstructionDirty> {
  return dirtyKeysOf<S::instruction>(*this).insert(key, dirty);
}
bool Marks::kivIsInstructionDirtyDel(Kiv::Name key) { return unmarkKey<S::instruction>(*this, key); }
bool Marks::kivIsInstructionDirtyDel(InstructionDirtyMap::Iterator& it) {
  // Erases only if the iterator's node is the one that the map holds for that key; otherwise the
  // map stays as it is and the result is false.
  return unmarkKeyAt<S::instruction>(*this, it);
}
auto Marks::kivIsInstructionDirtyMap() const -> InstructionDirtyMap const& {
  return dirtyKeysOf<S::instruction>(*this);
}

}  // namespace Hardware::Mirl
