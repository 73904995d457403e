/*
 * Ties the adapters and flows of TcamDbInfo and of its directory, TcamDbStatusDir, to the shared
 * attribute code. A change comes in through an `on` method, which passes on the attribute's row
 * and, for a collection, the key. The flow classes hold what is still to be sent: a bit for an
 * attribute and, for a collection, a map of owed keys as well. A pass later works through that
 * record. The directory differs in that one of its collections holds TcamDbInfo entities, which
 * are announced and then send their own attributes through adapters of their own.
 */
#include "attrlog/Members.h"
#include "schema/Entities.h"

namespace Hardware::Mirl {

using namespace Model;

using InfoRows = Schema<TcamDbInfo>;
using InfoSa = TcamDbInfo::KivNboAttrLogSa;
using InfoMarks = InfoSa::FlowOut;
using InfoBits = InfoSa::FlowOut::KivDirtyBitSet0;

// A scalar handler says which attribute changed, not what it changed to: no value is passed on.
void InfoSa::onStorage() { sendScalar(*this, logged<InfoRows::storage>()); }
void InfoSa::onProfileIndex() { sendScalar(*this, logged<InfoRows::profileIndex>()); }

// The key alone is passed on, so whether it stands for a new value or for a removal is left to
// sendKey.
void InfoSa::onDbKeyInfo(U8 key) { sendKey<InfoRows::dbKeyInfo>(*this, key); }
// Here the caller supplies the value and says through `removed` whether the entry is gone.
void InfoSa::kivHandleDbKeyInfoSerializeSing(U8 key, DbKeyInfo const& value, bool removed) {
  sendOne<InfoRows::dbKeyInfo>(*this, key, value, removed);
}
// In a pass, false tells handleAttrFlowOut that the collection is not finished. A paused send is
// bookmarked in the flow, so the next call goes on from there instead of starting over.
bool InfoSa::kivHandleDbKeyInfoSerializeColl() { return sendCollection(*this, logged<InfoRows::dbKeyInfo>()); }

void InfoSa::onAndBits() { sendScalar(*this, logged<InfoRows::andBits>()); }
void InfoSa::onOrBits() { sendScalar(*this, logged<InfoRows::orBits>()); }
void InfoSa::onKeySize() { sendScalar(*this, logged<InfoRows::keySize>()); }
void InfoSa::onReservedBank() { sendScalar(*this, logged<InfoRows::reservedBank>()); }
void InfoSa::onOwnerBits() { sendScalar(*this, logged<InfoRows::ownerBits>()); }
void InfoSa::onPrimaryDb() { sendScalar(*this, logged<InfoRows::primaryDb>()); }

void InfoSa::onQualifier(TcamQualifier key) { sendKey<InfoRows::qualifier>(*this, key); }
void InfoSa::kivHandleQualifierSerializeSing(TcamQualifier key, QualifierInfo const& value, bool removed) {
  sendOne<InfoRows::qualifier>(*this, key, value, removed);
}
bool InfoSa::kivHandleQualifierSerializeColl() { return sendCollection(*this, logged<InfoRows::qualifier>()); }

void InfoSa::onAction(TcamAction key) { sendKey<InfoRows::action>(*this, key); }
void InfoSa::kivHandleActionSerializeSing(TcamAction key, ActionInfo value, bool removed) {
  sendOne<InfoRows::action>(*this, key, value, removed);
}
bool InfoSa::kivHandleActionSerializeColl() { return sendCollection(*this, logged<InfoRows::action>()); }

void InfoSa::onKbpKpu() { sendScalar(*this, logged<InfoRows::kbpKpu>()); }

// Set means owed. A new flow sets this bit if the attribute's id is at or past the id where the
// flow starts, so the value goes out in the first passes.
void InfoBits::kivIsStorageDirtyIs(bool on) { set(logged<InfoRows::storage>().bit(), on); }
void InfoBits::kivIsProfileIndexDirtyIs(bool on) { set(logged<InfoRows::profileIndex>().bit(), on); }
// Set means that the whole collection has been sent, so here it is the clear bit that leaves work
// to do. Mixing up the two senses would drop a send or repeat one.
void InfoBits::kivDbKeyInfoHasSyncedIs(bool on) { set(logged<InfoRows::dbKeyInfo>().bit(), on); }
void InfoBits::kivIsAndBitsDirtyIs(bool on) { set(logged<InfoRows::andBits>().bit(), on); }
void InfoBits::kivIsOrBitsDirtyIs(bool on) { set(logged<InfoRows::orBits>().bit(), on); }
void InfoBits::kivIsKeySizeDirtyIs(bool on) { set(logged<InfoRows::keySize>().bit(), on); }
void InfoBits::kivIsReservedBankDirtyIs(bool on) { set(logged<InfoRows::reservedBank>().bit(), on); }
void InfoBits::kivIsOwnerBitsDirtyIs(bool on) { set(logged<InfoRows::ownerBits>().bit(), on); }
void InfoBits::kivIsPrimaryDbDirtyIs(bool on) { set(logged<InfoRows::primaryDb>().bit(), on); }
void InfoBits::kivQualifierHasSyncedIs(bool on) { set(logged<InfoRows::qualifier>().bit(), on); }
void InfoBits::kivActionHasSyncedIs(bool on) { set(logged<InfoRows::action>().bit(), on); }
void InfoBits::kivIsKbpKpuDirtyIs(bool on) { set(logged<InfoRows::kbpKpu>().bit(), on); }

// The map records that a key is owed, not its value. A pass looks the key up again, so three
// changes before it go out as one, with the latest value, and a key that is gone by then goes out
// as a removal.
void InfoMarks::kivIsDbKeyInfoDirtyIs(U8 key, bool dirty) { markKey<InfoRows::dbKeyInfo>(*this, key, dirty); }
// Inserts into the map directly and returns the result of insert(), where kivIsDbKeyInfoDirtyIs
// goes through markKey.
auto InfoMarks::newKivIsDbKeyInfoDirty(U8 key, bool dirty) -> Kiv::Ptr<KivKivIsDbKeyInfoDirty> {
  return dirtyKeysOf<InfoRows::dbKeyInfo>(*this).insert(key, dirty);
}
// Once the key is off the map, a pass no longer sends it on that account. If the whole collection
// is still to be sent, its member goes out all the same.
bool InfoMarks::kivIsDbKeyInfoDirtyDel(U8 key) { return unmarkKey<InfoRows::dbKeyInfo>(*this, key); }
bool InfoMarks::kivIsDbKeyInfoDirtyDel(DbKeyInfoDirtyMap::Iterator& it) {
  return unmarkKeyAt<InfoRows::dbKeyInfo>(*this, it);
}
// A reference to the map in the flow, so what the caller sees changes as a pass pays off keys.
auto InfoMarks::kivIsDbKeyInfoDirtyMap() const -> DbKeyInfoDirtyMap const& {
  return dirtyKeysOf<InfoRows::dbKeyInfo>(*this);
}

void InfoMarks::kivIsQualifierDirtyIs(TcamQualifier key, bool dirty) {
  markKey<InfoRows::qualifier>(*this, key, dirty);
}
auto InfoMarks::newKivIsQualifierDirty(TcamQualifier key, bool dirty) -> Kiv::Ptr<KivKivIsQualifierDirty> {
  return dirtyKeysOf<InfoRows::qualifier>(*this).insert(key, dirty);
}
bool InfoMarks::kivIsQualifierDirtyDel(TcamQualifier key) { return unmarkKey<InfoRows::qualifier>(*this, key); }
// The caller's own iterator is handed on by reference.
bool InfoMarks::kivIsQualifierDirtyDel(QualifierDirtyMap::Iterator& it) {
  return unmarkKeyAt<InfoRows::qualifier>(*this, it);
}
auto InfoMarks::kivIsQualifierDirtyMap() const -> QualifierDirtyMap const& {
  return dirtyKeysOf<InfoRows::qualifier>(*this);
}

// Actions, qualifiers and key infos have separate maps, so marking a key in one leaves the others
// as they are.
void InfoMarks::kivIsActionDirtyIs(TcamAction key, bool dirty) { markKey<InfoRows::action>(*this, key, dirty); }
auto InfoMarks::newKivIsActionDirty(TcamAction key, bool dirty) -> Kiv::Ptr<KivKivIsActionDirty> {
  return dirtyKeysOf<InfoRows::action>(*this).insert(key, dirty);
}
bool InfoMarks::kivIsActionDirtyDel(TcamAction key) { return unmarkKey<InfoRows::action>(*this, key); }
bool InfoMarks::kivIsActionDirtyDel(ActionDirtyMap::Iterator& it) { return unmarkKeyAt<InfoRows::action>(*this, it); }
auto InfoMarks::kivIsActionDirtyMap() const -> ActionDirtyMap const& { return dirtyKeysOf<InfoRows::action>(*this); }

using DirRows = Schema<TcamDbStatusDir>;
using DirSa = TcamDbStatusDir::KivNboAttrLogSa;
using DirMarks = DirSa::FlowOut;
using DirBits = DirSa::FlowOut::KivDirtyBitSet0;

// The members of this collection are entities. Sending one means announcing it and, where its
// state has to follow, setting its own adapter going.
void DirSa::onDbInfo(Database key) { sendKey<DirRows::dbInfo>(*this, key); }
// The member comes as a Ptr to the entity, and there is no `removed` argument as there is for
// plain values.
void DirSa::kivHandleDbInfoSerializeSing(Database key, Kiv::Ptr<TcamDbInfo> const& member) {
  sendOne<DirRows::dbInfo>(*this, key, member);
}
bool DirSa::kivHandleDbInfoSerializeColl() { return sendCollection(*this, logged<DirRows::dbInfo>()); }
// The output argument is unnamed and ignored: an announcement goes out on the directory's own
// output, so a caller cannot choose another one here.
Kiv::Ptr<TcamDbInfo::KivNboAttrLogSa> DirSa::dbInfoNboAttrLogAdapterIs(Kiv_BitSet flags,
                                                                       Kiv::Ptr<TcamDbInfo> const& child, U32 aux,
                                                                       Kiv::Ptr<Kiv::NboAttrLog::Out> const&,
                                                                       Kiv::PtrInterface* owner) {
  return announce<DirRows::dbInfo>(*this, flags, child, aux, owner);
}
// Despite the name, the child is handed to remount(); no entry is taken out of the collection
// here.
Kiv::Ptr<TcamDbInfo::KivNboAttrLogSa> DirSa::dbInfoNboAttrLogAdapterDel(Kiv::Ptr<TcamDbInfo> const& child) {
  return remount(*this, child);
}

void DirSa::onFemInfo(TcamAction key) { sendKey<DirRows::femInfo>(*this, key); }
void DirSa::kivHandleFemInfoSerializeSing(TcamAction key, FemInfo value, bool removed) {
  sendOne<DirRows::femInfo>(*this, key, value, removed);
}
bool DirSa::kivHandleFemInfoSerializeColl() { return sendCollection(*this, logged<DirRows::femInfo>()); }

// The handler for a change is the serializer itself. A text may need more than one pass: false
// means that some of it is left, and a pass then keeps the attribute's bit set.
bool DirSa::onPmfProfile() { return kivHandlePmfProfileSerialize(); }
bool DirSa::kivHandlePmfProfileSerialize() { return sendText(*this, logged<DirRows::pmfProfile>()); }

// The two collections use the synced sense and the text uses the dirty sense, side by side in one
// word. Flow::hasDirtyAttributes tells them apart by the kind of attribute.
void DirBits::kivDbInfoHasSyncedIs(bool on) { set(logged<DirRows::dbInfo>().bit(), on); }
void DirBits::kivFemInfoHasSyncedIs(bool on) { set(logged<DirRows::femInfo>().bit(), on); }
void DirBits::kivIsPmfProfileDirtyIs(bool on) { set(logged<DirRows::pmfProfile>().bit(), on); }

// Keys get into this map by another way too: sendChild owes the key of a child that has no id yet.
void DirMarks::kivIsDbInfoDirtyIs(Database key, bool dirty) { markKey<DirRows::dbInfo>(*this, key, dirty); }
auto DirMarks::newKivIsDbInfoDirty(Database key, bool dirty) -> Kiv::Ptr<KivKivIsDbInfoDirty> {
  return dirtyKeysOf<DirRows::dbInfo>(*this).insert(key, dirty);
}
// For a child that is still waiting to be announced, this drops the reminder that would make a
// later pass try again.
bool DirMarks::kivIsDbInfoDirtyDel(Database key) { return unmarkKey<DirRows::dbInfo>(*this, key); }
bool DirMarks::kivIsDbInfoDirtyDel(DbInfoDirtyMap::Iterator& it) { return unmarkKeyAt<DirRows::dbInfo>(*this, it); }
auto DirMarks::kivIsDbInfoDirtyMap() const -> DbInfoDirtyMap const& { return dirtyKeysOf<DirRows::dbInfo>(*this); }

// These are plain values in the same directory, so a pass sends the value or its removal and no
// adapter is involved.
void DirMarks::kivIsFemInfoDirtyIs(TcamAction key, bool dirty) { markKey<DirRows::femInfo>(*this, key, dirty); }
auto DirMarks::newKivIsFemInfoDirty(TcamAction key, bool dirty) -> Kiv::Ptr<KivKivIsFemInfoDirty> {
  return dirtyKeysOf<DirRows::femInfo>(*this).insert(key, dirty);
}
bool DirMarks::kivIsFemInfoDirtyDel(TcamAction key) { return unmarkKey<DirRows::femInfo>(*this, key); }
bool DirMarks::kivIsFemInfoDirtyDel(FemInfoDirtyMap::Iterator& it) { return unmarkKeyAt<DirRows::femInfo>(*this, it); }
auto DirMarks::kivIsFemInfoDirtyMap() const -> FemInfoDirtyMap const& { return dirtyKeysOf<DirRows::femInfo>(*this); }

}  // namespace Hardware::Mirl
