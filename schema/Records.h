// The tables of the value types of the TCAM model, and of the token table.
#pragma once

#include <AradTcam.h>

#include "schema/Enumerations.h"

namespace Hardware::Mirl::Model {

// Every row is a constant, so ParametersOf is empty and the constructor has no arguments to
// describe.
template <>
struct Schema<Constants> {
  using T = Constants;
  static constexpr TypeInfo type{Category::record, "Constants"};

  // The row holds a copy of the value, in the type that the class declares for it, so a changed
  // constant is picked up at the next compilation without an edit here.
  static constexpr auto numTcamLargeBanks = constant(2, "numTcamLargeBanks", T::numTcamLargeBanks);
  static constexpr auto numTcamBanks = constant(3, "numTcamBanks", T::numTcamBanks);
  static constexpr auto numTcamEntryPerLargeBank = constant(4, "numTcamEntryPerLargeBank", T::numTcamEntryPerLargeBank);
  static constexpr auto numTcamEntryPerSmallBank = constant(5, "numTcamEntryPerSmallBank", T::numTcamEntryPerSmallBank);
  static constexpr auto schanWordSize = constant(6, "schanWordSize", T::schanWordSize);
  using Attributes =
      Rows<numTcamLargeBanks, numTcamBanks, numTcamEntryPerLargeBank, numTcamEntryPerSmallBank, schanWordSize>;
};

// Ids count within one type only. numTcamBanks is 4 here but 3 in Constants, so an id must be read
// together with its type.
template <>
struct Schema<AradConstants> {
  using T = AradConstants;
  static constexpr TypeInfo type{Category::record, "AradConstants"};

  static constexpr auto numTcamEntryPerLargeBank = constant(2, "numTcamEntryPerLargeBank", T::numTcamEntryPerLargeBank);
  static constexpr auto numTcamSmallBanks = constant(3, "numTcamSmallBanks", T::numTcamSmallBanks);
  static constexpr auto numTcamBanks = constant(4, "numTcamBanks", T::numTcamBanks);
  static constexpr auto pdpBanksStart = constant(5, "pdpBanksStart", T::pdpBanksStart);
  static constexpr auto pdpBanksEnd = constant(6, "pdpBanksEnd", T::pdpBanksEnd);
  using Attributes = Rows<numTcamEntryPerLargeBank, numTcamSmallBanks, numTcamBanks, pdpBanksStart, pdpBanksEnd>;
};

// The rows have the same names and ids as those of AradConstants, but each value is taken from T,
// which is JerichoConstants here.
template <>
struct Schema<JerichoConstants> {
  using T = JerichoConstants;
  static constexpr TypeInfo type{Category::record, "JerichoConstants"};

  static constexpr auto numTcamEntryPerLargeBank = constant(2, "numTcamEntryPerLargeBank", T::numTcamEntryPerLargeBank);
  static constexpr auto numTcamSmallBanks = constant(3, "numTcamSmallBanks", T::numTcamSmallBanks);
  static constexpr auto numTcamBanks = constant(4, "numTcamBanks", T::numTcamBanks);
  static constexpr auto pdpBanksStart = constant(5, "pdpBanksStart", T::pdpBanksStart);
  static constexpr auto pdpBanksEnd = constant(6, "pdpBanksEnd", T::pdpBanksEnd);
  using Attributes = Rows<numTcamEntryPerLargeBank, numTcamSmallBanks, numTcamBanks, pdpBanksStart, pdpBanksEnd>;
};

// Unlike the two tables above, this one has no rows for pdpBanksStart and pdpBanksEnd, and its ids
// end at 4.
template <>
struct Schema<QumranAxConstants> {
  using T = QumranAxConstants;
  static constexpr TypeInfo type{Category::record, "QumranAxConstants"};

  static constexpr auto numTcamEntryPerLargeBank = constant(2, "numTcamEntryPerLargeBank", T::numTcamEntryPerLargeBank);
  static constexpr auto numTcamSmallBanks = constant(3, "numTcamSmallBanks", T::numTcamSmallBanks);
  static constexpr auto numTcamBanks = constant(4, "numTcamBanks", T::numTcamBanks);
  using Attributes = Rows<numTcamEntryPerLargeBank, numTcamSmallBanks, numTcamBanks>;
};

template <>
struct Schema<TcamQualifierTokenMap> {
  using T = TcamQualifierTokenMap;
  static constexpr TypeInfo type{Category::record, "TcamQualifierTokenMap"};

