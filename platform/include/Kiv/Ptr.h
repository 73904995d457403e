#pragma once

#include <Kiv/Exception.h>
#include <Kiv/Types.h>

#include <atomic>
#include <concepts>
#include <type_traits>
#include <utility>

namespace Kiv {

class KIV_EXPORT VFPtrInterface {
 public:
  // While set, counts change atomically. Set it before a second thread shares objects or strings.
  static bool enableThreadSafePointers;
};

// A word that holds a reference count, and pays for atomic instructions only when asked to.
class CountWord {
 public:
  constexpr explicit CountWord(U32 word) : word_(word) {}

  U32 value() const { return word_.load(std::memory_order_relaxed); }

  // Adds modulo 2^32 and returns the new word.
  U32 add(U32 delta) {
    if (VFPtrInterface::enableThreadSafePointers) [[unlikely]] {
      return word_.fetch_add(delta, std::memory_order_acq_rel) + delta;
    }
    U32 const word = value() + delta;
    word_.store(word, std::memory_order_relaxed);
    return word;
  }
  U32 inc() { return add(1); }
  U32 dec() { return add(~U32{0}); }

  void bitIs(U32 bit, bool on) {
    if (((value() & bit) != 0) != on) add(on ? bit : 0 - bit);
  }

 private:
  std::atomic<U32> word_;
};

// The base of every counted object. Make one with new and hold it in a Ptr; it is destroyed, once,
// when its last reference goes.
class KIV_EXPORT PtrInterface : public VFPtrInterface {
 public:
  class NotifieeConst;
  class Pin;

  // The attributes that every counted object has.
  static constexpr AttributeId hasNotificationActiveId = 2;
  static constexpr AttributeId kivMarkedForDeletionId = 3;

  PtrInterface(PtrInterface const&) = delete;
  PtrInterface& operator=(PtrInterface const&) = delete;
  virtual ~PtrInterface();

  U32 references() const { return word_.value() & countBits; }
  void referencesInc() const { word_.inc(); }
  void referencesDec() const {
    if ((word_.dec() & (countBits | dyingBit)) == 0) handleZeroRef();
  }
  // Takes a reference that is never given back.
  void referencesLeak() const { referencesInc(); }

  // Takes a reference that cannot become the only owner; hand the result to unpin(). See Pin.
  bool pin() const { return (word_.inc() & countBits) > 1; }
  void unpin(bool wasOwned) const { wasOwned ? referencesDec() : void(word_.dec()); }

  // True from the moment the last reference has gone.
  bool isDying() const { return (word_.value() & dyingBit) != 0; }

  bool hasNotificationActive() const { return (word_.value() & notificationActiveBit) != 0; }
  virtual void hasNotificationActiveIs(bool active) { word_.bitIs(notificationActiveBit, active); }

  bool kivMarkedForDeletion() const { return (word_.value() & markedForDeletionBit) != 0; }
  void kivMarkedForDeletionIs(bool marked) const { word_.bitIs(markedForDeletionBit, marked); }

  // Called when the last reference has gone, before the destructor. If a reference taken in here
  // outlasts the call, the object lives on. Must not throw.
  virtual void zeroReferencesIs(bool) {}

  // The type object of this class, and that of the most derived class that has one.
  static KivType* _fwkType();
  virtual KivType* fwkType() const { return _fwkType(); }

 protected:
  PtrInterface() = default;

 private:
  friend class ReferenceTable;

  static constexpr U32 countBits = (1U << 28) - 1;
  static constexpr U32 listedBit = 1U << 28;  // a text form refers to the object
  static constexpr U32 notificationActiveBit = 1U << 29;
  static constexpr U32 dyingBit = 1U << 30;
  static constexpr U32 markedForDeletionBit = 1U << 31;

  void handleZeroRef() const noexcept;

  mutable CountWord word_{0};
};

// Keeps an object alive for a scope. Unlike a Ptr it never destroys an object that had no owner, so a
// constructor that hands out references to its object holds one of these first.
class PtrInterface::Pin {
 public:
  explicit Pin(PtrInterface const& object) : object_(object), wasOwned_(object.pin()) {}
  ~Pin() { object_.unpin(wasOwned_); }
  Pin(Pin const&) = delete;
  Pin& operator=(Pin const&) = delete;

 private:
  PtrInterface const& object_;
  bool wasOwned_;
};

// A counted pointer. The count lies in the object, so a plain pointer may become a Ptr at any time.
template <class T>
class Ptr {
 public:
  using element_type = T;

  constexpr Ptr() = default;
  Ptr(T* object) : object_(object) {
    if (object_) object_->referencesInc();
  }
  Ptr(Ptr const& other) : Ptr(other.object_) {}
  Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  Ptr(Ptr<U> const& other) requires std::is_convertible_v<U*, T*> : Ptr(other.get()) {}
  ~Ptr() {
    if (object_) object_->referencesDec();
  }

  // The old object is released last, so its destructor already sees the new value.
  Ptr& operator=(Ptr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  template <class U>
  bool operator==(Ptr<U> const& other) const {
    return object_ == other.get();
  }
  bool operator==(T const* other) const { return object_ == other; }

 private:
  T* object_ = nullptr;
};

// A Ptr that was checked not to be null: making one from null raises a RangeException.
template <class T>
class ValidPtr : public Ptr<T> {
 public:
  ValidPtr(Ptr<T> object) : Ptr<T>(std::move(object)) {
    if (!*this) throwRangeException("null ValidPtr");
  }
};

// Null unless the object is a T.
template <class T, class U>
Ptr<T> dynamicCast(Ptr<U> const& object) {
  return dynamic_cast<T*>(object.get());
}

}  // namespace Kiv
