// The tables of the enumerations, made at compile time from the lists in their declarations.
#pragma once

#include <AradTcam.h>
#include <AradTcamDbMgrTypes.h>

#include <algorithm>

#include "schema/Rows.h"

namespace Hardware::Mirl::Model {

// Reads a list such as "first, second, last = 9".
template <std::string_view const& list>
constexpr auto parseEnumerators() {
  // There is one comma fewer than there are enumerators, so "first, second, last = 9" has two
  // commas and gets three elements. The count must be known at compile time because it is part of
  // the array's type.
  std::array<Kiv::Enumerator, static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1> values{};
  std::size_t at = 0;
  // Carried from one enumerator to the next, as in a C++ enum: the example list yields 0, 1 and 9.
  U32 number = 0;
  for (Kiv::Enumerator& value : values) {
    while (list[at] == ' ') ++at;
    std::size_t const start = at;
    while (at < list.size() && list[at] != ',' && list[at] != ' ') ++at;
    // The name is a view into the list and not a copy. It stays valid because a reference used as
    // a template argument must refer to an object of static storage.
    value.name = list.substr(start, at - start);
    // Runs on to the comma or the end of the list. Only plain decimal digits are read, so a value
    // in the list must have no sign, base prefix or expression.
    for (; at < list.size() && list[at] != ','; ++at) {
      // Drops the number carried over from the previous enumerator, so that the digits build up
      // from zero: "= 12" gives 1, then 12.
      if (list[at] == '=') number = 0;
      if (list[at] >= '0' && list[at] <= '9') number = number * 10 + static_cast<U32>(list[at] - '0');
    }
    // Steps over the comma. After the last enumerator this lands beyond the end of the list, but
    // the loop is over by then and nothing is read there.
    ++at;
    value.number = number++;
  }
  return values;
}

template <std::string_view const& list>
struct EnumerationSchema {
  static constexpr auto values = parseEnumerators<list>();
  using Attributes = Rows<>;
};

// An instance takes the visibility of E, which the compiler does not hide.
template <class E>
[[gnu::visibility("hidden")]] inline constexpr Kiv::Enumeration enumeration{Schema<E>::type.name, Schema<E>::values};

template <>
struct Schema<DbStorage> : EnumerationSchema<kivEnumeratorsOfDbStorage> {
  static constexpr TypeInfo type{Category::enumeration, "DbStorage"};
};

template <>
struct Schema<Database> : EnumerationSchema<kivEnumeratorsOfDatabase> {
  static constexpr TypeInfo type{Category::enumeration, "Database"};
};

template <>
struct Schema<DbKeySize> : EnumerationSchema<kivEnumeratorsOfDbKeySize> {
  static constexpr TypeInfo type{Category::enumeration, "DbKeySize"};
};

template <>
struct Schema<TcamAllocationResult> : EnumerationSchema<kivEnumeratorsOfTcamAllocationResult> {
  static constexpr TypeInfo type{Category::enumeration, "TcamAllocationResult"};
};

template <>
struct Schema<FwdHdrOffsetIndex> : EnumerationSchema<kivEnumeratorsOfFwdHdrOffsetIndex> {
  static constexpr TypeInfo type{Category::enumeration, "FwdHdrOffsetIndex"};
};

template <>
struct Schema<TcamQualifier> : EnumerationSchema<kivEnumeratorsOfTcamQualifier> {
  static constexpr TypeInfo type{Category::enumeration, "TcamQualifier"};
};

template <>
struct Schema<TcamAction> : EnumerationSchema<kivEnumeratorsOfTcamAction> {
  static constexpr TypeInfo type{Category::enumeration, "TcamAction"};
};

template <>
struct Schema<OwnerBits> : EnumerationSchema<kivEnumeratorsOfOwnerBits> {
  static constexpr TypeInfo type{Category::enumeration, "OwnerBits"};
};

template <>
struct Schema<TcamQualifierType> : EnumerationSchema<kivEnumeratorsOfTcamQualifierType> {
  static constexpr TypeInfo type{Category::enumeration, "TcamQualifierType"};
};

// The qualified name makes isNested() true, so entryOrder puts this type ahead of the ones that
// are not nested. The part before the last "::" must name the enclosing class, since
// enclosingName() is cut from it.
template <>
struct Schema<PmfInstructionValue::Header> : EnumerationSchema<PmfInstructionValue::kivEnumeratorsOfHeader> {
  static constexpr TypeInfo type{Category::enumeration, "PmfInstructionValue::Header"};
};

template <>
struct Schema<PmfInstruction::Size> : EnumerationSchema<PmfInstruction::kivEnumeratorsOfSize> {
  static constexpr TypeInfo type{Category::enumeration, "PmfInstruction::Size"};
};

template <>
struct Schema<TcamBankAllocationStatus> : EnumerationSchema<kivEnumeratorsOfTcamBankAllocationStatus> {
  // The scope has to be given here, because TypeInfo falls back to tcamScope and fullName() would
  // then name the wrong namespace.
  static constexpr TypeInfo type{Category::enumeration, "TcamBankAllocationStatus", managerScope};
};

}  // namespace Hardware::Mirl::Model
