// The tables of the user-defined fields.
#pragma once

#include <AradUdfTypes.h>

#include "schema/Records.h"

namespace Hardware::Mirl::Model {

// Describes the user-defined field types to the model as compile-time tables. Each row pairs a
// number and a name with a pointer to the member behind it, and Attributes gathers the rows of a
// type. UdfKey is the key type of UdfStatus, and the two directories hold UdfConfig and UdfStatus
// objects in collections keyed by a row of the child's own schema. A child's schema must therefore
// stand above that of its directory.
template <>
struct Schema<UdfKey> {
  using T = UdfKey;
  static constexpr TypeInfo type{Category::record, "UdfKey"};

  static constexpr auto baseHdr = parameter(2, "baseHdr", &T::baseHdr_);
  static constexpr auto offset = parameter(3, "offset", &T::offset_);
  static constexpr auto length = parameter(4, "length", &T::length_);
  static constexpr auto low = parameter(5, "low", &T::low_);
  static constexpr auto dbType = parameter(6, "dbType", &T::dbType_);
  // A function row, so its result type comes from the signature of T::hash, where the rows above
  // name stored fields.
  static constexpr auto hash = function(7, "hash", &T::hash);
  using Attributes = Rows<baseHdr, offset, length, low, dbType, hash>;
};

template <>
struct Schema<UdfConfig> {
  using T = UdfConfig;
  using Key = PmfCe;
  static constexpr TypeInfo type{Category::object, "UdfConfig"};

  static constexpr auto ce = parameter(130, "ce", &T::ce_);
  static constexpr auto size = parameter(131, "size", &T::size_);
  static constexpr auto free = scalar(132, "free", &T::free_);
  using Attributes = Rows<ce, size, free>;
};

template <>
struct Schema<UdfConfigDir> {
  using T = UdfConfigDir;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  static constexpr TypeInfo type{Category::replicatedEntity, "UdfConfigDir"};
  static constexpr bool notMadeByName = true;  // by its type object, unlike the other directories

  // Children are keyed by their ce row, whose type has to agree with the Key of UdfConfig. A
  // change has two handlers, one in the watcher and one in the sender.
  static constexpr auto udf =
      collection(258, "udf", &T::udf_, keyedBy(Schema<UdfConfig>::ce), &Watcher::onUdf, &Sender::onUdf);
  using Attributes = Rows<udf>;
};

template <>
struct Schema<UdfStatus> {
  using T = UdfStatus;
  using Key = UdfKey;
  static constexpr TypeInfo type{Category::object, "UdfStatus"};

  static constexpr auto key = parameter(130, "key", &T::key_);
  static constexpr auto instructValue = parameter(131, "instructValue", &T::instructValue_);
  static constexpr auto qualId = parameter(132, "qualId", &T::qualId_);
  static constexpr auto counter = scalar(133, "counter", &T::counter_);
  using Attributes = Rows<key, instructValue, qualId, counter>;
};

template <>
struct Schema<UdfStatusDir> {
  using T = UdfStatusDir;
  static constexpr TypeInfo type{Category::object, "UdfStatusDir"};

  // Keyed by a whole UdfKey record. No watcher or sender handler is given, unlike udf in
  // UdfConfigDir, which is a replicated entity while this is a plain object.
  static constexpr auto udfStatus = collection(130, "udfStatus", &T::udfStatus_, keyedBy(Schema<UdfStatus>::key));
  using Attributes = Rows<udfStatus>;
};

}  // namespace Hardware::Mirl::Model
