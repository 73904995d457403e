/*
 * Translates between the numbers and names of an enumeration by searching its table; instance and
 * parse raise a RangeException for what the table lacks.
 */
#include <Kiv/Enumeration.h>
#include <Kiv/Text.h>

#include <algorithm>

namespace Kiv {

Enumerator const* Enumeration::find(U32 number) const {
  // Tries the number as an index first. In a table numbered 1, 2 the number 1 finds 2 at index 1,
  // so the search below takes over.
  if (number < values_.size() && values_[number].number == number) return &values_[number];
  auto const it = std::ranges::find(values_, number, &Enumerator::number);
  return it == values_.end() ? nullptr : &*it;
}

String8 Enumeration::stringValue(U32 number) const {
  if (Enumerator const* value = find(number)) return String8(value->name);
  // Printed as signed, so 4294967295 appears as (-1).
  return String8::join({name_, format("(%d)", static_cast<S32>(number))});
}

String8 Enumeration::strep(U32 number) const { return String8::join({"'", stringValue(number), "'"}); }

U32 Enumeration::instance(U32 number) const {
  if (!find(number)) throwRangeException(name_);
  return number;
}

U32 Enumeration::instance(std::string_view name) const {
  auto const it = std::ranges::find(values_, name, &Enumerator::name);
  if (it == values_.end()) throwRangeException(unqualified(name_));
  return it->number;
}

U32 Enumeration::parse(String8::IteratorConst& it, String8::IteratorConst const& end) const {
  return instance(sequenceToValue(it, end, static_cast<String8*>(nullptr)));
}

}  // namespace Kiv
