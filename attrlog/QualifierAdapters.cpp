/*
 * Serves two qualifier types by attribute name: it sends one scalar of the status, and sends and
 * tracks the keyed children of the status directory. The scalar's pending state is one bit of the
 * flow's dirty word, while that of the children is a map from key to mark. Both kinds reach the
 * shared engine through the row's LoggedAttribute, found by its index in the owner's table.
 */
#include "attrlog/Members.h"
#include "schema/Entities.h"

namespace Hardware::Mirl {

using namespace Model;

using StatusRows = Schema<TcamQualifierStatus>;
using StatusSa = TcamQualifierStatus::KivNboAttrLogSa;
using StatusBits = StatusSa::FlowOut::KivDirtyBitSet0;

void StatusSa::onUdfQualifierType() { sendScalar(*this, logged<StatusRows::udfQualifierType>()); }

// The bit follows from the attribute's index as 2U << index: 2 for the first attribute that
// travels, 4 for the second.
void StatusBits::kivIsUdfQualifierTypeDirtyIs(bool on) { set(logged<StatusRows::udfQualifierType>().bit(), on); }

using DirRows = Schema<TcamQualifierStatusDir>;
using DirSa = TcamQualifierStatusDir::KivNboAttrLogSa;
using DirMarks = DirSa::FlowOut;
using DirBits = DirSa::FlowOut::KivDirtyBitSet0;

void DirSa::onQualifierStatus(Kiv::Name key) { sendKey<DirRows::qualifierStatus>(*this, key); }
void DirSa::kivHandleQualifierStatusSerializeSing(Kiv::Name key, Kiv::Ptr<TcamQualifierStatus> const& member) {
  sendOne<DirRows::qualifierStatus>(*this, key, member);
}
bool DirSa::kivHandleQualifierStatusSerializeColl() {
  return sendCollection(*this, logged<DirRows::qualifierStatus>());
}
Kiv::Ptr<TcamQualifierStatus::KivNboAttrLogSa> DirSa::qualifierStatusNboAttrLogAdapterIs(
    Kiv_BitSet flags, Kiv::Ptr<TcamQualifierStatus> const& child, U32 aux, Kiv::Ptr<Kiv::NboAttrLog::Out> const&,
    Kiv::PtrInterface* owner) {
  return announce<DirRows::qualifierStatus>(*this, flags, child, aux, owner);
}
Kiv::Ptr<TcamQualifierStatus::KivNboAttrLogSa> DirSa::qualifierStatusNboAttrLogAdapterDel(
    Kiv::Ptr<TcamQualifierStatus> const& child) {
  return remount(*this, child);
}

// This bit stands for the collection as a whole; single keys have their marks in the dirty map.
void DirBits::kivQualifierStatusHasSyncedIs(bool on) { set(logged<DirRows::qualifierStatus>().bit(), on); }

void DirMarks::kivIsQualifierStatusDirtyIs(Kiv::Name key, bool dirty) {
  markKey<DirRows::qualifierStatus>(*this, key, dirty);
}
auto DirMarks::newKivIsQualifierStatusDirty(Kiv::Name key, bool dirty) -> Kiv::Ptr<KivKivIsQualifierStatusDirty> {
  return dirtyKeysOf<DirRows::qualifierStatus>(*this).insert(key, dirty);
}
bool DirMarks::kivIsQualifierStatusDirtyDel(Kiv::Name key) { return unmarkKey<DirRows::qualifierStatus>(*this, key); }
bool DirMarks::kivIsQualifierStatusDirtyDel(QualifierStatusDirtyMap::Iterator& it) {
  // The iterator is tested before it is used, so one that stands on no entry erases nothing and
  // gives false.
  return unmarkKeyAt<DirRows::qualifierStatus>(*this, it);
}
auto DirMarks::kivIsQualifierStatusDirtyMap() const -> QualifierStatusDirtyMap const& {
  return dirtyKeysOf<DirRows::qualifierStatus>(*this);
}

}  // namespace Hardware::Mirl
