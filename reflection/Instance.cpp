/*
 * Answers generic attribute requests and iteration for objects from the model's attribute tables,
 * and leaves ids that the table lacks to the framework's base. An iterator carries a
 * heap-allocated Walk as its state: open() makes it, the attributeIterator_ methods reach it
 * through stateOf() or walkOf(), and attributeIterator_iterDel() frees it.
 */
#include "reflection/Instance.h"

#include "reflection/ReflectedType.h"

namespace Hardware::Mirl::Model {
namespace {

using Iterator = Kiv::GenericIf::AttributeIteratorConst;

// The state of an iterator.
struct Walk {
  Collection const& collection;
  Kiv::Ptr<Kiv::PtrInterface> owner;  // held here, since the reflection object may be pointed elsewhere
  // Declared after `owner`, so it is destroyed first, while the object that holds the map is still
  // referenced.
  Kiv::MapIterator<Kiv::MapNode> at;
};

Collection const* collectionOf(Kiv::GenericIf const& reflection, Kiv::AttributeId id) {
  Attribute const* const attribute = ReflectedType::tableOf(reflection).find(id);
  return attribute ? attribute->collection : nullptr;
}

// Null unless `it` walks a collection of this object's type. The operations then answer as the base does: with nothing.
Walk* stateOf(Kiv::GenericIf const& reflection, Iterator const& it) {
  Collection const* const collection = collectionOf(reflection, it.attributeId());
  auto* const walk = collection ? static_cast<Walk*>(it.state()) : nullptr;
  // The address of the Collection serves as its identity, so a walk over another collection is
  // turned away.
  return walk && &walk->collection == collection ? walk : nullptr;
}

// Null at the end, too.
Walk* walkOf(Kiv::GenericIf const& reflection, Iterator const& it) {
  Walk* const walk = stateOf(reflection, it);
  return walk && walk->at ? walk : nullptr;
}

// At the first member if `key` is null.
Iterator open(Kiv::GenericIfInstance const& reflection, Kiv::AttributeId id, Collection const& collection,
              void const* key) {
  Kiv::PtrInterface* const owner = reflection.obj();
  // Has to come before map(), which forms a reference into the owner.
  needInstance(owner);
  Kiv::BaseCollection const& map = collection.map(owner);
  return {&reflection, id, new Walk{collection, owner, {map, key ? map.findNode(key) : map.firstNode()}}};
}

}  // namespace

template <class Base>
Reflection InstanceReflection<Base>::attributeOp(AttributeOp const& op, Index const& index, Reflection const& value) {
  this->checkConst(op);
  Attribute const* const attribute = ReflectedType::tableOf(*this).find(op.attributeId);
  // The base also gets the ids that it defines itself.
  if (!attribute) return Base::attributeOp(op, index, value);
  // A watcher that the request sets off may release this object, and the instance with it.
  Kiv::Ptr<Kiv::PtrInterface> const instance = this->obj();
  return answer(*attribute, op.opId, index, value, instance.get(), this->isConst());
}

template <class Base>
auto InstanceReflection<Base>::attributeIteratorConst(Kiv::AttributeId id) const -> Iterator {
  Collection const* const collection = collectionOf(*this, id);
  return collection ? open(*this, id, *collection, nullptr) : Base::attributeIteratorConst(id);
}

template <class Base>
auto InstanceReflection<Base>::attributeIteratorKeyConst(Kiv::AttributeId id, Index const& key) const -> Iterator {
  Collection const* const collection = collectionOf(*this, id);
  if (!collection) return Base::attributeIteratorKeyConst(id, key);
  // A missing key raises in needArgument(); a null handed to open() would start at the first
  // member instead.
  return open(*this, id, *collection, needArgument(key.get(), collection->key));
}

template <class Base>
bool InstanceReflection<Base>::attributeIterator_nonNull(Iterator const& it) const {
  return walkOf(*this, it) != nullptr;
}

template <class Base>
Index InstanceReflection<Base>::attributeIterator_iterKey(Iterator const& it) const {
  Walk const* const walk = walkOf(*this, it);
  // The key is reflected as const even where this object is not.
  return walk ? walk->collection.key.type.object()->genericIf(walk->at->keyAddress(), true) : nullptr;
}

template <class Base>
Reflection InstanceReflection<Base>::attributeIterator_iterObj(Iterator const& it) {
  Walk const* const walk = walkOf(*this, it);
  return walk ? walk->collection.member(*walk->at, this->isConst()) : nullptr;
}

template <class Base>
void* InstanceReflection<Base>::attributeIterator_iterInc(Iterator const& it) const {
  if (Walk* const walk = walkOf(*this, it)) ++walk->at;
  return nullptr;
}

template <class Base>
void* InstanceReflection<Base>::attributeIterator_iterClone(Iterator const& it) const {
  Walk const* const walk = walkOf(*this, it);
  // The copy has its own position and its own reference to the owner, so the two iterators move
  // and end independently. A walk at its end is cloned as null, which walkOf() treats as the end
  // as well.
  return walk ? new Walk(*walk) : nullptr;
}

template <class Base>
void* InstanceReflection<Base>::attributeIterator_iterDel(Iterator const& it) const {
  // Uses stateOf() and not walkOf(), so that a walk that has reached its end is freed too.
  if (stateOf(*this, it)) delete static_cast<Walk*>(it.stateDel());
  return nullptr;
}

template class InstanceReflection<Kiv::GenericIfPtrInterface>;
template class InstanceReflection<Kiv::GenericIfEntity>;

}  // namespace Hardware::Mirl::Model
