// The attribute tables with their C++ types taken out: all that reflection needs, for code that is compiled once.
#pragma once

#include <Kiv/Collection.h>
#include <Kiv/GenericIf.h>

#include <algorithm>
#include <span>

#include "schema/Parameter.h"

namespace Hardware::Mirl::Model {

using Reflection = Kiv::Ptr<Kiv::GenericIf>;
using Parameters = std::span<ParameterDescription const>;

// The addresses of a call's values and objects, checked to be of the parameters' types and not null.
inline constexpr std::size_t maxArguments = 9;
using Arguments = std::array<void const*, maxArguments>;

// Does the typed part of a request and reflects the result. `instance` is what voidPtrIs() gives.
using Call = Reflection (*)(void* instance, Arguments const&, bool isConst);

struct Collection {
  ParameterDescription key;
  bool isKeyInMember;
  Kiv::BaseCollection const& (*map)(void const* instance);
  Reflection (*member)(Kiv::MapNode const&, bool isConst);
};

// A call is null where the attribute does not accept the request.
struct Attribute : Row {
  Call read = nullptr;
  Call write = nullptr;
  Call remove = nullptr;
  TypeRef valueType{};      // what `write` takes, unless it takes a list
  Parameters parameters{};  // of a function, or to make a member
  Collection const* collection = nullptr;
  bool needsInstance = true;
};

// Here too, a function is null where the type lacks it.
struct Table {
  std::span<Attribute const> attributes;  // by ascending id
  Call equals = nullptr;
  Parameters parameters{};
  Call construct = nullptr;
  Reflection (*fromAddress)(Kiv::KivType const&, void const*, bool isConst) = nullptr;
  Reflection (*fromText)(Kiv::KivType const&, Kiv::String8 const&, bool isConst) = nullptr;
  Reflection (*fromObject)(Kiv::KivType const&, Kiv::PtrInterface*, bool isConst) = nullptr;

  Attribute const* find(Kiv::AttributeId id) const {
    auto const it = std::ranges::find(attributes, id, &Attribute::id);
    return it == attributes.end() ? nullptr : &*it;
  }
};

// The table of the type at this place in AllTypes.
Table const& reflectionTable(std::size_t index);

}  // namespace Hardware::Mirl::Model
