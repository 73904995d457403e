/*
 * Tests how the manager turns a client's count into requests for one bank and the owner's grants
 * into status reports. A count above 0 leads to an ask, a count of 0 to a release, and while a
 * request is pending further changes wait for the grant with its id. The earlier tests answer by
 * hand after the request; the later ones let a listener answer inside it, so that requests, grants
 * and reports follow one another within a single call, and check where such a chain ends.
 */
#include "manager/Fixture.h"
#include "support/Allocations.h"

namespace ManagerTest {
namespace {

using Manager = Fixture;

TEST_F(Manager, ObtainsAndReleasesOneBank) {
  auto const writes = Support::listen(status);
  start();
  EXPECT_TRUE(manager->initialized());
  EXPECT_EQ(events(), "");

  config->reqCountIs(3);
  // A count of 3 still asks for one bank, and 7 asks for nothing more. In the map, bank(5) is 1 <<
  // 5, or 32.
  EXPECT_EQ(requests->request(key), request(1, 1));
  answer(1, bank(5));
  config->reqCountIs(7);
  EXPECT_EQ(events(), "ask 1; tcamBankAllocated 5; ");
  EXPECT_EQ(writes->heard, (std::vector{261, 258, 259}));
  EXPECT_EQ(manager->inuseTcamBankMap(), bank(5));

  config->reqCountIs(0);
  EXPECT_EQ(requests->request(key), request(2, 0));
  // The manager gives up the bank as soon as it asks for the release, while the status shows 5
  // until the answer comes.
  EXPECT_EQ(manager->bankId(), 255);
  EXPECT_EQ(status->bankId(), 5);
  answer(2, 0);
  EXPECT_EQ(events(), "release 2; tcamBankNotAllocated 255; ");
  EXPECT_EQ(status->count(), 2U);
  EXPECT_FALSE(manager->bankReqPending());
}

TEST_F(Manager, CatchesUpWithTheClientOnlyWhenThePendingAnswerHasCome) {
  start();
  // The first count sends request 1 and the others wait. The last of them, 0, decides when the
  // answer comes: bank 0 is reported and released again. Later, request 3 is answered empty with
  // the count still at 1, so request 4 follows.
  for (U32 const count : {1U, 0U, 2U, 0U}) config->reqCountIs(count);
  EXPECT_EQ(events(), "ask 1; ");
  answer(1, bank(0));
  config->reqCountIs(1);
  EXPECT_EQ(events(), "tcamBankAllocated 0; release 2; ");
  answer(2, 0);
  EXPECT_EQ(events(), "tcamBankNotAllocated 255; ask 3; ");
  answer(3, 0);
  EXPECT_EQ(events(), "tcamBankNotAllocated 255; ask 4; ");
}

TEST_F(Manager, RetriesAfterAnErrorOnlyWhenTheCountChanges) {
  start();
  config->reqCountIs(1);
  // The bank in a failed answer is ignored, hence 255. No new request goes out until the count
  // changes, here from 1 to 2.
  answer(1, bank(5), noFreeBanks);
  EXPECT_EQ(events(), "ask 1; tcamBankAllocationFailed 255; ");
  EXPECT_TRUE(manager->bankAllocationFailure());

  config->reqCountIs(2);
  EXPECT_EQ(requests->request(key), request(2, 1));
  answer(2, bank(12));
  EXPECT_EQ(events(), "ask 2; tcamBankAllocated 12; ");
  EXPECT_FALSE(manager->bankAllocationFailure());

  // A failure under an id already answered is reported too, and the status still shows bank 12.
  answer(2, 0, hwError);
  EXPECT_EQ(events(), "tcamBankAllocationFailed 12; ");
  config->reqCountIs(0);
  EXPECT_FALSE(manager->bankAllocationFailure());
}

TEST_F(Manager, TakesOnlyTheAnswerWithItsRequestsId) {
  startHolding();
  config->reqCountIs(0);
  answer(1, bank(6));
  answer(3, bank(6));
  EXPECT_EQ(events(), "release 2; ");
  EXPECT_TRUE(manager->bankReqPending());
}

TEST_F(Manager, CountsAGrantAgainWhenItIsAnnouncedAgainAndWaitsWhenItIsRemoved) {
  startHolding();
  grants->grantNotify(key);
  EXPECT_EQ(status->count(), 2U);
  // Without its grant the request counts as pending again; the bank is kept and nothing is
  // reported.
  grants->grantDel(key);
  EXPECT_TRUE(manager->bankReqPending());
  EXPECT_EQ(manager->bankId(), 5);
  EXPECT_EQ(status->count(), 2U);
}

TEST_F(Manager, LosesItsBankToAnEmptyGrantAndAsksAgain) {
  startHolding();
  answer(1, 0);
  EXPECT_EQ(events(), "tcamBankNotAllocated 255; ask 2; ");
  EXPECT_EQ(requests->request(key), request(2, 1));
}

TEST_F(Manager, IgnoresEveryKeyButItsOwn) {
  startHolding();
  // Each of these keys differs from the manager's own in one part. The ids 8 and 9 must not move
  // its numbering either: its next request is 2.
  for (TcamReqKey const& other : {TcamReqKey(FapId(3), dbIpPacl), TcamReqKey(FapId(2046), dbMpls)}) {
    answer(8, bank(1), allocSuccess, other);
    requests->newRequest(request(9, 1, 0, other));
    answer(9, bank(1), allocSuccess, other);
  }
  EXPECT_EQ(manager->bankId(), 5);
  config->reqCountIs(0);
  EXPECT_EQ(events(), "release 2; ");
}

TEST_F(Manager, TakesTheLowestOfSeveralBanks) {
  config->reqCountIs(1);
  start();
  answer(1, bank(14) | bank(9) | bank(3));
  EXPECT_EQ(events(), "ask 1; tcamBankAllocated 3; ");
}

TEST_F(Manager, NeitherRecordsABankAboveTwelveNorAsksAgainUntilTheCountChanges) {
  config->reqCountIs(1);
  start();
  // Bank 12 is accepted in an earlier test, 13 is not. The grant brings neither a report nor a new
  // request, even when announced again, until a new count starts request 2.
  answer(1, bank(13));
  grants->grantNotify(key);
  EXPECT_EQ(events(), "ask 1; ");
  EXPECT_EQ(manager->bankId(), 255);
  config->reqCountIs(2);
  answer(2, bank(4));
  EXPECT_EQ(events(), "ask 2; tcamBankAllocated 4; ");
}

TEST_F(Manager, TakesOverWhatAnEarlierManagerLeft) {
  struct Case {
    U32 requestId, grantId;
    TcamAllocationResult result;
    U32 reqCount;
    char const* events;
    bool pending;
  };
  // The two ids decide. When equal, the grant is taken over as the answer. With request 7 over
  // grant 6 the manager goes on waiting. With grant 9 over request 7 it reports nothing, and a new
  // request takes 9 + 1 = 10.
  for (Case const& c : {
           Case{0, 6, allocSuccess, 0, "", false},
           Case{0, 6, allocSuccess, 1, "ask 7; ", true},
           Case{7, 6, allocSuccess, 1, "", true},
           Case{7, 7, allocSuccess, 1, "tcamBankAllocated 2; ", false},
           Case{7, 7, allocSuccess, 0, "tcamBankAllocated 2; release 8; ", true},
           Case{7, 7, hwError, 1, "tcamBankAllocationFailed 255; ask 8; ", true},
           Case{7, 9, allocSuccess, 0, "", false},
           Case{7, 9, allocSuccess, 1, "ask 10; ", true},
       }) {
    SCOPED_TRACE(testing::Message() << "request " << c.requestId << ", grant " << c.grantId << ", " << c.events);
    manager = nullptr;
    // newRequest announces nothing, so the request set up here stays out of the log.
    requests->newRequest(request(c.requestId, 1));
    answer(c.grantId, bank(2), c.result);
    config->reqCountIs(c.reqCount);
    start();
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(manager->bankReqPending(), c.pending);
  }
}

// An owner that was started again and has rebuilt its grants, but not the requests, answers request 1 with what it
// granted before. A manager that asked under that id again would never hear of it.
TEST_F(Manager, NumbersItsRequestsPastAGrantThatHasNoRequest) {
  answer(1, bank(2));
  config->reqCountIs(1);
  start();
  EXPECT_EQ(events(), "ask 2; ");
  answer(requests->request(key).requestId(), bank(2));
  EXPECT_EQ(events(), "tcamBankAllocated 2; ");
  EXPECT_FALSE(manager->bankReqPending());
}

TEST_F(Manager, WorksWithAnOwnerThatAnswersInsideTheRequest) {
  // The grant is announced while the manager is still sending its request, so it is called again
  // from within its own step. The fixture's log registered earlier and therefore writes "ask"
  // before the report.
  auto const owner = Support::listen(requests, [&](auto...) {
    TcamRequest const asked = requests->request(key);
    answer(asked.requestId(), asked.numBanks() != 0 ? bank(5) : 0);
  });
  config->reqCountIs(1);
  start();
  config->reqCountIs(0);
  config->reqCountIs(1);
  EXPECT_EQ(events(), "ask 1; tcamBankAllocated 5; release 2; tcamBankNotAllocated 255; ask 3; tcamBankAllocated 5; ");
  EXPECT_FALSE(manager->bankReqPending());
  EXPECT_EQ(manager->bankRequestId(), 4U);
}

TEST_F(Manager, GivesUpOnAnOwnerInThisProcessThatKeepsGrantingNothing) {
  // An empty answer makes the manager ask again while the count is above 0. After 16 in a row it
  // stops and nothing is pending; a new count buys another 16.
  auto const owner = Support::listen(requests, [&](auto...) { answer(requests->request(key).requestId(), 0); });
  start();
  config->reqCountIs(1);
  U32 const answers = status->count();
  EXPECT_EQ(answers, 16U);
  EXPECT_FALSE(manager->bankReqPending());
  config->reqCountIs(2);
  EXPECT_EQ(status->count(), 2 * answers);
}

TEST_F(Manager, CountsOnlyEmptyAnswersInARowTowardsGivingUp) {
  U32 asked = 0;
  auto const owner = Support::listen(requests, [&](auto...) {
    TcamRequest const sent = requests->request(key);
    // Each 16th ask is granted, after 15 empty answers. The client returns the bank ten times and
    // keeps the eleventh, which makes 11 * 16 = 176 asks. Empty answers added up across grants
    // would end the chain earlier.
    answer(sent.requestId(), sent.numBanks() != 0 && ++asked % 16 == 0 ? bank(5) : 0);
  });
  U32 returned = 0;
  auto const client = Support::listen(status, [&](Kiv::AttributeId id, void const*) {
    if (status->attributeString(id) != "count") return;
    config->reqCountIs(status->bankId() == 5 && returned++ < 10 ? 0 : 1);
  });
  start();
  config->reqCountIs(1);
  EXPECT_EQ(asked, 11 * 16U);
  EXPECT_EQ(manager->bankId(), 5);
}

// An owner in this process that takes the bank back at once, some times, each time after it has granted it.
TEST_F(Manager, DoesNotCountEmptyAnswersThatAGrantSeparates) {
  int revoked = 0;
  auto const owner = Support::listen(requests, [&](auto...) {
    TcamRequest const sent = requests->request(key);
    if (sent.numBanks() == 0) return answer(sent.requestId(), 0);
    answer(sent.requestId(), bank(5));
    // Taking the bank back twice as often as the limit allows in a row shows that a grant in
    // between starts the count of empty answers afresh.
    if (revoked == 2 * AradTcamDbMgrSm::maxEmptyAnswers) return;
    ++revoked;
    answer(sent.requestId(), 0);
  });
  start();
  config->reqCountIs(1);
  EXPECT_EQ(revoked, 2 * AradTcamDbMgrSm::maxEmptyAnswers);
  EXPECT_EQ(manager->bankId(), 5);
  EXPECT_FALSE(manager->bankReqPending());
}

// An owner in this process that takes every grant back at once.
TEST_F(Manager, GivesUpOnAnOwnerInThisProcessThatTakesEveryGrantBackAtOnce) {
  int asked = 0;
  auto const owner = Support::listen(requests, [&](auto...) {
    TcamRequest const sent = requests->request(key);
    if (sent.numBanks() == 0) return answer(sent.requestId(), 0);
    ++asked;
    answer(sent.requestId(), bank(5));
    answer(sent.requestId(), 0);
  });
  start();
  config->reqCountIs(1);
  // The grants in between keep resetting the count of empty answers, so a second limit,
  // maxNestedAsks, has to end this chain.
  EXPECT_EQ(asked, AradTcamDbMgrSm::maxNestedAsks);
  EXPECT_FALSE(manager->bankReqPending());
}

TEST_F(Manager, DoesNotCountErrorsTowardsGivingUp) {
  auto const owner = Support::listen(requests, [&](auto...) {
    U32 const id = requests->request(key).requestId();
    // Ids 1 to 15 fail, 16 is empty and 17 brings the bank. If failures counted as empty answers,
    // 16 would be the sixteenth in a row and the manager would stop before 17.
    answer(id, id > 16 ? bank(5) : 0, id < 16 ? noFreeBanks : allocSuccess);
  });
  start();
  // Registered after the manager has started, so the manager has taken in the failure before the
  // count goes up and calls for a new request.
  auto const client = Support::listen(grants, [&](auto...) {
    if (grants->grant(key).errorCode() != allocSuccess) config->reqCountInc(1);
  });
  config->reqCountIs(1);
  EXPECT_EQ(manager->bankId(), 5);
}

TEST_F(Manager, AnAnswerDoesNotUndoALaterOneThatOvertookIt) {
  auto const owner = Support::listen(requests, [&](auto...) {
    TcamRequest const asked = requests->request(key);
    answer(asked.requestId(), asked.numBanks() != 0 ? bank(5) : 0);
  });
  // The client sets the count to 0 at the first write of the report on bank 5, so the release and
  // its answer can run to the end inside that report. What is left of the older report must not
  // overwrite the newer one.
  auto const client = Support::listen(status, [&](auto...) { config->reqCountIs(0); });
  start();
  config->reqCountIs(1);
  EXPECT_EQ(status->tcamBankAllocationStatus(), tcamBankNotAllocated);
  EXPECT_EQ(status->count(), 2U);
  EXPECT_EQ(manager->inuseTcamBankMap(), AradBankMap());
}

TEST_F(Manager, LetsTheClientChangeItsMindInAStatusCallback) {
  auto const client = Support::listen(status, [&](Kiv::AttributeId id, void const*) {
    if (status->attributeString(id) == "count") config->reqCountIs(0);
  });
  config->reqCountIs(1);
  start();
  answer(1, bank(5));
  answer(2, 0);
  EXPECT_EQ(events(), "ask 1; tcamBankAllocated 5; release 2; tcamBankNotAllocated 255; ");
  EXPECT_EQ(manager->inuseTcamBankMap(), 0);
}

TEST_F(Manager, AllocatesNothingOnceItsKeyIsStored) {
  // Entities of its own, because the fixture's watchers allocate.
  auto const asked = tcamRequestDirFactory("asked");
  manager = aradTcamDbMgrSmFactory(dbIpPacl, config, tcamBankRequestStatusFactory("quiet"), asked, grants);
  auto const cycle = [&] {
    for (U32 const count : {1U, 0U}) {
      config->reqCountIs(count);
      // The count doubles as the map of banks: 1 grants bank 0, and 0 is the empty answer to a
      // release.
      grants->grantIs({key, asked->request(key).requestId(), "", allocSuccess, static_cast<U16>(count), {}, {}, {}});
    }
  };
  // The first cycle stores the keys and may allocate; the second finds them there. Two answers in
  // each cycle bring the status count to 4.
  cycle();
  EXPECT_EQ(Support::allocationsIn(cycle), 0U);
  EXPECT_EQ(manager->appTcamStatus()->count(), 4U);
}

}  // namespace
}  // namespace ManagerTest
