// Text forms. valueToStrep writes one; sequenceToValue reads one at a cursor, moves the cursor past it
// and never looks beyond `end`. Its pointer argument only selects the type. Readers skip leading white
// space and raise a RangeException for anything that is not a value of the type.
#pragma once

#include <Kiv/String.h>

#include <concepts>
#include <limits>

namespace Kiv {

KIV_EXPORT String8 valueToStrep(long long);
KIV_EXPORT String8 valueToStrep(unsigned long long);
// In single quotes, with quotes, backslashes and unprintable bytes escaped.
KIV_EXPORT String8 valueToStrep(String8 const&);

// A bool is True or False; a char is its decimal code.
template <std::integral T>
String8 valueToStrep(T value) {
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else {
    return valueToStrep(std::conditional_t<std::is_signed_v<T>, long long, unsigned long long>{value});
  }
}

// Consumes `pattern`, in which a blank stands for any run of white space, even an empty one.
KIV_EXPORT void needString(String8::IteratorConst& it, String8::IteratorConst const& end, std::string_view pattern);

// Reads a decimal number from `min` to `max`.
KIV_EXPORT long long needNumber(String8::IteratorConst& it, String8::IteratorConst const& end, long long min,
                                long long max);

KIV_EXPORT bool sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, bool*);
KIV_EXPORT U64 sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, U64*);
KIV_EXPORT String8 sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, String8*);

template <std::integral T>
T sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, T*) {
  static_assert(std::numeric_limits<T>::digits < 64);
  return static_cast<T>(needNumber(it, end, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A class parses itself with a constructor.
template <std::constructible_from<String8::IteratorConst&, String8::IteratorConst const&> T>
T sequenceToValue(String8::IteratorConst& it, String8::IteratorConst const& end, T*) {
  return T(it, end);
}

// Raises `cause` again, naming the attribute that was being read.
[[noreturn]] KIV_EXPORT void rethrowFromDeserializeAttr(RangeException const& cause, std::string_view attribute);

// Raises a RangeException unless the cursor is at the end of its text.
KIV_EXPORT void needEnd(String8::IteratorConst const& it);

// Parses a whole text.
template <class T>
T strepToValue(String8 const& text) {
  String8::IteratorConst it = text.begin();
  T value = sequenceToValue(it, text.end(), static_cast<T*>(nullptr));
  needEnd(it);
  return value;
}

}  // namespace Kiv
