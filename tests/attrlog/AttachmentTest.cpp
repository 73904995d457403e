/*
 * Checks how stream adapters are attached to entities, found again, moved and taken off. An
 * adapter is reached through a watcher in the entity's notifiee list and is registered under an
 * entity id in a demultiplexer, so the tests look at both places. The fixture is itself one rig
 * with an output and a demultiplexer, and holds a second rig for cases with two outputs. Most
 * tests attach an adapter, disturb it, and compare what take() returns with the lines expected;
 * take() also empties them.
 */
#include <AradTcamDbMgrTypes.h>

#include <Kiv/KivType.h>

#include <gtest/gtest.h>

#include "attrlog/Rig.h"
#include "support/Raises.h"

namespace {

using namespace Support;

class Attachment : public testing::Test, protected Rig {
 protected:
  Ptr<TcamRequestDir> requests = tcamRequestDirFactory("requests");
  Rig const other;

  // Raises a notification and drains what it produced, so one call leaves nothing behind for the
  // next.
  bool isHeard() {
    requests->requestNotify({});
    return !take().empty();
  }
};

TEST_F(Attachment, AdaptersAreCalledFirstAndTheNewestBeforeThem) {
  auto const early = reactTo(requests, [] {});
  auto const older = attach(requests);
  auto const late = reactTo(requests, [] {});
  auto const newer = other.attach(requests);

  std::vector<Ptr<Kiv::PtrInterface>> order;
  auto const& list = requests->notifieeList();
  // The reactor of a watcher is what attach or reactTo returned, so the list can be compared with
  // those. Created as early, older, late, newer, they stand as newer, older, early, late: an
  // adapter goes to the front, a plain reactor to the back.
  for (auto* watcher = list.first(); watcher; watcher = list.next(*watcher)) order.push_back(watcher->kivReactor());
  EXPECT_EQ(order, (std::vector<Ptr<Kiv::PtrInterface>>{newer, older, early, late}));
}

TEST_F(Attachment, AttachingAgainOnlyTakesTheNotificationBits) {
  auto const adapter = attach(requests, live | Sa::flagDefer);
  EXPECT_EQ(attach(requests, Sa::flagReadOnlyProxy | Sa::flagInFlowOut), adapter);
  // The live bits stay although the second call leaves them out, flagReadOnlyProxy is taken over,
  // and neither flagDefer nor flagInFlowOut remains.
  EXPECT_EQ(adapter->kiv_bitSet().value(), live | Sa::flagReadOnlyProxy);
  EXPECT_EQ(raised([&] { requests->kivNboAttrLogSaIs(live, 0, nullptr, nullptr); }), "null ValidPtr");
  EXPECT_FALSE(Hardware::Mirl::AradTcamDbMgr::tcamBankRequestConfigFactory("")->kivHasAttrLogInterface());
}

TEST_F(Attachment, AttachingAgainBringsBackAnAdapterThatWasTakenOffWithWhatItOwed) {
  auto const adapter = attach(requests);
  for (bool const owes : {true, false}) {
    // Without room the request stays owed while the adapter is off. The second round makes no
    // change, so its empty result shows that attaching again does not by itself resend the state.
    roomIs(-1);
    if (owes) requests->requestIs(request(1));
    EXPECT_EQ(requests->kivNboAttrLogSaDel(out), adapter);
    EXPECT_EQ(requests->kivNboAttrLogSaIs(live, 0, out, nullptr), adapter);
    EXPECT_EQ(demuxer->reactor(adapter->entityId()), adapter);
    roomIs(1000);
    demuxer->runPasses();
    EXPECT_EQ(take(), owes ? (Lines{"begin 258", "258", "end 258", "259"}) : Lines{});
  }
}

TEST_F(Attachment, AnnouncingAChildAgainBringsBackItsAdapter) {
  auto const dbs = tcamDbStatusDirFactory("dbs");
  attach(dbs);
  // Holding the adapter keeps it alive after it is taken off, so the announcement below can find
  // the same one for this child.
  auto const kept = dbs->dbInfoIs(dbMpls)->kivNboAttrLogSaDel(out);
  dbs->dbInfoNotify(dbMpls);
  EXPECT_EQ(demuxer->reactor(kept->entityId()), kept);
}

TEST_F(Attachment, AWeakAdapterLeavesAnEntityThatHasNoOwnerAlive) {
  // The entity lives on the stack and no Ptr owns it. A counted reference that was taken and
  // dropped on one of the paths below would try to delete it.
  TcamDbStatusDir unowned("unowned");
  auto const adapter = unowned.kivNboAttrLogSaIs(live | Sa::flagWeakReference, 0, out, nullptr);
  adapter->kivOnInit();
  Kiv::KivType const* const type = unowned.fwkType();
  type->childAttrLogIs(type->type_Attr()->attr("dbInfo"), unowned.newDbInfo(dbMpls), out);
  apply(*adapter, 259, payload(dp, U8{1}));
  adapter->handleAttrTransaction(259, Sa::transactionBegin, 0);
  adapter->doRemountSelf(nullptr);
  EXPECT_EQ(adapter->kivNotifierEntity(), &unowned);
  adapter->release();
}

TEST_F(Attachment, AnAdapterOfAForeignClassIsReplaced) {
  struct Impostor : TcamRequestDir::Notifiee {
    Ptr<Sa> adapter;
    Kiv::PtrInterface::NotifieeConst* kivRawReactor() const override { return adapter.get(); }
  };
  Ptr<Impostor> const impostor = new Impostor;
  // The adapter belongs to another entity type but uses the same output, so a search of the
  // watchers of requests by output meets an adapter of the wrong class.
  impostor->adapter = attach(grantStatusFactory("foreign"));
  impostor->notifierIs(requests);
  impostor->isRegisteredNotifieeIs(true);
  EXPECT_TRUE(attach(requests));
  EXPECT_FALSE(demuxer->reactor(impostor->adapter->entityId()));
}

TEST_F(Attachment, LookUpByOutput) {
  Ptr<Out> const bare = new Out;
  auto const onBare = requests->kivNboAttrLogSaIs(live, 0, bare, nullptr);
  EXPECT_EQ(requests->kivNboAttrLogSa(bare), onBare);
  // Taking off by the bare output yields null, even though the lookup just before found the
  // adapter.
  EXPECT_FALSE(requests->kivNboAttrLogSaDel(bare));
  auto const adapter = attach(requests);
  EXPECT_FALSE(requests->kivNboAttrLogSa(bare)) << "without a demultiplexer the search ends at the newer adapter";
  EXPECT_EQ(std::as_const(*requests).kivNboAttrLogSa(out), adapter);

  EXPECT_FALSE(requests->kivNboAttrLogSa(other.out));
  // A second id, in the other rig's demultiplexer, makes the adapter answer to that output too.
  // Taking it off there ends only this id: the lookups below still find the adapter.
  adapter->doEntityIdIs({9, 0}, other.demuxer, true);
  EXPECT_EQ(requests->kivNboAttrLogSa(other.out), adapter);
  EXPECT_EQ(requests->kivNboAttrLogSaDel(other.out), adapter);
  EXPECT_FALSE(other.demuxer->reactor({9, 0}));

  // A lookup with no output needs both a unified entity id and a multiplexed input; the first
  // alone finds nothing.
  adapter->hasUnifiedEntityIdIs(true);
  EXPECT_FALSE(requests->kivNboAttrLogSa(nullptr));
  in->isMultiplexedIs(true);
  EXPECT_EQ(requests->kivNboAttrLogSa(nullptr), adapter);
}

TEST_F(Attachment, LookUpByMessageChannel) {
  Ptr<Kiv::PtrInterface> const channel = new Kiv::MsgChannel::Constrainer::KivEntry;
  Rig const third;
  auto const candidate = attach(requests, live, channel.get());
  auto const same = other.attach(requests, live, channel.get());
  auto const none = third.attach(requests);
  in->isMultiplexedIs(true);
  EXPECT_FALSE(requests->kivNboAttrLogSaForMsgChannel(same));
  // Sharing the channel is not enough: candidate is found for same only once it has a second id.
  // It is never the answer to a search made for itself.
  candidate->doEntityIdIs({9, 0}, demuxer, true);
  EXPECT_EQ(requests->kivNboAttrLogSaForMsgChannel(same), candidate);
  EXPECT_FALSE(requests->kivNboAttrLogSaForMsgChannel(candidate));
  EXPECT_FALSE(requests->kivNboAttrLogSaForMsgChannel(none));
  // With a unified id, candidate is found even for an adapter that was attached without a channel.
  candidate->hasUnifiedEntityIdIs(true);
  EXPECT_EQ(requests->kivNboAttrLogSaForMsgChannel(none), candidate);
  in->isMultiplexedIs(false);
  EXPECT_FALSE(requests->kivNboAttrLogSaForMsgChannel(same));
}

TEST_F(Attachment, AdapterAndWatcherSwitchTogether) {
  auto const adapter = attach(requests);
  auto* const watcher = requests->notifieeList().first();
  watcher->hasNotificationActiveIs(false);
  // If the adapter were still active, the || would skip isHeard, but the expectation would fail
  // anyway.
  EXPECT_FALSE(adapter->hasNotificationActive() || isHeard());
  adapter->hasNotificationActiveIs(true);
  EXPECT_TRUE(isHeard());

  adapter->kivDoZombieReactors(true);
  EXPECT_TRUE(adapter->kivMarkedForDeletion() && watcher->kivMarkedForDeletion());
  EXPECT_FALSE(isHeard());
  // Unmarking lets notifications through again, yet the adapter still reports itself inactive, so
  // its flag alone does not tell whether it is heard.
  adapter->kivDoZombieReactors(false);
  EXPECT_TRUE(isHeard());
  EXPECT_FALSE(adapter->hasNotificationActive());
}

TEST_F(Attachment, AnAdapterMovesOnlyToAnEntityOfItsType) {
  auto const adapter = attach(tcamRequestDirFactory("first"));
  adapter->notifierIs(requests);
  EXPECT_TRUE(isHeard());
  // An entity of another type is not taken, and the adapter ends with no notifier at all instead
  // of keeping requests.
  adapter->notifierIs(grantStatusFactory("foreign"));
  EXPECT_FALSE(adapter->notifier() || isHeard());

  // With no notifier, each of these entry points has to return without touching an entity or
  // writing a line.
  adapter->doSerializeOrphan();
  adapter->onRequest({});
  adapter->onTcamKeyVersion();
  adapter->kivHandleRequestSerializeColl();
  adapter->handleAttrTransaction(258, Sa::transactionEnd, 0);
  apply(*adapter, 259, payload(1));
  EXPECT_EQ(take(), Lines{});
}

TEST_F(Attachment, AWeakAdapterGoesWithItsEntity) {
  // Only the id is kept, so the count of 1 below is the fixture's own reference, and clearing
  // requests destroys the entity.
  EntityId const id = attach(requests, live | Sa::flagWeakReference)->entityId();
  EXPECT_EQ(requests->references(), 1U);
  requests = nullptr;
  EXPECT_FALSE(demuxer->reactor(id));
}

TEST_F(Attachment, AWatcherThatOutlivesItsAdapterIgnoresEverything) {
  attach(requests);
  // This reference keeps the watcher alive once its adapter is gone, so its handlers can still be
  // called directly.
  Ptr const watcher = static_cast<TcamRequestDir::NotifieeConst*>(requests->notifieeList().first());
  watcher->onTcamKeyVersion();
  watcher->onRequest();
  EXPECT_EQ(take(), Lines{"259"});
  requests->kivNboAttrLogSaDel(out);
  watcher->onTcamKeyVersion();
  watcher->onZeroReferences();
  EXPECT_EQ(take(), Lines{});
  EXPECT_TRUE(requests->notifieeList().empty());
}

}  // namespace
