/*
 * Pins down when a reference-counted object dies: at the last reference, after a rescue, under a
 * pin, and with several threads copying. Object counts its own deaths and offers a hook at the
 * release and one in the destructor, through which a test can take references at those awkward
 * moments. The last test covers Expect, whose scopes nest and unwind with an exception.
 */
#include <Kiv/Ptr.h>
#include <Kiv/String.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "support/Raises.h"

namespace {

using Kiv::Ptr;

struct Object : Kiv::PtrInterface {
  explicit Object(int& deathCount) : deaths(deathCount) {}
  ~Object() override {
    if (whenDestroyed) whenDestroyed(this);
    ++deaths;
  }
  void zeroReferencesIs(bool) override {
    if (whenReleased) whenReleased(this);
  }

  int& deaths;
  std::function<void(Object*)> whenReleased;
  std::function<void(Object*)> whenDestroyed;
};

TEST(Ptr, TheLastReferenceDestroysTheObjectWhateverItsFlags) {
  int deaths = 0;
  Ptr<Object> first = new Object(deaths);
  first->hasNotificationActiveIs(true);
  first->kivMarkedForDeletionIs(true);
  first->kivMarkedForDeletionIs(true);
  Ptr<Kiv::PtrInterface const> second = first;
  Ptr<Object> third = std::move(first);
  EXPECT_FALSE(first);
  // Moving from first passes its reference on without adding one, so second and third make 2.
  EXPECT_EQ(third->references(), 2U);
  EXPECT_TRUE(third->hasNotificationActive() && third->kivMarkedForDeletion());

  third = nullptr;
  // second holds the only reference here, so the assignment must take the new one before it drops
  // the old, or the object would die halfway.
  second = second.get();
  EXPECT_EQ(deaths, 0);
  second = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(Ptr, ReferencesTakenAndDroppedOnTheWayOutDestroyNothingTwice) {
  int deaths = 0;
  Ptr<Object> object = new Object(deaths);
  // Each hook passes a raw pointer, so calling this lambda builds a Ptr: the count rises from 0
  // and falls back to 0 inside the release and again inside the destructor. Neither may start a
  // second destruction.
  object->whenReleased = object->whenDestroyed = [&](Ptr<Object> const& self) {
    EXPECT_TRUE(self->isDying());
    EXPECT_FALSE(object);
  };
  object = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(Ptr, AnObjectRescuedAtZeroReferencesLivesOn) {
  int deaths = 0;
  Ptr<Object> rescued;
  Ptr<Object> object = new Object(deaths);
  object->whenReleased = [&](Object* self) { rescued = self; };
  object = nullptr;
  ASSERT_EQ(deaths, 0);
  EXPECT_FALSE(rescued->isDying());

  // With the hook still set, dropping this reference would store the object in rescued once more.
  rescued->whenReleased = nullptr;
  rescued = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(Ptr, APinProtectsAConstructorAndOutlastsTheOwner) {
  struct HandsItselfOut : Object {
    explicit HandsItselfOut(int& deathCount) : Object(deathCount) {
      // Nobody owns the object yet, so without the pin the end of lent would take the count back
      // to zero and destroy the object inside its own constructor.
      Pin const pin(*this);
      Ptr<Object> const lent = this;
    }
  };
  int deaths = 0;
  Ptr<Object> object = new HandsItselfOut(deaths);
  EXPECT_EQ(object->references(), 1U);
  {
    Kiv::PtrInterface::Pin const pin(*object);
    object = nullptr;
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(Ptr, ThreadsShareObjectsAndStringsOnceTheSwitchIsOn) {
  int deaths = 0;
  Ptr<Object> object = new Object(deaths);
  Kiv::String8 const text = "shared";
  auto const copyOften = [&] {
    for (int round = 0; round < 100; ++round) {
      std::vector const copies(1000, std::pair(object, text));
    }
  };

  // The switch is thrown while only this thread runs, and thrown back after the joins, so no count
  // is ever changed in two modes at once.
  Kiv::VFPtrInterface::enableThreadSafePointers = true;
  std::thread threads[] = {std::thread(copyOften), std::thread(copyOften), std::thread(copyOften)};
  for (std::thread& thread : threads) thread.join();
  Kiv::VFPtrInterface::enableThreadSafePointers = false;

  EXPECT_EQ(object->references(), 1U);
  EXPECT_EQ(text, "shared");
  object = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(Expect, HoldsForItsScopeAndIsUndoneByAnException) {
  using Kiv::Expect;
  Expect const outer(Expect::range);
  auto const text = Support::raised<Kiv::NameInUseException>([] {
    Expect const inner(Expect::nameInUse);
    EXPECT_TRUE(Expect::inForce(Expect::nameInUse) && Expect::inForce(Expect::range));
    Kiv::throwNameInUseException("taken");
  });
  EXPECT_EQ(text, "taken");
  EXPECT_FALSE(Expect::inForce(Expect::nameInUse));
  EXPECT_TRUE(Expect::inForce(Expect::range));
}

}  // namespace
