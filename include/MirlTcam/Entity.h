// What all entities and their watchers share.
//
// Members are named after their attribute. For a scalar `a`:
//
//   a()                 the value; counts a read
//   aIs(v)              if v differs: stores it, counts a write and calls onA() on every watcher
//   aInc(d), aDec(d)    modulo 2^32; count a read, call onA() unless d is 0, and return the new value
//
// For a collection `c` of values:
//
//   c(key)              a copy of the member, or the default value; counts a read
//   cIs(...)            inserts or overwrites; if that changes anything, counts a write and calls onC(key)
//   cDel(key or it)     removes, counts a write, calls onC(key) and returns the member; the default if there is none
//   cDelAll()           cDel for every member, in the order of the map
//   cNotify(key)        calls onC(key), whether or not there is such a member
//   newC(...)           inserts, in place of any member with the key, and neither counts nor calls
//   cMap()              the map itself, to walk
//
// A collection of entities or counted objects differs in this: an absent member is null, and cIs finds or creates
// the member and counts a write either way. It calls onC(key) only for a new one, and raises a NameInUseException
// if the existing one was made with other arguments. The owner's destructor runs cDelAll().
//
// Watchers are called before the mutator returns: attribute-log adapters first, the others in the order in which
// they registered. A callback may change, register, unregister and release anything. An exception that it throws
// goes to its watcher's onNotificationException(), and the remaining watchers are still called.
// A watcher must not keep a reference that it takes to a dying entity: once the destructor runs, it is freed anyway.
#pragma once

#include <MirlTcam/Schema.h>

#include <Kiv/Entity.h>
#include <Kiv/HashMap.h>

namespace Hardware::Mirl::Model {

class Entity;

// Hears an entity's changes once it is both attached, with notifierIs(), and registered, with
// isRegisteredNotifieeIs(true). The entity does not own it; destroying it unregisters it.
class KIV_EXPORT Watcher : public Kiv::Entity::NotifieeConst, public Kiv::ListLink<Watcher> {
 public:
  ~Watcher() override;

  void isRegisteredNotifieeIs(bool) const override;

  // Marks this watcher for deletion and silences it, or revives it.
  virtual void kivDoZombieReactors(bool zombie);

 protected:
  Watcher() = default;

  void watch(Entity const*);

  // Receives the callbacks that are not overridden, for watchers that treat all attributes alike. `key` points to
  // the key of a collection's member, and is null for a scalar or a collection as a whole.
  virtual void onChange(Kiv::AttributeId, void const* /*key*/) {}

 private:
  void link() const;
  void unlink() const;
};

class KIV_EXPORT Entity : public Kiv::Entity {
 public:
  // The registered watchers, in the order in which they are called.
  Kiv::ListRaw<Watcher> const& notifieeList() const { return notifiees_; }

  // Calls onZeroReferences() on every watcher.
  void zeroReferencesIs(bool) override;

 protected:
  using Kiv::Entity::Entity;

  template <class T>
  T read(T const& value) const {
    readCountInc();
    return value;
  }

 private:
  friend class Watcher;

  virtual bool callsFirst(Watcher const&) const { return false; }

  Kiv::ListRaw<Watcher> notifiees_;
};

// The base of T::NotifieeConst.
template <class T>
class KIV_EXPORT WatcherOf : public Watcher {
 public:
  // Anything but a T detaches.
  void notifierIs(Kiv::Ptr<Kiv::PtrInterface const> const& entity) override {
    watch(dynamic_cast<T const*>(entity.get()));
  }
  Kiv::Ptr<T const> notifier() const { return static_cast<T const*>(rawNotifier()); }
};

// T::Notifiee: a watcher that may also change its entity.
template <class T>
class KIV_EXPORT Notifiee : public T::NotifieeConst {
 public:
  Kiv::Ptr<T> notifier() const { return static_cast<T*>(this->rawNotifier()); }
};

}  // namespace Hardware::Mirl::Model
