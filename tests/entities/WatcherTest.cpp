// Who is called, in which order, and what a callback may do meanwhile.
#include <AradTcam.h>
#include <AradTcamDbMgrTypes.h>
#include <AradUdfTypes.h>

#include <gtest/gtest.h>

#include <random>

#include "support/Allocations.h"
#include "support/Listener.h"
#include "support/Raises.h"

namespace {

using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;
using Kiv::Ptr;
using Support::listen;
using Support::listenWeakly;
using Config = TcamBankRequestConfig;
using Listener = Support::Listener<Config>;
using Ids = std::vector<Kiv::AttributeId>;

class Watcher : public testing::Test {
 protected:
  // Adds its letter to `calls` and, the first time, runs `once`.
  Ptr<Listener> add(char letter, std::function<void()> once = {}) {
    return listen(config, [this, letter, once](auto...) mutable {
      calls += letter;
      // `once` is emptied before it runs, so a nested announcement that reaches the same watcher
      // adds a letter but does not run it again.
      if (once) std::exchange(once, nullptr)();
    });
  }

  std::string change() {
    calls.clear();
    // An increment is a change whatever the count was, so there is something to announce.
    config->reqCountInc(1);
    return calls;
  }

  Ptr<Config> config = tcamBankRequestConfigFactory("config");
  std::string calls;
};

TEST_F(Watcher, IsCalledInOrderOfRegistration) {
  auto a = add('a'), b = add('b'), c = add('c');
  // Registering a watcher that is already registered keeps its place, but switching one off and on
  // puts it last. With c released that gives "ba".
  b->isRegisteredNotifieeIs(true);
  EXPECT_EQ(change(), "abc");
  a->isRegisteredNotifieeIs(false);
  EXPECT_EQ(change(), "bc");
  a->isRegisteredNotifieeIs(true);
  c = nullptr;
  EXPECT_EQ(change(), "ba");
}

TEST_F(Watcher, KeepsItsRegistrationFromOneNotifierToTheNext) {
  auto const a = add('a'), b = add('b');
  EXPECT_EQ(a->name(), "config");
  // An entity of another type is not accepted: the notifier becomes null and the name empty. The
  // registration is remembered, so the next fitting notifier lists the watcher again, behind b.
  // Giving b the notifier it already has does not move it.
  a->notifierIs(tcamBankRequestStatusFactory("of another type"));
  EXPECT_FALSE(a->notifier());
  EXPECT_EQ(a->name(), "");
  EXPECT_EQ(change(), "b");
  a->notifierIs(config);
  b->notifierIs(config);
  EXPECT_EQ(change(), "ba");
}

TEST_F(Watcher, SwitchingNotificationOnRestoresOnlyAnEarlierRegistration) {
  auto const a = add('a'), b = add('b');
  b->isRegisteredNotifieeIs(false);
  for (bool const active : {false, true}) {
    a->hasNotificationActiveIs(active);
    b->hasNotificationActiveIs(active);
    EXPECT_EQ(change(), active ? "a" : "");
  }
}

TEST_F(Watcher, HoldsItsNotifierUnlessItIsWeak) {
  auto const a = add('a');
  // One reference is the fixture's, the other the watcher's. Turning weak drops the watcher's, and
  // it takes none on its next notifier.
  EXPECT_EQ(config->references(), 2U);
  a->isWeakReferenceIs(true);
  auto other = tcamBankRequestConfigFactory("other");
  a->notifierIs(other);
  EXPECT_EQ(config->references(), 1U);
  EXPECT_EQ(other->references(), 1U);

  // Even a weak watcher that is not registered has its notifier cleared when the entity goes;
  // otherwise it would point at freed memory.
  auto const unregistered = listenWeakly(other);
  unregistered->isRegisteredNotifieeIs(false);
  other = nullptr;
  EXPECT_EQ(a->heard, Ids{5});
  EXPECT_FALSE(a->notifier());
  EXPECT_FALSE(unregistered->notifier());
}

TEST_F(Watcher, UnlinksItselfEvenWhenMarkedForDeletion) {
  add('a')->kivMarkedForDeletionIs(true);
  EXPECT_TRUE(config->notifieeList().empty());
}

TEST_F(Watcher, AnAnnouncementReachesThoseWhoWereRegisteredAndAreStillOwned) {
  Ptr<Listener> a, released, unregistered, late;
  // Those registered at the start are a, r and u. Here a unregisters u, which is still called, and
  // releases r, which is skipped; l comes too late for this round. As a also releases itself while
  // its callback runs, the next round reaches l alone.
  a = add('a', [&] {
    late = add('l');
    unregistered->isRegisteredNotifieeIs(false);
    released = a = nullptr;
  });
  released = add('r');
  unregistered = add('u');
  EXPECT_EQ(change(), "au");
  EXPECT_EQ(change(), "l");
}

TEST_F(Watcher, AnEntityReleasedByACallbackLastsUntilAllHaveHeard) {
  // Both watchers are weak and the callback drops the last reference, so reqCountIs itself has to
  // keep the entity until the second watcher has heard 258. The destruction, 5, comes after that.
  auto const first = listenWeakly(config, [&](auto...) { config = nullptr; });
  auto const second = listenWeakly(config);
  config->reqCountIs(1);
  EXPECT_EQ(second->heard, (Ids{258, 5}));
}

TEST_F(Watcher, DoesNotHearWhatItsOwnDestructorChanges) {
  struct Tidy : Listener {
    using Listener::Listener;
    // The notifier can still be reached and changed from the destructor of a derived watcher. The
    // change goes to a, not back to the watcher being destroyed.
    ~Tidy() override { notifier()->reqCountIs(1); }
  };
  Ptr tidy = new Tidy(config, [&](auto...) { calls += 't'; });
  auto const a = add('a');
  tidy = nullptr;
  EXPECT_EQ(calls, "a");
}

TEST_F(Watcher, ANestedAnnouncementEndsBeforeTheOuterGoesOn) {
  // B increments the count inside the first round: outer a and B, then nested a, B and c, and last
  // the outer c.
  auto const a = add('a'), b = add('B', [&] { config->reqCountInc(1); }), c = add('c');
  EXPECT_EQ(change(), "aBaBcc");
}

TEST_F(Watcher, AnExceptionGoesToTheWatcherThatThrewIt) {
  auto const a = add('a', [] { throw 7; }), b = add('b');
  EXPECT_EQ(change(), "ab");
  EXPECT_EQ(a->failed, Ids{258});
  EXPECT_EQ(b->failed, Ids{});
}

TEST_F(Watcher, AnExceptionOutOfTheHandlerLeavesTheMutatorButNoDestructor) {
  struct Rethrower : Listener {
    using Listener::Listener;
    // A bare `throw` needs an exception in flight, so the handler has to be called from within the
    // catch.
    void onNotificationException(Kiv::AttributeId) override { throw; }
  };
  Ptr const first = new Rethrower(config, [](auto...) { Kiv::throwRangeException("twice"); });
  first->isWeakReferenceIs(true);
  auto const second = listenWeakly(config);

  // The count is stored before the watchers are called, so it is 3 in spite of the exception. The
  // second watcher is not reached, and nothing but its own Ptr refers to it afterwards. Destroying
  // the entity runs the throwing watcher again, but this time nothing gets out and the second
  // watcher hears 5.
  EXPECT_EQ(Support::raised([&] { config->reqCountIs(3); }), "twice");
  EXPECT_EQ(config->reqCount(), 3U);
  EXPECT_EQ(second->references(), 1U);
  config = nullptr;
  EXPECT_EQ(second->heard, Ids{5});
}

TEST_F(Watcher, AHandfulCostsNoAllocationAndACrowdIsStillCalled) {
  struct Counter : Config::NotifieeConst {
    void onReqCount() override { ++count; }
    int count = 0;
  };
  std::vector<Counter> counters(40);
  for (std::size_t size = 1; Counter & counter : counters) {
    counter.notifierIs(config);
    counter.isRegisteredNotifieeIs(true);
    std::size_t const allocations = Support::allocationsIn([&] { config->reqCountInc(1); });
    // With up to 8 watchers an announcement must not allocate; beyond that it may. The watcher
    // added in a round has counted 1 by now, and the first one ends at 40.
    EXPECT_TRUE(allocations == 0 || size > 8) << size;
    EXPECT_EQ(counter.count, 1);
    ++size;
  }
  EXPECT_EQ(counters.front().count, 40);
}

TEST(Destruction, AnnouncesTheRemovalOfObjectsButNotOfValues) {
  auto const lastWords = [](auto entity, auto const& fill) {
    // The entity is filled before the listener is attached, so the additions are not heard.
    fill(*entity);
    auto const listener = listenWeakly(entity);
    entity = nullptr;
    EXPECT_FALSE(listener->notifier());
    return listener->heard;
  };
  Ptr<Kiv::Entity> orphan;
  auto const fillDatabases = [&](TcamDbStatusDir& dir) {
    orphan = dir.dbInfoIs(dbMpls);
    dir.dbInfoIs(dbIpPacl);
    dir.femInfoIs(dp, 1);
  };
  // 5 comes first, then one 258 for each of the two databases; the value stored by femInfoIs is
  // not announced. The child held by `orphan` outlives the directory and must lose its parent.
  EXPECT_EQ(lastWords(tcamDbStatusDirFactory(""), fillDatabases), (Ids{5, 258, 258}));
  EXPECT_FALSE(orphan->parent());

  EXPECT_EQ(lastWords(tcamQualifierStatusDirFactory(""), [](auto& dir) { dir.qualifierStatusIs("q", 1, true, 2); }),
            (Ids{5, 258}));
  EXPECT_EQ(lastWords(pmfInstructionConfigFactory(""), [](auto& dir) { dir.instructionIs("i", {}, {}, {}, {}, 0); }),
            (Ids{5, 258}));
  EXPECT_EQ(lastWords(udfConfigDirFactory(""), [](auto& dir) { dir.udfIs({}, {}); }), (Ids{5, 258}));
  EXPECT_EQ(lastWords(grantStatusFactory(""), [](auto& dir) { dir.grantIs({}); }), Ids{5});
}

TEST(Destruction, AChildAddedMeanwhileIsLeftWithoutAParent) {
  auto dir = tcamDbStatusDirFactory("dir");
  dir->dbInfoIs(dbMpls);
  Ptr<TcamDbInfo> latecomer;
  auto const listener = listenWeakly(dir, [&, dying = dir.get()](Kiv::AttributeId id, void const*) {
    if (id == 258) latecomer = dying->newDbInfo(dbMpls);
  });
  dir = nullptr;
  EXPECT_FALSE(latecomer->parent());
}

// Callbacks change, move and release entities and watchers at random, their own included. The sanitizers see any use
// of freed memory, and the allocation counter anything that is never freed.
class Mayhem {
 public:
  explicit Mayhem(U32 seed) : engine_(seed) {
    for (int round = 0; round < 300; ++round) {
      // A step costs one, so callbacks that take further steps cannot nest without end. At 0,
      // callbacks set off while the members are destroyed do nothing.
      budget_ = 12;
      act();
    }
    budget_ = 0;
  }

