// The flags with which an attribute is announced.
#pragma once

#include "registry/Description.h"

namespace Hardware::Mirl::Model {

struct Flags : Kiv::KivAttr::AttrFlags {
  static constexpr U64 ofAny = readable | visible;
  static constexpr U64 ofField = ofAny | reflected | field;

  static constexpr U64 ofEnumerator = ofAny | reflected | enumerator | fixed;
  static constexpr U64 ofLogHook = ofAny | reflected | frameworkHook;
  static constexpr U64 ofKey = ofAny | field;

  static constexpr U64 of(TypeInfo const& owner, AttributeDescription const& attribute) {
    U64 const ofState = ofField | stored | when(owner.isEntity(), notifying) |
                        when(owner.category == Category::replicatedEntity, logged);
    switch (attribute.kind) {
      case Kind::parameter:
        return ofField | stored | constructorArg | when(attribute.isPointer, pointer) |
               when(attribute.isWritable, writable | mutableInPlace) |
               when(!attribute.isWritable && !attribute.pointsToConst, fixed);
      case Kind::constant:
        return ofField | fixed | perType;
      case Kind::computed:
        return ofField | fixed;
      case Kind::function:
        return ofAny | when(attribute.id != 0, reflected);
      case Kind::scalar:
        return ofState | writable;
      case Kind::valueCollection:
        return ofState | collection | when(owner.isEntity(), writable);
      case Kind::childCollection:
      case Kind::objectCollection:
        return ofState | collection | writable | pointer | instantiating;
      case Kind::singleton:
        return ofAny | reflected | pointer | perType;
      case Kind::token:
        return ofField | mutableInPlace | pointer | perType;
      case Kind::activity:
        break;
    }
    return ofAny | pointer;
  }

 private:
  static constexpr U64 when(bool condition, U64 flags) { return condition ? flags : 0; }
};

constexpr Kiv::KivAttr::KivAttrIntrospectionFlags introspectionFlags(AttributeDescription const& attribute) {
  if (attribute.kind == Kind::function) return Kiv::KivAttr::asFunction;
  if (!attribute.keyName.empty()) return Kiv::KivAttr::asKeyedState;
  return isParameter(attribute) || isChangeable(attribute) ? Kiv::KivAttr::asState : Kiv::KivAttr::asPlain;
}

}  // namespace Hardware::Mirl::Model
