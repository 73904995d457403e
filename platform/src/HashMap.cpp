#include <Kiv/HashMap.h>

#include <algorithm>

namespace Kiv {

HashMapGeneric::~HashMapGeneric() {
  for (MapNode*& head : buckets_) {
    while (head) deleteMember(&head);
  }
}

MapNode* HashMapGeneric::findNextBucket(std::size_t bucket) const {
  // A walk meets the entries in no order of their addresses, so in a large map each would be a cache miss.
  constexpr std::size_t lookAhead = 16;
  for (; bucket < buckets_.size(); ++bucket) {
    auto const* const coming = reinterpret_cast<char const*>(buckets_[(bucket + lookAhead) & (buckets_.size() - 1)]);
    if (coming) {
      __builtin_prefetch(coming);
      __builtin_prefetch(coming + 2 * sizeof(MapNode));
    }
    if (buckets_[bucket]) return buckets_[bucket];
  }
  return nullptr;
}

void HashMapGeneric::reserveMember() {
  if (size() < buckets_.size() - buckets_.size() / 8) return;
  std::vector<MapNode*> const old =
      std::exchange(buckets_, std::vector<MapNode*>(std::max<std::size_t>(4, 2 * buckets_.size())));
  // A sorted chain falls into two sorted chains at the first entry that belongs in the upper half.
  for (MapNode* node : old) {
    MapNode* previous = nullptr;
    for (; node; previous = node, node = node->next_) {
      MapNode*& head = buckets_[bucketOf(node->rank_)];
      if (head) continue;
      head = node;
      if (previous) previous->next_ = nullptr;
    }
  }
}

void HashMapGeneric::newMemberG(MapNode const* const* link, MapNode& node, U32 rank) {
  node.referencesInc();
  node.rank_ = rank;
  recent_ = &node;
  node.next_ = std::exchange(*const_cast<MapNode**>(link), &node);
  sizeIs(size() + 1);
}

void HashMapGeneric::deleteMember(MapNode const* const* link) {
  MapNode*& slot = *const_cast<MapNode**>(link);
  MapNode* const node = std::exchange(slot, slot->next_);
  node->next_ = node;
  recent_ = nullptr;
  sizeIs(size() - 1);
  node->referencesDec();
}

}  // namespace Kiv
