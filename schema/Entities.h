// The tables of the entities of the TCAM model. A type that lives in a collection names its `Key`.
#pragma once

#include "schema/Records.h"

namespace Hardware::Mirl::Model {

template <>
struct Schema<TcamDbInfo> {
  using T = TcamDbInfo;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  using Key = Database;
  static constexpr TypeInfo type{Category::replicatedEntity, "TcamDbInfo"};

  static constexpr auto db = parameter(258, "db", &T::db_);
  static constexpr auto storage = scalar(259, "storage", &T::storage_, &Watcher::onStorage, &Sender::onStorage);
  static constexpr auto profileIndex =
      scalar(260, "profileIndex", &T::profileIndex_, &Watcher::onProfileIndex, &Sender::onProfileIndex);
  static constexpr auto dbKeyInfo = collection(261, "dbKeyInfo", &T::dbKeyInfo_, keyedBy(Schema<DbKeyInfo>::programId),
                                               &Watcher::onDbKeyInfo, &Sender::onDbKeyInfo);
  static constexpr auto andBits = scalar(262, "andBits", &T::andBits_, &Watcher::onAndBits, &Sender::onAndBits);
  static constexpr auto orBits = scalar(263, "orBits", &T::orBits_, &Watcher::onOrBits, &Sender::onOrBits);
  static constexpr auto banksNeeded = function(264, "banksNeeded", &T::banksNeeded);
  static constexpr auto keySize = scalar(265, "keySize", &T::keySize_, &Watcher::onKeySize, &Sender::onKeySize);
  static constexpr auto reservedBank =
      scalar(266, "reservedBank", &T::reservedBank_, &Watcher::onReservedBank, &Sender::onReservedBank);
  static constexpr auto ownerBits =
      scalar(267, "ownerBits", &T::ownerBits_, &Watcher::onOwnerBits, &Sender::onOwnerBits);
  static constexpr auto cntrLsb = function(268, "cntrLsb", &T::cntrLsb);
  static constexpr auto primaryDb =
      scalar(269, "primaryDb", &T::primaryDb_, &Watcher::onPrimaryDb, &Sender::onPrimaryDb);
  static constexpr auto qualifier =
      collection(270, "qualifier", &T::qualifier_, keyedByIndex, &Watcher::onQualifier, &Sender::onQualifier);
  static constexpr auto action =
      collection(271, "action", &T::action_, keyedByIndex, &Watcher::onAction, &Sender::onAction);
  static constexpr auto kbpKpu = scalar(272, "kbpKpu", &T::kbpKpu_, &Watcher::onKbpKpu, &Sender::onKbpKpu);
  static constexpr auto prefixLen = function(273, "prefixLen", &T::prefixLen);
  static constexpr auto prefixBits = function(274, "prefixBits", &T::prefixBits);
  using Attributes = Rows<db, storage, profileIndex, dbKeyInfo, andBits, orBits, banksNeeded, keySize, reservedBank,
                          ownerBits, cntrLsb, primaryDb, qualifier, action, kbpKpu, prefixLen, prefixBits>;
};

template <>
struct Schema<TcamQualifierConfig> {
  using T = TcamQualifierConfig;
  static constexpr TypeInfo type{Category::replicatedEntity, "TcamQualifierConfig"};
  static constexpr bool notMadeByTools = true;  // from an argument list

  static constexpr auto qualifierType = parameter(258, "qualifierType", &T::qualifierType_);
  static constexpr auto offsetBase = parameter(259, "offsetBase", &T::offsetBase_);
  static constexpr auto offset = parameter(260, "offset", &T::offset_);
  static constexpr auto length = parameter(261, "length", &T::length_);
  static constexpr auto qualifierFlags = parameter(262, "qualifierFlags", &T::qualifierFlags_);
  using Attributes = Rows<qualifierType, offsetBase, offset, length, qualifierFlags>;
};

template <>
struct Schema<TcamQualifierStatus> {
  using T = TcamQualifierStatus;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  using Key = Kiv::Name;
  static constexpr TypeInfo type{Category::replicatedEntity, "TcamQualifierStatus"};
  static constexpr bool notMadeByTools = true;  // from an argument list

