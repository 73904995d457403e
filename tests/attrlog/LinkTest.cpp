#include <AradTcamDbMgrSm.h>

#include <Kiv/KivType.h>

#include <gtest/gtest.h>
#include <linux/sockios.h>

#include "attrlog/Rig.h"
#include "support/Allocations.h"
#include "support/Raises.h"
#include "support/Scene.h"
#include "support/Socket.h"

namespace {

using namespace Hardware::Mirl::AradTcamDbMgr;
using namespace Support;

// The first entity that the other end has published, as a forger must write it.
constexpr EntityId theirFirst = EntityId::own(1).mirrored();

std::string newGrantStatus(EntityId id) {
  return frame(controlEntityId, newEntityMessage, U8{1}, Kiv::String8("Hardware::Mirl::AradTcam::GrantStatus"), U8{3},
               Kiv::String8("grants"), U8{4}, id);
}

// Of the newest link that carries the entity.
Ptr<Out> outputOf(Ptr<Hardware::Mirl::Model::Entity> const& entity) {
  return Kiv::dynamicCast<Sa>(entity->notifieeList().first()->kivReactor())->output();
}

class Linked : public testing::Test, protected Scene {
 protected:
  Linked() { connect(); }

  // Drops the two links, if there are any, with whatever is in flight.
  void connect() {
    auto const [near, far] = socketPair();
    source = Link::open(near, smallestBuffer);
    mirror = Link::open(far, smallestBuffer);
  }

  void settle() const {
    for (bool moved = true; moved;) {
      moved = source && source->pump();
      moved |= mirror && mirror->pump();
    }
  }

  template <class T>
  Ptr<T> mirrored(Ptr<T> const& entity, Link::Access access = Link::writable) const {
    source->publish(entity, access);
    settle();
    return Kiv::dynamicCast<T>(mirror->entity(entity->name()));
  }

