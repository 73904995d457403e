/*
 * Changes entities and checks which messages their adapters write. A change is written at once,
 * marked in a flow state for later, or dropped, as the flags and the room in the output decide.
 * Marks are paid off by passes: handleAttrFlowOut() runs one for a single adapter from a given
 * attribute and returns the attribute to resume at, or 0 when it is through, while runPasses()
 * lets the demuxer do it. Tests set the room with roomIs() and empty the output with take()
 * between steps, so the order of these calls decides how far a pass gets.
 */
#include <Kiv/KivType.h>

#include <gtest/gtest.h>

#include <bit>

#include "attrlog/Rig.h"
#include "support/Raises.h"
#include "support/Scene.h"

namespace {

using namespace Support;

// The three entities start without adapters, so a test can fill them before or after it attaches
// one. Tests that need the other types build a Scene of their own.
class Send : public testing::Test, protected Rig {
 protected:
  Ptr<TcamRequestDir> const requests = tcamRequestDirFactory("requests");
  Ptr<TcamDbStatusDir> const dbs = tcamDbStatusDirFactory("dbs");
  Ptr<TcamDbInfo> const info = tcamDbInfoFactory("info", dbMpls);
};

TEST_F(Send, TheFlagsDecideWhetherAChangeIsWrittenMarkedOrDropped) {
  struct Case {
    U32 flags;
    bool room;
    enum { written, marked, dropped } outcome;
    bool staysApplying = false;
  };
  // live is two flags. Without flagFlowControlled a change is marked, as though a flow were
  // already open; without flagLive it is dropped. flagInFlowOut outranks both flagDefer and a full
  // output, since the running pass itself writes under it.
  Case const cases[] = {
      {live, true, Case::written},
      {live, false, Case::marked},
      {live | Sa::flagDefer, true, Case::marked},
      {live | Sa::flagDefer | Sa::flagInFlowOut, false, Case::written},
      {Sa::flagLive, true, Case::marked},
      {Sa::flagFlowControlled, true, Case::dropped},
      {live | Sa::flagTransactionMarked, true, Case::dropped},
      {live | 0x100, true, Case::dropped},
      {live | Sa::flagApplying, true, Case::dropped},
      {live | Sa::flagApplying | Sa::flagMuted, true, Case::dropped, true},
  };
  for (Case const& c : cases) {
    for (bool const isMember : {false, true}) {
      SCOPED_TRACE(Kiv::format("flags %x, member %d", c.flags, isMember));
      auto const entity = tcamRequestDirFactory("");
      auto const adapter = attach(entity);
      // Replaces the flags only after attaching, so that they act on the change below and not on
      // the adapter's start.
      adapter->kiv_bitSetIs(c.flags);
      roomIs(c.room ? 1000 : -1);
      isMember ? entity->requestIs(request(1)) : entity->tcamKeyVersionIs({});

      EXPECT_EQ(take().size(), c.outcome == Case::written ? 1U : 0U);
      // A dropped change uses up flagApplying, so that the next one is sent again; together with
      // flagMuted it stays.
      EXPECT_EQ(adapter->hasFlag(Sa::flagApplying), c.staysApplying);
      auto const flow = adapter->flowOut();
      ASSERT_EQ(static_cast<bool>(flow), c.outcome == Case::marked);
      if (!flow) continue;
      EXPECT_EQ(flow->attrId(), isMember ? 258 : 259);
      // Bit 0x2 says that the collection as a whole is synced, so a changed member is owed through
      // its key in the map. The plain attribute has a bit of its own: 0x2 | 0x4 = 0x6.
      EXPECT_EQ(flow->kivDirtyBitSet0().value(), isMember ? 0x2U : 0x6U);
      EXPECT_EQ(flow->kivIsRequestDirtyMap().size(), isMember ? 1U : 0U);
      // From here on further changes are marked too, so that none overtakes what is already owed.
      EXPECT_FALSE(adapter->hasFlag(Sa::flagFlowControlled));
    }
  }
}

TEST_F(Send, AnAdapterThatMayNotWriteNamesTheAttribute) {
  auto const adapter = attach(info, live | Sa::flagWritableCheck);
  // The setter must not throw at whoever changed the entity, so the refusal arrives through the
  // demuxer's callback. The sender called directly below throws instead.
  info->storageIs(dbNimb);
  EXPECT_EQ(failure, "info is read-only: storage");
  EXPECT_EQ(raised<Kiv::ReadOnlyException>([&] { adapter->kivHandleActionSerializeColl(); }),
            "info is read-only: action");
  EXPECT_EQ(take(), Lines{});
}

// The two senders that are named after a collection, given an adapter whose entity has this one member in it.
template <class Adapter, class Key, class... Member>
void checkSenders(Rig const& rig, Ptr<Adapter> const& adapter, Kiv::AttributeId id, bool (Adapter::*sendAll)(),
                  void (Adapter::*sendOne)(Key, Member...), std::remove_cvref_t<Key> key, auto const& member) {
  // A collection of values has senders that take key, value and a removed flag; one of entities
  // takes key and pointer, with null for a removal.
  constexpr bool isValue = sizeof...(Member) == 2;
  SCOPED_TRACE(adapter->notifier()->attributeString(id));
  // Empties the output first and leaves the new bytes in it, so a later take() can still split
  // them into messages.
  auto const written = [&](auto const& send) {
    rig.take();
    send();
    return hex(rig.out->bytes());
  };
  auto const single = [&](bool removed) {
    if constexpr (isValue) {
      (*adapter.*sendOne)(key, member, removed);
    } else {
      (*adapter.*sendOne)(key, removed ? nullptr : member);
    }
  };
  std::string const announced = written([&] { adapter->doNotification(id, &key); });
  EXPECT_EQ(written([&] { single(false); }), announced);
  EXPECT_EQ(written([&] { EXPECT_TRUE((*adapter.*sendAll)()); }), announced);
  EXPECT_EQ(rig.take(), Lines{std::to_string(id)});
  if constexpr (isValue) {
    // A default value must give other bytes, which proves that the sender writes its argument and
    // does not look the member up.
    EXPECT_NE(written([&] { (*adapter.*sendOne)(key, {}, false); }), announced);
  }
  EXPECT_EQ(written([&] { single(true); }), hex(frame(adapter->entityId(), -id, key)));

  adapter->flagIs(Sa::flagMuted, true);
  EXPECT_EQ(written([&] { EXPECT_FALSE((*adapter.*sendAll)()) << "a muted adapter comes back to the collection"; }),
            "");
  adapter->flagIs(Sa::flagMuted, false);
}

// The attach() calls inside decltype are not evaluated, so just the first one runs. The collection
// must not be empty, because its first member is dereferenced.
#define CHECK_SENDERS(entity, id, c, C)                                                                               \
  checkSenders(*this, attach(entity), id, &decltype(attach(entity))::element_type::kivHandle##C##SerializeColl,       \
               &decltype(attach(entity))::element_type::kivHandle##C##SerializeSing, entity->c##Map().begin()->key(), \
               entity->c##Map().begin()->value())

TEST_F(Send, TheNamedSendersOfEveryCollectionWriteWhatAChangeWould) {
  Scene const s;
  TcamReqKey const key = request(1).tcamReqKey();
  // One member per collection: with a second one the whole collection would take more bytes than
  // the single member, and the comparison would fail.
  s.db->dbKeyInfoIs({dbMpls, 5, 1, 'D'});
  s.db->qualifierIs(fid, {true, 2, 3, 4, 5, 6});
  s.db->actionIs(counterA, {7, 1, false, true});
  s.dbs->dbInfoIs(dbIpPacl);
  s.dbs->femInfoIs(femDrop, 3);
  s.qualifiers->qualifierStatusIs("q", 7, true, 16);
  s.requests->requestIs(request(1));
  s.grants->grantIs({key, 9, "o", hwError, 0x20, {}, {}, {}});
  s.grants->udaInfoIs({dbMpls, 9, Hardware::Kbp::TcamBank(7), {}});
  s.instructions->instructionIs("i", {}, {}, {dbMpls, fid}, {}, 9);
  s.udfs->udfIs({dbMpls, fid}, PmfInstruction::instruction32b);

  CHECK_SENDERS(s.db, 261, dbKeyInfo, DbKeyInfo);
  CHECK_SENDERS(s.db, 270, qualifier, Qualifier);
  CHECK_SENDERS(s.db, 271, action, Action);
  CHECK_SENDERS(s.dbs, 258, dbInfo, DbInfo);
  CHECK_SENDERS(s.dbs, 259, femInfo, FemInfo);
  CHECK_SENDERS(s.qualifiers, 258, qualifierStatus, QualifierStatus);
  CHECK_SENDERS(s.requests, 258, request, Request);
  CHECK_SENDERS(s.grants, 258, grant, Grant);
  CHECK_SENDERS(s.grants, 260, udaInfo, UdaInfo);
  CHECK_SENDERS(s.instructions, 258, instruction, Instruction);
  CHECK_SENDERS(s.udfs, 258, udf, Udf);
}

TEST_F(Send, AFlowStateOwesEverythingFromItsStart) {
  auto const adapter = attach(info);
  // A plain attribute is owed while its bit is set, a collection while its bit is clear. 0x13f6
  // has the nine plain bits set and the three collection bits, 0xc08, clear. From 266 on, what
  // lies before counts as paid: the plain bits up to 0x40 are off, and 0x8 marks dbKeyInfo as
  // synced.
  for (auto const& [start, word] :
       {std::pair{0, 0x13f6U}, {258, 0x13f6U}, {266, 0x1388U}, {0x7fffffff, 0xc08U}, {-1, 0xc08U}}) {
    auto const flow = Kiv::dynamicCast<TcamDbInfo::KivNboAttrLogSa::FlowOut>(adapter->flowOutIs(out, {}, false, start));
    EXPECT_EQ(flow->kivDirtyBitSet0().value(), word) << start;
    EXPECT_EQ(flow->hasDirtyAttributes(), word != 0xc08) << start;
  }
}

// The named setters of a type's dirty word, given in the order of its attributes: each has a bit of its own, in that
// order, and together they cover every attribute that travels.
template <class T>
void checkNamedBits(Rig const& rig, Ptr<T> const& entity, auto... setters) {
  using Flow = typename T::KivNboAttrLogSa::FlowOut;
  SCOPED_TRACE(entity->fwkType()->name().view());
  auto const adapter = rig.attach(entity);
  auto const word = [&](Kiv::AttributeId start) {
    return Kiv::dynamicCast<Flow>(adapter->flowOutIs(rig.out, {}, false, start))->kivDirtyBitSet0().value();
  };
  auto const flow = Kiv::dynamicCast<Flow>(adapter->flowOutIs(rig.out, {}, false, Flow::nothingOwed));
  auto& bits = flow->kivDirtyBitSet0();
  U32 named = 0;
  // The attribute is needed for types without setters, where the fold below is empty and nothing
  // uses the lambda.
  [[maybe_unused]] auto const check = [&](auto setter) {
    (bits.*setter)(true);
    U32 const set = bits.value();
    (bits.*setter)(false);
    // Setting and then clearing leaves two words that differ in exactly the bits the setter
    // touches, whatever their state was before.
    U32 const bit = set ^ bits.value();
    // named is the union of the lower bits, so a single bit that exceeds it lies above all of
    // them: 0x8 > 0x6.
    EXPECT_TRUE(std::has_single_bit(bit) && bit > named) << std::hex << bit << " after " << named;
    named |= bit;
  };
  (check(setters), ...);
  // The first word has the plain bits and the second the collection bits. For TcamDbInfo 0x13f6 |
  // 0xc08 = 0x1ffe, twelve bits for twelve setters.
  EXPECT_EQ(named, word(258) | word(Flow::nothingOwed));
}

TEST_F(Send, EveryAttributeThatTravelsHasANamedBit) {
  Scene const s;
  using Db = TcamDbInfo::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0;
  checkNamedBits(*this, s.db, &Db::kivIsStorageDirtyIs, &Db::kivIsProfileIndexDirtyIs, &Db::kivDbKeyInfoHasSyncedIs,
                 &Db::kivIsAndBitsDirtyIs, &Db::kivIsOrBitsDirtyIs, &Db::kivIsKeySizeDirtyIs,
                 &Db::kivIsReservedBankDirtyIs, &Db::kivIsOwnerBitsDirtyIs, &Db::kivIsPrimaryDbDirtyIs,
                 &Db::kivQualifierHasSyncedIs, &Db::kivActionHasSyncedIs, &Db::kivIsKbpKpuDirtyIs);
  using Dbs = TcamDbStatusDir::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0;
  checkNamedBits(*this, s.dbs, &Dbs::kivDbInfoHasSyncedIs, &Dbs::kivFemInfoHasSyncedIs, &Dbs::kivIsPmfProfileDirtyIs);
  // Without setters named stays 0, so the test demands that this type owes nothing at either
  // start.
  checkNamedBits(*this, s.config);
  checkNamedBits(*this, s.qualifier,
                 &TcamQualifierStatus::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0::kivIsUdfQualifierTypeDirtyIs);
  checkNamedBits(*this, s.qualifiers,
                 &TcamQualifierStatusDir::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0::kivQualifierStatusHasSyncedIs);
  using Requests = TcamRequestDir::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0;
  checkNamedBits(*this, s.requests, &Requests::kivRequestHasSyncedIs, &Requests::kivIsTcamKeyVersionDirtyIs);
  using Grants = GrantStatus::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0;
  checkNamedBits(*this, s.grants, &Grants::kivGrantHasSyncedIs, &Grants::kivUdaInfoHasSyncedIs);
  checkNamedBits(*this, s.instruction);
  checkNamedBits(*this, s.instructions,
                 &PmfInstructionConfig::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0::kivInstructionHasSyncedIs);
  checkNamedBits(*this, s.udfs, &UdfConfigDir::KivNboAttrLogSa::FlowOut::KivDirtyBitSet0::kivUdfHasSyncedIs);
}

TEST_F(Send, TheNamedMarksAreTheOnesThatAPassPaysOff) {
  auto const adapter = attach(info);
  demuxer->createFlowOut(adapter, {}, false, FlowOut::nothingOwed);
  auto const flow = adapter->flowOut();
  flow->kivDirtyBitSet0().kivIsOrBitsDirtyIs(true);
  flow->kivDirtyBitSet0().kivActionHasSyncedIs(false);
  flow->kivIsQualifierDirtyIs(fid, true);
  // Marking a key twice owes it once. As the entity has no such qualifier, the pass writes a
  // removal.
  flow->kivIsQualifierDirtyIs(fid, true);
  flow->newKivIsDbKeyInfoDirty(1, true);
  flow->newKivIsDbKeyInfoDirty(2, true);
  auto first = flow->kivIsDbKeyInfoDirtyMap().begin();
  // The iterator stays usable after the deletion, and a second deletion through it reports false.
  // Both marks are gone before the pass, which is why no 261 is written.
  EXPECT_TRUE(flow->kivIsDbKeyInfoDirtyDel(first));
  EXPECT_FALSE(flow->kivIsDbKeyInfoDirtyDel(first));
  EXPECT_TRUE(flow->kivIsDbKeyInfoDirtyDel(1));
  EXPECT_FALSE(flow->kivIsDbKeyInfoDirtyDel(1));

  demuxer->runPasses();
  EXPECT_EQ(take(), (Lines{"263", "-270", "begin 271", "end 271"}));
  EXPECT_FALSE(adapter->flowOut());
  // With the flow paid off and dropped, changes may be written directly again.
  EXPECT_TRUE(adapter->hasFlag(Sa::flagFlowControlled));
}

TEST_F(Send, APassPausesAndResumesAtItsBookmark) {
  for (U32 chip = 0; chip < 4; ++chip) requests->requestIs(request(chip));
  auto const adapter = attach(requests);
  adapter->doThis();
  roomIs(100);
  EXPECT_EQ(adapter->handleAttrFlowOut(0), 258);
  EXPECT_EQ(take(), (Lines{"begin 258", "258", "258"}));
  // If the flag outlived the pause, later changes would be written although the output is full.
  EXPECT_FALSE(adapter->hasFlag(Sa::flagInFlowOut));

  // The bookmark names the third request, the next to be sent. With it gone the pass must go on at
  // the fourth, and the removal is owed as a key of its own.
  requests->requestDel(*static_cast<TcamReqKey const*>(adapter->flowOut()->bookmark()->keyAddress()));
  // With no room to spare a pass stops after its first write, though the end of the collection
  // still goes with the last member. The removal and attribute 259 therefore take one pass each.
  roomIs(0);
  EXPECT_EQ(adapter->handleAttrFlowOut(258), 258);
  EXPECT_EQ(take(), (Lines{"258", "end 258"}));
  EXPECT_EQ(adapter->handleAttrFlowOut(258), 259);
  EXPECT_EQ(take(), Lines{"-258"});
  EXPECT_EQ(adapter->handleAttrFlowOut(259), 0);
  EXPECT_EQ(take(), Lines{"259"});
  EXPECT_FALSE(adapter->flowOut()->hasDirtyAttributes());
}

TEST_F(Send, OwedKeysGoOutOnceAndOnlyWhileThereIsRoom) {
  auto const adapter = attach(requests);
  adapter->doThis();
  for (U32 chip = 0; chip < 3; ++chip) requests->requestIs(request(chip));
  demuxer->runPasses();
  EXPECT_EQ(take(), (Lines{"begin 258", "258", "258", "258", "end 258", "259"}));

  roomIs(-1);
  requests->requestDelAll();
  roomIs(0);
  // Three removals are owed but there is room for one. A single read shows that the pass does not
  // look up keys it cannot send.
  U32 const reads = requests->readCount();
  demuxer->runPasses();
  EXPECT_EQ(take(), Lines{"-258"});
  EXPECT_EQ(requests->readCount(), reads + 1);
}

TEST_F(Send, WhereAPassStartsAndStops) {
  auto const adapter = attach(info);
  adapter->doThis();
  adapter->flowOut()->pendingAbortIs(270);
  // Attributes 264 and 268 do not travel and 1000 is past the end, so these starts send no
  // attribute. The pending abort still goes out, once.
  for (int const start : {264, 268, 1000}) EXPECT_EQ(adapter->handleAttrFlowOut(start), 0);
  EXPECT_EQ(take(), Lines{"abort 270"});
  roomIs(-1);
  EXPECT_EQ(adapter->handleAttrFlowOut(258), 259);
  // Room is checked between attributes and not before the first: 263 is written into a full
  // output, and the pass stops at 265, as 264 does not travel.
  EXPECT_EQ(adapter->handleAttrFlowOut(263), 265);
  EXPECT_EQ(take(), Lines{"263"});

  roomIs(1000);
  info->actionIs(dp, {});
  // The flag leaves out sending the collection as a whole. It is closed at once, and the action
  // that was marked goes out singly.
  adapter->flowOut()->kivDataBitsIs(FlowOut::flowSkipWholeSend);
  EXPECT_EQ(adapter->handleAttrFlowOut(271), 0);
  EXPECT_EQ(take(), (Lines{"end 271", "271", "272"}));
}

TEST_F(Send, ABookmarkIsNeverReadAsAnotherCollections) {
  for (U8 program = 0; program < 3; ++program) info->dbKeyInfoIs({dbMpls, program, 0, 'A'});
  info->actionIs(dp, {});
  auto const adapter = attach(info);
  adapter->doThis();
  roomIs(0);
  EXPECT_EQ(adapter->handleAttrFlowOut(261), 261);
  take();
  // The bookmark still holds a key of 261, whose type differs from that of 271. The pass must
  // start 271 from its beginning instead of reading that key as its own.
  adapter->handleAttrFlowOut(271);
  EXPECT_EQ(take(), (Lines{"begin 271", "271", "end 271"}));

  auto const flow = adapter->flowOut();
  adapter->freeResyncState(flow);
  EXPECT_TRUE(flow->bookmark());
  // The bookmark is released when attrId names the collection it was made for, not before.
  flow->attrIdIs(261);
  adapter->freeResyncState(flow);
  EXPECT_FALSE(flow->bookmark());
}

TEST_F(Send, ALongTextIsParkedAndStartsOverWhenItChanges) {
  auto const adapter = attach(dbs);
  dbs->pmfProfileIs(Kiv::String8(std::string(70'000, 'a')));
  EXPECT_EQ(take(), Lines{"260"});
  EXPECT_EQ(adapter->flowOut()->outstandingKeys(), 1U);
  roomIs(0);
  EXPECT_EQ(adapter->handleAttrFlowOut(260), 260);
  EXPECT_EQ(take(), Lines{"260"});

  // The peer has joined pieces of the old text so far. They must be aborted before the new text
  // starts, or the two would be mixed.
  dbs->pmfProfileIs("new");
  roomIs(1000);
  EXPECT_EQ(adapter->handleAttrFlowOut(260), 0);
  EXPECT_NE(out->bytes().find("new"), std::string::npos);
  EXPECT_EQ(take(), (Lines{"abort 260", "260"}));
  EXPECT_FALSE(adapter->flowOut()->hasDirtyAttributes());
}

TEST_F(Send, NotificationByIdAndInstantiation) {
  dbs->dbInfoIs(dbMpls);
  dbs->femInfoIs(dp, 1);
  auto const adapter = attach(dbs);
  adapter->kivInstantiateSerialize();
  EXPECT_EQ(take(), Lines{"258"});

  U32 key = dp;
  // For a collection the present state decides, not the sign: -259 writes an addition because dp
  // is there, and 258 a removal because no child has that key.
  for (int const id : {-259, 258, 260, -260, 261, 0}) adapter->doNotification(id, &key);
  EXPECT_EQ(take(), (Lines{"259", "-258", "260"}));
}

TEST_F(Send, AChildInheritsFlagsAndOwesItsStateOnlyIfItHasAny) {
  auto const adapter = attach(dbs, live | Sa::flagReadOnlyProxy | 0x1c00);
  auto const fresh = dbs->dbInfoIs(dbMpls)->kivNboAttrLogSa(out);
  EXPECT_EQ(fresh->kiv_bitSet().value(), live | Sa::flagReadOnlyProxy | Sa::flagOfChildren);
  EXPECT_FALSE(fresh->flowOut());

  // Made without a notification and announced after it has got some state, so the new adapter has
  // something to owe from the start.
  dbs->newDbInfo(dbIpPacl)->storageIs(dbNimb);
  dbs->dbInfoNotify(dbIpPacl);
  EXPECT_TRUE(dbs->dbInfo(dbIpPacl)->kivNboAttrLogSa(out)->flowOut());

  // While the directory resynchronises, even a child without state owes a pass.
  adapter->syncModeIs(Sa::resyncing);
  EXPECT_TRUE(dbs->dbInfoIs(dbIpQos)->kivNboAttrLogSa(out)->flowOut());

  dbs->dbInfoDel(dbMpls);
  EXPECT_FALSE(demuxer->reactor(fresh->entityId()));
  EXPECT_FALSE(fresh->kivNotifierEntity());
}

TEST_F(Send, AChildIsAnnouncedAgainUnlessItsFlagsForbidIt) {
  auto const child = dbs->dbInfoIs(dbMpls);
  auto const adapter = attach(dbs);
  auto const made = adapter->dbInfoNboAttrLogAdapterIs(Sa::flagNoChildMessage, child, 1, out, nullptr);
  EXPECT_EQ(take(), Lines{"258"});
  // The child already has its adapter, so the call returns that one, writes nothing as the flag
  // asks, and does not give it the new flags.
  EXPECT_EQ(adapter->dbInfoNboAttrLogAdapterIs(Sa::flagNoChildMessage | Sa::flagLive, child, 1, out, nullptr), made);
  EXPECT_EQ(take(), Lines{});
  EXPECT_FALSE(made->hasFlag(Sa::flagLive));

  Kiv::KivType const* const type = dbs->fwkType();
  auto const collection = type->type_Attr()->attr("dbInfo");
  type->childAttrLogIs(type->type_Attr()->attr("femInfo"), child, out);
  // info has the same key as child but is not the object in the collection, so it is ignored, like
  // the wrong collection above and the wrong type below.
  type->childAttrLogIs(collection, info, out);
  type->childAttrLogIs(collection, requests, out);
  EXPECT_EQ(take(), Lines{});
  type->childAttrLogIs(collection, child, out);
  EXPECT_EQ(take(), Lines{"258"});

  adapter->flagIs(Sa::flagArriving, true);
  EXPECT_THROW(type->childAttrLogIs(collection, child, out), Kiv::ReadOnlyException);
  Ptr<Sa> const withoutOutput = new TcamDbStatusDir::KivNboAttrLogSa(live, dbs, 0, nullptr, nullptr);
  type->childAttrLogIs(collection, child, nullptr);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(Send, AChildWithoutAnIdStopsThePassAndALostRecordIsWrittenAgain) {
  dbs->dbInfoIs(dbMpls);
  auto const adapter = attach(dbs);
  adapter->doThis();
  // The function serves one call only, after which ids are made normally. Without an id the child
  // cannot be announced, so the pass stops inside the collection and keeps the child as owed.
  demuxer->nextId = [] { return EntityId(); };
  EXPECT_EQ(adapter->handleAttrFlowOut(0), 258);
  EXPECT_EQ(take(), Lines{"begin 258"});
  EXPECT_EQ(adapter->flowOut()->kivIsDbInfoDirtyMap().size(), 1U);

  // The exception does not end the pass: the record is written again, this time with a normal id.
  demuxer->nextId = []() -> EntityId { throw Kiv::AttrLogRecordException("lost"); };
  EXPECT_EQ(adapter->handleAttrFlowOut(258), 0);
  EXPECT_EQ(take(), (Lines{"258", "end 258", "begin 259", "end 259", "260"}));
}

TEST_F(Send, AnOwedChildWithoutAnIdStaysOwed) {
  auto const adapter = attach(dbs);
  demuxer->nextId = [] { return EntityId(); };
  dbs->dbInfoIs(dbMpls);
  demuxer->nextId = [] { return EntityId(); };
  EXPECT_EQ(adapter->handleAttrFlowOut(258), 258);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(adapter->handleAttrFlowOut(258), 0);
  EXPECT_EQ(take(), Lines{"258"});
}

TEST_F(Send, RemountingADirectoryRemountsItsChildren) {
  // Present before the adapter was attached and not announced since, it has no adapter that could
  // be deleted.
  auto const unannounced = dbs->dbInfoIs(dbIpPacl);
  auto const adapter = attach(dbs);
  auto const child = dbs->dbInfoIs(dbMpls)->kivNboAttrLogSa(out);
  EXPECT_FALSE(adapter->dbInfoNboAttrLogAdapterDel(nullptr));
  EXPECT_FALSE(adapter->dbInfoNboAttrLogAdapterDel(unannounced));
  // Null keeps the present output, but the directory and its child owe their state again.
  adapter->doRemountSelf(nullptr);
  EXPECT_TRUE(adapter->flowOut() && child->flowOut());

  Rig const other;
  adapter->doRemountSelf(other.out);
  EXPECT_EQ(other.demuxer->reactor(adapter->entityId()), adapter);
  EXPECT_FALSE(dbs->kivNboAttrLogSa(out));
}

TEST_F(Send, AFlowThatCannotMoveDoesNotSpin) {
  auto const adapter = attach(requests);
  adapter->doThis();
  adapter->flagIs(Sa::flagMuted, true);
  // A muted adapter still owes its state but cannot write. Reporting no progress and no passes to
  // run keeps a caller that loops on these results from going round forever.
  EXPECT_FALSE(demuxer->runPasses());
  EXPECT_FALSE(demuxer->hasPassesToRun());
  adapter->flagIs(Sa::flagMuted, false);
  EXPECT_TRUE(demuxer->runPasses());
}

}  // namespace
