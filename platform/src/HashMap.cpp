#include <Kiv/HashMap.h>

#include <algorithm>

namespace Kiv {

HashMapGeneric::~HashMapGeneric() {
  for (MapNode*& head : buckets_) {
    while (head) deleteMember(&head);
  }
}

MapNode* HashMapGeneric::findNextBucket(std::size_t bucket) const {
  for (; bucket < buckets_.size(); ++bucket) {
    if (buckets_[bucket]) return buckets_[bucket];
  }
  return nullptr;
}

void HashMapGeneric::reserveMember() {
  if (size() < buckets_.size()) return;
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
  node.linked_ = true;
  node.next_ = std::exchange(*const_cast<MapNode**>(link), &node);
  sizeIs(size() + 1);
}

void HashMapGeneric::deleteMember(MapNode const* const* link) {
  MapNode*& slot = *const_cast<MapNode**>(link);
  MapNode* const node = std::exchange(slot, slot->next_);
  node->linked_ = false;
  sizeIs(size() - 1);
  node->referencesDec();
}

}  // namespace Kiv
