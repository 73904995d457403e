// What the hash map and the ordered map share: counted entries, and a walk that survives any change.
#pragma once

#include <Kiv/Ptr.h>

#include <cstddef>
#include <iterator>
#include <tuple>

namespace Kiv {

// An entry of a map, for code that does not know its key and value types.
class KIV_EXPORT MapNode : public PtrInterface {
 public:
  virtual void const* keyAddress() const = 0;

 private:
  friend class HashMapGeneric;
  U32 rank_ = 0;
  // In the bucket; the node itself while it is in none. The map holds the references, so no chain is freed recursively.
  MapNode* next_ = this;
};

// A key with its value. Also unpacks as `auto const& [key, value]`.
template <class Key, class Value>
class MapEntry final : public MapNode {
 public:
  MapEntry(Key key, Value value) : key_(std::move(key)), value_(std::move(value)) {}

  Key const& key() const { return key_; }
  Value const& value() const { return value_; }
  void valueIs(Value value) { value_ = std::move(value); }
  void const* keyAddress() const override { return &key_; }

  template <std::size_t index>
  auto const& get() const {
    return std::get<index>(std::tie(key_, value_));
  }

 private:
  Key key_;
  Value value_;
};

// A map seen without its types. Every map has one total order that depends on the keys alone.
// A `key` points to a value of the map's key type.
class KIV_EXPORT BaseCollection {
 public:
  BaseCollection(BaseCollection const&) = delete;
  BaseCollection& operator=(BaseCollection const&) = delete;
  virtual ~BaseCollection() = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Grows with every insertion and removal.
  U32 changeCount() const { return changeCount_; }

  virtual MapNode* firstNode() const = 0;
  // The entry after `node`, which need not be in the map any more.
  virtual MapNode* nodeAfter(MapNode const& node) const = 0;
  // The entry with this key or, if there is none, the next one.
  virtual MapNode* nodeFrom(void const* key) const = 0;
  virtual MapNode* findNode(void const* key) const = 0;

 protected:
  BaseCollection() = default;

  void sizeIs(std::size_t size) {
    size_ = size;
    ++changeCount_;
  }

 private:
  std::size_t size_ = 0;
  U32 changeCount_ = 0;
};

// Walks a map, which must outlive it. It holds the entry it stands on, so anything may be inserted or
// removed meanwhile: no entry that stays is missed or visited twice.
template <class Entry>
class MapIterator {
 public:
  using value_type = Entry;
  using difference_type = std::ptrdiff_t;

  MapIterator() = default;
  MapIterator(BaseCollection const& map, MapNode* node) : map_(&map), entry_(static_cast<Entry*>(node)) {}

  explicit operator bool() const { return static_cast<bool>(entry_); }
  Entry const& operator*() const { return *entry_; }
  Entry const* operator->() const { return entry_.get(); }
  bool operator==(MapIterator const& other) const { return entry_ == other.entry_; }

  // A step at the end stays at the end.
  MapIterator& operator++() {
    if (entry_) entry_ = static_cast<Entry*>(map_->nodeAfter(*entry_));
    return *this;
  }
  MapIterator operator++(int) {
    MapIterator before = *this;
    ++*this;
    return before;
  }

 private:
  BaseCollection const* map_ = nullptr;
  Ptr<Entry> entry_;
};

// The types of a map<Member, Key, Value>. A map of values names its MapEntry as Member; a map of counted
// objects names the object's class twice, and its entries hold a Ptr to it.
template <class Base, class Member, class K, class V>
class TypedMap : public Base {
 public:
  static constexpr bool holdsObjects = std::is_same_v<Member, V>;
  using Key = K;
  using Value = V;
  using Stored = std::conditional_t<holdsObjects, Ptr<V>, V>;
  using Entry = MapEntry<Key, Stored>;
  using Iterator = MapIterator<Entry>;
  using IteratorConst = Iterator;

  Iterator begin() const { return {*this, this->firstNode()}; }
  Iterator end() const { return {}; }

 protected:
  static Key const& keyAt(void const* key) { return *static_cast<Key const*>(key); }
  static Key const& keyOf(MapNode const& node) { return static_cast<Entry const&>(node).key(); }
};

}  // namespace Kiv

template <class Key, class Value>
struct std::tuple_size<Kiv::MapEntry<Key, Value>> : std::integral_constant<std::size_t, 2> {};

template <std::size_t index, class Key, class Value>
struct std::tuple_element<index, Kiv::MapEntry<Key, Value>>
    : std::tuple_element<index, std::tuple<Key const, Value const>> {};