  // Goes through accessor() because the value comes from a call and not from a field. The kind
  // marks it as the shared instance seen from a value type; the singleton row of TcamCmd is the
  // counterpart on the counted type.
  static constexpr auto token = accessor(2, "token", Kind::token, &T::token);
  using Attributes = Rows<token>;
};

// A counted object and not a record, so isValue() is false for it. Its qualified name makes it
// nested, and entryOrder therefore places it before TcamQualifierTokenMap, although the model
// lists it after.
template <>
struct Schema<TcamQualifierTokenMap::TcamCmd> {
  using T = TcamQualifierTokenMap::TcamCmd;
  static constexpr TypeInfo type{Category::object, "TcamQualifierTokenMap::TcamCmd"};
  static constexpr bool notMadeByTools = true;
  static constexpr bool notChangedByTools = true;

  // The kind is not written here but worked out by collectionKind from the type of the map. With
  // keyedByIndex the row has no key field: the key is not held by the member and is only known
  // under the name "kiv_index".
  static constexpr auto cmd = collection(130, "cmd", &T::cmd_, keyedByIndex);
  static constexpr auto singleton = accessor(131, "singleton", Kind::singleton, &T::singleton);
  using Attributes = Rows<cmd, singleton>;
};

template <>
struct Schema<AradBankMap> {
  using T = AradBankMap;
  static constexpr TypeInfo type{Category::record, "AradBankMap"};
  static constexpr bool notComparedByTools = true;  // reflection offers no `equals`

  // Each modifier returns a changed copy of the row and keeps what was set before, so their order
  // does not matter. With anySigned, a 32-bit field with all bits set may appear as -1 or as
  // 4294967295. The field has no bound, as the empty message shows; min and max below are plain
  // attributes.
  static constexpr auto value = parameter(2, "value", &T::value_).writable().anySigned();
  // Computed, so it reads like a field, yet ParametersOf leaves it out and the constructor takes
  // only the value.
  static constexpr auto hash = accessor(3, "hash", Kind::computed, &T::hash);
  static constexpr auto min = constant(4, "min", T::min);
  static constexpr auto max = constant(5, "max", T::max);
  // A function and not a computed attribute, so it is used through a call, here with an empty list
  // of arguments.
  static constexpr auto numBanks = function(6, "numBanks", &T::numBanks);
  using Attributes = Rows<value, hash, min, max, numBanks>;
};

// All six rows are parameters, so their order is that of the constructor's arguments. In both
// pairs the Msb comes before the Lsb; swapping two rows would describe the arguments in the wrong
// order.
template <>
struct Schema<QualifierInfo> {
  using T = QualifierInfo;
  static constexpr TypeInfo type{Category::record, "QualifierInfo"};

  static constexpr auto second = parameter(2, "second", &T::second_);
  static constexpr auto keyMsb = parameter(3, "keyMsb", &T::keyMsb_);
  static constexpr auto keyLsb = parameter(4, "keyLsb", &T::keyLsb_);
  static constexpr auto lostBits = parameter(5, "lostBits", &T::lostBits_);
  static constexpr auto qualMsb = parameter(6, "qualMsb", &T::qualMsb_);
  static constexpr auto qualLsb = parameter(7, "qualLsb", &T::qualLsb_);
  using Attributes = Rows<second, keyMsb, keyLsb, lostBits, qualMsb, qualLsb>;
};

// As in QualifierInfo, the rows follow the constructor, with actionMsb ahead of actionLsb.
template <>
struct Schema<ActionInfo> {
  using T = ActionInfo;
  static constexpr TypeInfo type{Category::record, "ActionInfo"};

  static constexpr auto actionMsb = parameter(2, "actionMsb", &T::actionMsb_);
  static constexpr auto actionLsb = parameter(3, "actionLsb", &T::actionLsb_);
  static constexpr auto sdkAction = parameter(4, "sdkAction", &T::sdkAction_);
  static constexpr auto isFem = parameter(5, "isFem", &T::isFem_);
  using Attributes = Rows<actionMsb, actionLsb, sdkAction, isFem>;
};

// The constants stand between the parameters because the rows are listed by id. ParametersOf drops
// them, which leaves db, programId, cycle and key as the constructor's arguments.
template <>
struct Schema<DbKeyInfo> {
  using T = DbKeyInfo;
  static constexpr TypeInfo type{Category::record, "DbKeyInfo"};

