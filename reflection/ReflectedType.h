#pragma once

#include "reflection/Table.h"

namespace Hardware::Mirl::Model {

// The base of the model's type objects: makes their reflection objects.
class ReflectedType : public Kiv::KivType {
 public:
  using KivType::genericIf;
  Reflection genericIf(void const* value, bool isConst) const final;
  Reflection genericIf(Kiv::GenericIf const* arguments, bool) const final;
  Reflection genericIf(Kiv::String8 const& text, bool isConst) const final;
  Reflection genericIf_(Kiv::PtrInterface*, bool isConst) const final;

  // `reflection` was made by a type object of the model.
  static Table const& tableOf(Kiv::GenericIf const& reflection) {
    return static_cast<ReflectedType const*>(reflection.type())->table_;
  }

 protected:
  // `index` is the type's place in AllTypes.
  ReflectedType(Kiv::Name shortName, KivType* base, std::size_t index)
      : KivType(std::move(shortName), nullptr, base, {}), table_(reflectionTable(index)) {}

 private:
  Table const& table_;
};

}  // namespace Hardware::Mirl::Model
