/*
 * Feeds adapters one attribute message at a time, as an id and packed bytes, and then checks the
 * entity, the demuxer and what the adapter wrote in return. For a collection a positive id adds a
 * member and its negative removes one; begin, abort and end calls bracket a resynchronisation,
 * whose end removes what did not come again. Reading the output with take() also empties it, so an
 * expectation covers just the messages since the previous call. An empty result there shows that a
 * change made by the peer is not echoed to it.
 */
#include <gtest/gtest.h>

#include "attrlog/Rig.h"
#include "support/Raises.h"
#include "support/Scene.h"

namespace {

using namespace Support;

// As the peer writes it; this end calls it the mirrored id.
constexpr EntityId childId = EntityId::own(7);

class Receive : public testing::Test, protected Rig, protected Scene {};

TEST_F(Receive, WhatIsOutOfRangeRaisesInBothModesAndChangesNothing) {
  Ptr<Sa> const info = attach(db), dir = attach(dbs), status = attach(grants);
  // A piece of a string is its total length, its offset and its bytes. {4, 2, 'a'} starts at 2
  // with nothing received before it, and {1, 0, 'a', 'b'} brings two bytes for a string of one.
  std::tuple<Ptr<Sa>, int, std::string, char const*> const cases[] = {
      {info, 260, payload(U8{49}), "DbProfileIndex::value < DbProfileIndex::min or > DbProfileIndex::null not allowed"},
      {info, 262, payload(U8{16}), "U4::value < 0 or > 0x0f not allowed"},
      {info, 272, payload(U8{5}), "Kpu::value < Kpu::min or > Kpu::null not allowed"},
      {info, 270, payload(176, QualifierInfo()), "TcamQualifier"},
      {info, 271, payload(dp, U8{1}), "premature end of message"},
      {status, -260, payload(U8{33}), "TcamBank::value < TcamBank::min or > TcamBank::null not allowed"},
      {dir, -258, payload(70), "Database"},
      {dir, 260, payload(4, 2, 'a'), "piece does not fit its string"},
      {dir, 260, payload(1, 0, 'a', 'b'), "piece does not fit its string"},
      {dir, 135, payload(3), "SyncMode"},
  };
  for (auto const& c : cases) {
    auto const run = [&](auto mode) { return raised([&] { mode(*std::get<0>(c), std::get<1>(c), std::get<2>(c)); }); };
    // The modes differ in the last argument of the handler: apply() loads the rig's input and
    // passes null, resend() passes a buffer of its own. A non-static member needs the lambda, a
    // static one goes by name.
    EXPECT_EQ(run([&](auto&&... arguments) { apply(arguments...); }), std::get<3>(c));
    // A flag left set by the failure would make the next message look like a re-entry and be
    // refused.
    EXPECT_FALSE(std::get<0>(c)->hasFlag(Sa::flagApplying));
    if (std::get<0>(c) == dir && std::get<1>(c) == 260) continue;  // re-send mode does not read a piece
    EXPECT_EQ(run(resend), std::get<3>(c));
  }
  EXPECT_EQ(db->writeCount() + dbs->writeCount() + grants->writeCount(), 0U);
  EXPECT_EQ(take(), Lines{});
}

// The numbers 7, 70 and 2 are stored as they came and raise the counter by one each. The same 70
// raises when it comes with -258, as the test above shows.
TEST_F(Receive, UnknownNumbersOfGuardedEnumerationsAreCountedAndUnknownIdsSkipped) {
  auto const info = attach(db);
  apply(*info, 259, payload(7));
  apply(*attach(dbs), 258, payload(70, childId));
  apply(*attach(udfs), 258, payload(PmfCe(), 2));
  EXPECT_EQ(db->storage(), 7U);
  EXPECT_TRUE(dbs->dbInfo(Database{70}));
  EXPECT_EQ(udfs->udf({})->size(), 2U);
  EXPECT_EQ(demuxer->unknownEnums(), 3U);

  // The smallest int has no positive counterpart, so an id cannot simply be negated to find its
  // attribute. The one write counted below is the storage from above.
  for (int const id : {258, 264, -259, 999, 144, std::numeric_limits<int>::min()}) apply(*info, id, payload(1));
  EXPECT_EQ(db->writeCount(), 1U);
}

TEST_F(Receive, ResendModeAnswersWithThePresentState) {
  requests->requestIs(request(1, 5));
  auto const adapter = attach(requests, live | Sa::flagReadOnlyProxy);
  // The peer's version is ignored and the one held here, with id 5, goes back. In the same way an
  // addition of the absent request 2 is answered by a removal, and the removal of request 1, which
  // is still here, by an addition.
  resend(*adapter, 258, payload(request(1, 6)));
  EXPECT_NE(out->bytes().find(payload(request(1, 5))), std::string::npos);
  resend(*adapter, 258, payload(request(2)));
  resend(*adapter, -258, payload(request(1).tcamReqKey()));
  resend(*adapter, 259, payload(9));
  EXPECT_EQ(take(), (Lines{"258", "-258", "258", "259"}));

  resend(*attach(dbs), 260, "");
  resend(*attach(dbs), 258, payload(dbMpls, childId));
  EXPECT_EQ(take(), (Lines{"260", "-258"}));
  EXPECT_EQ(requests->writeCount() + dbs->writeCount(), 1U);
}

TEST_F(Receive, ApplyingRefusesReentryAndAReadOnlyProxy) {
  auto const adapter = attach(requests, live | Sa::flagReadOnlyProxy);
  auto const write = [&] { apply(*adapter, 259, payload(9)); };
  EXPECT_EQ(raised<Kiv::InternalException>(write), "write-update from readonly proxy: requests peerName: the peer");
  EXPECT_FALSE(adapter->hasFlag(Sa::flagApplying));
  // Set by hand, the flag stands for a message still being applied. The refused call must leave it
  // set, since it belongs to the outer call, whereas the refusal above had to clear its own.
  adapter->flagIs(Sa::flagApplying, true);
  EXPECT_EQ(raised<Kiv::InternalException>(write), "entity reactor is already active");
  EXPECT_TRUE(adapter->hasFlag(Sa::flagApplying));
  EXPECT_EQ(requests->writeCount(), 0U);
}

TEST_F(Receive, WhatAWatcherChangesInResponseIsSent) {
  // The peer knows of the request it sent but not of its removal by the watcher, so the removal
  // alone is written.
  auto const remover = reactTo(requests, [&] { requests->requestDelAll(); });
  apply(*attach(requests), 258, payload(request(1)));
  EXPECT_EQ(take(), Lines{"-258"});

  auto const editor = reactTo(dbs, [&] { dbs->pmfProfileIs("mine"); });
  apply(*attach(dbs), 260, payload(2, 0, 'a'));
  apply(*attach(dbs), 260, payload(2, 1, 'b'));
  EXPECT_EQ(take(), Lines{"260"});
}

TEST_F(Receive, AWatcherMayDropTheAdapterThatIsApplying) {
  // A plain reference, so that the test does not itself keep the adapter alive once the watcher
  // drops it.
  Sa& adapter = *attach(requests);
  auto const dropper = reactTo(requests, [&] { requests->kivNboAttrLogSaDel(out); });
  std::size_t watchers = 0;
  auto const witness = reactTo(requests, [&] { watchers = requests->notifieeList().size(); });
  apply(adapter, 258, payload(request(1)));
  // The three are the adapter, the dropper and the witness. Two remain once the call has returned.
  EXPECT_EQ(watchers, 3U) << "the adapter lasts until the message is applied";
  EXPECT_EQ(requests->notifieeList().size(), 2U);
}

TEST_F(Receive, AWatcherMayDropTheAdapterThatIsSweeping) {
  Sa& adapter = *attach(dbs);
  apply(adapter, 258, payload(dbMpls, childId));
  apply(adapter, 258, payload(dbIpPacl, EntityId::own(8)));
  // Neither child is announced between begin and end, so the sweep removes both and the witness
  // runs twice, the second time after the dropper has already let go of the adapter.
  adapter.handleAttrTransaction(258, Sa::transactionBegin, 0);
  auto const dropper = reactTo(dbs, [&] { dbs->kivNboAttrLogSaDel(out); });
  std::vector<std::size_t> watchers;
  auto const witness = reactTo(dbs, [&] { watchers.push_back(dbs->notifieeList().size()); });
  adapter.handleAttrTransaction(258, Sa::transactionEnd, 0);
  EXPECT_TRUE(dbs->dbInfoMap().empty());
  EXPECT_EQ(watchers, (std::vector<std::size_t>{3, 3})) << "the adapter lasts until the sweep ends";
  EXPECT_EQ(dbs->notifieeList().size(), 2U);
}

// Fails under AddressSanitizer if the entity goes while the message is applied.
TEST_F(Receive, AWatcherMayDropTheEntityThatIsApplied) {
  // With this flag the adapter does not keep the entity alive. The listener must not hold it
  // either, or clearing the pointer in the watcher would release nothing.
  auto const adapter = attach(requests, live | Sa::flagWeakReference);
  std::size_t watchers = 0;
  auto const dropper = listenWeakly(requests, [&](auto...) {
    if (!requests) return;
    watchers = requests->notifieeList().size();
    requests = nullptr;
  });
  apply(*adapter, 258, payload(request(1)));
  EXPECT_EQ(watchers, 2U);
  EXPECT_FALSE(adapter->kivNotifierEntity());
}

TEST_F(Receive, ATransactionSweepsWhatWasNotSentAgain) {
  for (U32 chip = 0; chip < 3; ++chip) requests->requestIs(request(chip));
  auto const adapter = attach(requests);
  adapter->handleAttrTransaction(258, Sa::transactionBegin, 0);
  EXPECT_EQ(demuxer->flowIn(adapter->entityId())->aid(), 258);
  // Nothing changes, yet the request counts as sent again and survives the sweep.
  apply(*adapter, 258, payload(request(1)));  // equal to what is there
  // An abort removes nothing and does not forget what has arrived: the end that follows still
  // spares request 1 and takes 0 and 2.
  adapter->handleAttrTransaction(258, Sa::transactionAbort, 0);
  EXPECT_EQ(requests->requestMap().size(), 3U);
  adapter->handleAttrTransaction(258, Sa::transactionEnd, 0);
  ASSERT_EQ(requests->requestMap().size(), 1U);
  EXPECT_EQ(requests->requestMap().begin()->value(), request(1));
  EXPECT_FALSE(demuxer->flowIn(adapter->entityId()));
  EXPECT_EQ(take(), Lines{});
}

TEST_F(Receive, ATransactionSweepsTheChildrenThatWereNotAnnouncedAgain) {
  auto const adapter = attach(dbs);
  apply(*adapter, 258, payload(dbMpls, childId));
  apply(*adapter, 258, payload(dbIpPacl, EntityId::own(8)));
  auto const kept = dbs->dbInfo(dbMpls);
  adapter->handleAttrTransaction(258, Sa::transactionBegin, 0);
  apply(*adapter, 258, payload(dbMpls, childId));
  adapter->handleAttrTransaction(258, Sa::transactionEnd, 0);
  // It must be the same object, not an equal one made anew, or holders of the old child would be
  // cut off from it.
  EXPECT_EQ(dbs->dbInfo(dbMpls), kept);
  EXPECT_FALSE(dbs->dbInfo(dbIpPacl));
  EXPECT_EQ(take(), Lines{});
}

TEST_F(Receive, ASweepEndsAlthoughAWatcherPutsBackWhatGoes) {
  dbs->dbInfoIs(dbMpls);
  // The sweep has no begin and so finds nothing marked as sent again. A sweep that kept looking at
  // the live collection would meet the restored child over and over; that the call returns at all
  // is the main point here.
  auto const keeper = reactTo(dbs, [&] { dbs->dbInfoIs(dbMpls); });
  roomIs(-1);
  attach(dbs)->handleAttrTransaction(258, Sa::transactionEnd, 0);
  EXPECT_TRUE(dbs->dbInfo(dbMpls));
}

TEST_F(Receive, PiecesAreJoinedUnlessAborted) {
  auto const adapter = attach(dbs);
  apply(*adapter, 260, payload(2, 0, 'a'));
  // A local change while a string is arriving is not sent, because the last piece will overwrite
  // it.
  dbs->pmfProfileIs("about to be replaced");
  EXPECT_EQ(take(), Lines{});
  apply(*adapter, 260, payload(2, 1, 'b'));
  EXPECT_EQ(dbs->pmfProfile(), "ab");

  apply(*adapter, 260, payload(2, 0, 'c'));
  adapter->handleAttrTransaction(260, Sa::transactionAbort, 0);
  EXPECT_FALSE(demuxer->flowIn(adapter->entityId()));
  apply(*adapter, 260, "");
  EXPECT_EQ(dbs->pmfProfile(), "");
}

TEST_F(Receive, AChildTakesItsIdAndIsMadeAgainForOtherArguments) {
  Ptr<Kiv::MsgChannel::Constrainer::KivEntry> const channel = new Kiv::MsgChannel::Constrainer::KivEntry;
  auto const adapter = attach(qualifiers, live, channel.get());
  std::vector<EntityId> anchored;
  auto const watcher =
      reactTo(qualifiers, [&] { anchored.push_back(Kiv::MsgChannel::DeserializingEidAnchor::childOf(*qualifiers)); });
  auto const add = [&](char const* name, U32 qualifierId, EntityId id) {
    apply(*adapter, 258, payload(Kiv::String8(name), qualifierId, true, U16{16}, id));
    return qualifiers->qualifierStatus(name);
  };

  auto const first = add("q", 1, childId);
  EXPECT_EQ(channel->mode(), Kiv::MsgChannel::receiving);
  demuxer->flowInIs(childId.mirrored());
  // Same arguments with another id: the child stays, but its old id is released together with the
  // flow opened for it. Another qualifierId below does replace the child, and the old one loses
  // its adapter.
  EXPECT_EQ(add("q", 1, EntityId::own(8)), first);
  EXPECT_FALSE(demuxer->reactor(childId.mirrored()) || demuxer->awaitsAnything());
  auto const second = add("q", 2, EntityId::own(9));
  EXPECT_EQ(second->kivNboAttrLogSa(out), demuxer->reactor(EntityId::own(9).mirrored()));
  EXPECT_FALSE(first->kivNboAttrLogSa(out));
  EXPECT_EQ(anchored, (std::vector<EntityId>{childId.mirrored(), {}, {}}));

  EXPECT_EQ(raised([&] { add("r", 1, EntityId::own(9)); }), "entity id is in use");
  // Mirroring turns the peer's kind of id into one of this end, which the peer must not hand out.
  // Neither failed addition may leave an entry behind.
  EXPECT_EQ(raised([&] { add("r", 1, EntityId::own(50).mirrored()); }), "entity id is not the peer's to give");
  EXPECT_EQ(qualifiers->qualifierStatusMap().size(), 1U);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(Receive, ADirectoryMessageWrapsAChildMessage) {
  auto const adapter = attach(dbs);
  // The header length covers the three integers after it, 3 * 4 = 12 bytes, and the element length
  // of 22 covers the key, the U16 and the id. The pairs below are too short for that or reach past
  // the message.
  auto const added = [&](U16 header, U16 element) {
    apply(*adapter, 144, payload(header, element, 259, 258, 0, dbMpls, U16{0}, childId));
  };
  for (auto const& [header, element] : {std::pair<U16, U16>{0, 22}, {10, 22}, {500, 22}, {12, 19}, {12, 500}}) {
    EXPECT_NE(raised([&, h = header, e = element] { added(h, e); }), "(nothing raised)") << header << ' ' << element;
  }
  EXPECT_TRUE(dbs->dbInfoMap().empty());
  added(12, 22);
  EXPECT_EQ(dbs->dbInfo(dbMpls)->kivNboAttrLogSa(out)->entityId(), childId.mirrored());

  // The header is 4 + 4 = 8 bytes and names attribute 259, so the child under 258 stays. The next
  // one, 4 + 2 + 4 = 10 bytes, names 258 and removes it.
  apply(*adapter, -144, payload(U16{8}, U16{0}, -259, dbMpls));
  EXPECT_TRUE(dbs->dbInfo(dbMpls));
  apply(*adapter, -144, payload(U16{10}, U16{0}, -258, U16{0}, dbMpls));
  EXPECT_FALSE(dbs->dbInfo(dbMpls));
}

TEST_F(Receive, TheSyncModeMessageResynchronisesAnEntityWithASharedId) {
  for (U32 chip = 0; chip < 2; ++chip) requests->requestIs(request(chip));
  Ptr<Kiv::Dir> const dir = new Kiv::Dir("dir");
  auto const entry = dir->entryIs(Ptr<Kiv::Entity>(requests));
  Ptr<Kiv::MsgChannel::Constrainer::KivEntry> const channel = new Kiv::MsgChannel::Constrainer::KivEntry;
  auto const adapter = attach(requests, live, channel.get());
  // Without a shared id the adapter stays incremental and the channel counts as synced at once.
  apply(*adapter, 135, payload(Sa::resyncing));
  EXPECT_EQ(adapter->syncMode(), Sa::incremental);
  EXPECT_EQ(channel->mode(), Kiv::MsgChannel::synced);

  Rig const other;
  auto const twin = other.attach(requests);
  adapter->doEntityIdIs({9, 0}, demuxer, true);
  // The twin serves the same entity on a second log under the same id, so the mode received by one
  // adapter reaches the other.
  twin->doEntityIdIs({9, 0}, other.demuxer, true);
  apply(*adapter, 135, payload(Sa::resyncing));
  EXPECT_EQ(twin->syncMode(), Sa::resyncing);
  EXPECT_FALSE(demuxer->flowIn({9, 0}));
  EXPECT_EQ(entry->mode(), Kiv::MsgChannel::idle);

  apply(*adapter, 258, payload(request(1)));
  // Only request 1 came again, so request 0 is swept. The removal goes to the twin's peer and not
  // back to the sender.
  apply(*adapter, 135, payload(Sa::inSync));
  EXPECT_EQ(requests->requestMap().size(), 1U);
  EXPECT_EQ(entry->mode(), Kiv::MsgChannel::synced);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(other.take(), Lines{"-258"});
}

TEST_F(Receive, AFailedChangeOfSyncModeDoesNotLeaveTheAdapterMuted) {
  struct Objector : TcamRequestDir::Notifiee {
    void onRequest(TcamReqKey const&) override { Kiv::throwRangeException("objection"); }
    // Rethrows the exception in flight, so that the objection comes out of the sweep instead of
    // ending in the notifier.
    void onNotificationException(Kiv::AttributeId) override { throw; }
  };
  requests->requestIs(request(1));
  Ptr<Objector> const objector = new Objector;
  objector->notifierIs(requests);
  objector->isRegisteredNotifieeIs(true);
  auto const adapter = attach(requests);
  adapter->doEntityIdIs({9, 0}, demuxer, true);
  apply(*adapter, 135, payload(Sa::resyncing));
  EXPECT_EQ(raised([&] { apply(*adapter, 135, payload(Sa::inSync)); }), "objection");
  // This local change must still go out, which shows that the failed sweep restored the flags.
  requests->tcamKeyVersionIs({});
  EXPECT_EQ(take(), Lines{"259"});
}

TEST_F(Receive, AnAdapterMadeWhileApplyingSweeps) {
  dbs->dbInfoIs(dbMpls);
  // No begin or end is needed: created in the middle of applying, the adapter removes the child
  // that the peer has not announced.
  attach(dbs, live | Sa::flagApplying);
  EXPECT_TRUE(dbs->dbInfoMap().empty());
}

}  // namespace