  static constexpr auto db = parameter(2, "db", &T::db_);
  static constexpr auto maxProgramId = constant(3, "maxProgramId", T::maxProgramId);
  static constexpr auto maxCycle = constant(4, "maxCycle", T::maxCycle);
  static constexpr auto maxKey = constant(5, "maxKey", T::maxKey);
  // Both ends belong to the range, as the message says: 0 and maxProgramId are accepted. The limit
  // is read from the class, but the message is fixed text that has to be kept in step by hand.
  static constexpr auto programId =
      parameter(6, "programId", &T::programId_)
          .within(0, T::maxProgramId, "DbKeyInfo::programId < 0 or > DbKeyInfo::maxProgramId not allowed");
  static constexpr auto cycle =
      parameter(7, "cycle", &T::cycle_)
          .within(0, T::maxCycle, "DbKeyInfo::cycle < 0 or > DbKeyInfo::maxCycle not allowed");
  // The lower end is the letter 'A', which is 65 once converted to the bound's integer type. A key
  // of zero is therefore out of range, unlike a programId or cycle of zero.
  static constexpr auto key =
      parameter(8, "key", &T::key_).within('A', T::maxKey, "DbKeyInfo::key < 'A or > DbKeyInfo::maxKey not allowed");
  using Attributes = Rows<db, maxProgramId, maxCycle, maxKey, programId, cycle, key>;
};

template <>
struct Schema<DbProfileIndex> {
  using T = DbProfileIndex;
  static constexpr TypeInfo type{Category::record, "DbProfileIndex"};

  // T::min and T::null are the constants of the class, not the rows of the same names declared
  // below. The range ends at null and includes it, so an index that stands for no profile can
  // still be made.
  static constexpr auto value =
      parameter(2, "value", &T::value_)
          .within(T::min, T::null, "DbProfileIndex::value < DbProfileIndex::min or > DbProfileIndex::null not allowed");
  static constexpr auto min = constant(3, "min", T::min);
  static constexpr auto null = constant(4, "null", T::null);
  using Attributes = Rows<value, min, null>;
};

template <>
struct Schema<FemInfo> {
  using T = FemInfo;
  static constexpr TypeInfo type{Category::record, "FemInfo"};

  static constexpr auto min = constant(2, "min", T::min);
  static constexpr auto max = constant(3, "max", T::max);
  static constexpr auto invalid = constant(4, "invalid", T::invalid);
  // The upper end is T::invalid and not T::max, so that the invalid id is itself an accepted
  // value. Using max here would tie the range to a different constant from the one in the message.
  static constexpr auto femId =
      parameter(5, "femId", &T::femId_)
          .within(T::min, T::invalid, "FemInfo::femId < FemInfo::min or > FemInfo::invalid not allowed");
  using Attributes = Rows<min, max, invalid, femId>;
};

template <>
struct Schema<TcamReqKey> {
  using T = TcamReqKey;
  static constexpr TypeInfo type{Category::record, "TcamReqKey"};

  static constexpr auto fapId = parameter(2, "fapId", &T::fapId_);
  static constexpr auto db = parameter(3, "db", &T::db_);
  // A function here, whereas the hash of AradBankMap and PmfCe is a computed attribute. Code that
  // picks rows by kind treats the two differently.
  static constexpr auto hash = function(4, "hash", &T::hash);
  using Attributes = Rows<fapId, db, hash>;
};

// Nine parameters in the order of the constructor, followed by the function str. Three of them,
// the bank counts, carry a bound; the others take whatever their type can hold.
template <>
struct Schema<TcamRequest> {
  using T = TcamRequest;
  static constexpr TypeInfo type{Category::record, "TcamRequest"};

  static constexpr auto tcamReqKey = parameter(2, "tcamReqKey", &T::tcamReqKey_);
  static constexpr auto requestId = parameter(3, "requestId", &T::requestId_);
  static constexpr auto inUse = parameter(4, "inUse", &T::inUse_);
  // The limit comes from the common Constants and not from the constants of one chip, so the range
  // is the same whichever chip the request is for. Both 0 and the limit are accepted.
  static constexpr auto numBanks =
      parameter(5, "numBanks", &T::numBanks_)
          .within(0, Constants::numTcamBanks,
                  "TcamRequest::numBanks < 0 or > AradTcam::Constants::numTcamBanks not allowed");
  static constexpr auto kbpTcamInUse = parameter(6, "kbpTcamInUse", &T::kbpTcamInUse_);
  // Has its own limit, taken from Kbp::TcamBank, and is independent of numBanks. The bound covers
  // this field alone and does not relate it to kbpTcamInUse.
  static constexpr auto numKbpTcamBanks =
      parameter(7, "numKbpTcamBanks", &T::numKbpTcamBanks_)
          .within(0, Kbp::TcamBank::numAllocatable,
                  "TcamRequest::numKbpTcamBanks < 0 or > Kbp::TcamBank::numAllocatable not allowed");
  static constexpr auto kbpLsnInUse = parameter(8, "kbpLsnInUse", &T::kbpLsnInUse_);
  // Limited by Kbp::LsnBank and not by Kbp::TcamBank, so the two Kbp counts must not share a
  // bound.
  static constexpr auto numKbpLsnBanks =
      parameter(9, "numKbpLsnBanks", &T::numKbpLsnBanks_)
          .within(0, Kbp::LsnBank::numAllocatable,
                  "TcamRequest::numKbpLsnBanks < 0 or > Kbp::LsnBank::numAllocatable not allowed");
  static constexpr auto tcamKeyVersion = parameter(10, "tcamKeyVersion", &T::tcamKeyVersion_);
  static constexpr auto str = function(11, "str", &T::str);
  using Attributes = Rows<tcamReqKey, requestId, inUse, numBanks, kbpTcamInUse, numKbpTcamBanks, kbpLsnInUse,
                          numKbpLsnBanks, tcamKeyVersion, str>;
};

// The parameters are interleaved with functions. Without the functions, the constructor's order is
// tcamReqKey, requestId, owner, errorCode, allocation, kbpTcamAllocation, kbpLsnAllocation and
// tcamKeyVersion.
template <>
struct Schema<TcamGrant> {
  using T = TcamGrant;
  static constexpr TypeInfo type{Category::record, "TcamGrant"};

