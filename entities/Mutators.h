// The readers and mutators behind the named members, for any row. An owner that is no entity has neither counters
// nor watchers, and gets the same without them.
//
// A watcher may release the owner, so nothing here touches it after an announcement without having pinned it.
#pragma once

#include <Kiv/Text.h>

#include "entities/Announce.h"

namespace Hardware::Mirl::Model {

using Kiv::valueToStrep;

template <class T>
concept IsEntity = std::is_base_of_v<Entity, T>;

template <class T>
void countRead(T const& owner) {
  if constexpr (IsEntity<T>) owner.readCountInc();
}

template <class T>
void countWrite(T& owner) {
  if constexpr (IsEntity<T>) owner.writeCountInc();
}

template <auto const& row>
void changed(OwnerOf<row>& owner, auto const&... key) {
  countWrite(owner);
  if constexpr (IsEntity<OwnerOf<row>>) notify<row>(owner, key...);
}

template <IsEntity T>
Kiv::String8 attributeString(T const& entity, Kiv::AttributeId id) {
  for (Row const& row : AttributesOf<T>::all) {
    if (row.id == id) return Kiv::String8(row.name);
  }
  return entity.Kiv::Entity::attributeString(id);
}

// Scalars and constructor parameters

template <auto const& row>
ValueOf<row> const& get(OwnerOf<row> const& owner) {
  countRead(owner);
  return owner.*row.field;
}

template <auto const& row>
void assign(OwnerOf<row>& owner, ValueOf<row> value) {
  if (owner.*row.field == value) return;
  owner.*row.field = std::move(value);
  changed<row>(owner);
}

template <auto const& row>
U32 add(OwnerOf<row>& owner, U32 amount) {
  U32 const sum = owner.*row.field = get<row>(owner) + amount;
  if (amount != 0) notify<row>(owner);
  return sum;
}

// Every collection

template <auto const& row>
MemberOf<row> lookUp(OwnerOf<row> const& owner, KeyOf<row> const& key) {
  countRead(owner);
  auto const* const entry = (owner.*row.map).find(key);
  return entry ? entry->value() : MemberOf<row>();
}

template <auto const& row>
MemberOf<row> remove(OwnerOf<row>& owner, KeyOf<row> const& key) {
  auto const entry = (owner.*row.map).erase(key);
  if (!entry) return {};
  if constexpr (row.kind == Kind::childCollection) entry->value()->parentIs(nullptr);
  changed<row>(owner, entry->key());
  return entry->value();
}

// An iterator may still stand on an entry that has left the map; nothing is removed then.
template <auto const& row>
MemberOf<row> removeAt(OwnerOf<row>& owner, typename MapOf<row>::Iterator const& it) {
  return it && (owner.*row.map).find(it->key()) == &*it ? remove<row>(owner, it->key()) : MemberOf<row>();
}

template <auto const& row>
void removeAll(OwnerOf<row>& owner) {
  Kiv::PtrInterface::Pin const pin(owner);
  for (auto const& entry : owner.*row.map) remove<row>(owner, entry.key());
}

// Collections of values. Where the value holds its own key, the key is left out.

template <auto const& row>
auto insert(OwnerOf<row>& owner, KeyOf<row> const& key, ValueOf<row> const& value) {
  if constexpr (IsEntity<OwnerOf<row>>) owner.wasChangedSilentlyIs(true);
  return (owner.*row.map).insert(key, value);
}

template <auto const& row>
auto insert(OwnerOf<row>& owner, ValueOf<row> const& value) {
  return insert<row>(owner, value.*row.key.field, value);
}

template <auto const& row>
void put(OwnerOf<row>& owner, KeyOf<row> const& key, ValueOf<row> const& value) {
  if (auto* const entry = (owner.*row.map).find(key)) {
    if (entry->value() == value) return;
    entry->valueIs(value);
  } else {
    (owner.*row.map).insert(key, value);
  }
  changed<row>(owner, key);
}

template <auto const& row>
void put(OwnerOf<row>& owner, ValueOf<row> const& value) {
  put<row>(owner, value.*row.key.field, value);
}

// Collections of child entities and of counted objects. `arguments` are the member's FurtherParametersOf.

template <auto const& row>
MemberOf<row> create(OwnerOf<row>& owner, KeyOf<row> const& key, auto const&... arguments) {
  constexpr bool isChild = row.kind == Kind::childCollection;
  MemberOf<row> member;
  if constexpr (isChild && RowType<row>::hasKeyField) {
    member = new ValueOf<row>(valueToStrep(key), key, arguments...);
  } else {
    member = new ValueOf<row>(key, arguments...);
  }
  auto const replaced = (owner.*row.map).erase(key);
  (owner.*row.map).insert(key, member);
  if constexpr (isChild) {
    if (replaced) replaced->value()->parentIs(nullptr);
    member->wasChangedSilentlyIs(true);
    member->parentAttrIdIs(row.id);
    Kiv::PtrInterface::Pin const pin(owner);  // no Ptr may hold it yet
    member->parentIs(&owner);
  }
  return member;
}

// `entity` is null for a counted object.
[[noreturn]] void throwReinstantiating(Kiv::Entity const* entity, std::string_view parameter,
                                       Kiv::String8 const& wanted, Kiv::String8 const& current);

template <auto const& parameterRow>
void checkArgument(OwnerOf<parameterRow> const& member, ValueOf<parameterRow> const& wanted) {
  auto const& current = get<parameterRow>(member);
  if (current == wanted) return;
  throwReinstantiating(dynamic_cast<Kiv::Entity const*>(&member), parameterRow.name, valueToStrep(wanted),
                       valueToStrep(current));
}

template <auto const&... parameters>
void checkArguments(Rows<parameters...>, [[maybe_unused]] auto const& member, ValueOf<parameters> const&... arguments) {
  (checkArgument<parameters>(member, arguments), ...);
}

template <auto const& row>
MemberOf<row> findOrCreate(OwnerOf<row>& owner, KeyOf<row> const& key, auto const&... arguments) {
  if (auto const* const entry = (owner.*row.map).find(key)) {
    checkArguments(FurtherParametersOf<row>(), *entry->value(), arguments...);
    countWrite(owner);
    return entry->value();
  }
  MemberOf<row> member = create<row>(owner, key, arguments...);
  if constexpr (row.kind == Kind::childCollection) member->wasChangedSilentlyIs(false);
  changed<row>(owner, key);
  return member;
}

// For the owner's destructor.
template <auto const& row>
void dropMembers(OwnerOf<row>& owner) {
  removeAll<row>(owner);
  if constexpr (row.kind == Kind::childCollection) {
    // Children that a watcher added meanwhile must not be left pointing at their parent.
    for (auto const& entry : owner.*row.map) entry.value()->parentIs(nullptr);
  }
}

}  // namespace Hardware::Mirl::Model
