/*
 * Checks what a listener hears of an entity through its reflected object, at once or by way of an
 * activity. A change goes from the entity to the adapter in its notifiee list and on to the
 * Listener, which records it as text. With an activity set, changes are noted until deliver()
 * replays them. Since take() empties the record, a comparison covers just what was heard since the
 * last one.
 */
#include <AradTcam.h>

#include <stdexcept>

#include "Tool.h"

namespace Tool {
namespace {

using namespace Hardware::Mirl::AradTcam;

class Relay : public testing::Test {
 protected:
  void changeFem(TcamAction key) { dir->femInfoNotify(key); }
  // The write count supplies the value, so repeated calls need none of their own.
  void changeProfile() { dir->pmfProfileIs(Kiv::valueToStrep(dir->writeCount())); }
  // Writes to the entity and empties the record, so entries left from earlier would also count as
  // heard.
  bool isHeard() {
    changeProfile();
    return !listener->take().empty();
  }

  // The order of these members matters: the object reflects dir, and the listener attaches to the
  // object.
  Kiv::Ptr<TcamDbStatusDir> dir = tcamDbStatusDirFactory("dir");
  Object object = reflect(dir);
  Kiv::Ptr<Listener> listener = new Listener(object);
};

class HeldRelay : public Relay {
 protected:
  HeldRelay() { object->kivFwkActivityIs(activity); }

  // Also checks that nothing slipped through before the delivery.
  Texts deliver() {
    EXPECT_EQ(listener->take(), Texts{});
    activity->deliver();
    return listener->take();
  }

