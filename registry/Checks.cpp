// What can be wrong in the attribute tables and is found by the compiler.
#include <algorithm>

#include "schema/Models.h"

namespace Hardware::Mirl::Model {
namespace {

constexpr Kiv::AttributeId firstId(TypeInfo const& type) {
  constexpr Kiv::AttributeId ofValue = 2;
  constexpr Kiv::AttributeId ofObject = 130;
  constexpr Kiv::AttributeId ofEntity = 258;
  return type.isEntity() ? ofEntity : type.isValue() ? ofValue : ofObject;
}

// Rows with id 0 stand outside the count.
template <class T>
constexpr bool idsAreConsecutive() {
  Kiv::AttributeId next = firstId(Schema<T>::type);
  for (Row const& row : AttributesOf<T>::all) {
    if constexpr (requires { Schema<T>::unusedId; }) next += next == Schema<T>::unusedId;
    if (row.id != 0 && row.id != next++) return false;
  }
  return true;
}

constexpr bool namesAreUnique(auto const& list) {
  auto sorted = list;
  std::sort(sorted.begin(), sorted.end(), [](auto const& a, auto const& b) { return a.name < b.name; });
  return std::adjacent_find(sorted.begin(), sorted.end(),
                            [](auto const& a, auto const& b) { return a.name == b.name; }) == sorted.end();
}

constexpr bool numbersAscend(std::span<Kiv::Enumerator const> values) {
  for (std::size_t index = 1; index < values.size(); ++index) {
    if (values[index - 1].number >= values[index].number) return false;
  }
  return true;
}

template <class T>
constexpr bool checkTable() {
  static_assert(idsAreConsecutive<T>());
  static_assert(namesAreUnique(AttributesOf<T>::all));
  if constexpr (std::is_enum_v<T>) static_assert(numbersAscend(Schema<T>::values));
  return true;
}

static_assert(AllTypes::size == 47);
static_assert(namesAreUnique(AllTypes::all));
static_assert(AllTypes::apply([]<class... T> { return (checkTable<T>() && ...); }));

}  // namespace
}  // namespace Hardware::Mirl::Model
