#pragma once

#include "schema/Rows.h"

namespace Hardware::Mirl::Model {

// The descriptor of an attribute of an entity, a counted object or the manager. It is looked up once, when the
// library loads, and stays null if the model was not registered.
template <auto const& row>
inline Kiv::KivAttr const* handle = nullptr;

}  // namespace Hardware::Mirl::Model