  static constexpr auto qualifierId = parameter(258, "qualifierId", &T::qualifierId_);
  static constexpr auto isUdf = parameter(259, "isUdf", &T::isUdf_);
  static constexpr auto udfQualifierType =
      scalar(260, "udfQualifierType", &T::udfQualifierType_, &Watcher::onUdfQualifierType, &Sender::onUdfQualifierType);
  static constexpr auto qualifierSize = parameter(261, "qualifierSize", &T::qualifierSize_);
  using Attributes = Rows<qualifierId, isUdf, udfQualifierType, qualifierSize>;
};

template <>
struct Schema<TcamDbStatusDir> {
  using T = TcamDbStatusDir;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  static constexpr TypeInfo type{Category::replicatedEntity, "TcamDbStatusDir"};

  static constexpr auto dbInfo =
      collection(258, "dbInfo", &T::dbInfo_, keyedBy(Schema<TcamDbInfo>::db), &Watcher::onDbInfo, &Sender::onDbInfo);
  static constexpr auto femInfo =
      collection(259, "femInfo", &T::femInfo_, keyedByIndex, &Watcher::onFemInfo, &Sender::onFemInfo);
  static constexpr auto pmfProfile =
      scalar(260, "pmfProfile", &T::pmfProfile_, &Watcher::onPmfProfile, &Sender::onPmfProfile);
  static constexpr auto dbToCounterFeature = function(261, "dbToCounterFeature", &T::dbToCounterFeature, "db");
  using Attributes = Rows<dbInfo, femInfo, pmfProfile, dbToCounterFeature>;
};

template <>
struct Schema<TcamQualifierStatusDir> {
  using T = TcamQualifierStatusDir;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  static constexpr TypeInfo type{Category::replicatedEntity, "TcamQualifierStatusDir"};

  static constexpr auto qualifierStatus = collection(258, "qualifierStatus", &T::qualifierStatus_, keyedByName,
                                                     &Watcher::onQualifierStatus, &Sender::onQualifierStatus);
  using Attributes = Rows<qualifierStatus>;
};

template <>
struct Schema<TcamRequestDir> {
  using T = TcamRequestDir;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  static constexpr TypeInfo type{Category::replicatedEntity, "TcamRequestDir"};

  static constexpr auto request = collection(258, "request", &T::request_, keyedBy(Schema<TcamRequest>::tcamReqKey),
                                             &Watcher::onRequest, &Sender::onRequest);
  static constexpr auto tcamKeyVersion =
      scalar(259, "tcamKeyVersion", &T::tcamKeyVersion_, &Watcher::onTcamKeyVersion, &Sender::onTcamKeyVersion);
  using Attributes = Rows<request, tcamKeyVersion>;
};

template <>
struct Schema<GrantStatus> {
  using T = GrantStatus;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  static constexpr TypeInfo type{Category::replicatedEntity, "GrantStatus"};

  static constexpr auto grant =
      collection(258, "grant", &T::grant_, keyedBy(Schema<TcamGrant>::tcamReqKey), &Watcher::onGrant, &Sender::onGrant);
  static constexpr auto numFreeBanks = function(259, "numFreeBanks", &T::numFreeBanks, "fapId");
  static constexpr auto udaInfo = collection(260, "udaInfo", &T::udaInfo_, keyedBy(Schema<KbpTcamUdaInfo>::tcam),
                                             &Watcher::onUdaInfo, &Sender::onUdaInfo);
  using Attributes = Rows<grant, numFreeBanks, udaInfo>;
};

template <>
struct Schema<PmfInstruction> {
  using T = PmfInstruction;
  using Key = Kiv::Name;
  static constexpr TypeInfo type{Category::replicatedEntity, "PmfInstruction"};

  static constexpr auto fapSet = parameter(258, "fapSet", &T::fapSet_);
  static constexpr auto programAny = constant(259, "programAny", T::programAny);
  static constexpr auto size = parameter(260, "size", &T::size_);
  static constexpr auto ce = parameter(261, "ce", &T::ce_);
  static constexpr auto value = parameter(262, "value", &T::value_);
  static constexpr auto program = parameter(263, "program", &T::program_);
  using Attributes = Rows<fapSet, programAny, size, ce, value, program>;
};

template <>
struct Schema<PmfInstructionConfig> {
  using T = PmfInstructionConfig;
  using Watcher = T::NotifieeConst;
  using Sender = T::KivNboAttrLogSa;
  static constexpr TypeInfo type{Category::replicatedEntity, "PmfInstructionConfig"};

  static constexpr auto instruction =
      collection(258, "instruction", &T::instruction_, keyedByName, &Watcher::onInstruction, &Sender::onInstruction);
  using Attributes = Rows<instruction>;
};

}  // namespace Hardware::Mirl::Model
