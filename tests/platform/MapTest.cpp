/*
 * Checks the two map templates against std::map by applying the same random changes to both and
 * comparing size, lookups and iteration order as they go. The model's comparator states the order
 * a map must keep: mirrored hash for HashMap, ascending key for RbTreeMap. Seeds are fixed, so a
 * failing run can be repeated. A last test looks at how a long chain is destroyed.
 */
#include <Kiv/HashMap.h>
#include <Kiv/RbTreeMap.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// Three keys share each hash, and the hashes differ in both their low and their high bits.
struct Key {
  U32 number;
  // Keys 0, 1 and 2 hash to 0, and key 125 to 1 + (1 << 29) = 0x20000001.
  U32 hash() const { return number / 3 % 40 + (number / 120 << 29); }
  auto operator<=>(Key const&) const = default;
};

// The lowest bit becomes the highest: 1 gives 0x80000000 and 6 gives 0x60000000.
U32 mirrorImage(U32 bits) {
  U32 image = 0;
  for (int bit = 0; bit < 32; ++bit) image = image << 1 | (bits >> bit & 1);
  return image;
}

// Orders by hash from the lowest bit up, then by key, so hash 2 comes before hash 1. This order
// does not depend on a number of buckets, so it can hold while a table grows.
struct HashOrder {
  bool operator()(Key a, Key b) const {
    return std::pair(mirrorImage(a.hash()), a) < std::pair(mirrorImage(b.hash()), b);
  }
};

// Changes a map and a std::map alike while one iterator walks on, whatever happens to the entry it stands on.
template <class Map, class Order>
void compareWithModel(U32 seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 engine(seed);
  auto const below = [&](U32 limit) { return static_cast<U32>(engine() % limit); };
  U32 const keyCount = 3 + below(400);

  Map map;
  std::map<Key, U32, Order> model;
  typename Map::Iterator walker;
  auto const same = [&](typename Map::Iterator const& it, auto modelIt) {
    return modelIt == model.end() ? !it : it && it->key() == modelIt->first && it->value() == modelIt->second;
  };

  for (U32 step = 0; step < 1000; ++step) {
    // Once in four times the key under the walker is picked, so its own entry is often overwritten
    // or removed.
    Key const key = walker && below(4) == 0 ? walker->key() : Key{below(keyCount)};
    // Four in five steps insert up to step 600, then one in five, so the map first grows and then
    // shrinks.
    if (below(5) < (step < 600 ? 4U : 1U)) {
      map.insert(key, step);
      model[key] = step;
    } else {
      ASSERT_EQ(static_cast<bool>(map.erase(key)), model.erase(key) == 1);
    }
    ASSERT_EQ(map.size(), model.size());

    Key const probe{below(keyCount)};
    ASSERT_TRUE(same({map, map.find(probe)}, model.find(probe)));
    ASSERT_TRUE(same({map, map.nodeFrom(&probe)}, model.lower_bound(probe)));

    if (below(2) == 0) continue;
    // The entry under the walker may be gone by now, yet its key must still be readable and the
    // walk must go on with the next larger key in the map's order.
    auto const expected = walker ? model.upper_bound(walker->key()) : model.begin();
    walker = walker ? ++walker : map.begin();
    ASSERT_TRUE(same(walker, expected));
  }

  auto it = map.begin();
  for (auto modelIt = model.begin(); modelIt != model.end(); ++modelIt) ASSERT_TRUE(same(it++, modelIt));
  EXPECT_EQ(it, map.end());
}

using Entry = Kiv::MapEntry<Key, U32>;

TEST(HashMap, KeepsOneOrderThroughGrowthAndRemoval) {
  for (U32 seed = 0; seed < 20; ++seed) compareWithModel<Kiv::HashMap<Entry, Key, U32>, HashOrder>(seed);
}

TEST(RbTreeMap, KeepsAscendingOrderThroughGrowthAndRemoval) {
  for (U32 seed = 0; seed < 5; ++seed) compareWithModel<Kiv::RbTreeMap<Entry, Key, U32>, std::less<>>(seed);
}

TEST(HashMap, FreesALongChainWithoutRecursion) {
  // Notes how far apart on the stack its instances are destroyed.
  static std::vector<std::uintptr_t> frames;
  struct Probe : Kiv::PtrInterface {
    ~Probe() override { frames.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))); }
  };
  struct Colliding : Key {
    U32 hash() const { return 0; }
  };
  {
    Kiv::HashMap<Probe, Colliding, Probe> map;
    for (U32 number = 0; number < 500; ++number) map.insert({{number}}, new Probe);
  }
  ASSERT_EQ(frames.size(), 500U);
  // All 500 entries share hash 0 and so one chain. Had each destructor been called from within the
  // one before, the last frame would lie deeper than the first.
  EXPECT_EQ(frames.front(), frames.back());
}

}  // namespace
