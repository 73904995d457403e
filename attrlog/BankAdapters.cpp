/*
 * Ties the adapters and flows of TcamRequestDir and GrantStatus to the shared attribute code. The
 * methods name a row of the class's Schema and leave the work to a common template or function, so
 * no state is kept here. Changes come in through the `on` methods, and whole collections go out
 * through the `SerializeColl` ones. What is still to be sent is recorded in the flow, as a bit for
 * an attribute and a map of owed keys for a collection; the methods of the flow classes read and
 * change that record.
 */
#include "attrlog/Members.h"
#include "schema/Entities.h"

namespace Hardware::Mirl {

using namespace Model;

using RequestRows = Schema<TcamRequestDir>;
using RequestSa = TcamRequestDir::KivNboAttrLogSa;
using RequestMarks = RequestSa::FlowOut;
using RequestBits = RequestSa::FlowOut::KivDirtyBitSet0;

void RequestSa::onRequest(TcamReqKey const& key) { sendKey<RequestRows::request>(*this, key); }
void RequestSa::kivHandleRequestSerializeSing(TcamReqKey const& key, TcamRequest const& value, bool removed) {
  sendOne<RequestRows::request>(*this, key, value, removed);
}
// False asks for another pass: the gate was busy, or members or owed keys are left.
bool RequestSa::kivHandleRequestSerializeColl() { return sendCollection(*this, logged<RequestRows::request>()); }

void RequestSa::onTcamKeyVersion() { sendScalar(*this, logged<RequestRows::tcamKeyVersion>()); }

// For a collection, a set bit means that the whole of it has been sent. Clearing the bit makes the
// next pass send all members again, unless flowSkipWholeSend is set.
void RequestBits::kivRequestHasSyncedIs(bool on) { set(logged<RequestRows::request>().bit(), on); }
// The bit of a scalar has the opposite sense: set means that the value is still owed.
void RequestBits::kivIsTcamKeyVersionDirtyIs(bool on) { set(logged<RequestRows::tcamKeyVersion>().bit(), on); }

void RequestMarks::kivIsRequestDirtyIs(TcamReqKey const& key, bool dirty) {
  markKey<RequestRows::request>(*this, key, dirty);
}
// Puts the key straight into the map and returns what insert() gives, where kivIsRequestDirtyIs
// goes through markKey.
auto RequestMarks::newKivIsRequestDirty(TcamReqKey const& key, bool dirty) -> Kiv::Ptr<KivKivIsRequestDirty> {
  return dirtyKeysOf<RequestRows::request>(*this).insert(key, dirty);
}
bool RequestMarks::kivIsRequestDirtyDel(TcamReqKey const& key) { return unmarkKey<RequestRows::request>(*this, key); }
bool RequestMarks::kivIsRequestDirtyDel(RequestDirtyMap::Iterator& it) {
  return unmarkKeyAt<RequestRows::request>(*this, it);
}
// This is the flow's own map, not a copy, so it changes as keys are marked and sent.
auto RequestMarks::kivIsRequestDirtyMap() const -> RequestDirtyMap const& {
  return dirtyKeysOf<RequestRows::request>(*this);
}

using GrantRows = Schema<GrantStatus>;
using GrantSa = GrantStatus::KivNboAttrLogSa;
using GrantMarks = GrantSa::FlowOut;
using GrantBits = GrantSa::FlowOut::KivDirtyBitSet0;

void GrantSa::onGrant(TcamReqKey const& key) { sendKey<GrantRows::grant>(*this, key); }
void GrantSa::kivHandleGrantSerializeSing(TcamReqKey const& key, TcamGrant const& value, bool removed) {
  sendOne<GrantRows::grant>(*this, key, value, removed);
}
bool GrantSa::kivHandleGrantSerializeColl() { return sendCollection(*this, logged<GrantRows::grant>()); }

void GrantSa::onUdaInfo(Kbp::TcamBank key) { sendKey<GrantRows::udaInfo>(*this, key); }
void GrantSa::kivHandleUdaInfoSerializeSing(Kbp::TcamBank key, KbpTcamUdaInfo const& value, bool removed) {
  sendOne<GrantRows::udaInfo>(*this, key, value, removed);
}
bool GrantSa::kivHandleUdaInfoSerializeColl() { return sendCollection(*this, logged<GrantRows::udaInfo>()); }

// Grants and udaInfo have a bit and a key map apiece, so one collection can be done while the
// other is still owed.
void GrantBits::kivGrantHasSyncedIs(bool on) { set(logged<GrantRows::grant>().bit(), on); }
void GrantBits::kivUdaInfoHasSyncedIs(bool on) { set(logged<GrantRows::udaInfo>().bit(), on); }

void GrantMarks::kivIsGrantDirtyIs(TcamReqKey const& key, bool dirty) { markKey<GrantRows::grant>(*this, key, dirty); }
auto GrantMarks::newKivIsGrantDirty(TcamReqKey const& key, bool dirty) -> Kiv::Ptr<KivKivIsGrantDirty> {
  return dirtyKeysOf<GrantRows::grant>(*this).insert(key, dirty);
}
bool GrantMarks::kivIsGrantDirtyDel(TcamReqKey const& key) { return unmarkKey<GrantRows::grant>(*this, key); }
bool GrantMarks::kivIsGrantDirtyDel(GrantDirtyMap::Iterator& it) { return unmarkKeyAt<GrantRows::grant>(*this, it); }
auto GrantMarks::kivIsGrantDirtyMap() const -> GrantDirtyMap const& { return dirtyKeysOf<GrantRows::grant>(*this); }

void GrantMarks::kivIsUdaInfoDirtyIs(Kbp::TcamBank key, bool dirty) { markKey<GrantRows::udaInfo>(*this, key, dirty); }
auto GrantMarks::newKivIsUdaInfoDirty(Kbp::TcamBank key, bool dirty) -> Kiv::Ptr<KivKivIsUdaInfoDirty> {
  return dirtyKeysOf<GrantRows::udaInfo>(*this).insert(key, dirty);
}
bool GrantMarks::kivIsUdaInfoDirtyDel(Kbp::TcamBank key) { return unmarkKey<GrantRows::udaInfo>(*this, key); }
// The iterator comes by reference, so unmarkKeyAt works on the caller's own.
bool GrantMarks::kivIsUdaInfoDirtyDel(UdaInfoDirtyMap::Iterator& it) {
  return unmarkKeyAt<GrantRows::udaInfo>(*this, it);
}
auto GrantMarks::kivIsUdaInfoDirtyMap() const -> UdaInfoDirtyMap const& {
  return dirtyKeysOf<GrantRows::udaInfo>(*this);
}

}  // namespace Hardware::Mirl
