// Reflection objects that refer to a live object and keep it alive. One that is given null or an object of another
// type refers to none. Their text is the object's reference; see <Kiv/Reference.h>.
#pragma once

#include <Kiv/GenericIf/Base.h>

namespace Kiv {

// What the two below share: the attributes that every counted object has.
class KIV_EXPORT GenericIfInstance : public GenericIf {
 public:
  // Whether this object is const or not.
  virtual PtrInterface* obj() const = 0;

  // Accepts the framework's base types too. They are first among an object's bases, so the address is the same.
  void const* voidPtrIs(Ptr<KivType const> const&) const final;
  Ptr<GenericIf> attributeOp(AttributeOp const&, Ptr<GenericIf const> const& index = {},
                             Ptr<GenericIf> const& value = {}) override;
  String8 strRep() const final;
  using GenericIf::clone;
  Ptr<GenericIf> clone() final { return type()->genericIf_(obj(), isConst()); }

 protected:
  using GenericIf::GenericIf;

  // Raises what is due unless the request is a plain read and there is an object to read.
  ValidPtr<PtrInterface> objToRead(AttributeOp const&, Ptr<GenericIf const> const& index) const;
};

class KIV_EXPORT GenericIfPtrInterface : public GenericIfInstance {
 public:
  GenericIfPtrInterface(KivType const& type, PtrInterface* object, bool isConst)
      : GenericIfInstance(type, isConst), obj_(type.instance(object)) {}

  PtrInterface* obj() const final { return obj_.get(); }
  void objIs(PtrInterface* object) { obj_ = type()->instance(object); }

 private:
  KivType const* frameworkType() const final { return typeOf<PtrInterface>(); }

  Ptr<PtrInterface> obj_;
};

// The entity is its notifier, although it stands in no watcher list itself.
class KIV_EXPORT GenericIfEntity : public GenericIfInstance {
 public:
  GenericIfEntity(KivType const&, PtrInterface* entity, bool isConst);

  Entity* obj() const final { return rawNotifier(); }
  void notifierIs(Ptr<PtrInterface const> const&) override;

  Ptr<GenericIf> attributeOp(AttributeOp const&, Ptr<GenericIf const> const& index = {},
                             Ptr<GenericIf> const& value = {}) override;

 private:
  KivType const* frameworkType() const final { return typeOf<Entity>(); }
  Ptr<GenericIf> hasAttrLogInterface(AttributeOp const&, Ptr<GenericIf const> const& index) const;
};

}  // namespace Kiv