  Ptr<Link> source, mirror;
};

TEST_F(Linked, AMirrorAnswersOnlyWhenAllOfItIsIn) {
  for (U32 n = 0; n < 66; ++n) {
    for (U32 q = 0; q < 176; ++q) dbs->dbInfoIs(Database{n})->qualifierIs(TcamQualifier{q}, {});
  }
  source->publish(dbs, Link::readOnly);
  int rounds = 0;
  for (; !mirror->entity("dbs"); ++rounds) ASSERT_TRUE(source->wantsWrite() && source->pump() && mirror->pump());
  EXPECT_GT(rounds, 10);
  EXPECT_TRUE(describe(mirror->entity("dbs")) == describe(dbs));
  EXPECT_FALSE(source->wantsWrite() || mirror->wantsWrite());
}

TEST_F(Linked, AMirrorAnswersOnTimeWhateverBecomesOfTheLastChildThatIsOwed) {
  std::function<void()> const events[] = {
      [&] { dbs->dbInfoDel(dbMpls); },
      [&] { dbs->dbInfoNotify(dbMpls); },
      [&] {
        Ptr<Out> const out = outputOf(dbs);
        auto const kept = dbs->kivNboAttrLogSaDel(out);
        settle();
        dbs->kivNboAttrLogSaIs(kept->kiv_bitSet(), 0, out, nullptr);
      },
      [&] {
        Ptr<Out> const out = outputOf(dbs);
        auto const child = dbs->dbInfo(dbMpls);
        auto const kept = child->kivNboAttrLogSaDel(out);
        settle();
        child->kivNboAttrLogSaIs(kept->kiv_bitSet(), kept->aux(), out, nullptr);
      },
      [&] {
        auto const kept = dbs->dbInfo(dbMpls)->kivNboAttrLogSaDel(outputOf(dbs));
        dbs->dbInfoDel(dbMpls);
      },
  };
  dbs->pmfProfileIs(Kiv::String8(std::string(30'000, 'p')));
  for (auto const& event : events) {
    for (U32 q = 0; q < 176; ++q) dbs->dbInfoIs(dbMpls)->qualifierIs(TcamQualifier{q}, {});
    connect();
    source->publish(dbs, Link::readOnly);
    source->pump();
    ASSERT_FALSE(dbs->kivNboAttrLogSa(outputOf(dbs))->flowOut());
    ASSERT_TRUE(dbs->dbInfo(dbMpls)->kivNboAttrLogSa(outputOf(dbs))->flowOut());
    event();
    outputOf(dbs)->limitIs(Out::maxMessageSize() + 200);
    while (!mirror->entity("dbs")) ASSERT_TRUE(source->wantsWrite() && source->pump() && mirror->pump());
    EXPECT_EQ(describe(mirror->entity("dbs")), describe(dbs));
  }
}

// A child that was taken off while it owed its part of the first state.
class TakenOff : public Linked {
 protected:
  TakenOff() {
    dbs->pmfProfileIs(Kiv::String8(std::string(30'000, 'p')));
    for (U32 q = 0; q < 176; ++q) child->qualifierIs(TcamQualifier{q}, {});
    source->publish(dbs, Link::readOnly);
    out = outputOf(dbs);
    source->pump();
    kept = child->kivNboAttrLogSaDel(out);
  }

  Ptr<TcamDbInfo> const child = dbs->dbInfoIs(dbMpls);
  Ptr<Out> out;
  Ptr<Sa> kept;
};

TEST_F(TakenOff, AMirrorWaitsForItEvenIfItChangesMeanwhile) {
  out->limitIs(0);  // so that the change waits for a pass
  child->storageIs(dbNimb);
  out->limitIs(smallestBuffer);
  settle();
  EXPECT_FALSE(mirror->entity("dbs"));
  child->kivNboAttrLogSaIs(kept->kiv_bitSet(), kept->aux(), out, nullptr);
  settle();
  EXPECT_EQ(describe(mirror->entity("dbs")), describe(dbs));
}

TEST_F(TakenOff, AMirrorAnswersOnceItHasLeftForAnotherLink) {
  TappedLink const other;
  other->publish(requests, Link::readOnly);
  kept->doRemountSelf(outputOf(requests));
  kept = nullptr;
  settle();
  EXPECT_TRUE(mirror->entity("dbs"));
}

TEST_F(Linked, AMegabyteDoesNotHoldUpAnotherEntity) {
  dbs->pmfProfileIs(Kiv::String8(std::string(1 << 20, 'p')));
  source->publish(dbs, Link::readOnly);
  source->publish(requests, Link::readOnly);
  while (!mirror->entity("requests")) ASSERT_TRUE(source->pump() && mirror->pump());
  EXPECT_FALSE(mirror->entity("dbs"));
  settle();
  EXPECT_TRUE(describe(mirror->entity("dbs")) == describe(dbs));
}

TEST_F(Linked, BothEndsPublishWithoutCollision) {
  mirror->publish(grants, Link::readOnly);
  auto const copy = mirrored(requests);
  copy->requestIs(request(1));
  grants->udaInfoIs({});
  settle();
  EXPECT_EQ(requests->requestMap().size(), 1U);
  EXPECT_EQ(describe(source->entity("grants")), describe(grants));
}

TEST_F(Linked, AWriteToAReadOnlyMirrorClosesTheLinkAndBothEndsSayWhy) {
  dbs->dbInfoIs(dbMpls);
  mirrored(dbs, Link::readOnly)->dbInfo(dbMpls)->storageIs(dbNimb);
  std::string const reason =
      "write-update from readonly proxy: dbs/'dbMpls' peerName: socket " + std::to_string(source->socket());
  settle();
  EXPECT_EQ(dbs->dbInfo(dbMpls)->storage(), dbInternal);
  EXPECT_EQ(source->error().view(), reason);
  EXPECT_EQ(mirror->error().view(), "closed by the peer: " + reason);
}

TEST_F(Linked, AWriteToAMirrorBeforeItAnswersClosesTheLink) {
  dbs->dbInfoIs(dbMpls)->storageIs(dbNimb);
  dbs->dbInfoIs(dbIpPacl);
  dbs->pmfProfileIs(Kiv::String8(std::string(40'000, 'p')));
  TappedLink const publisher;
  publisher->publish(dbs, Link::writable);
  std::string traffic = publisher.drain();

  std::pair<void (*)(TcamDbStatusDir&), char const*> const writes[] = {
      {[](TcamDbStatusDir& dir) { dir.pmfProfileIs("mine"); }, "dbs"},
      {[](TcamDbStatusDir& dir) { dir.dbInfoIs(dbIpQos); }, "dbs"},
      {[](TcamDbStatusDir& dir) { dir.dbInfo(dbMpls)->actionIs(dp, {}); }, "dbs/'dbMpls'"},
  };
  // Before each frame of the first state, and after the last.
  for (In frames(traffic);; frames.nextBytes(frames.nextU32())) {
    for (auto const& [write, name] : writes) {
      auto const mounted = tcamDbStatusDirFactory("dbs");
      mounted->dbInfoIs(dbMpls);
      TappedLink const link;
      link->mount(mounted);
      link.feed(frames.readSince(0));
      write(*mounted);
      Kiv::String8 const reason = Kiv::String8::join({name, " was written before its first full state was in"});
      ASSERT_EQ(link->error(), frames.unread() != 0 ? reason : "") << frames.position();
      EXPECT_EQ(mounted->notifieeList().empty(), !link->isOpen());
    }
    if (frames.unread() == 0) break;
  }
}

// A client that has asked for a bank, lost its link, and no longer wants the bank.
class CutOff : public Linked {
 protected:
  void askAndCut(bool isAnswerLost) {
    requests->requestDelAll();
    grants->grantDelAll();
    reconnect();
    settle();
    start();
    config->reqCountIs(1);
    if (isAnswerLost) {
      mirror->pump();
      source->pump();
    }
    reconnect();
    config->reqCountIs(0);
  }

  void reconnect() {
    connect();
    source->publish(grants, Link::readOnly);
    source->publish(requests, Link::writable);
    mirror->mount(client.grants);
    mirror->mount(client.requests);
  }

  void start() { manager = aradTcamDbMgrSmFactory(dbIpPacl, config, status, client.requests, client.grants); }

  TcamReqKey const key{FapId(2046), dbIpPacl};
  Ptr<Kiv::PtrInterface> const owner = reactTo(requests, [this] {
    TcamRequest const asked = requests->request(key);
    if (asked.requestId() == 0) return;
    grants->grantIs({key, asked.requestId(), "", allocSuccess, static_cast<U16>(asked.numBanks() << 5), {}, {}, {}});
  });
  Scene const client;
  Ptr<TcamBankRequestConfig> const config = tcamBankRequestConfigFactory("config");
  Ptr<TcamBankRequestStatus> const status = tcamBankRequestStatusFactory("status");
  Ptr<AradTcamDbMgrSm> manager;
};

TEST_F(CutOff, AManagerThatIsKeptClosesTheNewLink) {
  askAndCut(true);
  settle();
  EXPECT_EQ(mirror->error(), "requests was written before its first full state was in");
  EXPECT_FALSE(source->isOpen());
}

TEST_F(CutOff, AManagerThatIsMadeOnceTheMirrorsAreInAgreesWithTheOwner) {
  for (bool const isAnswerLost : {false, true}) {
    askAndCut(isAnswerLost);
    manager = nullptr;
    settle();
    start();
    for (U32 const count : {0U, 1U}) {
      config->reqCountIs(count);
      settle();
      EXPECT_EQ(grants->grant(key).numBanks(), count);
      EXPECT_EQ(status->bankId(), count != 0 ? 5 : 255);
      EXPECT_TRUE(mirror->isOpen() && !manager->bankReqPending());
    }
    manager = nullptr;
  }
}

TEST_F(Linked, MarkersForAReadOnlyPublicationCloseTheLink) {
  dbs->dbInfoIs(dbMpls)->actionIs(dp, {});
  std::string const before = describe(dbs);
  for (auto const& [entity, id] : {std::pair{theirFirst, 258}, {EntityId::own(2).mirrored(), 271}}) {
    TappedLink const link;
    link->publish(dbs, Link::readOnly);
    link.drain();
    link.feed(frame(entity, transactionMessage, id, U8{0}, 0) + frame(entity, transactionMessage, id, U8{2}, 0));
    EXPECT_TRUE(link->error().view().starts_with("write-update from readonly proxy: "));
    EXPECT_EQ(describe(dbs), before);
  }
}

TEST_F(Linked, AMountedEntityMustBeThePeers) {
  std::pair<Ptr<Kiv::Entity>, char const*> const cases[] = {
      {grantStatusFactory("db"), "the peer's db is not of the mounted entity's type"},
      {tcamDbInfoFactory("db", dbIpPacl), "the peer's db was made with other arguments than the mounted entity"},
  };
  TappedLink const publisher;
  publisher->publish(db, Link::readOnly);
  std::string const traffic = publisher.drain();
  for (auto const& [mounted, reason] : cases) {
    TappedLink const link;
    link->mount(mounted);
    link.feed(traffic);
    EXPECT_EQ(link->error(), reason);
    EXPECT_FALSE(link->entity("db"));
  }
}

TEST_F(Linked, ALinkForMountedEntitiesOnlyTakesNoOthers) {
  auto const mounted = grantStatusFactory("grants");
  mirror->mountedOnlyIs(true);
  mirror->mount(mounted);
  EXPECT_EQ(mirrored(grants), mounted);
  EXPECT_FALSE(mirrored(dbs));
  EXPECT_EQ(mirror->error(), "the peer's dbs is not mounted");
}

TEST_F(Linked, MisuseRaisesAndLeavesTheLinkOpen) {
  auto const copy = mirrored(requests);
  using InUse = Kiv::NameInUseException;
  EXPECT_THROW(source->publish(grantStatusFactory("requests"), Link::readOnly), InUse);
  EXPECT_THROW(source->mount(requests), InUse);
  EXPECT_THROW(mirror->publish(copy, Link::readOnly), InUse);
  EXPECT_THROW(mirror->mount(tcamRequestDirFactory("requests")), InUse);
  EXPECT_EQ(raised([&] { source->publish(nullptr, Link::readOnly); }), "null ValidPtr");
  EXPECT_EQ(raised([&] { source->mount(tcamBankRequestConfigFactory("local")); }), "local cannot be replicated");
  EXPECT_EQ(raised([] { TappedLink(smallestBuffer - 1); }), "bufferLimit < 65536 not allowed");
  EXPECT_TRUE(source->isOpen() && mirror->isOpen());
}

TEST(Link, TakesOnlyAConnectedStreamSocket) {
  // Each with the other end, if it has one.
  auto const pairOf = [](int type) {
    int ends[2];
    if (socketpair(AF_UNIX, type, 0, ends) != 0) throw std::system_error(errno, std::generic_category());
    return std::pair{ends[0], ends[1]};
  };
  auto const alone = [](int type) { return std::pair{socket(AF_INET, type, 0), -1}; };
  auto const piped = [] {
    int ends[2];
    if (pipe(ends) != 0) throw std::system_error(errno, std::generic_category());
    return std::pair{ends[1], ends[0]};
  };
  std::pair<char const*, std::pair<int, int>> const refused[] = {
      {"seqpacket pair", pairOf(SOCK_SEQPACKET)},
      {"datagram pair", pairOf(SOCK_DGRAM)},
      {"unconnected UDP", alone(SOCK_DGRAM)},
      {"unconnected TCP", alone(SOCK_STREAM)},
      {"pipe", piped()},
  };
  for (auto const& [kind, ends] : refused) {
    EXPECT_EQ(raised([&] { Link::open(ends.first); }), "socket is not a connected stream socket") << kind;
    EXPECT_NE(close(ends.first), 0) << kind << " is the link's to close";
    if (ends.second >= 0) close(ends.second);
  }

  // A first state larger than one packet arrives whole.
  auto const grants = grantStatusFactory("grants");
  grants->grantIs({{}, 1, Kiv::String8(std::string(70'000, 'o')), allocSuccess, {}, {}, {}, {}});
  for (auto const& [near, far] : {socketPair(), loopbackPair()}) {
    Ptr<Link> const source = Link::open(near), mirror = Link::open(far);
    source->publish(grants, Link::readOnly);
    for (int turn = 0; turn < 100 && !mirror->entity("grants"); ++turn) {
      source->pump();
      mirror->pump();
    }
    ASSERT_TRUE(mirror->entity("grants")) << mirror->error().view();
    EXPECT_EQ(describe(mirror->entity("grants")), describe(grants));
  }
}

TEST(Link, ADirectoryAndItsChildDoNotShareALink) {
  auto const dbs = tcamDbStatusDirFactory("dbs");
  Kiv::Ptr<Kiv::Entity> const entities[] = {dbs, dbs->dbInfoIs(dbMpls)};
  for (bool const childFirst : {false, true}) {
    TappedLink const link;
    link->publish(entities[childFirst], Link::readOnly);
    EXPECT_THROW(link->publish(entities[!childFirst], Link::readOnly), Kiv::NameInUseException);
    EXPECT_THROW(link->mount(entities[!childFirst]), Kiv::NameInUseException);
    link.drain();
    EXPECT_TRUE(link->isOpen());
  }
}

TEST(Link, CarriesTheChildOfADirectoryThatHasNoOwner) {
  TcamDbStatusDir unowned("unowned");
  TappedLink const link;
  for (Database const db : {dbMpls, dbIpPacl}) link->publish(unowned.dbInfoIs(db), Link::writable);
  link.drain();
  link.feed(frame(theirFirst, syncModeMessage, Sa::inSync));
  EXPECT_TRUE(link->isOpen());
}

TEST_F(Linked, BadBytesCloseTheLinkWithAReason) {
  std::string const good = frame(theirFirst, 258, request(1));
  auto const patched = [&](std::size_t at) { return std::string(good).replace(at, 1, "\x7f"); };
  auto const announce = [](char const* type) {
    return frame(controlEntityId, newEntityMessage, U8{1}, Kiv::String8(type), U8{3});
  };
  std::pair<std::string, char const*> const cases[] = {
      {"GET / HTTP/1.1", "frame too long"},
      {payload(0), "premature end of message"},
      {patched(16), "malformed frame"},
      {patched(26), "malformed frame"},
      {patched(good.size() - 1), "malformed frame"},
      {patched(27), "the peer's change of request in requests: FapId::value < FapId::min or > FapId::null not allowed"},
      {frame(theirFirst, 258, request(1).tcamReqKey()),
       "the peer's change of request in requests: premature end of message"},
      {frame(EntityId::own(1), 258, request(1)), "message for an unknown entity"},
      {frame(theirFirst, transactionMessage, 258, U8{3}, 0), "AttrTransactionType"},
      {frame(controlEntityId, syncedMessage, Kiv::String8("requests"), theirFirst), "message for an unknown entity"},
      {frame(controlEntityId, newEntityMessage, U8{1}, 0xffffffff),
       "the peer's new-entity message: premature end of message"},
      {newGrantStatus(EntityId::own(2).mirrored()), "entity id is not the peer's to give"},
      {newGrantStatus(EntityId::own(1)) + newGrantStatus(EntityId::own(2)),
       "the peer's grants is on this link already"},
      {announce("Nonesuch"), "unknown type Nonesuch"},
      {announce("Hardware::Mirl::AradTcam::PmfCe"),
       "Hardware::Mirl::AradTcam::PmfCe cannot be created from an attribute log"},
      {frame(controlEntityId, syncedMessage, Kiv::String8("requests")),
       "the peer's synced message: premature end of message"},
      {frame(controlEntityId, failureMessage, U32{4}), "the peer's failure message: premature end of message"},
      {frame(controlEntityId, closeMessage, U32{0}), "the peer's close message: premature end of message"},
      {frame(controlEntityId, droppedMessage, U32{0}), "the peer's dropped message: premature end of message"},
      {frame(controlEntityId, heardMessage, U32{0}), "the peer's heard message: premature end of message"},
      {frame(controlEntityId, backMessage, U32{0}), "the peer's back message: premature end of message"},
  };
  for (auto const& [bytes, reason] : cases) {
    TappedLink const link;
    link->publish(requests, Link::writable);
    link.feed(bytes + good);
    EXPECT_EQ(link->error().view(), reason) << hex(bytes);
    EXPECT_FALSE(link->isOpen());
    EXPECT_TRUE(requests->notifieeList().empty());
  }
  EXPECT_EQ(requests->writeCount(), 0U);
}

// The reason of the last failure message in a stream.
std::string lastReason(std::string stream) {
  std::string reason;
  for (In frames(stream); frames.unread() >= sizeof(U32);) {
    std::size_t const length = frames.nextU32();
    if (length > frames.unread()) break;
    In message;
    MsgHeader const header = message.frameIs(frames.nextBytes(length));
    if (header.entityId == controlEntityId && header.attributeId == failureMessage)
      reason = message.nextString().view();
  }
  return reason;
}

// The peer's reason reaches error() whole, and goes back whole with the link's own, NULs and all. So does a reason
// that names an entity whose name holds one.
TEST(Link, AReasonKeepsEveryByte) {
  std::string const odd("a\0b\xff\x01z", 6);
  Scene const scene;
  Ptr<TcamRequestDir> const oddlyNamed = tcamRequestDirFactory(Kiv::Name(std::string_view(odd)));
  std::pair<std::string, std::string> const cases[] = {
      {frame(controlEntityId, failureMessage, Kiv::String8(std::string_view(odd))), "closed by the peer: " + odd},
      {frame(theirFirst, 258, TcamRequest{{FapId(1), Database{999}}, 1, {}, 1, {}, 0, {}, 0, {}}),
       "the peer's change of request in " + odd + ": Database"},
  };
  for (auto const& [bytes, reason] : cases) {
    TappedLink const link;
    link->publish(oddlyNamed, Link::writable);
    link.drain();
    link.feed(bytes);
    EXPECT_EQ(link->error().view(), reason) << hex(reason);
    EXPECT_EQ(lastReason(link.read(smallestBuffer)), reason) << hex(reason);
  }
}

// The peer's close message is its last word. Whatever follows it is bad input, whether it comes in the same read or in
// a later one: a read takes at most 64 KiB, and the close message can be made to end there.
TEST(Link, BytesAfterThePeersCloseMessageAreBadInput) {
  std::string const change = frame(theirFirst, 258, request(1));
  std::pair<char const*, std::string> const followers[] = {
      {"nothing", ""},
      {"a heard message", frame(controlEntityId, heardMessage, U64{0})},
      {"a change", change},
      {"half a frame", change.substr(0, change.size() / 2)},
      {"garbage", "GET / HTTP/1.1"},
      {"a failure message", frame(controlEntityId, failureMessage, Kiv::String8("why"))},
  };
  for (bool const overTcp : {false, true}) {
    for (bool const isLaterRead : {false, true}) {
      for (auto const& [follower, bytes] : followers) {
        std::string const row =
            Kiv::format("%s, %s%s", follower, overTcp ? "TCP" : "Unix", isLaterRead ? ", in a later read" : "").c_str();
        Scene const scene;
        TappedLink link(smallestBuffer, overTcp);
        link->publish(scene.requests, Link::writable);
        std::string const sent = link.drain();
        std::string const closing = frame(controlEntityId, closeMessage, U64{sent.size()});
        // A change to an attribute that the entity does not know is skipped.
        auto const pad = [&](std::size_t size) { return frame(theirFirst, 999, Kiv::String8(std::string(size, 'x'))); };
        std::string const padding = isLaterRead ? pad(65536 - closing.size() - pad(0).size()) : "";
        ASSERT_TRUE(!isLaterRead || padding.size() + closing.size() == 65536) << row;
        std::string const all = padding + closing + bytes;
        for (std::size_t handed = 0; handed < all.size();) handed += link.write(std::string_view(all).substr(handed));
        while (link->pump()) continue;
        EXPECT_FALSE(link->isOpen()) << row;
        EXPECT_EQ(link->error().view(), bytes.empty() ? "" : "bytes after the peer's close message") << row;
      }
    }
  }
}

TEST_F(Linked, AChangeThatTheModelRefusesClosesTheLinkAndNamesWhatWasRefused) {
  TcamRequest const unknownDb{{FapId(1), Database{999}}, 1, {}, 1, {}, 0, {}, 0, {}};
  auto const copy = mirrored(requests);
  copy->requestIs(unknownDb);
  settle();
  EXPECT_EQ(source->error(), "the peer's change of request in requests: Database");
  EXPECT_EQ(mirror->error(), "closed by the peer: the peer's change of request in requests: Database");
  EXPECT_TRUE(requests->requestMap().empty());

  dbs->dbInfoIs(dbMpls);
  std::tuple<Ptr<Kiv::Entity>, std::string, char const*> const cases[] = {
      {db, frame(theirFirst, 260, U8{49}),
       "the peer's change of profileIndex in db: "
       "DbProfileIndex::value < DbProfileIndex::min or > DbProfileIndex::null not allowed"},
      {dbs, frame(EntityId::own(2).mirrored(), 272, U8{5}),
       "the peer's change of kbpKpu in dbs/'dbMpls': Kpu::value < Kpu::min or > Kpu::null not allowed"},
      {requests, frame(theirFirst, 258, unknownDb), "the peer's change of request in requests: Database"},
      {dbs, frame(theirFirst, -258, 999), "the peer's change of dbInfo in dbs: Database"},
      {udfs, frame(theirFirst, -258, PmfCe(Database{999}, fid)), "the peer's change of udf in udfs: Database"},
      {requests,
       frame(controlEntityId, newEntityMessage, U8{1}, Kiv::String8("Hardware::Mirl::AradTcam::TcamDbInfo"), U8{3},
             Kiv::String8("x"), 999, U8{4}, theirFirst),
       "the peer's announcement of x: Database"},
  };
  for (auto const& [entity, bytes, reason] : cases) {
    TappedLink const link;
    link->publish(entity, Link::writable);
    std::string const said = link.drain();
    link.feed(frame(controlEntityId, heardMessage, U64{said.size()}) + bytes);
    EXPECT_EQ(link->error(), reason);
  }
}

TEST_F(Linked, ADeclaredLengthAllocatesNothing) {
  TappedLink const link;
  std::string const start = payload(U32{maxFrameSize}, 1, 2, 3);
  EXPECT_EQ(allocationsIn([&] { link.feed(start); }), 0U);
  EXPECT_TRUE(link->isOpen());
}

TEST_F(Linked, AChangeThatCrossesTheRemovalOfItsChildClosesTheLink) {
  auto const copy = mirrored(dbs);
  dbs->dbInfoIs(dbMpls);
  settle();
  copy->dbInfo(dbMpls)->storageIs(dbNimb);
  mirror->pump();
  dbs->dbInfoDel(dbMpls);
  settle();
  EXPECT_EQ(mirror->error(), "dbs/'dbMpls' was changed by both ends at once");
  EXPECT_EQ(source->error(), "closed by the peer: dbs/'dbMpls' was changed by both ends at once");
}

// It may write to none of them, so the first write closes the link, whatever else it sends.
TEST_F(Linked, APeerThatMayOnlyReadAndWritesToChildrenThatHaveGoneClosesTheLinkAtOnce) {
  std::size_t costs[2] = {};
  for (std::size_t const writes : {1U, 98U}) {
    TappedLink const link;
    link->publish(dbs, Link::readOnly);
    std::string bytes;
    for (U64 serial = 2; serial < 100; ++serial) {
      link.drain();
      dbs->dbInfoIs(dbMpls);
      link.drain();
      dbs->dbInfoDel(dbMpls);
      if (serial < 2 + writes) bytes += frame(EntityId::own(serial).mirrored(), 259, dbNimb);
    }
    costs[writes == 1 ? 0 : 1] = allocationsIn([&] { link.feed(bytes); });
    EXPECT_EQ(link->error(), "write-update from readonly proxy to an entity that has left the link");
  }
  EXPECT_EQ(costs[1], costs[0]);
}

TEST_F(Linked, AChildThatTakesAnothersPlaceKeepsNothingOfIt) {
  auto const copy = mirrored(dbs);
  for (auto const replace : {&TcamDbStatusDir::newDbInfo, &TcamDbStatusDir::dbInfoIs}) {
    for (bool const isHeldBack : {false, true}) {
      dbs->dbInfoIs(dbMpls)->storageIs(dbNimb);
      dbs->dbInfo(dbMpls)->actionIs(dp, {});
      settle();
      if (isHeldBack) dbs->pmfProfileIs(Kiv::String8(std::string(40'000 + dbs->writeCount(), 'p')));
      if (isHeldBack || replace == &TcamDbStatusDir::dbInfoIs) dbs->dbInfoDel(dbMpls);
      (*dbs.*replace)(dbMpls);
      settle();
      dbs->dbInfoNotify(dbMpls);
      settle();
      EXPECT_EQ(describe(copy), describe(dbs));
    }
  }
}

TEST_F(Linked, AChildThatWasFilledSilentlyArrivesWholeOnceItIsAnnounced) {
  for (auto const& entity : entities()) mirrored(entity);
  dbs->newDbInfo(dbMpls)->newQualifier(fid, {});
  qualifiers->newQualifierStatus("q", 7, true, 16)->udfQualifierTypeIs(fid);
  instructions->newInstruction("i", {}, {}, {dbMpls, fid}, {}, 9);
  for (bool const isKnown : {false, true}) {
    if (isKnown) dbs->dbInfo(dbMpls)->newAction(dp, {});
    dbs->dbInfoNotify(dbMpls);
    qualifiers->qualifierStatusNotify("q");
    instructions->instructionNotify("i");
    settle();
    for (auto const& entity : entities()) EXPECT_EQ(describe(mirror->entity(entity->name())), describe(entity));
  }
}

TEST_F(Linked, AChildAttachedThroughItsDirectorysTypeArrivesWholeAndItsChangesFollow) {
  auto const copy = mirrored(dbs, Link::readOnly);
  auto const child = dbs->newDbInfo(dbMpls);
  child->newQualifier(fid, {});
  dbs->fwkType()->childAttrLogIs(dbs->fwkType()->type_Attr()->attr("dbInfo"), child, outputOf(dbs));
  for (DbStorage const storage : {dbInternal, dbNimb}) {
    child->storageIs(storage);
    settle();
    EXPECT_EQ(describe(copy), describe(dbs));
  }
  copy->dbInfo(dbMpls)->orBitsIs(U4(1));
  settle();
  EXPECT_FALSE(source->isOpen()) << "it is as read-only as its directory";
}

TEST_F(Linked, ACleanCloseHasNoErrorAndTheMirrorsStay) {
  mirrored(requests);
  requests->requestIs(request(1));
  source = nullptr;
  settle();
  EXPECT_FALSE(mirror->isOpen());
  EXPECT_EQ(mirror->error(), "");
  EXPECT_EQ(describe(mirror->entity("requests")), describe(requests));
  EXPECT_EQ(requests->references(), 1U);
}

TEST_F(Linked, ACloseIsCleanAlsoWhenTheLastChangeHasFilledTheSocket) {
  auto const fill = [&](U32 limit) {
    connect();
    mirrored(requests);
    U32 sent = 0;
    for (; sent < limit && !source->wantsWrite(); source->pump()) requests->requestIs(request(1, ++sent));
    return sent;
  };
  fill(fill(~0U) - 1);
  source = nullptr;
  settle();
  EXPECT_FALSE(mirror->isOpen());
  EXPECT_EQ(mirror->error(), "");
}

TEST_F(Linked, ACloseThatLeavesAChangeOfOursUnsentOrUnreadIsNotClean) {
  for (bool const isSent : {false, true}) {
    connect();
    mirrored(requests)->requestIs(request(1));
    if (isSent) mirror->pump();
    mirror->mount(dbs);
    source = nullptr;
    settle();
    EXPECT_EQ(mirror->error(), "closed by the peer with changes under way");
    mirror->mount(grants);
    EXPECT_TRUE(dbs->notifieeList().empty() && grants->notifieeList().empty());
  }
}

TEST_F(Linked, AFailureCloseBehindAMegabyteUnsentStillTellsThePeerWhy) {
  using Write = void (*)(TcamDbStatusDir&, TcamRequestDir&);
  std::pair<Write, std::string> const cases[] = {
      {[](TcamDbStatusDir& dir, TcamRequestDir&) { dir.dbInfoDel(dbMpls); },
       "dbs/'dbMpls' was changed by both ends at once"},
      {[](TcamDbStatusDir&, TcamRequestDir& dir) {
         dir.requestIs({{FapId(1), Database{999}}, 1, {}, 1, {}, 0, {}, 0, {}});
       },
       "the peer's change of request in requests: Database"},
  };
  for (auto const& [write, reason] : cases) {
    for (int const sendBuffer : {0, 4096}) {  // the kernel's, or one that takes part of a frame at a time
      // The source has begun on a text far larger than its socket takes when the mirror's write reaches it.
      auto const [near, far] = socketPair();
      if (sendBuffer != 0) setsockopt(near, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
      source = Link::open(near);
      mirror = Link::open(far);
      Scene const scene;
      scene.dbs->dbInfoIs(dbMpls);
      auto const dbsCopy = mirrored(scene.dbs);
      auto const requestsCopy = mirrored(scene.requests);
      scene.dbs->dbInfo(dbMpls)->storageIs(dbNimb);
      scene.dbs->pmfProfileIs(Kiv::String8(std::string(1 << 20, 'p')));
      source->pump();
      write(*dbsCopy, *requestsCopy);
      settle();
      EXPECT_EQ(source->error().view(), reason) << sendBuffer;
      EXPECT_EQ(mirror->error().view(), "closed by the peer: " + reason) << sendBuffer;
    }
  }
}

// Whether the first `size` bytes of a stream of frames end inside one.
bool endsInsideFrame(std::string stream, std::size_t size) {
  stream.resize(size);
  In frames(stream);
  while (frames.unread() >= sizeof(U32)) {
    std::size_t const length = frames.nextU32();
    if (length > frames.unread()) return true;
    frames.nextBytes(length);
  }
  return frames.unread() != 0;
}

TcamRequest const unknownDb{{FapId(1), Database{999}}, 1, {}, 1, {}, 0, {}, 0, {}};

// A source that the mirror's writes, through a relay, make close on a failure.
struct Closing {
  explicit Closing(bool hasSmallestBuffers) : relay(hasSmallestBuffers) {
    relay.isRecording = true;
    scene.dbs->dbInfoIs(dbMpls);
    relay.end(0).publish(scene.dbs, Link::writable);
    relay.end(0).publish(scene.requests, Link::writable);
    relay.end(0).publish(scene.grants, Link::readOnly);
  }

  template <class T>
  Ptr<T> copy(Ptr<T> const& entity) const {
    return Kiv::dynamicCast<T>(relay.end(1).entity(entity->name()));
  }

  Scene const scene;
  Relay relay;
  std::function<std::size_t()> slice;
  Ptr<Sa> takenOff;
};

// However the source comes to close on a failure, the mirror hears why, also if the source's socket is full then: it
// has taken part of a frame and takes nothing more, as the mirror does not read. The close waits for the last byte of
// what the mirror sends, which the relay holds back until the source is there.
TEST(Link, AFailureCloseTellsThePeerWhyEvenIfItsSocketIsFull) {
  struct Kind {
    char const* name;
    std::string (*provoke)(Closing&);  // has the mirror send what closes the link, and returns the reason
    bool isBehindText = false;         // of a megabyte, which the source has begun to send
  };
  Kind const kinds[] = {
      {"a crossing",
       [](Closing& ends) {
         ends.scene.dbs->dbInfo(dbMpls)->storageIs(dbNimb);
         ends.copy(ends.scene.dbs)->dbInfoDel(dbMpls);
         return std::string("dbs/'dbMpls' was changed by both ends at once");
       }},
      {"a refused change",
       [](Closing& ends) {
         ends.copy(ends.scene.requests)->requestIs(unknownDb);
         return std::string("the peer's change of request in requests: Database");
       }},
      {"a refused change behind a text",
       [](Closing& ends) {
         ends.copy(ends.scene.requests)->requestIs(unknownDb);
         return std::string("the peer's change of request in requests: Database");
       },
       true},
      {"bad input",
       [](Closing& ends) {
         std::string bytes = frame(theirFirst, 258, request(1));
         bytes.back() = '\x7f';
         ends.relay.forge(1, bytes);
         return std::string("malformed frame");
       }},
      {"a write from a peer that may only read",
       [](Closing& ends) {
         ends.copy(ends.scene.grants)->grantIs({{FapId(2), dbIpPacl}, 1, "", allocSuccess, {}, {}, {}, {}});
         return "write-update from readonly proxy: grants peerName: socket " +
                std::to_string(ends.relay.end(0).socket());
       }},
      {"a dropped change",
       [](Closing& ends) {
         auto const copy = ends.copy(ends.scene.dbs);
         ends.takenOff = copy->kivNboAttrLogSaDel(outputOf(copy));
         ends.scene.dbs->femInfoIs(dp, 1);
         ends.relay.carry(0, ends.slice);  // the mirror drops it, and says so
         return std::string("the peer has dropped a change of dbs, which it no longer has");
       }},
  };
  for (auto const& [kind, provoke, isBehindText] : kinds) {
    for (bool const isSliced : {false, true}) {
      for (bool const isFull : {false, true}) {
        std::string const row =
            Kiv::format("%s, %s, socket %s", kind, isSliced ? "sliced" : "plain", isFull ? "full" : "not full").c_str();
        Random random(7);
        Closing ends(isFull);  // a full socket of the smallest size, so that slicing what it holds is quick
        ends.slice = [&] { return isSliced ? 1 + random.below(7) : smallestBuffer; };
        Relay& relay = ends.relay;
        Link& source = relay.end(0);
        relay.settle(ends.slice);
        ASSERT_TRUE(ends.copy(ends.scene.grants)) << row;

        std::string const reason = provoke(ends);
        relay.carry(1, ends.slice, 1);
        ASSERT_TRUE(source.isOpen()) << row;
        if (isBehindText) ends.scene.dbs->pmfProfileIs(Kiv::String8(std::string(1 << 20, 'p')));
        if (isFull && !isBehindText) {  // a frame far larger than the socket
          ends.scene.grants->grantIs({{}, 1, Kiv::String8(std::string(40'000, 'g')), allocSuccess, {}, {}, {}, {}});
        }
        source.pump();
        std::size_t sent = 0;  // by the source before it closes
        if (isFull) {
          while (source.pump()) continue;
          ASSERT_TRUE(source.wantsWrite()) << row;
          ASSERT_LT(send(source.socket(), "", 1, MSG_DONTWAIT | MSG_NOSIGNAL), 0) << row;
          sent = relay.sent[0] + relay.waiting(0);
        }
        relay.carry(1, ends.slice);
        ASSERT_EQ(source.error().view(), reason) << row;

        // All is delivered, and then the stream ends.
        relay.settle(ends.slice);
        relay.hangUp(1);
        relay.end(1).pump();
        EXPECT_EQ(relay.end(1).error().view(), "closed by the peer: " + reason) << row;
        if (isFull) {
          EXPECT_TRUE(endsInsideFrame(relay.recorded[0], sent)) << row;
        }
      }
    }
  }
}

// Over TCP, a source that is sending a megabyte, which the mirror has yet to read, when the mirror's change that it
// refuses is on its way. The mirror's window is fixed, so that the source still holds much of the text at the close.
struct RefusedOverTcp {
  RefusedOverTcp() {
    auto const [near, far] = loopbackPair();
    int const window = 2 * smallestBuffer;
    setsockopt(far, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    source = Link::open(near);
    mirror = Link::open(far);
    source->publish(scene.requests, Link::writable);
    source->publish(scene.dbs, Link::writable);
    while (source->pump() | mirror->pump()) continue;
    copy = Kiv::dynamicCast<TcamRequestDir>(mirror->entity("requests"));
    scene.dbs->pmfProfileIs(Kiv::String8(std::string(1 << 20, 'p')));
    while (source->pump()) continue;
    if (copy) copy->requestIs(unknownDb);
    mirror->pump();
  }

  static constexpr char const* reason = "the peer's change of request in requests: Database";
  Scene const scene;
  Ptr<Link> source, mirror;
  Ptr<TcamRequestDir> copy;
};

// A TCP socket that is closed with input unread resets the connection, and what it has not yet sent is lost. So is it
// when bytes that the peer has handed its kernel arrive after the close.
TEST(Link, AFailureCloseOverTcpTellsThePeerWhyEvenWithInputUnread) {
  for (std::size_t const trailing : {smallestBuffer, 4 * smallestBuffer, std::size_t{1} << 20, std::size_t{8} << 20}) {
    RefusedOverTcp const ends;
    ASSERT_TRUE(ends.copy);
    // More than the source takes in one read, and maybe more than its window takes, which the mirror's kernel holds.
    // That is never read as frames, as the source closes first, and the mirror sends nothing after.
    std::string const trailer(trailing, 'x');
    std::size_t handed = 0;
    for (ssize_t count = 1; count > 0 && handed < trailer.size(); handed += std::max<ssize_t>(count, 0)) {
      count = send(ends.mirror->socket(), trailer.data() + handed, trailer.size() - handed, MSG_DONTWAIT);
    }
    int unsent = 0;
    int unread = 0;
    int held = 0;  // by the mirror's kernel, for want of window
    ioctl(ends.source->socket(), TIOCOUTQ, &unsent);
    ioctl(ends.source->socket(), FIONREAD, &unread);
    ASSERT_GT(unsent, 0) << trailing;
    ASSERT_GT(unread, static_cast<int>(smallestBuffer)) << trailing;
    if (ioctl(ends.mirror->socket(), SIOCOUTQNSD, &held) == 0) {  // which an emulator may not know
      ASSERT_TRUE(held > 0 || trailing == smallestBuffer) << trailing;
    }

    ends.source->pump();
    ASSERT_EQ(ends.source->error().view(), RefusedOverTcp::reason);
    while (ends.mirror->pump()) continue;
    EXPECT_EQ(ends.mirror->error().view(), std::string("closed by the peer: ") + RefusedOverTcp::reason) << trailing;
  }
}

// A peer that goes on writing after the close is reset, and the reason is lost with what the closing end still held.
// The peer then says that it was reset, not that the stream ended.
TEST(Link, APeerThatWritesAfterAFailureCloseOverTcpIsToldOfTheReset) {
  RefusedOverTcp const ends;
  ASSERT_TRUE(ends.copy);
  ends.source->pump();
  ASSERT_EQ(ends.source->error().view(), RefusedOverTcp::reason);
  for (U32 id = 2; ends.mirror->isOpen() && id < 1000; ++id) {
    ends.copy->requestIs(request(1, id));
    ends.mirror->pump();
  }
  std::string_view const error = ends.mirror->error().view();
  EXPECT_TRUE(error.ends_with(": Connection reset by peer") ||
              error == std::string("closed by the peer: ") + RefusedOverTcp::reason)
      << error;
}

TEST_F(Linked, APeerThatDiesBetweenTwoFramesIsAnError) {
  TappedLink link;
  link->publish(requests, Link::writable);
  link.drain();
  link.feed(frame(theirFirst, 258, request(1)));
  link.hangUp();
  link->pump();
  EXPECT_EQ(link->error(), "the peer has gone without closing the link");
}

TEST_F(Linked, APeerThatDiesMidwayIsAnErrorAndNoSignal) {
  std::string const lastWords[] = {
      payload(100, 1),                    // inside a frame
      frame(theirFirst, 260, 2, 0, 'a'),  // between two pieces
      newGrantStatus(EntityId::own(1)),   // before the first full state
      "",                                 // with a change of ours unsent
  };
  for (std::string const& bytes : lastWords) {
    TappedLink link;
    link->publish(dbs, Link::writable);
    link.drain();
    bytes.empty() ? dbs->femInfoIs(dp, 1) : link.feed(bytes);
    link.hangUp();
    while (link->pump()) continue;
    EXPECT_EQ(link->error(), "closed by the peer with changes under way") << hex(bytes);
  }
}

TEST_F(Linked, ALinkDroppedWhileItOwesTellsThePeer) {
  mirrored(dbs);
  dbs->pmfProfileIs(Kiv::String8(std::string(50'000, 'p')));
  source = nullptr;
  settle();
  EXPECT_EQ(mirror->error(), "closed by the peer: dropped with changes unsent");
}

// A link that is dropped owing nothing, but with bytes framed that its socket does not take, closes on an error, as one
// that owes changes does: the peer hears why after the rest of the frame in progress. Where all of it goes, the close
// is clean.
TEST(Link, ALinkDroppedWithBytesUnsentIsNoCleanClose) {
  enum Backlog { fits, wholeFrames, frameBegun };
  char const* const backlogs[] = {"all fits", "whole frames wait", "a frame begun"};
  std::pair<Backlog, bool> const rows[] = {
      {fits, false}, {fits, true}, {wholeFrames, false}, {frameBegun, false}, {frameBegun, true}};
  for (auto const& [backlog, overTcp] : rows) {
    std::string const row = Kiv::format("%s, %s", backlogs[backlog], overTcp ? "TCP" : "Unix").c_str();
    auto const slice = [] { return smallestBuffer; };
    Scene const scene;
    // Large enough to frame all that is changed at once, so that nothing stays owed.
    Relay relay(false, std::size_t{16} << 20, overTcp);
    relay.isRecording = true;
    Link& source = relay.end(0);
    source.publish(scene.requests, Link::writable);
    source.publish(scene.dbs, Link::writable);
    relay.settle(slice);
    ASSERT_TRUE(relay.end(1).entity("dbs")) << row;

    if (backlog == fits) scene.requests->requestIs(request(1, 1));
    // One message at a time, so that the socket is full at the end of a frame.
    for (U32 id = 1; backlog == wholeFrames && !source.wantsWrite(); ++id) {
      scene.requests->requestIs(request(1, id));
      source.pump();
    }
    if (backlog == frameBegun) scene.dbs->pmfProfileIs(Kiv::String8(std::string(std::size_t{8} << 20, 'p')));
    for (int i = 0; i < 3; ++i) source.pump();
    ASSERT_EQ(source.wantsWrite(), backlog != fits) << row;
    std::size_t const sent = relay.sent[0] + relay.waiting(0);

    relay.drop(0);
    relay.carry(0, slice);
    relay.hangUp(1);
    while (relay.end(1).pump()) continue;
    if (backlog != fits) {
      ASSERT_EQ(endsInsideFrame(relay.recorded[0], sent), backlog == frameBegun) << row;
    }
    EXPECT_EQ(relay.end(1).error().view(), backlog == fits ? "" : "closed by the peer: dropped with changes unsent")
        << row;
  }
}

TEST_F(Linked, APeerThatNeverPausesCannotKeepPumpFromReturning) {
  constexpr U32 endless = 1000;
  for (bool const hasStoppedReading : {false, true}) {
    TappedLink const link;
    link->publish(requests, Link::writable);
    link.drain();
    U32 sent = 0;
    auto const sendNext = [&] {
      if (++sent < endless) link.write(frame(theirFirst, 258, request(hasStoppedReading, sent)));
    };
    auto const flooder = reactTo(requests, sendNext);
    if (hasStoppedReading) shutdown(link->socket(), SHUT_WR);
    requests->tcamKeyVersionIs(VaqTcam::TcamKeyVersion(hasStoppedReading ? 7 : 8));
    EXPECT_TRUE(link->pump());
    EXPECT_LT(sent, endless);
    while (link->pump()) continue;
    EXPECT_EQ(link->isOpen(), !hasStoppedReading);
  }
}

TEST_F(Linked, ASenderThatFailsClosesTheLink) {
  mirrored(grants);
  grants->grantIs({{}, 1, Kiv::String8(std::string(maxFrameSize, 'x')), allocSuccess, {}, {}, {}, {}});
  EXPECT_EQ(source->error(), "message too long for the attribute log");
  EXPECT_TRUE(grants->notifieeList().empty());
}

TEST_F(Linked, ACallbackMayDropTheLinkButNotPumpIt) {
  auto const copy = mirrored(requests);
  auto const pumper = reactTo(requests, [&] { EXPECT_FALSE(source->pump()); });
  auto const dropper = reactTo(copy, [&] {
    EXPECT_FALSE(mirror->pump());
    mirror = nullptr;
  });
  for (U32 chip = 0; chip < 3; ++chip) requests->requestIs(request(chip));
  settle();
  EXPECT_EQ(copy->requestMap().size(), 1U);
  EXPECT_FALSE(source->isOpen());
}

TEST_F(Linked, AChangeThatGoesOutAtOnceAllocatesNothing) {
  mirrored(requests);
  auto const changes = [&](U32 id) {
    for (U32 chip = 0; chip < 100; ++chip) requests->requestIs(request(chip, id));
    requests->tcamKeyVersionIs(VaqTcam::TcamKeyVersion(id));
    settle();
  };
  changes(1);
  EXPECT_EQ(allocationsIn([&] { changes(2); }), 0U);
  EXPECT_EQ(describe(mirror->entity("requests")), describe(requests));
}

TEST_F(Linked, APeerThatStopsReadingCostsTheBufferAndOneMarkForEachKey) {
  constexpr U32 keys = 100;
  for (U32 chip = 0; chip < keys; ++chip) requests->requestIs(request(chip));
  mirrored(requests);
  std::size_t const before = allocatedBytes();
  for (U32 n = 0; n < 30'000; ++n) {
    requests->requestIs(request(n % keys, n));
    if (n % 100 == 0) source->pump();
  }
  EXPECT_LT(allocatedBytes() - before, smallestBuffer + keys * 100);
  settle();
  EXPECT_EQ(describe(mirror->entity("requests")), describe(requests));
}

TEST_F(Linked, ChildrenThatComeAndGoLeaveNothingBehind) {
  mirrored(qualifiers);
  U32 serial = 0;
  auto const churn = [&] {
    // Enough for one pump that some are held back, and so arrive with flows of their own.
    for (int i = 0; i < 1000; ++i) {
      qualifiers->qualifierStatusIs(Kiv::valueToStrep(++serial), 1, true, 8)->udfQualifierTypeIs(fid);
    }
    source->pump();
    qualifiers->qualifierStatusDelAll();
    settle();
  };
  for (int i = 0; i < 2; ++i) churn();
  std::size_t const before = allocatedBytes();
  for (int i = 0; i < 4; ++i) churn();
  EXPECT_LE(allocatedBytes(), before + 4096);
}

// The peer has dropped a change of a child that this end has since taken off, keeping the adapter, or removed. What
// the link keeps of that goes with the child or its adapter, however they go, so that many rounds cost nothing.
TEST_F(Linked, WhatALinkKeepsOfADroppedChangeGoesWithTheEntity) {
  enum Way { bothRemove, keptAndRemoved, keptAndReleased };
  for (Way const way : {bothRemove, keptAndRemoved, keptAndReleased}) {
    connect();
    auto const copy = mirrored(dbs);
    auto const round = [&] {
      dbs->dbInfoIs(dbMpls);
      settle();
      Ptr<TcamDbInfo> const child = copy->dbInfo(dbMpls);
      ASSERT_TRUE(child) << way << ": " << source->error() << mirror->error();
      child->storageIs(dbNimb);
      Ptr<Sa> kept;
      if (way != bothRemove) {
        // Both take it off, the source dropping its adapter. It drops the change and says so; the mirror keeps that.
        kept = child->kivNboAttrLogSaDel(outputOf(copy));
        dbs->dbInfo(dbMpls)->kivNboAttrLogSaDel(outputOf(dbs));
        settle();
        if (way == keptAndReleased) kept = nullptr;
      }
      copy->dbInfoDel(dbMpls);
      dbs->dbInfoDel(dbMpls);
      kept = nullptr;
      settle();
    };
    for (int i = 0; i < 3; ++i) round();
    std::size_t const before = allocatedBytes();
    for (int i = 0; i < 300; ++i) round();
    EXPECT_LE(allocatedBytes(), before + 256) << way;
    EXPECT_TRUE(source->isOpen() && mirror->isOpen()) << way << ": " << source->error() << mirror->error();
  }
}

// Each piece of the text is dropped, but the writer is told once: it would close the link as often as it were told.
TEST_F(Linked, AChangeInPiecesThatThePeerDropsIsReportedOnce) {
  for (bool const keepsAdapter : {false, true}) {
    Relay relay(false);
    relay.isRecording = true;
    relay.end(0).publish(dbs, Link::writable);
    relay.settle([] { return smallestBuffer; });
    auto const copy = Kiv::dynamicCast<TcamDbStatusDir>(relay.end(1).entity("dbs"));
    ASSERT_TRUE(copy);
    Ptr<Sa> kept = copy->kivNboAttrLogSaDel(outputOf(copy));
    if (!keepsAdapter) kept = nullptr;
    dbs->pmfProfileIs(Kiv::String8(std::string(1 << 20, 'p')));
    // Every piece reaches the mirror before the source hears of the first one dropped.
    while (relay.step(0, smallestBuffer)) relay.end(1).pump();
    relay.settle([] { return smallestBuffer; });
    EXPECT_EQ(std::ranges::count(controlMessages(relay.recorded[1]), droppedMessage), 1) << keepsAdapter;
    EXPECT_EQ(relay.end(0).error(), "the peer has dropped a change of dbs, which it no longer has") << keepsAdapter;
    dbs->pmfProfileIs("");
  }
}

// The writer has taken its own copy off too, so it only notes the report, and goes on sending the text. It hears of the
// drop between two pieces, and writes a child of the directory then, which tells the peer what it has heard. The rest
// of the text belongs to the run that the peer has reported all the same, since the writer has not put its copy back.
TEST_F(Linked, ATextThatTheWriterGoesOnSendingWhileItHasItOffIsReportedOnce) {
  Relay relay(false);
  relay.isRecording = true;
  dbs->dbInfoIs(dbMpls);
  relay.end(0).publish(dbs, Link::writable);
  relay.settle([] { return smallestBuffer; });
  auto const copy = Kiv::dynamicCast<TcamDbStatusDir>(relay.end(1).entity("dbs"));
  ASSERT_TRUE(copy);
  Ptr<Sa> const kept[] = {dbs->kivNboAttrLogSaDel(outputOf(dbs)), copy->kivNboAttrLogSaDel(outputOf(copy))};
  auto const dropped = [&] { return std::ranges::count(controlMessages(relay.recorded[1]), droppedMessage); };
  dbs->pmfProfileIs(Kiv::String8(std::string(std::size_t{2} << 20, 'p')));
  U16 writes = 0;
  for (int i = 0; i < 400; ++i) {
    relay.step(0, smallestBuffer);
    relay.step(1, smallestBuffer);
    if (dropped() > 0 && writes < 3 && i % 5 == 0) dbs->dbInfo(dbMpls)->reservedBankIs(++writes);
  }
  relay.settle([] { return smallestBuffer; });
  ASSERT_EQ(writes, 3);
  EXPECT_EQ(relay.errors(), "");
  EXPECT_EQ(dropped(), 1);
}

// Both ends take two entities off, and the writer writes both, so that what the peer drops of them interleaves. Each
// has a run of its own, reported once. The writer puts one back, announcing it, after the first report alone: a
// second report of that run, which the peer wrote before it heard of the return, would close the link.
TEST(Link, RunsOfTwoEntitiesTakenOffAreReportedOnceEach) {
  auto const slice = [] { return smallestBuffer; };
  for (bool const areChildren : {false, true}) {
    Scene const scene;
    Relay relay(false);
    relay.isRecording = true;
    Ptr<TcamDbStatusDir> const dbs = scene.dbs;
    Ptr<TcamDbStatusDir> const other = tcamDbStatusDirFactory("other");
    dbs->dbInfoIs(dbMpls);
    dbs->dbInfoIs(dbIpPacl);
    relay.end(0).publish(dbs, Link::writable);
    relay.end(0).publish(other, Link::writable);
    relay.settle(slice);
    auto const copy = Kiv::dynamicCast<TcamDbStatusDir>(relay.end(1).entity("dbs"));
    auto const otherCopy = Kiv::dynamicCast<TcamDbStatusDir>(relay.end(1).entity("other"));
    ASSERT_TRUE(copy && otherCopy) << areChildren;
    using Model = Hardware::Mirl::Model::Entity;
    std::vector<Ptr<Model>> const taken = areChildren
                                              ? std::vector<Ptr<Model>>{dbs->dbInfo(dbMpls), dbs->dbInfo(dbIpPacl),
                                                                        copy->dbInfo(dbMpls), copy->dbInfo(dbIpPacl)}
                                              : std::vector<Ptr<Model>>{dbs, other, copy, otherCopy};
    std::vector<Ptr<Sa>> kept;
    for (Ptr<Model> const& entity : taken) kept.push_back(entity->kivNboAttrLogSaDel(outputOf(entity)));
    std::size_t const before = relay.recorded[1].size();
    if (areChildren) {
      for (U16 bank = 1; bank < 4; ++bank) {
        dbs->dbInfo(dbMpls)->reservedBankIs(bank);
        dbs->dbInfo(dbIpPacl)->reservedBankIs(bank);
      }
    } else {
      dbs->pmfProfileIs(Kiv::String8(std::string(std::size_t{1} << 20, 'a')));
      other->pmfProfileIs(Kiv::String8(std::string(std::size_t{1} << 20, 'b')));
    }
    relay.carry(0, slice);  // what the writer sends reaches the peer, and what the peer answers waits
    relay.stepFrame(1);     // the first report alone reaches the writer
    relay.end(0).pump();
    if (areChildren) dbs->dbInfoNotify(dbMpls);
    relay.settle(slice);
    EXPECT_EQ(std::ranges::count(controlMessages(relay.recorded[1].substr(before)), droppedMessage), 2) << areChildren;
    EXPECT_EQ(relay.errors(), "") << areChildren;
    if (areChildren) {
      EXPECT_EQ(describe(copy->dbInfo(dbMpls)), describe(dbs->dbInfo(dbMpls)));
    }
  }
}

// The peer writes to a child and removes it while this end removes it too. This end drops the write and says so, as
// the peer may write to the directory when the write arrives, whatever the access was when it was published. Where
// the peer may no longer write, its removal closes the link.
TEST_F(Linked, AWriteThatMeetsARemovalIsJudgedByTheAccessWhenItArrives) {
  struct Case {
    Link::Access published;
    Link::Access now;
    char const* error;
  };
  Case const cases[] = {
      {Link::writable, Link::writable, ""},
      {Link::readOnly, Link::writable, ""},
      {Link::writable, Link::readOnly, "write-update from readonly proxy: dbs"},
  };
  for (auto const& [published, now, error] : cases) {
    connect();
    auto const copy = mirrored(dbs, published);
    dbs->dbInfoIs(dbMpls);
    settle();
    Ptr<Out> const out = outputOf(dbs);
    using Model = Hardware::Mirl::Model::Entity;
    for (Ptr<Model> const& entity : {Ptr<Model>(dbs), Ptr<Model>(dbs->dbInfo(dbMpls))}) {
      Ptr<Sa> const adapter = entity->kivNboAttrLogSa(out);
      U32 const flags = adapter->kiv_bitSet().value() & ~U32{Sa::flagReadOnlyProxy};
      entity->kivNboAttrLogSaIs(now == Link::writable ? flags : flags | Sa::flagReadOnlyProxy, adapter->aux(), out,
                                nullptr);
    }
    copy->dbInfo(dbMpls)->storageIs(dbNimb);
    copy->dbInfoDel(dbMpls);
    dbs->dbInfoDel(dbMpls);
    settle();
    EXPECT_TRUE(source->error().view().starts_with(error)) << published << now << source->error();
    if (*error == '\0') {
      EXPECT_TRUE(source->isOpen() && mirror->isOpen()) << published << now << mirror->error();
    }
  }
}

// The text arrives whole although this end took the directory off the link and back between two of its pieces: none
// of them was dropped.
TEST_F(Linked, ATextGoesOnArrivingAcrossATakeOffThatDropsNothing) {
  auto const copy = mirrored(dbs);
  Ptr<Out> const out = outputOf(dbs);
  copy->pmfProfileIs(Kiv::String8(std::string(200'000, 'p')));
  mirror->pump();
  source->pump();
  ASSERT_FALSE(dbs->pmfProfile() == copy->pmfProfile());
  Ptr<Sa> const kept = dbs->kivNboAttrLogSaDel(out);
  dbs->kivNboAttrLogSaIs(kept->kiv_bitSet(), kept->aux(), out, nullptr);
  settle();
  EXPECT_TRUE(source->isOpen()) << source->error();
  EXPECT_TRUE(dbs->pmfProfile() == copy->pmfProfile());
}

}  // namespace

// A publication or its mirror taken off the link: what the other end writes to it is lost, and the writer is told.
TEST_F(Linked, AChangeOfAnEntityThatThePeerHasTakenOffClosesTheLinkAndNamesIt) {
  U8 bank = 0;
  for (bool const atSource : {false, true}) {
    for (bool const announces : {false, true}) {
      connect();
      dbs->dbInfoDel(dbIpPacl);
      auto const copy = mirrored(dbs);
      ASSERT_TRUE(copy);
      Ptr<TcamDbStatusDir> const ends[] = {dbs, copy};
      Ptr<TcamDbStatusDir> const& taker = ends[atSource ? 0 : 1];
      Ptr<TcamDbStatusDir> const& writer = ends[atSource ? 1 : 0];
      auto const kept = taker->kivNboAttrLogSaDel(outputOf(Ptr<Hardware::Mirl::Model::Entity>(taker)));
      announces ? writer->dbInfoIs(dbIpPacl)->storageIs(dbNimb) : writer->femInfoIs(dp, ++bank);
      settle();
      Link const& writerEnd = atSource ? *mirror : *source;
      Link const& takerEnd = atSource ? *source : *mirror;
      EXPECT_EQ(writerEnd.error(), "the peer has dropped a change of dbs, which it no longer has")
          << atSource << announces;
      EXPECT_EQ(takerEnd.error(), "closed by the peer: the peer has dropped a change of dbs, which it no longer has");
    }
  }
}

// The writer has cleared the child's parent and announced it again through the directory, which still holds it, while
// the peer took its copy off the link. The reason names the child by its directory, as anywhere else, also where the
// writer has taken the directory off meanwhile.
TEST(Link, ADroppedChangeOfAChildWithoutAParentNamesItByItsDirectory) {
  using Model = Hardware::Mirl::Model::Entity;
  for (bool const isDirectoryOff : {false, true}) {
    for (std::string_view const name : {"dbs", "qualifiers"}) {
      auto const [near, far] = socketPair();
      Ptr<Link> const links[] = {Link::open(near), Link::open(far)};
      Scene const scene;
      Ptr<Model> directory;
      for (auto const& entity : scene.entities()) {
        if (entity->name().view() == name) directory = Kiv::dynamicCast<Model>(entity);
      }
      Crossed::announce(directory, Crossed::is, false, false);
      links[0]->publish(directory, Link::writable);
      auto const settle = [&] {
        while (links[0]->pump() | links[1]->pump()) continue;
      };
      settle();
      Ptr<Kiv::Entity> const child = Crossed::child(*directory);
      child->parentIs(nullptr);
      if (auto const dbs = Kiv::dynamicCast<TcamDbStatusDir>(directory)) dbs->dbInfoNotify(dbMpls);
      if (auto const qualifiers = Kiv::dynamicCast<TcamQualifierStatusDir>(directory))
        qualifiers->qualifierStatusNotify("x");
      settle();
      auto const copy = Kiv::dynamicCast<Model>(Crossed::child(*links[1]->entity(directory->name())));
      ASSERT_TRUE(copy) << name;
      copy->kivNboAttrLogSaDel(outputOf(copy));
      Ptr<Sa> const kept = isDirectoryOff ? directory->kivNboAttrLogSaDel(outputOf(directory)) : nullptr;
      Crossed::change(*child, 1);
      settle();
      std::string const named = name == "dbs" ? "dbs/'dbMpls'" : "qualifiers/x";
      EXPECT_EQ(links[0]->error().view(), "the peer has dropped a change of " + named + ", which it no longer has")
          << isDirectoryOff;
    }
  }
}

// Clearing a child's parent releases its adapter for good. Putting that adapter back does nothing, so what the peer
// writes to the child is dropped, and the writer hears of it.
TEST_F(Linked, AnAdapterReleasedWithItsParentStaysOffTheLink) {
  for (bool const announces : {false, true}) {
    connect();
    dbs->dbInfoDel(dbMpls);
    dbs->dbInfoIs(dbMpls);
    auto const copy = mirrored(dbs);
    Ptr<TcamDbInfo> const child = copy->dbInfo(dbMpls);
    Ptr<Sa> const kept = child->kivNboAttrLogSa(outputOf(copy));
    child->parentIs(nullptr);
    kept->rejoin(announces);
    dbs->dbInfo(dbMpls)->storageIs(dbNimb);
    settle();
    EXPECT_EQ(source->error().view(), "the peer has dropped a change of dbs/'dbMpls', which it no longer has")
        << announces;
  }
}
