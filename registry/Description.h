// The attribute tables with their C++ types taken out: all that registration needs, for code that is compiled once.
#pragma once

#include <Kiv/IntrospectionReactor.h>

#include <span>

#include "schema/Parameter.h"

namespace Hardware::Mirl::Model {

struct AttributeDescription : Row {
  TypeRef type;
  Kiv::KivAttr const** handle = nullptr;
  TypeRef keyType{};
  std::string_view keyName{};  // empty unless the members hold their keys
  std::span<ParameterDescription const> parameters{};
  bool isWritable = false;  // a constructor parameter that may be changed afterwards
  bool isPointer = false;
  bool pointsToConst = false;
};

struct TypeDescription : TypeRef {
  unsigned int size;
  std::span<ParameterDescription const> parameters;  // an entity's name among them
  std::span<AttributeDescription const> attributes;
  std::span<Kiv::Enumerator const> enumerators{};
  TypeRef keyType{};                       // if it lives in a collection
  void (*forcePointerAccess)() = nullptr;  // if it is counted
};

struct ModelDescription {
  std::span<TypeDescription const> types;
  std::span<std::size_t const> entryOrder;
  bool isRegistered = false;
};

// Keeps * and -> of a Ptr<T> callable from a debugger.
template <class T>
void forcePointerAccess() {
  auto const star = &Kiv::Ptr<T>::operator*;
  auto const arrow = &Kiv::Ptr<T>::operator->;
  Kiv::forcePointerAccessH(&star);
  Kiv::forcePointerAccessH(&arrow);
}

}  // namespace Hardware::Mirl::Model
