// Makes the descriptions from the attribute tables, at compile time.
#pragma once

#include "registry/Description.h"
#include "schema/Handles.h"
#include "schema/Signatures.h"

namespace Hardware::Mirl::Model {

template <class T, auto const& row>
constexpr AttributeDescription describeAttribute() {
  using V = ResultOf<row>;
  AttributeDescription attribute{row, typeRef<V>};
  if constexpr (!Schema<T>::type.isValue()) attribute.handle = &handle<row>;
  if constexpr (requires { row.isWritable; }) attribute.isWritable = row.isWritable;
  if constexpr (requires { typename V::element_type; }) {
    attribute.isPointer = true;
    attribute.pointsToConst = std::is_const_v<typename V::element_type>;
  }
  if constexpr (row.kind == Kind::function) attribute.parameters = functionParameters<row>;
  if constexpr (isCollection(row)) {
    attribute.keyType = typeRef<KeyOf<row>>;
    if (row.key.name != keyedByIndex.name) attribute.keyName = row.key.name;
    if constexpr (MapOf<row>::holdsObjects) attribute.parameters = memberParameters<row>;
  }
  return attribute;
}

template <class T>
inline constexpr auto attributeDescriptions = AttributesOf<T>::apply([]<auto const&... rows> {
  return std::array<AttributeDescription, sizeof...(rows)>{describeAttribute<T, rows>()...};
});

template <class T>
constexpr TypeDescription describeType() {
  TypeDescription type{typeRef<T>, sizeof(T), constructorParameters<T>, attributeDescriptions<T>};
  if constexpr (std::is_enum_v<T>) type.enumerators = Schema<T>::values;
  if constexpr (requires { typename Schema<T>::Key; }) type.keyType = typeRef<typename Schema<T>::Key>;
  if constexpr (!Schema<T>::type.isValue()) type.forcePointerAccess = forcePointerAccess<T>;
  return type;
}

template <class List>
inline constexpr auto typeDescriptions = List::apply([]<class... T> {
  return std::array<TypeDescription, sizeof...(T)>{describeType<T>()...};
});

template <class List>
inline constinit ModelDescription modelDescription{typeDescriptions<List>, entryOrder<List>};

}  // namespace Hardware::Mirl::Model