  Kiv::Ptr<Kiv::ActivityConfig> activity = new Kiv::ActivityConfig;
};

TEST_F(Relay, ACopyHearsOnItsOwnAndKeysAreAsConstAsTheObject) {
  Kiv::Ptr<Listener> const second = new Listener(reflect(dir, true)->clone());
  listener->then = [](Index const& key) { EXPECT_FALSE(key->isConst()); };
  second->then = [](Index const& key) { EXPECT_TRUE(key->isConst()); };
  changeFem(counterA);
  EXPECT_EQ(listener->take(), Texts{"femInfo['counterA']"});
  EXPECT_EQ(second->take(), Texts{"femInfo['counterA']"});

  second->notifierIs(nullptr);
  EXPECT_EQ(dir->notifieeList().size(), 1U);
  // The two references left are the fixture's pointer and the reflected object.
  EXPECT_EQ(dir->references(), 2U);
}

TEST_F(Relay, FollowsItsObjectToAnotherEntityOrToNone) {
  // Keeps the old entity in hand to show that the object lets go of it: no notifiee, and no
  // reference but this one.
  auto const first = std::exchange(dir, tcamDbStatusDirFactory("second"));
  object->notifierIs(dir);
  EXPECT_TRUE(isHeard());
  EXPECT_TRUE(first->notifieeList().empty());
  EXPECT_EQ(first->references(), 1U);

  // An entity of another type leaves the object without an instance, so reads fail instead of
  // reaching the wrong type.
  object->notifierIs(grantStatusFactory("foreign"));
  EXPECT_FALSE(isHeard());
  EXPECT_EQ(outcome(object, Op::read, "pmfProfile"), noInstance);
}

TEST_F(Relay, IsSwitchedAndMarkedWithItsObject) {
  EXPECT_FALSE(object->isRegisteredNotifiee());
  EXPECT_TRUE(reflect(dbNone)->isRegisteredNotifiee());
  object->hasNotificationActiveIs(false);
  EXPECT_FALSE(isHeard());
  // The clone does not inherit the switched-off state.
  EXPECT_TRUE(object->clone()->hasNotificationActive());
  object->hasNotificationActiveIs(true);
  EXPECT_TRUE(isHeard());

  object->kivDoZombieReactors(true);
  EXPECT_FALSE(isHeard() || object->hasNotificationActive());
  EXPECT_TRUE(object->kivMarkedForDeletion());
  // The adapter listens again, but does not switch the object back on.
  object->kivDoZombieReactors(false);
  EXPECT_TRUE(isHeard());
  EXPECT_FALSE(object->hasNotificationActive() || object->kivMarkedForDeletion());
}

TEST_F(Relay, AWatcherThatThrowsKeepsNoOtherFromHearing) {
  Kiv::Ptr<Listener> const second = new Listener(object);
  listener->then = [](Index const&) { throw std::runtime_error("deaf"); };
  changeProfile();
  // The listener records before it throws, hence the plain entry first. The notice of the
  // exception then goes to both listeners, also to the one that did not throw.
  EXPECT_EQ(listener->take(), (Texts{"pmfProfile", "!pmfProfile"}));
  EXPECT_EQ(second->take(), (Texts{"pmfProfile", "!pmfProfile"}));
}

TEST_F(Relay, AWatcherMayDropEverythingInsideAWrite) {
  Object member = reflect(FemInfo(3));
  Index key = reflect(counterA);
  // Clears the very variables handed to the running attributeOp, so the write has to finish
  // without help from the test's pointers.
  listener->then = [&](Index const&) {
    listener->notifierIs(nullptr);
    key = object = member = nullptr;
    dir = nullptr;
  };
  object->attributeOp({object->attributeId("femInfo"), Op::write}, key, member);
  EXPECT_EQ(listener->take(), Texts{"femInfo['counterA']"});
}

TEST_F(HeldRelay, ReportsOneChangeByItsKeyAndMoreAsTheWholeCollection) {
  changeFem(counterA);
  EXPECT_EQ(deliver(), Texts{"femInfo['counterA']"});
  // The last two would read as none and as one, if the counter wrapped.
  for (int const changes : {2, 256, 257}) {
    // The key is the same each time, yet the report has none: changes are counted, not distinct
    // keys.
    for (int i = 0; i < changes; ++i) changeFem(counterB);
    EXPECT_EQ(deliver(), Texts{"femInfo"}) << changes;
  }
  EXPECT_FALSE(activity->hasPending());
}

TEST_F(HeldRelay, AChangeOfAWholeCollectionIsNeverHeldBack) {
  changeFem(counterA);
  // The object's adapter is the sole notifiee here, and the cast gives access to its handlers.
  auto& adapter = static_cast<TcamDbStatusDir::NotifieeConst&>(*dir->notifieeList().first());
  adapter.onFemInfokivImmediate();
  adapter.onFemInfo();
  // The two calls together make one entry, and the held change of counterA stays pending for the
  // delivery below.
  EXPECT_EQ(listener->take(), Texts{"femInfo"});
  EXPECT_EQ(deliver(), Texts{"femInfo['counterA']"});
}

TEST_F(HeldRelay, ASecondAttributeMakesItAFullReplay) {
  changeProfile();
  changeProfile();
  // Two writes of the same scalar merge into one report.
  EXPECT_EQ(deliver(), Texts{"pmfProfile"});

  changeFem(counterA);
  dir->dbInfoIs(dbMpls);
  EXPECT_EQ(object->pendingAttributeId(), GenericIf::allPending);
  // A full replay also names pmfProfile, which has not changed since the last delivery.
  EXPECT_EQ(deliver(), (Texts{"dbInfo['dbMpls']", "femInfo['counterA']", "pmfProfile"}));

  object->pendingAttributeIdIs(GenericIf::wholePending);
  changeFem(counterA);
  // With wholePending the collections are reported without keys.
  EXPECT_EQ(deliver(), (Texts{"dbInfo", "femInfo", "pmfProfile"}));

  object->pendingAttributeIdIs(GenericIf::allPending);
  // No key was noted since the last delivery, so dbMpls is not reported although it still exists.
  EXPECT_EQ(deliver(), Texts{"pmfProfile"});
}

TEST_F(HeldRelay, AChangeMadeInsideAReportWaitsForTheNextDelivery) {
  listener->then = [&](Index const&) { changeFem(counterB); };
  changeFem(counterA);
  EXPECT_EQ(deliver(), Texts{"femInfo['counterA']"});
  EXPECT_EQ(deliver(), Texts{"femInfo['counterB']"});
}

TEST_F(HeldRelay, LeavingTheActivityLosesNoKey) {
  dir->dbInfoIs(dbMpls);
  changeFem(counterA);
  listener->then = [&](Index const& key) {
    if (text(key) == "'dbMpls'") changeFem(counterB);
  };
  // Leaving replays what was pending within this call. By then changes are heard at once, so
  // counterB, changed during the report of dbMpls, comes before counterA, which was noted earlier.
  object->kivFwkActivityIs(nullptr);
  EXPECT_EQ(listener->take(), (Texts{"dbInfo['dbMpls']", "femInfo['counterB']", "femInfo['counterA']", "pmfProfile"}));
  EXPECT_FALSE(activity->hasPending());
}

TEST_F(HeldRelay, AReplayOutlastsAnException) {
  dir->dbInfoIs(dbMpls);
  changeProfile();
  listener->then = [](Index const& key) {
    if (key) throw std::runtime_error("deaf");
  };
  // The replay goes on to pmfProfile after the throw; the exception is announced once at the end,
  // with id -1 because it belongs to no single attribute.
  EXPECT_EQ(deliver(), (Texts{"dbInfo['dbMpls']", "pmfProfile", "!AttributeId(-1)"}));
}

TEST_F(HeldRelay, AWatcherMayDropTheObjectInsideAReplayThatIsCalledDirectly) {
  dir->dbInfoIs(dbMpls);
  changeProfile();
  listener->then = [&](Index const&) {
    listener->notifierIs(nullptr);
    object = nullptr;
    EXPECT_EQ(dir->notifieeList().size(), 1U) << "the object lasts until the replay ends";
  };
  object->handleNotification(activity.get());
  // The listener has left after the first report, so pmfProfile is not heard.
  EXPECT_EQ(listener->take(), Texts{"dbInfo['dbMpls']"});
  EXPECT_TRUE(dir->notifieeList().empty());
}

TEST_F(HeldRelay, AWatcherMayDropEverythingInsideAReplay) {
  // A second object on the same activity, so that the callback also drops one whose replay is not
  // the one running.
  Object queued = object->clone();
  queued->kivFwkActivityIs(activity);
  dir->dbInfoIs(dbMpls);
  changeProfile();
  listener->then = [&](Index const&) {
    listener->notifierIs(nullptr);
    object = queued = nullptr;
    dir = nullptr;
    activity = nullptr;
  };
  EXPECT_EQ(deliver(), Texts{"dbInfo['dbMpls']"});
}

}  // namespace
}  // namespace Tool
