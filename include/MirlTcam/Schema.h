#pragma once

namespace Hardware::Mirl::Model {

// The attribute table of a type. It is private to the library, and the only friend that a type needs.
template <class T>
struct Schema;

}  // namespace Hardware::Mirl::Model
