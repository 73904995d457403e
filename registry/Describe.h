// Makes the descriptions from the attribute tables, at compile time.
#pragma once

#include "registry/Description.h"
#include "schema/Handles.h"
#include "schema/Models.h"

namespace Hardware::Mirl::Model {

template <class T>
inline constexpr TypeRef typeRef = [] {
  if constexpr (AllTypes::contains<T>) {
    return TypeRef{Kiv::typeOf<T>, &Schema<T>::type};
  } else {
    return TypeRef{Kiv::typeOf<T>};
  }
}();

// A pointer is announced as what it points to, and the lack of a result as void*.
template <class T>
inline constexpr TypeRef typeRef<Kiv::Ptr<T>> = typeRef<std::remove_const_t<T>>;
template <class T>
inline constexpr TypeRef typeRef<T*> = typeRef<T>;
template <>
inline constexpr TypeRef typeRef<void>{Kiv::typeOf<void*>};

template <class Result, class... Parameters>
struct Signature {
  using Value = Result;
  static constexpr std::array<TypeRef, sizeof...(Parameters)> parameters{typeRef<std::remove_cvref_t<Parameters>>...};
};

template <class R, class... P>
Signature<R, P...> signature(R (*)(P...));
template <class R, class T, class... P>
Signature<R, P...> signature(R (T::*)(P...));
template <class R, class T, class... P>
Signature<R, P...> signature(R (T::*)(P...) const);

template <class R>
struct SignatureOf : Signature<typename R::Value> {};
template <class Function, std::size_t arity>
struct SignatureOf<CallRow<Function, arity>> : decltype(signature(Function())) {};

// What reading or calling the attribute yields.
template <auto const& row>
using ResultOf = typename SignatureOf<RowType<row>>::Value;

template <class T>
inline constexpr auto constructorParameters = ParametersOf<T>::apply([]<auto const&... rows> {
  if constexpr (Schema<T>::type.isEntity()) {
    return std::array{ParameterDescription{"name", typeRef<Kiv::Name>},
                      ParameterDescription{rows.name, typeRef<ResultOf<rows>>}...};
  } else {
    return std::array<ParameterDescription, sizeof...(rows)>{
        ParameterDescription{rows.name, typeRef<ResultOf<rows>>}...};
  }
});

template <auto const& row>
inline constexpr auto functionParameters = [] {
  constexpr auto& types = SignatureOf<RowType<row>>::parameters;
  static_assert(types.size() == row.parameterNames.size());
  std::array<ParameterDescription, types.size()> parameters{};
  for (std::size_t index = 0; index != types.size(); ++index) {
    parameters[index] = {row.parameterNames[index], types[index]};
  }
  return parameters;
}();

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
    if constexpr (MapOf<row>::holdsObjects) {
      // A child that is not keyed by its name gets that name from the collection.
      bool const skipsName = row.kind == Kind::childCollection && RowType<row>::hasKeyField;
      attribute.parameters = std::span<ParameterDescription const>(constructorParameters<V>).subspan(skipsName ? 1 : 0);
    }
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
