#pragma once

#include <Kiv/Entity.h>

#include <optional>
#include <span>
#include <vector>

namespace Kiv {

// Describes one attribute of a type. It is also a scope: it owns the descriptors made in it, and finds them by name.
class KIV_EXPORT KivAttr : public Entity {
 public:
  // Two words of flags; the second is the upper half of `bits`.
  struct AttrFlags {
    enum : U64 {
      readable = 0x1,
      writable = 0x2,
      mutableInPlace = 0x4,  // what is read may be changed without writing it back
      constructorArg = 0x8,
      notifying = 0x40,  // watchers hear of a change
      stored = 0x100,
      frameworkHook = 0x2000,
      reflected = 0x2'0000,  // generic tools can reach it
      field = 0x20'0000,     // read like a field, not called
      collection = 0x180'0000,
      pointer = 0x800'0000,  // holds counted objects, not values

      perType = 0x10ULL << 32,  // the same for all instances
      visible = 0x400ULL << 32,
      enumerator = 0x20'0000ULL << 32,
      logged = 0x100'0000ULL << 32,          // the attribute log replicates it
      instantiating = 0x1000'0000ULL << 32,  // a collection that makes its members
      fixed = 0x4000'0000ULL << 32,          // for the life of the instance
    };

    constexpr U32 firstWord() const { return static_cast<U32>(bits); }
    constexpr U32 secondWord() const { return static_cast<U32>(bits >> 32); }
    constexpr bool has(U64 flags) const { return (bits & flags) != 0; }

    U64 bits = 0;
  };

  // How a generic tool presents the attribute.
  enum KivAttrIntrospectionFlags : U32 { asPlain = 0, asState = 0x2, asFunction = 0x8, asKeyedState = 0x22 };

  // Counts a read.
  AttributeId id() const {
    readCountInc();
    return id_;
  }
  // Of the value, of a collection's member or of a function's result.
  KivType* type() const { return type_; }
  AttrFlags flags() const { return flags_; }
  KivAttrIntrospectionFlags introspectionFlags() const { return introspectionFlags_; }
  void introspectionFlagsIs(KivAttrIntrospectionFlags flags) { introspectionFlags_ = flags; }

  // The key of a collection: its type, the attribute of the member that holds it, and its place among the parameters.
  KivType* keyType() const { return keyType_; }
  void keyTypeIs(Ptr<KivType> const& type);
  Name keyName() const { return keyName_; }
  void keyNameIs(Name name) { keyName_ = std::move(name); }
  std::optional<U32> keyPosition() const { return keyPosition_; }
  void keyPositionIs(U32 position) { keyPosition_ = position; }
  // As given to attrIs().
  Ptr<KivAttr> keyAttr() const { return keyAttr_; }
  Ptr<KivAttr> secondKeyAttr() const { return secondKeyAttr_; }

  // The parameters of a function, or those from which a collection makes a member. Types go by their full names.
  std::span<Name const> argNameQ() const { return argNames_; }
  std::span<Name const> argTypeQ() const { return argTypes_; }
  void argNameQEnq(Name name) { argNames_.push_back(std::move(name)); }
  void argTypeQEnq(Name type) { argTypes_.push_back(std::move(type)); }

  // Makes a descriptor like this one in the scope of a derived type.
  Ptr<KivAttr> copyFor(Ptr<KivType> const& derived) const;

  // The descriptor of that name in this scope, or null. None of them allocates.
  KivAttr* findAttr(std::string_view name) const;
  Ptr<KivAttr const> attr(Name const& name) const { return findAttr(name); }
  Ptr<KivAttr> attr(Name const& name) { return findAttr(name); }
  // Makes one. Raises a NameInUseException if the name is taken.
  Ptr<KivAttr> attrIs(Name name, Ptr<KivType> const& type, KivAttr* keyAttr, KivAttr* secondKeyAttr, AttrFlags const&,
                      AttributeId);
  // Removes and returns one; null if there is none.
  Ptr<KivAttr> attrDel(Name const& name);

 protected:
  KivAttr(Name name, KivType* type) : Entity(std::move(name)), type_(type) {}

 private:
  KivType* type_;
  AttributeId id_ = 0;
  AttrFlags flags_;
  KivAttrIntrospectionFlags introspectionFlags_ = asPlain;
  KivType* keyType_ = nullptr;
  Name keyName_;
  std::optional<U32> keyPosition_;
  Ptr<KivAttr> keyAttr_;
  Ptr<KivAttr> secondKeyAttr_;
  std::vector<Name> argNames_;
  std::vector<Name> argTypes_;

  struct Member {
    std::string_view name;
    Ptr<KivAttr> attr;
  };
  std::vector<std::vector<Member>> buckets_;  // none until the first member
};

// The scope of a type's attributes. It has the name of the type.
class KIV_EXPORT KivTypeAttr : public KivAttr {
 public:
  KivTypeAttr(Name name, KivType* type) : KivAttr(std::move(name), type) {}
};

}  // namespace Kiv
