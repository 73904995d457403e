/*
 * Holds the attributes of one TCAM database, changes them through the shared Model helpers, and
 * derives bank counts, counter positions and key prefixes from them. A setter names its attribute
 * by a schema entry, so that the helper knows which one to work on. The maps for key info,
 * qualifiers and actions share one set of operations: look up, put, insert, remove and notify. The
 * derived getters store nothing and compute from the current attributes at each call. On the
 * notifiee side, the handlers pass the schema id to onChange.
 */
#include <bit>

#include "entities/Mutators.h"
#include "schema/Entities.h"

namespace Hardware::Mirl::AradTcam {

using S = Model::Schema<TcamDbInfo>;

Kiv::Ptr<TcamDbInfo> tcamDbInfoFactory(Kiv::Name name, Database db) { return new TcamDbInfo(std::move(name), db); }

void TcamDbInfo::storageIs(DbStorage value) { Model::assign<S::storage>(*this, value); }
void TcamDbInfo::profileIndexIs(DbProfileIndex value) { Model::assign<S::profileIndex>(*this, value); }

DbKeyInfo TcamDbInfo::dbKeyInfo(U8 key) const { return Model::lookUp<S::dbKeyInfo>(*this, key); }
// No separate key is passed, unlike for qualifiers and actions, so the key has to come out of the
// value itself.
void TcamDbInfo::dbKeyInfoIs(DbKeyInfo const& value) { Model::put<S::dbKeyInfo>(*this, value); }
Kiv::Ptr<TcamDbInfo::KivDbKeyInfo> TcamDbInfo::newDbKeyInfo(DbKeyInfo const& value) {
  return Model::insert<S::dbKeyInfo>(*this, value);
}
DbKeyInfo TcamDbInfo::dbKeyInfoDel(U8 key) { return Model::remove<S::dbKeyInfo>(*this, key); }
// The iterator comes by non-const reference, so the call can move the caller's own iterator; don't
// go on with a copy taken before the removal.
DbKeyInfo TcamDbInfo::dbKeyInfoDel(DbKeyInfoMap::Iterator& it) { return Model::removeAt<S::dbKeyInfo>(*this, it); }
void TcamDbInfo::dbKeyInfoDelAll() { Model::removeAll<S::dbKeyInfo>(*this); }
void TcamDbInfo::dbKeyInfoNotify(U8 key) { Model::notify<S::dbKeyInfo>(*this, key); }

void TcamDbInfo::andBitsIs(U4 value) { Model::assign<S::andBits>(*this, value); }
void TcamDbInfo::orBitsIs(U4 value) { Model::assign<S::orBits>(*this, value); }
void TcamDbInfo::keySizeIs(DbKeySize value) { Model::assign<S::keySize>(*this, value); }
void TcamDbInfo::reservedBankIs(AradBankMap value) { Model::assign<S::reservedBank>(*this, value); }
void TcamDbInfo::ownerBitsIs(OwnerBits value) { Model::assign<S::ownerBits>(*this, value); }
void TcamDbInfo::primaryDbIs(Database value) { Model::assign<S::primaryDb>(*this, value); }

QualifierInfo TcamDbInfo::qualifier(TcamQualifier key) const { return Model::lookUp<S::qualifier>(*this, key); }
void TcamDbInfo::qualifierIs(TcamQualifier key, QualifierInfo const& value) {
  Model::put<S::qualifier>(*this, key, value);
}
Kiv::Ptr<TcamDbInfo::KivQualifier> TcamDbInfo::newQualifier(TcamQualifier key, QualifierInfo const& value) {
  return Model::insert<S::qualifier>(*this, key, value);
}
QualifierInfo TcamDbInfo::qualifierDel(TcamQualifier key) { return Model::remove<S::qualifier>(*this, key); }
QualifierInfo TcamDbInfo::qualifierDel(QualifierMap::Iterator& it) { return Model::removeAt<S::qualifier>(*this, it); }
void TcamDbInfo::qualifierDelAll() { Model::removeAll<S::qualifier>(*this); }
void TcamDbInfo::qualifierNotify(TcamQualifier key) { Model::notify<S::qualifier>(*this, key); }

ActionInfo TcamDbInfo::action(TcamAction key) const { return Model::lookUp<S::action>(*this, key); }
void TcamDbInfo::actionIs(TcamAction key, ActionInfo value) { Model::put<S::action>(*this, key, value); }
Kiv::Ptr<TcamDbInfo::KivAction> TcamDbInfo::newAction(TcamAction key, ActionInfo value) {
  return Model::insert<S::action>(*this, key, value);
}
ActionInfo TcamDbInfo::actionDel(TcamAction key) { return Model::remove<S::action>(*this, key); }
ActionInfo TcamDbInfo::actionDel(ActionMap::Iterator& it) { return Model::removeAt<S::action>(*this, it); }
void TcamDbInfo::actionDelAll() { Model::removeAll<S::action>(*this); }
void TcamDbInfo::actionNotify(TcamAction key) { Model::notify<S::action>(*this, key); }

void TcamDbInfo::kbpKpuIs(Kbp::Kpu value) { Model::assign<S::kbpKpu>(*this, value); }

Kiv::String8 TcamDbInfo::attributeString(Kiv::AttributeId id) const { return Model::attributeString(*this, id); }

// A key of size dbKeySize320 takes two banks and every other size takes one, so a new size counts
// as one bank unless it is added here.
U32 TcamDbInfo::banksNeeded() const { return keySize() == dbKeySize320 ? 2 : 1; }

// Tries counterA, then counterB, then ace_pointer, and returns actionLsb() of the first whose info
// differs from a default ActionInfo. An entry stored with default contents is passed over as well.
// The result is -1 if none of the three qualifies, so check for that before using it.
S16 TcamDbInfo::cntrLsb() const {
  for (ActionInfo const info : {action(counterA), action(counterB), action(ace_pointer)}) {
    if (info != ActionInfo()) return info.actionLsb();
  }
  return -1;
}

// Counts the high bits, out of four, that andBits leaves at zero. The set bits must run without a
// gap from bit 0, which holds exactly when mask + 1 is a power of two: 0b0011 gives 4 and a length
// of 4 - 2 = 2, 0b1111 gives 16 and a length of 0, while 0b0101 gives 6 and throws.
U32 TcamDbInfo::prefixLen() const {
  U32 const mask = andBits().value();
  if (!std::has_single_bit(mask + 1)) Kiv::throwRangeException("Unexpected andBits!");
  return static_cast<U32>(4 - std::popcount(mask));
}

// Moves the prefix part of orBits down to bit 0, dropping the low bits that are set in andBits.
// With andBits 0b0011 and orBits 0b1000 the length is 2, so the shift is 2 and the result 0b10. It
// throws for the same andBits as prefixLen().
U32 TcamDbInfo::prefixBits() const {
  U32 const bits = orBits().value();
  return bits >> (4 - prefixLen());
}

void TcamDbInfo::NotifieeConst::onStorage() { onChange(S::storage.id, nullptr); }
void TcamDbInfo::NotifieeConst::onProfileIndex() { onChange(S::profileIndex.id, nullptr); }
// onChange gets the address of this call's parameter, which is gone once the call returns, so the
// key must be copied if it is needed later. The overload without a key passes nullptr instead.
void TcamDbInfo::NotifieeConst::onDbKeyInfo(U8 programId) { onChange(S::dbKeyInfo.id, &programId); }
void TcamDbInfo::NotifieeConst::onDbKeyInfo() { onChange(S::dbKeyInfo.id, nullptr); }
void TcamDbInfo::NotifieeConst::onAndBits() { onChange(S::andBits.id, nullptr); }
void TcamDbInfo::NotifieeConst::onOrBits() { onChange(S::orBits.id, nullptr); }
void TcamDbInfo::NotifieeConst::onKeySize() { onChange(S::keySize.id, nullptr); }
void TcamDbInfo::NotifieeConst::onReservedBank() { onChange(S::reservedBank.id, nullptr); }
void TcamDbInfo::NotifieeConst::onOwnerBits() { onChange(S::ownerBits.id, nullptr); }
void TcamDbInfo::NotifieeConst::onPrimaryDb() { onChange(S::primaryDb.id, nullptr); }
void TcamDbInfo::NotifieeConst::onQualifier(TcamQualifier key) { onChange(S::qualifier.id, &key); }
void TcamDbInfo::NotifieeConst::onQualifier() { onChange(S::qualifier.id, nullptr); }
void TcamDbInfo::NotifieeConst::onAction(TcamAction key) { onChange(S::action.id, &key); }
void TcamDbInfo::NotifieeConst::onAction() { onChange(S::action.id, nullptr); }
void TcamDbInfo::NotifieeConst::onKbpKpu() { onChange(S::kbpKpu.id, nullptr); }

}  // namespace Hardware::Mirl::AradTcam
