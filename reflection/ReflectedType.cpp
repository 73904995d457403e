/*
 * Makes reflection objects through the function pointers in the type's table, and hands over to
 * KivType where the pointer is null.
 */
#include "reflection/ReflectedType.h"

#include "reflection/Requests.h"

namespace Hardware::Mirl::Model {

Reflection ReflectedType::genericIf(void const* value, bool isConst) const {
  return table_.fromAddress ? table_.fromAddress(*this, value, isConst) : KivType::genericIf(value, isConst);
}

Reflection ReflectedType::genericIf(Kiv::GenericIf const* arguments, bool) const {
  if (!table_.construct) return KivType::genericIf(arguments, false);
  // Holds the arguments until construct has returned, since `list` and the checked addresses refer
  // into them.
  Kiv::Ptr<Kiv::GenericIf const> const held = arguments;
  Kiv::GenericIf::List const& list = Kiv::GenericIf::List_::elementsOf(arguments);
  // For a type that is reflected by address, an empty list skips needArguments(), so missing
  // parameters do not raise here.
  if (list.empty() && table_.fromAddress) return table_.fromAddress(*this, nullptr, false);
  return table_.construct(nullptr, needArguments(list, table_.parameters, name()), false);
}

Reflection ReflectedType::genericIf(Kiv::String8 const& text, bool isConst) const {
  return table_.fromText ? table_.fromText(*this, text, isConst) : KivType::genericIf(text, isConst);
}

Reflection ReflectedType::genericIf_(Kiv::PtrInterface* object, bool isConst) const {
  return table_.fromObject ? table_.fromObject(*this, object, isConst) : KivType::genericIf_(object, isConst);
}

}  // namespace Hardware::Mirl::Model
