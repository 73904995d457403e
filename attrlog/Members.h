// The bodies of the members that the adapters and their flow states name after attributes.
#pragma once

#include "attrlog/Children.h"
#include "attrlog/Send.h"
#include "attrlog/Typed.h"

namespace Hardware::Mirl::Model {

template <auto const& row>
LoggedAttribute const& logged() {
  return logTableOf<OwnerOf<row>>().attributes[logIndex<row>];
}

// In a collection of objects, a null `member` is one that is gone.
template <auto const& row>
void sendOne(Adapter& adapter, KeyOf<row> const& key, MemberOf<row> const& member, bool isGone = false) {
  sendMember(adapter, logged<row>(), &key, isGone ? nullptr : untyped<row>(member));
}

template <auto const& row>
void sendKey(Adapter& adapter, KeyOf<row> const& key) {
  auto const* const owner = static_cast<OwnerOf<row> const*>(adapter.kivNotifierEntity());
  if (!owner) return;
  if constexpr (MapOf<row>::holdsObjects) owner->readCountInc();
  auto const* const entry = (owner->*row.map).find(key);
  sendMember(adapter, logged<row>(), &key, entry ? untyped<row>(entry->value()) : nullptr);
}

template <class Child>
auto typed(Ptr<Adapter> const& adapter) {
  return Ptr(static_cast<typename Child::KivNboAttrLogSa*>(adapter.get()));
}

template <auto const& row>
auto announce(Adapter& directory, Watcher::Kiv_BitSet flags, Kiv::ValidPtr<ValueOf<row>> const& child, U32 aux,
              Kiv::PtrInterface* owner) {
  return typed<ValueOf<row>>(announceChild(directory, logged<row>(), flags, *child, aux, owner));
}

template <class Child>
auto remount(Adapter const& directory, Ptr<Child> const& child) {
  return typed<Child>(remountChild(directory, child.get()));
}

// Both return what the key was marked with; false if it was not.

template <auto const& row>
bool unmarkKey(Flow& flow, KeyOf<row> const& key) {
  auto const entry = dirtyKeysOf<row>(flow).erase(key);
  return entry && entry->value();
}

template <auto const& row>
bool unmarkKeyAt(Flow& flow, typename DirtyMapOf<row>::Iterator const& it) {
  return it && dirtyKeysOf<row>(flow).find(it->key()) == &*it && unmarkKey<row>(flow, it->key());
}

}  // namespace Hardware::Mirl::Model
