// What the attributes and constructors take and yield, worked out from the tables at compile time.
#pragma once

#include <Kiv/KivType.h>

#include <span>

#include "schema/Models.h"
#include "schema/Parameter.h"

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

template <class...>
struct Values {};

template <class Result, class... Parameters>
struct Signature {
  using Value = Result;
  using Arguments = Values<std::remove_cvref_t<Parameters>...>;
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

// What a collection of objects makes a member from. A child that is not keyed by its name gets that name from the
// collection.
template <auto const& row>
inline constexpr auto memberParameters = std::span<ParameterDescription const>(constructorParameters<ValueOf<row>>)
                                             .subspan(row.kind == Kind::childCollection && RowType<row>::hasKeyField
                                                          ? 1
                                                          : 0);

}  // namespace Hardware::Mirl::Model
