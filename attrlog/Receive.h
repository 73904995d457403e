#pragma once

#include <functional>
#include <optional>

#include "attrlog/LogTable.h"

namespace Hardware::Mirl::Model {

// A message for one of a type's own attributes. Whoever handles it reads all of it before changing anything.
struct Incoming {
  Adapter& adapter;
  Kiv::Entity& entity;
  In& in;
  bool isApplied;  // else it is answered with the present state
  U32 size;
  LoggedAttribute const* attribute = nullptr;
  bool isRemoval = false;
  std::optional<std::size_t> argumentsEnd{};  // in `in`, if a directory message says so

  void answer(void const* key = nullptr) const { attribute->notify(adapter, key); }

  // A number that the enumeration does not name is counted and taken as it is: the peer may be newer.
  U32 nextGuarded(Kiv::Enumeration const&) const;

  // Handles a piece of a string. Returns the text if that makes it complete.
  std::optional<Kiv::String8> takePiece() const;

  // Handles a child-added message whose arguments have been read. `insert` finds or creates the member.
  void addObject(void const* key, std::function<Ptr<Kiv::PtrInterface>()> const& insert) const;
};

}  // namespace Hardware::Mirl::Model
