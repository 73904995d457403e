#pragma once

#include <Kiv/Notifiee.h>

#include <vector>

namespace Kiv {

class StreamAdapter;

// A named, counted object whose changes can be watched.
class KIV_EXPORT Entity : public PtrInterface {
 public:
  class NotifieeConst;
  using KivNboAttrLogSa = StreamAdapter;

  // The id under which an exception out of onZeroReferences() is reported.
  static constexpr AttributeId zeroReferencesId = 5;
  // The attributes that every entity has.
  static constexpr AttributeId nameId = 6;
  static constexpr AttributeId fullNameId = 7;
  static constexpr AttributeId parentId = 8;
  // A function, which only the types that can be replicated register.
  static constexpr AttributeId kivHasAttrLogInterfaceId = 154;

  ~Entity() override;

  static KivType* _fwkType();
  KivType* fwkType() const override { return _fwkType(); }

  virtual Name name() const { return name_; }
  // The names from the topmost ancestor down, joined by slashes.
  virtual String8 fullName() const;
  // The name of an attribute, or "AttributeId(99)" for an id without one.
  virtual String8 attributeString(AttributeId) const;

  // A child does not keep its parent alive: whoever sets a parent clears it before the parent goes. Clearing it
  // takes the child off the logs on which it travelled with that parent.
  Ptr<Entity> parent() const { return parent_; }
  void parentIs(Ptr<Entity> const&);
  // For a parent that no Ptr may hold yet, which the result of parent() would delete when it goes.
  Entity* rawParent() const { return parent_; }
  // The collection of the parent that holds this entity.
  AttributeId parentAttrId() const { return parentAttrId_; }
  void parentAttrIdIs(AttributeId id) { parentAttrId_ = id; }
  // Whether a peer that is told to make this child gets its equal: it has not been changed, not even silently, and
  // has taken the place of no other that the peer may still have.
  bool isUntouched() const { return writeCount_ == 0 && !wasChangedSilently_; }
  void wasChangedSilentlyIs(bool silently) { wasChangedSilently_ = silently; }
  // Whether an adapter of it has ever left its link, so that the entity may have stayed in place without one. A link
  // on which it has no adapter then no longer knows what the peer has heard of it.
  bool hasEverLeftALink() const { return hasEverLeftALink_; }
  void hasEverLeftALinkIs(bool left) { hasEverLeftALink_ = left; }

  // How often the entity has been changed and read, modulo 2^32.
  U32 writeCount() const { return writeCount_; }
  U32 readCount() const { return readCount_; }
  void writeCountInc() { ++writeCount_; }
  void readCountInc() const { ++readCount_; }

  // Replication. An entity has at most one adapter on each output; by default it cannot have any.
  virtual bool kivHasAttrLogInterface() const { return false; }
  // The children that travel with it.
  virtual std::vector<Ptr<Entity>> replicatedChildren() const { return {}; }
  // The adapter on this output, or null.
  virtual Ptr<KivNboAttrLogSa> kivNboAttrLogSa(Ptr<NboAttrLog::Out const> const&);
  virtual Ptr<KivNboAttrLogSa const> kivNboAttrLogSa(Ptr<NboAttrLog::Out const> const&) const;
  // Another adapter of this entity that serves the message channel of the one given, or null.
  virtual Ptr<KivNboAttrLogSa> kivNboAttrLogSaForMsgChannel(Ptr<KivNboAttrLogSa> const&) const;
  // Makes the adapter on `out`, or gives the existing one the notification bits of `flags`.
  virtual ValidPtr<KivNboAttrLogSa> kivNboAttrLogSaIs(PtrInterface::NotifieeConst::Kiv_BitSet flags, U32 aux,
                                                      Ptr<NboAttrLog::Out> const& out, PtrInterface* owner);
  // Takes the adapter on this output from the demultiplexer and returns it. What it owes is not sent, and the link
  // no longer answers for the entity, unless that adapter is kept and attached again. A change that the peer writes
  // to the entity meanwhile is lost, so the peer closes the link when it hears of that.
  virtual Ptr<KivNboAttrLogSa> kivNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const&);

 protected:
  explicit Entity(Name name) : name_(std::move(name)) {}

 private:
  friend class PtrInterface::NotifieeConst;

  Name name_;
  Entity* parent_ = nullptr;
  AttributeId parentAttrId_ = 0;
  bool wasChangedSilently_ = false;
  bool hasEverLeftALink_ = false;
  U32 writeCount_ = 0;
  mutable U32 readCount_ = 0;
  ListRaw<PtrInterface::NotifieeConst> attached_;  // all whose notifier this is, registered or not
};

class KIV_EXPORT Entity::NotifieeConst : public PtrInterface::NotifieeConst {
 public:
  // For entities that announce a new parent or version; the framework itself announces neither.
  virtual void onParent() {}
  virtual void onVersion() {}
};

}  // namespace Kiv