 private:
  using Dir = TcamDbStatusDir;

  U32 below(U32 limit) { return static_cast<U32>(engine_() % limit); }

  void act(Dir* notifier = nullptr) {
    if (budget_ == 0) return;
    --budget_;
    Ptr<Dir>& slot = dirs_[below(2)];
    auto& watcher = watchers_[below(4)];
    U32 const choice = below(13);
    if (choice == 0) slot = nullptr;
    if (choice == 1) watcher = nullptr;
    if (choice == 2 && !slot) slot = tcamDbStatusDirFactory("dir");
    if (choice == 3 || choice == 4) watcher = newWatcher(slot);
    if (choice == 5 && watcher) watcher->notifierIs(Ptr(slot));
    if (choice == 6 && watcher) watcher->isWeakReferenceIs(!watcher->isWeakReference());
    if (choice == 7 && watcher) watcher->isRegisteredNotifieeIs(!watcher->isRegisteredNotifiee());

    // A plain pointer, so that nothing but the mutator keeps the entity alive.
    Dir* const dir = notifier ? notifier : slot.get();
    if (choice < 8 || !dir) return;
    Database const db{below(4)};
    if (choice <= 9) children_[below(2)] = dir->dbInfoIs(db);
    if (choice == 10) dir->dbInfoDel(db);
    if (choice == 11) dir->dbInfoDelAll();
    if (choice == 12) dir->femInfoIs(dp, static_cast<U8>(db));
    // A full name leads through the parent, so a link left to a freed directory would show here.
    for (auto const& child : children_) {
      if (child) child->fullName();
    }
  }

  Ptr<Support::Listener<Dir>> newWatcher(Ptr<Dir> const& dir) {
    auto watcher = below(2) == 0 ? listen(dir) : listenWeakly(dir);
    // The pointer is raw because a Ptr to the watcher in its own action would be a cycle and keep
    // it alive for good. The notifier is read after the first step, which may have changed it.
    watcher->action = [this, self = watcher.get()](auto...) {
      act();
      Dir* const notifier = self->notifier().get();
      act(notifier);
    };
    return watcher;
  }

  std::mt19937 engine_;
  // Declared before the arrays and so destroyed after them, because callbacks during their
  // destruction still read it.
  int budget_ = 0;
  Ptr<TcamDbInfo> children_[2];
  Ptr<Dir> dirs_[2];
  Ptr<Support::Listener<Dir>> watchers_[4];
};

TEST(Callback, MayChangeAndReleaseAnything) {
  for (U32 seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Taken after the trace is set up, and compared once the temporary Mayhem has been destroyed
    // at the end of its statement.
    std::size_t const before = Support::allocatedBytes();
    Mayhem{seed};
    EXPECT_EQ(Support::allocatedBytes(), before);
  }
}

}  // namespace
