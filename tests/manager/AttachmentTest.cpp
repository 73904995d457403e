/*
 * Tests what the manager does when the entities around it are attached, exchanged, taken away or
 * silenced, in part from inside a callback that the manager itself has set off. A test changes the
 * count of a configuration or stores a grant, then compares the log of requests and reports; an
 * empty log means that nothing was asked or reported.
 */
#include "manager/Fixture.h"
#include "support/Raises.h"

namespace ManagerTest {
namespace {

using Attachment = Fixture;

// The count is set before anyone watches, so a manager moved here has to read it by itself; no
// announcement will tell it.
Ptr<TcamBankRequestConfig> configWith(U32 reqCount) {
  auto config = tcamBankRequestConfigFactory("another");
  config->reqCountIs(reqCount);
  return config;
}

TEST_F(Attachment, TheFactoryRefusesANullEntity) {
  // With this count a manager would ask as soon as it starts, so the empty log shows that the
  // refusal comes first.
  config->reqCountIs(1);
  for (int missing = 0; missing < 4; ++missing) {
    auto const make = [&] {
      aradTcamDbMgrSmFactory(dbIpPacl, missing == 0 ? nullptr : config, missing == 1 ? nullptr : status,
                             missing == 2 ? nullptr : requests, missing == 3 ? nullptr : grants);
    };
    EXPECT_EQ(Support::raised(make), "null ValidPtr");
  }
  EXPECT_EQ(events(), "");
}

TEST_F(Attachment, ADestroyedManagerReleasesItsEntitiesButNoBank) {
  startHolding();
  // No release request goes out for bank 5, and the two references left are the fixture's own.
  manager = nullptr;
  EXPECT_EQ(events(), "");
  EXPECT_TRUE(config->notifieeList().empty() && grants->notifieeList().empty());
  EXPECT_EQ(config->references() + grants->references(), 2U);
}

TEST_F(Attachment, AReactorThatOutlivesItsManagerFallsSilent) {
  start();
  auto const onConfig = manager->newAppTcamRequest(config);
  auto const onGrants = manager->newTcamGrantStatus(grants);
  EXPECT_EQ(manager, onConfig->aradTcamDbMgrSm());
  manager = nullptr;
  ASSERT_FALSE(onConfig->aradTcamDbMgrSm() || onGrants->aradTcamDbMgrSm());
  config->reqCountIs(1);
  answer(1, bank(5));
  onConfig->notifierIs(configWith(1));
  EXPECT_EQ(events(), "");
}

TEST_F(Attachment, OnlyAMoveToAnotherConfigurationActsAtOnce) {
  start();
  manager->appTcamRequestIs(nullptr);
  // Changed while the manager is detached. Coming back to the same configuration does not catch
  // up, whereas a move to another one acts on its count at once.
  config->reqCountIs(1);
  manager->appTcamRequestIs(config);
  manager->appTcamRequestIs(config);
  EXPECT_EQ(events(), "");

  auto const another = configWith(1);
  manager->appTcamRequestIs(another);
  EXPECT_EQ(events(), "ask 1; ");
  EXPECT_TRUE(config->notifieeList().empty());

  auto const otherGrants = grantStatusFactory("other");
  // This grant answers request 1, but exchanging the grant status does not act on it; it is taken
  // up when it is announced.
  otherGrants->grantIs({key, 1, "", allocSuccess, bank(2), {}, {}, {}});
  manager->tcamGrantStatusIs(otherGrants);
  answer(1, bank(5));
  EXPECT_EQ(events(), "");
  otherGrants->grantNotify(key);
  another->reqCountIs(0);
  EXPECT_EQ(events(), "tcamBankAllocated 2; release 2; ");
}

TEST_F(Attachment, ASilencedManagerHearsNothingAndDoesNotCatchUp) {
  for (bool const byMarking : {false, true}) {
    startHolding();
    auto const silence = [&](bool on) {
      // The two switches are opposite: marking silences with true, the activity flag with false.
      byMarking ? manager->kivDoZombieReactors(on) : manager->hasNotificationActiveIs(!on);
    };
    silence(true);
    config->reqCountIs(0);
    grants->grantNotify(key);
    silence(false);
    EXPECT_EQ(events(), "");
    // The grant is reported once more, and this step finds the count at 0, hence release 2. The
    // count of 1 then waits for answer 2 and becomes ask 3.
    grants->grantNotify(key);
    config->reqCountIs(1);
    answer(2, 0);
    EXPECT_EQ(events(), "tcamBankAllocated 5; release 2; tcamBankNotAllocated 255; ask 3; ");
  }
}

TEST_F(Attachment, AReactorThatIsBothMarkedAndListedIsSilentAndLeavesTheList) {
  start();
  manager->kivDoZombieReactors(true);
  auto const another = configWith(1);
  manager->appTcamRequestIs(another);
  another->reqCountIs(2);
  manager = nullptr;
  EXPECT_TRUE(another->notifieeList().empty());
  another->reqCountIs(3);
  EXPECT_EQ(events(), "");
}

TEST_F(Attachment, WithoutAConfigurationAnAnswerIsRecordedAndNothingFollows) {
  config->reqCountIs(1);
  start();
  EXPECT_EQ(manager->appTcamRequestDel(), config);
  EXPECT_FALSE(manager->appTcamRequestDel());
  // A count of 0 would call for a release, but without a configuration the manager reports the
  // bank and decides nothing.
  config->reqCountIs(0);
  answer(1, bank(5));
  manager->handleInitialized();
  EXPECT_EQ(events(), "ask 1; tcamBankAllocated 5; tcamBankAllocated 5; ");
}

TEST_F(Attachment, WithoutAGrantStatusOnlyRequestsGoOut) {
  start();
  EXPECT_EQ(manager->tcamGrantStatusDel(), grants);
  EXPECT_FALSE(manager->tcamGrantStatusDel());
  config->reqCountIs(1);
  answer(1, bank(5));
  manager->handleInitialized();
  manager->doMaybeAllocOrFreeTcamBank();
  EXPECT_EQ(events(), "ask 1; ");
}

// What a callback may do to the manager whose step has called it.
using Deed = void (*)(Ptr<AradTcamDbMgrSm>&);
constexpr Deed deeds[] = {
    [](Ptr<AradTcamDbMgrSm>& sm) { sm = nullptr; },
    [](Ptr<AradTcamDbMgrSm>& sm) { sm->appTcamRequestDel(); },
    [](Ptr<AradTcamDbMgrSm>& sm) { sm->tcamGrantStatusIs(nullptr); },
};

TEST_F(Attachment, AStatusCallbackMayTakeTheManagerApart) {
  config->reqCountIs(1);
  for (Deed const deed : deeds) {
    for (bool const announced : {true, false}) {
      // Puts the bank back so that 5 is a change again in the next round and the deed gets its
      // bankId callback.
      status->bankIdIs(255);
      startAfresh();
      auto const client = Support::listen(status, [&](Kiv::AttributeId id, void const*) {
        if (status->attributeString(id) == "bankId") deed(manager);
      });
      grants->newGrant({key, 1, "", allocSuccess, bank(5), {}, {}, {}});
      announced ? grants->grantNotify(key) : manager->handleInitialized();
      // The deed runs on bankId and the log writes on count, so this line shows that a report once
      // begun is finished, even with the manager released or detached halfway.
      EXPECT_EQ(events(), "ask 1; tcamBankAllocated 5; ");
    }
  }
}

TEST_F(Attachment, ARequestCallbackMayTakeTheManagerApartInTheMiddleOfAMove) {
  for (Deed const deed : deeds) {
    startAfresh();
    auto const owner = Support::listen(requests, [&](auto...) { deed(manager); });
    auto const another = configWith(1);
    manager->appTcamRequestIs(another);
    EXPECT_EQ(events(), "ask 1; ");
    // The released manager and the one that lost its configuration leave the list empty. The third
    // deed takes away the grant status alone, so one watcher stays.
    EXPECT_EQ(another->notifieeList().size(), manager && manager->appTcamRequest() ? 1U : 0U);
  }
}

TEST_F(Attachment, AManagerReleasedByAnEarlierWatcherIsNotCalled) {
  // Registers before the manager starts and is therefore called ahead of it.
  auto const earlier = Support::listen(config, [&](auto...) { manager = nullptr; });
  start();
  config->reqCountIs(1);
  EXPECT_EQ(events(), "");
}

}  // namespace
}  // namespace ManagerTest
