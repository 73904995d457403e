#pragma once

#include <Kiv/KivAttr.h>

namespace Kiv {

class Dir;
class GenericIf;

// The type object: names and describes one type, and makes its instances. A type has exactly one, so they compare
// by address, and it is never freed. Descriptions are written while libraries load, and take no lock.
class KIV_EXPORT KivType : public Entity {
 public:
  struct KivTypeFlags {
    enum : U64 { value = 1, enumeration = 1 << 4, entity = 1ULL << 59, genericIfSupport = 1ULL << 61 };
    U64 bits = 0;
  };

  KivType(Name shortName, KivType* enclosing, KivType* base, KivTypeFlags const&);

  // The type tree. find() gives null for an unknown name; a name that another type has raises a NameInUseException.
  static KivType const* find(std::string_view fullName);
  static void typeNodeIs(KivType const*, Name const& fullName);
  // The name in the type tree; the short name until the type is entered.
  String8 fullName() const override;

  KivType* baseType() const { return base_; }
  std::span<Ptr<KivType> const> derivedTypeQ() const { return derivedTypes_; }
  void derivedTypeQEnq(Ptr<KivType> const& type) { derivedTypes_.push_back(type); }
  bool derivesFrom(KivType const* other) const { return this == other || (base_ && base_->derivesFrom(other)); }
  // The object if it is of this type, else null.
  PtrInterface* instance(PtrInterface const* object) const;

  // Both make an entity that nothing else refers to: from its name alone, or from the name and the constructor
  // arguments that come next on a log. A type that cannot be made that way raises an InternalException.
  virtual Ptr<Entity> newEntity(Name const&, Dir*) const;
  virtual Ptr<Entity> newEntity(Ptr<NboAttrLog::In> const&, NotifieeConst::Kiv_BitSet, unsigned int aux,
                                PtrInterface* owner) const;

  // Puts a member of the collection `attr` of this type on its parent's log. Does nothing for any other object.
  // It writes at once, whatever the buffer limit. In a mirror whose first full state is not in, it raises instead.
  virtual void childAttrLogIs(Ptr<KivAttr const> const& /*attr*/, Ptr<PtrInterface> const& /*child*/,
                              Ptr<NboAttrLog::Out> const&) const {}

  // These make a reflection object; see <Kiv/GenericIf.h>. A type without the form raises an InternalException.
  //
  // Of a copy of the value of this type at an address; of the default value for null.
  virtual Ptr<GenericIf> genericIf(void const* value, bool isConst) const;
  // Of a new value or object, made from a GenericIf::List_ of the constructor's arguments. It is never const.
  virtual Ptr<GenericIf> genericIf(GenericIf const* arguments, bool) const;
  // Of the value or existing object that a whole text stands for. Any other text raises a RangeException.
  virtual Ptr<GenericIf> genericIf(String8 const& text, bool isConst) const;
  // Keeps a literal from being taken for an address.
  template <std::size_t size>
  auto genericIf(char const (&text)[size], bool isConst) const {
    return genericIf(String8(text), isConst);
  }
  // A pointer to char could be either: say which, with a String8 or a cast to void const*.
  template <std::convertible_to<char const*> Pointer>
  requires std::is_pointer_v<Pointer>
  void genericIf(Pointer const&, bool) const = delete;
  // Of an object; of no object if it is null or of another type.
  virtual Ptr<GenericIf> genericIf_(PtrInterface*, bool isConst) const;

  // What the object's own type makes of it; null for null. The second is const.
  static Ptr<GenericIf> genericIf(PtrInterface*, bool isConst);
  static Ptr<GenericIf> genericIf(PtrInterface const*);

  // All that follows is empty until the type is registered.

  unsigned int size() const { return size_; }
  void sizeIs(unsigned int bytes) { size_ = bytes; }

  bool isValue() const { return has(KivTypeFlags::value); }
  void isValueIs(bool on) { flagIs(KivTypeFlags::value, on); }
  bool isEnumType() const { return has(KivTypeFlags::enumeration); }
  void isEnumTypeIs(bool on) { flagIs(KivTypeFlags::enumeration, on); }
  bool isEntity() const { return has(KivTypeFlags::entity); }
  void isEntityIs(bool on) { flagIs(KivTypeFlags::entity, on); }
  bool hasGenericIfSupport() const { return has(KivTypeFlags::genericIfSupport); }
  void hasGenericIfSupportIs(bool on) { flagIs(KivTypeFlags::genericIfSupport, on); }

  // The constructor's parameters. Types go by their full names.
  std::span<Name const> constructorArgNameQ() const { return constructorArgNames_; }
  std::span<Name const> constructorArgTypeQ() const { return constructorArgTypes_; }
  void constructorArgNameQEnq(Name name) { constructorArgNames_.push_back(std::move(name)); }
  void constructorArgTypeQEnq(Name type) { constructorArgTypes_.push_back(std::move(type)); }

  // The attributes by name. Counts a read.
  KivTypeAttr* type_Attr() const {
    readCountInc();
    return scope_.get();
  }
  // The attributes in order, those of the base first.
  std::span<Ptr<KivAttr> const> attributeQ() const { return attributes_; }
  void attributeQEnq(Ptr<KivAttr> const& attr) { attributes_.push_back(attr); }

  // The attribute that is the whole of a one-number type, if it has one.
  KivAttr* valAttr() const { return valAttr_.get(); }
  void valAttrIs(KivAttr* attr) const { valAttr_ = attr; }

 private:
  bool has(U64 flag) const { return (flags_.bits & flag) != 0; }
  void flagIs(U64 flag, bool on) { flags_.bits = on ? flags_.bits | flag : flags_.bits & ~flag; }

  KivType* base_;
  KivTypeFlags flags_;
  unsigned int size_ = 0;
  Ptr<KivTypeAttr> scope_;
  mutable Name fullName_;
  mutable Ptr<KivAttr> valAttr_;
  std::vector<Ptr<KivType>> derivedTypes_;
  std::vector<Name> constructorArgNames_;
  std::vector<Name> constructorArgTypes_;
  std::vector<Ptr<KivAttr>> attributes_;
};

// The type object of any type that has one. An enumeration E provides kivTypeOf(E) in its own namespace.
template <class T>
KivType* typeOf() {
  if constexpr (std::is_enum_v<T>) {
    return kivTypeOf(T{});
  } else if constexpr (requires { T::_fwkType(); }) {
    return T::_fwkType();
  } else {
    return Builtin<T>::_fwkType();
  }
}

}  // namespace Kiv
