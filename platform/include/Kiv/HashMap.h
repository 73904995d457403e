#pragma once

#include <Kiv/Collection.h>

#include <vector>

namespace Kiv {

constexpr U32 bitReverse(U32 bits) {
  bits = (bits >> 1 & 0x55555555U) | (bits & 0x55555555U) << 1;
  bits = (bits >> 2 & 0x33333333U) | (bits & 0x33333333U) << 2;
  bits = (bits >> 4 & 0x0f0f0f0fU) | (bits & 0x0f0f0f0fU) << 4;
  return __builtin_bswap32(bits);
}

// The buckets of a hash map. An entry's rank is its bit-reversed hash; the top bits choose the bucket and
// chains are kept sorted, so that growth splits buckets without ever changing the order of the walk.
class KIV_EXPORT HashMapGeneric : public BaseCollection {
 public:
  ~HashMapGeneric() override;

  MapNode* firstNode() const override { return empty() ? nullptr : findNextBucket(0); }

 protected:
  // The link that points to the first entry of this rank or above in its bucket for which `isBefore`, which is
  // asked only about entries of the same rank, does not hold. The map must have buckets.
  template <class IsBefore>
  MapNode* const* seek(U32 rank, IsBefore isBefore) const {
    MapNode* const* link = &buckets_[bucketOf(rank)];
    while (*link && ((*link)->rank_ < rank || ((*link)->rank_ == rank && isBefore(**link)))) link = &(*link)->next_;
    return link;
  }

  // `node` if there is one, else the first entry of the buckets after that of `rank`.
  MapNode* orNextBucket(MapNode* node, U32 rank) const { return node ? node : findNextBucket(bucketOf(rank) + 1); }

  static U32 rankOf(MapNode const& node) { return node.rank_; }
  static bool isLinked(MapNode const& node) { return node.next_ != &node; }
  static MapNode* nextInBucket(MapNode const& node) { return node.next_; }

  // Makes room for one more entry; earlier results of seek() are void.
  void reserveMember();
  void newMemberG(MapNode const* const* link, MapNode& node, U32 rank);
  void deleteMember(MapNode const* const* link);

  MapNode* recent_ = nullptr;  // null, or an entry of the map

 private:
  std::size_t bucketOf(U32 rank) const { return static_cast<std::size_t>(U64{rank} * buckets_.size() >> 32); }
  MapNode* findNextBucket(std::size_t bucket) const;

  std::vector<MapNode*> buckets_;  // none, or a power of two
};

// Iterates by bit-reversed hash and then by key. Integers and enumerations hash to their value, other keys
// by their hash().
template <class Member, class Key, class Value>
class HashMap final : public TypedMap<HashMapGeneric, Member, Key, Value> {
  using Base = TypedMap<HashMapGeneric, Member, Key, Value>;
  using Base::keyAt;
  using Base::keyOf;

 public:
  using typename Base::Entry;

  Entry* find(Key const& key) const {
    if (this->empty()) return nullptr;
    if (this->recent_ && keyOf(*this->recent_) == key) return static_cast<Entry*>(this->recent_);
    U32 const rank = rankOfKey(key);
    return entryAt(this->seek(rank, [&](MapNode const& other) { return keyOf(other) != key; }), rank);
  }

  // For a caller that may change the entry. Whoever hears of the change looks it up next, and finds it at once.
  Entry* find(Key const& key) {
    Entry* const entry = std::as_const(*this).find(key);
    this->recent_ = entry;
    return entry;
  }

  // Adds an entry, in place of any that has the key.
  Ptr<Entry> insert(Key const& key, typename Base::Stored value) {
    Ptr<Entry> entry = new Entry(key, std::move(value));
    this->reserveMember();
    U32 const rank = rankOfKey(key);
    MapNode* const* const link = place(rank, key);
    Ptr<Entry> const replaced = entryAt(link, rank);
    if (replaced && replaced->key() == key) this->deleteMember(link);
    this->newMemberG(link, *entry, rank);
    return entry;
  }

  // The entry that was removed, or null.
  Ptr<Entry> erase(Key const& key) {
    Ptr<Entry> entry = find(key);
    if (entry) this->deleteMember(place(Base::rankOf(*entry), key));
    return entry;
  }

  MapNode* findNode(void const* key) const override { return find(keyAt(key)); }

  MapNode* nodeFrom(void const* key) const override {
    if (this->empty()) return nullptr;
    U32 const rank = rankOfKey(keyAt(key));
    return this->orNextBucket(*place(rank, keyAt(key)), rank);
  }

  MapNode* nodeAfter(MapNode const& node) const override {
    if (this->empty()) return nullptr;
    U32 const rank = Base::rankOf(node);
    auto const isNotAfter = [&](MapNode const& other) { return !(keyOf(node) < keyOf(other)); };
    return this->orNextBucket(Base::isLinked(node) ? Base::nextInBucket(node) : *this->seek(rank, isNotAfter), rank);
  }

 private:
  static U32 rankOfKey(Key const& key) {
    if constexpr (std::is_class_v<Key>) {
      return bitReverse(key.hash());
    } else {
      return bitReverse(key);
    }
  }

  static Entry* entryAt(MapNode* const* link, U32 rank) {
    return *link && Base::rankOf(**link) == rank ? static_cast<Entry*>(*link) : nullptr;
  }

  MapNode* const* place(U32 rank, Key const& key) const {
    return this->seek(rank, [&](MapNode const& other) { return keyOf(other) < key; });
  }
};

}  // namespace Kiv
