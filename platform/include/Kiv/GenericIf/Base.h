#pragma once

#include <Kiv/KivType.h>
#include <Kiv/Notifiee.h>

namespace Kiv {

// A reflection object. It stands for a copy of a value, or for a counted object or entity, and is made by the type
// object of that type. A const one refuses changes and hands out const ones. A request that fails changes nothing.
class KIV_EXPORT GenericIf : public PtrInterface::NotifieeConst {
 public:
  class AttributeIteratorConst;
  struct List;
  class List_;
  class Watcher;

  struct AttributeOp {
    enum OpId : S32 { read = 0, count = 1, changeCount = 2, contains = 3, equals = 100, write = 128, remove = 129 };

    bool modifies() const { return opId >= write; }

    AttributeId attributeId;
    OpId opId;
  };

  // The id of a value as a whole.
  static constexpr AttributeId wholeValueId = 0;

  ~GenericIf() override;

  KivType const* type() const { return &type_; }
  bool isConst() const { return isConst_; }

  // The address of the value or object, if it is of this type; otherwise raises a TypeException that names its own.
  // Null if there is no object.
  virtual void const* voidPtrIs(Ptr<KivType const> const&) const = 0;
  // The same for a value. The result lives as long as this object.
  template <class T>
  T const& as() const {
    return *static_cast<T const*>(voidPtrIs(typeOf<T>()));
  }

  // Raises an UnknownAttrException with the name unless the type has such an attribute.
  virtual AttributeId attributeId(std::string_view name) const;
  // The name of an attribute, or "AttributeId(99)" for an id without one.
  virtual String8 attributeString(AttributeId) const;

  //   code          of                     index                value                 result
  //   read          a field                                                           its value
  //                 a function             List_ of arguments                         its result, or null
  //                 a collection           key                                        the member (1)
  //   write         a field                                     the new value         null
  //                 values with own keys                        the member            null
  //                 other values           key                  the member            null
  //                 objects                                     List_ to make one     the member, found or made
  //   remove        a collection           key                                        what was removed (1)
  //   contains      a collection           key                                        bool
  //   count         a collection                                                      U32
  //   changeCount   a collection                                                      U32
  //   equals        wholeValueId           the other value                            bool
  //
  // (1) If there is none: the default value, or null for objects.
  // A request that needs an object where there is none raises a RangeException, once its arguments have passed.
  virtual Ptr<GenericIf> attributeOp(AttributeOp const&, Ptr<GenericIf const> const& index = {},
                                     Ptr<GenericIf> const& value = {});

  // The first test of every request: raises a ConstException if it would change a const object.
  void checkConst(AttributeOp const& op) const {
    if (isConst_ && op.modifies()) throwConstException("attempting to modify a const instance");
  }

  // The text that the type object reads back.
  virtual String8 strRep() const = 0;

  // Another copy of the value, or another reflection object of the same object, as const as this one.
  virtual Ptr<GenericIf> clone();
  Ptr<GenericIf const> clone() const { return const_cast<GenericIf*>(this)->clone(); }

  // Marks this object for deletion and silences it, or takes the mark off.
  virtual void kivDoZombieReactors(bool zombie) { kivMarkedForDeletionIs(zombie); }

  // A walk of a collection from its first member, or from the one with this key; it is over at once if there is none.
  // Both raise an UnknownAttrException for any other id.
  virtual AttributeIteratorConst attributeIteratorConst(AttributeId) const;
  virtual AttributeIteratorConst attributeIteratorKeyConst(AttributeId, Ptr<GenericIf const> const& key) const;

  // What the members of AttributeIteratorConst call. iterClone returns a new state, the other two null.
  virtual bool attributeIterator_nonNull(AttributeIteratorConst const&) const { return false; }
  virtual Ptr<GenericIf const> attributeIterator_iterKey(AttributeIteratorConst const&) const { return nullptr; }
  virtual Ptr<GenericIf> attributeIterator_iterObj(AttributeIteratorConst const&) { return nullptr; }
  Ptr<GenericIf const> attributeIterator_iterObj(AttributeIteratorConst const& it) const {
    return const_cast<GenericIf*>(this)->attributeIterator_iterObj(it);
  }
  virtual void* attributeIterator_iterInc(AttributeIteratorConst const&) const { return nullptr; }
  virtual void* attributeIterator_iterClone(AttributeIteratorConst const&) const { return nullptr; }
  virtual void* attributeIterator_iterDel(AttributeIteratorConst const&) const { return nullptr; }

  // Tells every watcher.
  void onNotificationException(AttributeId) override;

