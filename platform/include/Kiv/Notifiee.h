#pragma once

#include <Kiv/ListRaw.h>
#include <Kiv/String.h>

#include <memory>

namespace Kiv {

class ActivityConfig;
class ActivitySm;
class Entity;

// The base of everything that watches an entity, its notifier. It starts detached, unregistered and active.
class KIV_EXPORT PtrInterface::NotifieeConst : public PtrInterface, public ListLink<PtrInterface::NotifieeConst> {
 public:
  enum Flag : U32 {
    flagWritableCheck = 0x4,         // a local change needs convertedToWritable() before it is sent
    flagReadOnlyProxy = 0x8,         // the peer may not write back
    flagApplying = 0x10,             // the adapter is changing its own entity; the next change is not sent
    flagTransactionMarked = 0x20,    // the child goes at the end of its parent's transaction unless announced
    flagWeakReference = 0x40,        // the adapter does not keep its entity alive
    flagNoOutput = 0x120,            // either bit: nothing is sent
    flagMuted = 0x2000,              // changes are ignored
    flagArriving = 0x10000,          // the peer's first full state is not in yet; a local change is refused
    wasRegistered = 0x80000,         // registered when notification was last switched off
    flagFlowControlled = 0x100000,   // the adapter has no flow state and paces itself by the output's room
    flagInFlowOut = 0x400000,        // a flow-out pass is running
    flagOfChildren = 0x1000000,      // the adapter's entity is a child, or a directory of children
    flagNoChildMessage = 0x2000000,  // the child is not announced again
    flagLive = 0x4000000,            // without it nothing is sent
    flagDefer = 0x8000000,           // changes wait for a pass even when there is room
  };

  class Kiv_BitSet {
   public:
    constexpr Kiv_BitSet(U32 bits = 0) : bits_(bits) {}

    // The bits that whoever attaches an adapter decides; the others are the adapter's own state.
    static constexpr U32 notificationBitMask() { return 0xFA8FFFFF; }

    constexpr U32 value() const { return bits_; }
    // Whether any of `flags` is set.
    constexpr bool has(U32 flags) const { return (bits_ & flags) != 0; }
    constexpr void set(U32 flags, bool on) { bits_ = on ? bits_ | flags : bits_ & ~flags; }
    constexpr void notificationFlagsIs(Kiv_BitSet other) {
      bits_ = (bits_ & ~notificationBitMask()) | (other.bits_ & notificationBitMask());
    }
    constexpr bool operator==(Kiv_BitSet const&) const = default;

   private:
    U32 bits_;
  };

  ~NotifieeConst() override;

  Kiv_BitSet kiv_bitSet() const { return flags_; }
  void kiv_bitSetIs(Kiv_BitSet flags) { flags_ = flags; }
  void notificationFlagsIs(Kiv_BitSet flags) { flags_.notificationFlagsIs(flags); }
  bool hasFlag(U32 flags) const { return flags_.has(flags); }
  void flagIs(U32 flags, bool on) { flags_.set(flags, on); }

  // The notifier's name; empty while detached.
  virtual Name name() const;

  // Anything but an entity detaches.
  virtual void notifierIs(Ptr<PtrInterface const> const&);

  // A weak watcher does not keep its notifier alive, and is detached when that goes.
  bool isWeakReference() const { return weak_; }
  void isWeakReferenceIs(bool);

  bool isRegisteredNotifiee() const { return registered_; }
  virtual void isRegisteredNotifieeIs(bool registered) const { registered_ = registered; }

  // Off unregisters; on restores the registration that was in force before.
  void hasNotificationActiveIs(bool) override;

  // The object on whose behalf this one watches; by default itself.
  virtual Ptr<PtrInterface> kivReactor() const { return kivRawReactor(); }
  virtual NotifieeConst* kivRawReactor() const { return const_cast<NotifieeConst*>(this); }
  virtual bool isStreamAdapter() const { return false; }

  // A callback of this watcher threw. Runs inside the handler, so `throw;` reaches the exception.
  virtual void onNotificationException(AttributeId) {}
  // The notifier has lost its last reference.
  virtual void onZeroReferences() {}

  // While the watcher belongs to an activity, the reports that it submits to kivOnAttribute() wait for that
  // activity's next delivery. Leaving the last activity delivers them at once.
  void kivFwkActivityIs(Ptr<ActivityConfig> const&);

  // What the next handleNotification() has to report: one attribute, or one of these.
  static constexpr AttributeId nothingPending = 0;
  static constexpr AttributeId allPending = -1;    // every scalar, and what has changed of every collection
  static constexpr AttributeId wholePending = -2;  // every scalar, and every collection as a whole
  AttributeId pendingAttributeId() const { return pending_; }
  void pendingAttributeIdIs(AttributeId);

  // Reports what is pending. This one has nothing to report it to, and forgets it.
  virtual void handleNotification(ActivityConfig*) { pendingAttributeIdIs(nothingPending); }

 protected:
  NotifieeConst();

  Entity* rawNotifier() const { return notifier_; }

  // True if the report of this attribute has to wait for handleNotification(). It is then counted in `counter`,
  // if there is one, which stops at its maximum.
  bool kivOnAttribute(AttributeId, U8* counter);
  // Null until the watcher first joins an activity.
  ActivitySm* actsm() const { return sm_.get(); }
  // For handleNotification(): lets the next report pass kivOnAttribute().
  static void redispatch(ActivitySm*);

 private:
  friend class Entity;

  void attach(Entity*);

  Entity* notifier_ = nullptr;
  std::unique_ptr<ActivitySm> sm_;
  AttributeId pending_ = nothingPending;
  Kiv_BitSet flags_ = flagLive;
  bool weak_ = false;
  mutable bool registered_ = false;
};

}  // namespace Kiv
