/*
 * Keeps counted entries in a std::map and hands them out as raw pointers, with null standing for a
 * missing key or the end of a walk. A walk holds no tree iterator: each step searches again from a
 * key, so the tree may change between steps.
 */
#pragma once

#include <Kiv/Collection.h>

#include <map>

namespace Kiv {

// Iterates by ascending key. The operations are those of HashMap.
template <class Member, class Key, class Value>
class RbTreeMap final : public TypedMap<BaseCollection, Member, Key, Value> {
  using Base = TypedMap<BaseCollection, Member, Key, Value>;

 public:
  using typename Base::Entry;

  Entry* find(Key const& key) const { return entryAt(tree_.find(key)); }

  // A key already present gets the new entry. The old one stays referenced by `replaced` until
  // return, so it is released only after tree and size agree.
  Ptr<Entry> insert(Key const& key, typename Base::Stored value) {
    Ptr<Entry> entry = new Entry(key, std::move(value));
    Ptr<Entry> const replaced = std::exchange(tree_[key], entry);
    this->sizeIs(tree_.size());
    return entry;
  }

  Ptr<Entry> erase(Key const& key) {
    auto const node = tree_.extract(key);
    if (!node) return nullptr;
    this->sizeIs(tree_.size());
    return node.mapped();
  }

  MapNode* firstNode() const override { return entryAt(tree_.begin()); }
  // Searches by key, so it works even for a node already erased: with keys 2, 5 and 9, the step
  // after 5 gives 9.
  MapNode* nodeAfter(MapNode const& node) const override { return entryAt(tree_.upper_bound(Base::keyOf(node))); }
  MapNode* nodeFrom(void const* key) const override { return entryAt(tree_.lower_bound(Base::keyAt(key))); }
  MapNode* findNode(void const* key) const override { return find(Base::keyAt(key)); }

 private:
  using Tree = std::map<Key, Ptr<Entry>>;

  Entry* entryAt(typename Tree::const_iterator it) const { return it == tree_.end() ? nullptr : it->second.get(); }

  Tree tree_;
};

}  // namespace Kiv
