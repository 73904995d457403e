#pragma once

#include <Kiv/Ptr.h>

#include <array>
#include <cstddef>
#include <memory>

namespace Kiv {

template <class T>
class ListRaw;

// The base that lets a T stand in one ListRaw<T>.
template <class T>
class ListLink {
  friend class ListRaw<T>;
  T* previous_ = nullptr;
  T* next_ = nullptr;
};

// A list that links its items without owning them.
template <class T>
class ListRaw {
 public:
  ListRaw() = default;
  ListRaw(ListRaw const&) = delete;
  ListRaw& operator=(ListRaw const&) = delete;
  ~ListRaw() { deleteAll(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Grows with every change of the list.
  U32 version() const { return version_; }

  T* first() const { return first_; }
  T* next(T& item) const { return link(item).next_; }

  void pushFront(T& item) { insert(item, nullptr, first_); }
  void pushBack(T& item) { insert(item, last_, nullptr); }

  // `item` is in this list or in none.
  void remove(T& item) {
    T*& previous = link(item).previous_;
    T*& following = link(item).next_;
    if (!previous && first_ != &item) return;
    (previous ? link(*previous).next_ : first_) = following;
    (following ? link(*following).previous_ : last_) = previous;
    previous = following = nullptr;
    --size_;
    ++version_;
  }

  void deleteAll() {
    while (first_) remove(*first_);
  }

 private:
  static ListLink<T>& link(T& item) { return item; }

  void insert(T& item, T* previous, T* following) {
    link(item).previous_ = previous;
    link(item).next_ = following;
    (previous ? link(*previous).next_ : first_) = &item;
    (following ? link(*following).previous_ : last_) = &item;
    ++size_;
    ++version_;
  }

  T* first_ = nullptr;
  T* last_ = nullptr;
  std::size_t size_ = 0;
  U32 version_ = 0;
};

// Walks the counted items that a list held when the walk began, whatever happens to the list or to them.
// An item whose owners have all let go before its turn is passed over. A short list allocates nothing.
template <class T>
class SnapshotIterator {
 public:
  explicit SnapshotIterator(ListRaw<T> const& list) {
    if (list.size() > few_.size()) [[unlikely]] {
      many_ = std::make_unique<Held[]>(list.size());
      at_ = end_ = many_.get();
    }
    for (T* item = list.first(); item; item = list.next(*item)) {
      if (!item->isDying()) *end_++ = {item, item->pin()};
    }
  }
  SnapshotIterator(SnapshotIterator const&) = delete;
  SnapshotIterator& operator=(SnapshotIterator const&) = delete;
  ~SnapshotIterator() {
    while (*this) release();
  }

  explicit operator bool() const { return at_ != end_; }
  T& operator*() const { return *at_->item; }
  T* operator->() const { return at_->item; }

  SnapshotIterator& operator++() {
    do release();
    while (*this && at_->wasOwned && at_->item->references() == 1);
    return *this;
  }

 private:
  struct Held {
    T* item;
    bool wasOwned;
  };

  void release() {
    Held const held = *at_++;
    held.item->unpin(held.wasOwned);
  }

  std::array<Held, 16> few_;
  std::unique_ptr<Held[]> many_;
  Held* at_ = few_.data();
  Held* end_ = at_;
};

}  // namespace Kiv
