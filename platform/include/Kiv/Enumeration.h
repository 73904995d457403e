#pragma once

#include <Kiv/String.h>

#include <span>

namespace Kiv {

struct Enumerator {
  std::string_view name;
  U32 number;
};

// The names of one enumeration, and the conversions that follow from them.
class KIV_EXPORT Enumeration {
 public:
  // `name` includes the enclosing class of a nested enumeration. `values` ascend by number.
  constexpr Enumeration(std::string_view name, std::span<Enumerator const> values) : name_(name), values_(values) {}

  constexpr std::span<Enumerator const> values() const { return values_; }

  // The value's name, or "Enumeration(7)" for a number without one.
  String8 stringValue(U32 number) const;
  // stringValue in single quotes.
  String8 strep(U32 number) const;

  // Both raise a RangeException that names the enumeration unless given one of its values.
  U32 instance(U32 number) const;
  U32 instance(std::string_view name) const;
  // Reads what strep() writes for a named value.
  U32 parse(String8::IteratorConst& it, String8::IteratorConst const& end) const;

 private:
  Enumerator const* find(U32 number) const;

  std::string_view name_;
  std::span<Enumerator const> values_;
};

// The last component of a name such as "A::B::C".
constexpr std::string_view unqualified(std::string_view name) { return name.substr(name.rfind(':') + 1); }

}  // namespace Kiv
