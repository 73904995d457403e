// Between the rows of an attribute table and the untyped engine.
#pragma once

#include "attrlog/LogTable.h"

namespace Hardware::Mirl::Model {

template <auto const& row>
inline constexpr std::size_t logIndex = [] {
  std::size_t index = 0;
  while (ChangeablesOf<OwnerOf<row>>::all[index].id != row.id) ++index;
  return index;
}();

// The dirty keys of a collection are kept in the same kind of map as its members, and so in the same order.
template <template <class, class, class> class Map, class Member, class Key, class Value>
Map<Kiv::MapEntry<Key, bool>, Key, bool>* dirtyMapFor(Map<Member, Key, Value>*);

template <auto const& row>
using DirtyMapOf = std::remove_pointer_t<decltype(dirtyMapFor(static_cast<MapOf<row>*>(nullptr)))>;

template <auto const& row>
DirtyMapOf<row>& dirtyKeysOf(Flow const& flow) {
  return static_cast<DirtyMapOf<row>&>(flow.dirtyKeys(logIndex<row>));
}

template <auto const& row>
void markKey(Flow& flow, KeyOf<row> const& key, bool dirty) {
  auto* const entry = dirtyKeysOf<row>(flow).find(key);
  entry ? entry->valueIs(dirty) : void(dirtyKeysOf<row>(flow).insert(key, dirty));
}

template <auto const& row>
void const* untyped(MemberOf<row> const& member) {
  if constexpr (MapOf<row>::holdsObjects) {
    return static_cast<Kiv::PtrInterface const*>(member.get());
  } else {
    return &member;
  }
}

}  // namespace Hardware::Mirl::Model
