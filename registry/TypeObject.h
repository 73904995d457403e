#pragma once

#include <Kiv/KivType.h>

#include <tuple>

#include "attrlog/Children.h"
#include "reflection/ReflectedType.h"
#include "schema/Models.h"
#include "vocabulary/Wire.h"

namespace Hardware::Mirl::Model {

// The manager is a counted object too, but does not say so.
template <class T>
Kiv::KivType* baseTypeOf() {
  if constexpr (Schema<T>::type.isEntity()) {
    return Kiv::Entity::_fwkType();
  } else if constexpr (Schema<T>::type.category == Category::object) {
    return Kiv::PtrInterface::_fwkType();
  } else {
    return nullptr;
  }
}

template <class T>
inline constexpr bool isMadeByName = Schema<T>::type.isEntity() && ParametersOf<T>::size == 0 && !requires {
  Schema<T>::notMadeByName;
};

// The class of T's type object. What does not apply to a T is left to the framework, which refuses it.
template <class T>
class TypeObject final : public ReflectedType {
 public:
  TypeObject() : ReflectedType(Kiv::Name(Schema<T>::type.shortName()), baseTypeOf<T>(), AllTypes::indexOf<T>) {}

  Kiv::Ptr<Kiv::Entity> newEntity(Kiv::Name const& name, Kiv::Dir* dir) const override {
    if constexpr (isMadeByName<T>) {
      return new T(name);
    } else {
      return KivType::newEntity(name, dir);
    }
  }

  Kiv::Ptr<Kiv::Entity> newEntity(Kiv::Ptr<Kiv::NboAttrLog::In> const& in, NotifieeConst::Kiv_BitSet bits,
                                  unsigned int aux, Kiv::PtrInterface* owner) const override {
    if constexpr (Schema<T>::type.category == Category::replicatedEntity) {
      return ParametersOf<T>::apply([&]<auto const&... rows> {
        // Braces, so that the reads are made in order.
        std::tuple<Kiv::Name, ValueOf<rows>...> const arguments{in->nextString(), readValue<ValueOf<rows>>(*in)...};
        return std::apply([](auto const&... values) { return new T(values...); }, arguments);
      });
    } else {
      return KivType::newEntity(in, bits, aux, owner);
    }
  }

  void childAttrLogIs(Kiv::Ptr<Kiv::KivAttr const> const& attr, Kiv::Ptr<Kiv::PtrInterface> const& child,
                      Kiv::Ptr<Kiv::NboAttrLog::Out> const& out) const override {
    if constexpr (Schema<T>::type.category == Category::replicatedEntity) {
      if (!attachToParentLog(logTableOf<T>(), attr, child, out)) baseType()->childAttrLogIs(attr, child, out);
    }
  }
};

}  // namespace Hardware::Mirl::Model
