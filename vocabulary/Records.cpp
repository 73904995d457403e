/*
 * Gives the records their comparison, binary and text forms, plus a hash and short summaries for
 * some. The Record<T> members cast themselves to T and walk the rows of ParametersOf<T>, so one
 * list of fields drives equality, writing, reading, printing and parsing alike, and its order
 * fixes both the ordering and the wire layout. Text parsing goes through a table of parseField
 * functions and ends with a bounds check.
 */
#include "schema/Records.h"

#include <bit>
#include <sstream>

#include "schema/Udf.h"
#include "vocabulary/Bounds.h"
#include "vocabulary/RecordText.h"
#include "vocabulary/Wire.h"

namespace Hardware::Mirl::AradTcam {

using Model::Cursor;
using Model::ParametersOf;

namespace {

template <auto const& row>
void parseField(void* record, Cursor& it, Cursor const& end) {
  using V = Model::ValueOf<row>;
  V& field = static_cast<Model::OwnerOf<row>*>(record)->*row.field;
  // Accepts the signed and the unsigned range of the field's width: for 8 bits, -128 to 255, with
  // -1 and 255 stored as the same bits.
  if constexpr (row.isAnySigned) {
    field = static_cast<V>(Kiv::needNumber(it, end, std::numeric_limits<std::make_signed_t<V>>::min(),
                                           std::numeric_limits<std::make_unsigned_t<V>>::max()));
  } else {
    field = sequenceToValue(it, end, &field);
  }
}

// Field by field; enumerations count as signed numbers.
template <class T>
std::strong_ordering compare(T const& a, T const& b) {
  // Stays equal if no field differs. The walk must stop at the first difference, since a later
  // field would overwrite order: (1, 9) sorts before (2, 3).
  auto order = std::strong_ordering::equal;
  ParametersOf<T>::any([&]<auto const & row> {
    using Rank = std::conditional_t<std::is_enum_v<Model::ValueOf<row>>, S32, Model::ValueOf<row>>;
    order = static_cast<Rank>(a.*row.field) <=> static_cast<Rank>(b.*row.field);
    return std::is_neq(order);
  });
  return order;
}

std::ostringstream startSummary(TcamReqKey const& key, U32 requestId) {
  std::ostringstream text;
  text << valueToStrep(key.db()) << " FapId:" << key.fapId() << " requestId:" << requestId;
  return text;
}

Kiv::String8 hex(auto bankMap) { return Kiv::format("%x", U32{bankMap.value()}); }

}  // namespace

template <class T>
bool Record<T>::equals(T const& other) const {
  T const& self = static_cast<T const&>(*this);
  return !ParametersOf<T>::any([&]<auto const & row> { return self.*row.field != other.*row.field; });
}

template <class T>
void Record<T>::write(Kiv::Ptr<Kiv::NboAttrLog::Out> const& out) const {
  T const& self = static_cast<T const&>(*this);
  ParametersOf<T>::each([&]<auto const & row> { out << self.*row.field; });
}

// Takes the fields in the same order as write, which emits no names to match them by.
template <class T>
void Record<T>::read(Kiv::NboAttrLog::In& in) {
  T& self = static_cast<T&>(*this);
  ParametersOf<T>::each([&]<auto const & row> { self.*row.field = Model::readValue<Model::ValueOf<row>>(in); });
}

template <class T>
Kiv::String8 Record<T>::strep() const {
  using Fields = ParametersOf<T>;
  using Mirl::valueToStrep;
  T const& self = static_cast<T const&>(*this);
  auto const values = Fields::apply([&]<auto const&... rows> {
    return std::array<Kiv::String8, Fields::size>{valueToStrep(self.*rows.field)...};
  });
  // A record with one field prints as the bare value, without the Value(...) wrapper, and parse
  // mirrors this.
  if constexpr (Fields::size == 0) {
    return {};
  } else if constexpr (Fields::size == 1) {
    return values[0];
  } else {
    return Model::recordText(Model::Schema<T>::type, Fields::all, values);
  }
}

template <class T>
void Record<T>::parse(Cursor& it, Cursor const& end) {
  static constexpr auto fields = ParametersOf<T>::apply([]<auto const&... rows> {
    return std::array<Model::FieldParser, sizeof...(rows)>{Model::FieldParser{rows.name, parseField<rows>}...};
  });
  T& self = static_cast<T&>(*this);
  if constexpr (fields.size() == 1) {
    fields[0](&self, it, end);
  } else {
    Model::parseRecord(Model::Schema<T>::type, fields, &self, it, end);
  }
  // Runs last because fields are stored as they are read; when it raises, the record already holds
  // the new values.
  Model::checkBounds(self);
}

// The member templates are defined only in this file, so a new record type needs its own line here
// or its users fail to link.
template class Record<Constants>;
template class Record<AradConstants>;
template class Record<JerichoConstants>;
template class Record<QumranAxConstants>;
template class Record<TcamQualifierTokenMap>;
template class Record<AradBankMap>;
template class Record<QualifierInfo>;
template class Record<ActionInfo>;
template class Record<DbKeyInfo>;
template class Record<DbProfileIndex>;
template class Record<FemInfo>;
template class Record<TcamReqKey>;
template class Record<TcamRequest>;
template class Record<TcamGrant>;
template class Record<KbpTcamUdaInfo>;
template class Record<PmfCe>;
template class Record<PmfInstructionValue>;
template class Record<UdfKey>;

std::strong_ordering TcamReqKey::operator<=>(TcamReqKey const& other) const { return compare(*this, other); }
std::strong_ordering PmfCe::operator<=>(PmfCe const& other) const { return compare(*this, other); }
std::strong_ordering UdfKey::operator<=>(UdfKey const& other) const { return compare(*this, other); }

// MurmurHash3 in its 32-bit form with seed zero, over six bytes: the 16 bits of fapId, then the 32
// of db.
U32 TcamReqKey::hash() const {
  auto const scramble = [](U32 bits) { return std::rotl(bits * 0xcc9e2d51U, 15) * 0x1b873593U; };
  // The first four bytes hold fapId and the low half of db, the tail the high half: fapId 5 and db
  // 2 give 0x00020005 and 0.
  U32 const block = fapId_.value() | U32{db_} << 16;
  U32 const tail = U32{db_} >> 16;
  U32 const length = 6;

  U32 hash = (std::rotl(scramble(block), 13) * 5 + 0xe6546b64U) ^ scramble(tail) ^ length;
  hash = (hash ^ hash >> 16) * 0x85ebca6bU;
  hash = (hash ^ hash >> 13) * 0xc2b2ae35U;
  return hash ^ hash >> 16;
}

Kiv::String8 TcamRequest::str() const {
  std::ostringstream text = startSummary(tcamReqKey_, requestId_);
  // Maps print in hexadecimal without a prefix and counts in decimal, so a map with bits 1, 3 and
  // 4 set shows as 1a.
  text << " inUse:" << hex(inUse_) << " numBanks:" << numBanks_ << " kbpTcamInUse:" << hex(kbpTcamInUse_)
       << " numKbpTcamBanks:" << numKbpTcamBanks_ << " kbpLsnInUse:" << hex(kbpLsnInUse_)
       << " numKbpLsnBanks:" << numKbpLsnBanks_;
  return Kiv::String8(text.view());
}

Kiv::String8 TcamGrant::str() const {
  std::ostringstream text = startSummary(tcamReqKey_, requestId_);
  text << " owner:" << owner_ << " errorCode:" << errorCode_ << " allocation:" << hex(allocation_)
       << " kbpTcamAllocation:" << hex(kbpTcamAllocation_) << " kbpLsnAllocation:" << hex(kbpLsnAllocation_);
  return Kiv::String8(text.view());
}

}  // namespace Hardware::Mirl::AradTcam