  // what() is the name of the attribute, parameter or type concerned.
  struct KIV_EXPORT TypeException : Exception {  // an argument is missing or of this type
    using Exception::Exception;
  };
  struct KIV_EXPORT BadIndexAttrException : Exception {  // this attribute takes no index
    using Exception::Exception;
  };
  struct KIV_EXPORT UnknownArgException : Exception {  // this function, collection or type takes fewer arguments
    using Exception::Exception;
  };
  struct KIV_EXPORT UnknownAttrException : Exception {  // no attribute has this name, or none of this type the id
    using Exception::Exception;
  };
  struct KIV_EXPORT OpNotSupportedException : Exception {
    OpNotSupportedException(std::string_view attribute, AttributeOp::OpId refused)
        : Exception(attribute), opId(refused) {}
    AttributeOp::OpId opId;
  };
  struct KIV_EXPORT ConstException : Exception {
    using Exception::Exception;
  };

  [[noreturn]] static void throwTypeException(std::string_view);
  [[noreturn]] static void throwBadIndexAttrException(std::string_view);
  [[noreturn]] static void throwUnknownArgException(std::string_view);
  [[noreturn]] static void throwUnknownAttrException(std::string_view);
  [[noreturn]] static void throwOpNotSupportedException(std::string_view, AttributeOp::OpId);
  [[noreturn]] static void throwConstException(std::string_view);

 protected:
  GenericIf(KivType const& type, bool isConst) : isConst_(isConst), type_(type) {
    NotifieeConst::isRegisteredNotifieeIs(true);
  }

  [[noreturn]] void throwWrongType() const;

  // The framework's type whose attributes this object answers as well; null for a value.
  virtual KivType const* frameworkType() const { return nullptr; }

  // Reports a change to every watcher, then raises the first exception that one of them threw. The caller keeps this
  // object alive.
  void onAttribute(AttributeId, Ptr<GenericIf const> const& key = {});

 private:
  bool isConst_;
  KivType const& type_;
  ListRaw<Watcher> watchers_;
};

// A walk of a collection, in the collection's order. It keeps the collection's owner and the member that it stands on
// alive, so anything may change meanwhile: no member that stays is missed or visited twice.
class KIV_EXPORT GenericIf::AttributeIteratorConst {
 public:
  // Owns `state`, which comes from `reflection`.
  AttributeIteratorConst(Ptr<GenericIf const> reflection, AttributeId id, void* state)
      : reflection_(std::move(reflection)), id_(id), state_(state) {}
  AttributeIteratorConst(AttributeIteratorConst const& other)
      : AttributeIteratorConst(other.reflection_, other.id_, other.reflection_->attributeIterator_iterClone(other)) {}
  AttributeIteratorConst& operator=(AttributeIteratorConst other) noexcept {
    std::swap(reflection_, other.reflection_);
    std::swap(id_, other.id_);
    std::swap(state_, other.state_);
    return *this;
  }
  ~AttributeIteratorConst() { reflection_->attributeIterator_iterDel(*this); }

  explicit operator bool() const { return reflection_->attributeIterator_nonNull(*this); }
  // Both are null at the end. The key is always const.
  Ptr<GenericIf const> key() const { return reflection_->attributeIterator_iterKey(*this); }
  Ptr<GenericIf> obj() const { return const_cast<GenericIf&>(*reflection_).attributeIterator_iterObj(*this); }
  // A step at the end stays at the end.
  AttributeIteratorConst& operator++() {
    reflection_->attributeIterator_iterInc(*this);
    return *this;
  }

  AttributeId attributeId() const { return id_; }
  void* state() const { return state_; }
  // Gives up the state, which leaves the walk at its end.
  void* stateDel() const { return std::exchange(state_, nullptr); }

 private:
  Ptr<GenericIf const> reflection_;
  AttributeId id_;
  mutable void* state_;
};

// Hears the changes of an entity of any type, through a reflection object of it. It keeps that object alive and is
// not kept alive by it. A callback may change, attach, detach and release anything.
class KIV_EXPORT GenericIf::Watcher : public PtrInterface, public ListLink<Watcher> {
 public:
  ~Watcher() override { notifierIs(nullptr); }

  Ptr<GenericIf> const& notifier() const { return notifier_; }
  void notifierIs(Ptr<GenericIf>);

  // `key` is that of the member that changed; null for a scalar, and for a collection of which any member may have.
  virtual void onAttribute(AttributeId, Ptr<GenericIf const> const& key) = 0;
  // A watcher of the same reflection object threw. Runs inside the handler, so `throw;` reaches the exception.
  virtual void onNotificationException(AttributeId) {}

 private:
  Ptr<GenericIf> notifier_;
};

}  // namespace Kiv
