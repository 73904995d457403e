#pragma once

#include <Kiv/Ptr.h>

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string_view>

namespace Kiv {

// An immutable string of any bytes. Copies share the text; the empty string allocates nothing.
class KIV_EXPORT String8 {
 public:
  class IteratorConst;
  class Iterator;

  constexpr String8() = default;
  String8(char const* text) : String8(std::string_view(text)) {}
  explicit String8(std::string_view text);
  String8(String8 const& other) : data_(other.data_) {
    if (data_) data_->references.inc();
  }
  String8(String8&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
  ~String8() {
    if (data_ && data_->references.dec() == 0) destroy(data_);
  }
  String8& operator=(String8 other) noexcept {
    std::swap(data_, other.data_);
    return *this;
  }

  static String8 join(std::initializer_list<std::string_view> pieces);

  std::string_view view() const { return {c_str(), size()}; }
  operator std::string_view() const { return view(); }
  char const* c_str() const { return data_ ? data_->text() : ""; }
  std::size_t size() const { return data_ ? data_->size : 0; }
  bool empty() const { return data_ == nullptr; }

  IteratorConst begin() const;
  IteratorConst end() const;

  // The same on every machine, since it decides the order of replicated collections.
  U32 hash() const;

  friend bool operator==(String8 const& a, String8 const& b) { return a.view() == b.view(); }
  friend bool operator==(String8 const& a, char const* b) { return a.view() == b; }
  friend std::strong_ordering operator<=>(String8 const& a, String8 const& b) { return a.view() <=> b.view(); }

 private:
  // The characters and a closing zero follow in the same allocation.
  struct Data {
    CountWord references;
    std::size_t size;
    char* text() { return reinterpret_cast<char*>(this + 1); }
  };
  static void destroy(Data*);

  Data* data_ = nullptr;
};

// A cursor that keeps its text alive.
class String8::IteratorConst {
 public:
  IteratorConst(String8 text, std::size_t index) : text_(std::move(text)), index_(index) {}

  String8 const& text() const { return text_; }
  std::size_t index() const { return index_; }
  bool isComplete() const { return index_ >= text_.size(); }

  // What lies between this cursor and `end`.
  std::string_view upTo(IteratorConst const& end) const {
    return {text_.c_str() + index_, end.index_ > index_ ? end.index_ - index_ : 0};
  }

  char operator*() const { return text_.c_str()[index_]; }
  IteratorConst& operator++() { return *this += 1; }
  IteratorConst& operator+=(std::size_t count) {
    index_ += count;
    return *this;
  }
  bool operator==(IteratorConst const& other) const { return index_ == other.index_; }

 private:
  String8 text_;
  std::size_t index_;
};

inline String8::IteratorConst String8::begin() const { return {*this, 0}; }
inline String8::IteratorConst String8::end() const { return {*this, size()}; }

// The name of an entity, a type or an attribute.
class KIV_EXPORT Name : public String8 {
 public:
  using String8::String8;
  constexpr Name() = default;
  Name(String8 text) : String8(std::move(text)) {}

  static KivType* _fwkType() { return Builtin<Name>::_fwkType(); }
};

KIV_EXPORT std::ostream& operator<<(std::ostream&, String8 const&);

// Formats like printf.
[[gnu::format(printf, 1, 2)]] KIV_EXPORT String8 format(char const* pattern, ...);

}  // namespace Kiv
