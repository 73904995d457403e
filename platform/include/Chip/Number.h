#pragma once

#include <Kiv/NboAttrLog/In.h>
#include <Kiv/NboAttrLog/Out.h>
#include <Kiv/Text.h>

#include <compare>
#include <limits>
#include <ostream>
#include <utility>

namespace Kiv {

// The base of a type T that is one number from 0 to T::limit. However it is made, a number outside that
// range raises a RangeException with the text T::outOfRange. As text it is decimal; on the log, a Rep.
template <class T, std::unsigned_integral Rep, Rep initial = 0>
class Number {
 public:
  constexpr Number() = default;
  template <std::integral I>
  constexpr explicit Number(I value) : value_(static_cast<Rep>(value)) {
    if (std::cmp_less(+value, 0) || std::cmp_greater(+value, T::limit)) throwRangeException(T::outOfRange);
  }
  Number(NboAttrLog::In* in, StreamBogon) : Number(in->next<Rep>()) {}
  Number(String8::IteratorConst& it, String8::IteratorConst const& end)
      : Number(sequenceToValue(it, end, static_cast<Widest*>(nullptr))) {}

  static KivType* _fwkType() { return Builtin<T>::_fwkType(); }

  constexpr Rep value() const { return value_; }
  constexpr U32 hash() const { return static_cast<U32>(value_); }

  friend constexpr bool operator==(T const& a, T const& b) { return a.value() == b.value(); }
  friend constexpr std::strong_ordering operator<=>(T const& a, T const& b) { return a.value() <=> b.value(); }
  friend std::ostream& operator<<(std::ostream& stream, T const& number) { return stream << +number.value(); }
  friend Ptr<NboAttrLog::Out> const& operator<<(Ptr<NboAttrLog::Out> const& out, T const& number) {
    return out << number.value();
  }

 protected:
  static constexpr Rep limit = std::numeric_limits<Rep>::max();

 private:
  using Widest = std::conditional_t<sizeof(Rep) == sizeof(U64), U64, long long>;

  Rep value_ = initial;
};

template <class T, class Rep, Rep initial>
String8 valueToStrep(Number<T, Rep, initial> const& number) {
  return valueToStrep(number.value());
}

}  // namespace Kiv
