// A type and a parameter with their C++ types taken out, for code that is compiled once.
#pragma once

#include "schema/Rows.h"

namespace Hardware::Mirl::Model {

struct TypeRef {
  Kiv::KivType* (*object)() = nullptr;  // null where there is no type
  TypeInfo const* info = nullptr;       // null for a type of the platform
};

struct ParameterDescription {
  std::string_view name;
  TypeRef type;
};

}  // namespace Hardware::Mirl::Model