  static constexpr auto tcamReqKey = parameter(2, "tcamReqKey", &T::tcamReqKey_);
  static constexpr auto requestId = parameter(3, "requestId", &T::requestId_);
  static constexpr auto owner = parameter(4, "owner", &T::owner_);
  static constexpr auto errorCode = parameter(5, "errorCode", &T::errorCode_);
  // The three allocations are the only fields of a grant marked writable, so reflection may change
  // them in place; the other parameters are set through the constructor.
  static constexpr auto allocation = parameter(6, "allocation", &T::allocation_).writable();
  // A count is a parameter of TcamRequest but a function of TcamGrant, so it cannot be passed to
  // the constructor of a grant. The same holds for the two Kbp counts below.
  static constexpr auto numBanks = function(7, "numBanks", &T::numBanks);
  static constexpr auto kbpTcamAllocation = parameter(8, "kbpTcamAllocation", &T::kbpTcamAllocation_).writable();
  static constexpr auto numKbpTcamBanks = function(9, "numKbpTcamBanks", &T::numKbpTcamBanks);
  static constexpr auto kbpLsnAllocation = parameter(10, "kbpLsnAllocation", &T::kbpLsnAllocation_).writable();
  static constexpr auto numKbpLsnBanks = function(11, "numKbpLsnBanks", &T::numKbpLsnBanks);
  static constexpr auto tcamKeyVersion = parameter(12, "tcamKeyVersion", &T::tcamKeyVersion_);
  static constexpr auto str = function(13, "str", &T::str);
  using Attributes = Rows<tcamReqKey, requestId, owner, errorCode, allocation, numBanks, kbpTcamAllocation,
                          numKbpTcamBanks, kbpLsnAllocation, numKbpLsnBanks, tcamKeyVersion, str>;
};

template <>
struct Schema<KbpTcamUdaInfo> {
  using T = KbpTcamUdaInfo;
  static constexpr TypeInfo type{Category::record, "KbpTcamUdaInfo"};

  static constexpr auto db = parameter(2, "db", &T::db_);
  static constexpr auto requestId = parameter(3, "requestId", &T::requestId_);
  static constexpr auto tcam = parameter(4, "tcam", &T::tcam_);
  static constexpr auto uda = parameter(5, "uda", &T::uda_);
  using Attributes = Rows<db, requestId, tcam, uda>;
};

// Only db and qualifier are arguments of the constructor; hash is worked out from a call and adds
// none.
template <>
struct Schema<PmfCe> {
  using T = PmfCe;
  static constexpr TypeInfo type{Category::record, "PmfCe"};

  static constexpr auto db = parameter(2, "db", &T::db_);
  static constexpr auto qualifier = parameter(3, "qualifier", &T::qualifier_);
  static constexpr auto hash = accessor(4, "hash", Kind::computed, &T::hash);
  using Attributes = Rows<db, qualifier, hash>;
};

// Header is nested in this class and has a table of its own in the enumerations. It enters the
// type tree first, so it is already there when this record, whose first field is a header,
// follows.
template <>
struct Schema<PmfInstructionValue> {
  using T = PmfInstructionValue;
  static constexpr TypeInfo type{Category::record, "PmfInstructionValue"};

  static constexpr auto header = parameter(2, "header", &T::header_);
  // Either the signed or the unsigned reading of the bits is allowed in its text, but it is not
  // writable, in contrast to the value of AradBankMap. No range is set for it, nor for length and
  // nibbleOffset.
  static constexpr auto offset = parameter(3, "offset", &T::offset_).anySigned();
  static constexpr auto length = parameter(4, "length", &T::length_);
  static constexpr auto nibbleOffset = parameter(5, "nibbleOffset", &T::nibbleOffset_);
  using Attributes = Rows<header, offset, length, nibbleOffset>;
};

}  // namespace Hardware::Mirl::Model
