// The tables of the bank allocation manager and its entities.
#pragma once

#include <AradTcamDbMgrSm.h>

#include "schema/Enumerations.h"

namespace Hardware::Mirl::Model {

// The one scalar row makes reqCount the entity's only changeable attribute. It has no parameter
// rows, so ParametersOf is empty for this type.
template <>
struct Schema<TcamBankRequestConfig> {
  using T = TcamBankRequestConfig;
  using Watcher = T::NotifieeConst;
  static constexpr TypeInfo type{Category::localEntity, "TcamBankRequestConfig", managerScope};

  // Ties the stored field to the watcher member that hears its changes. No sender is passed, so
  // that part of the row is None.
  static constexpr auto reqCount = scalar(258, "reqCount", &T::reqCount_, &Watcher::onReqCount);
  using Attributes = Rows<reqCount>;
};

template <>
struct Schema<TcamBankRequestStatus> {
  using T = TcamBankRequestStatus;
  using Watcher = T::NotifieeConst;
  static constexpr TypeInfo type{Category::localEntity, "TcamBankRequestStatus", managerScope};

  static constexpr auto tcamBankAllocationStatus =
      scalar(258, "tcamBankAllocationStatus", &T::tcamBankAllocationStatus_, &Watcher::onTcamBankAllocationStatus);
  static constexpr auto count = scalar(259, "count", &T::count_, &Watcher::onCount);
  // The attribute is called "null" although the C++ constant is noBank. Being a constant, it is
  // left out of ChangeablesOf, unlike the three scalars around it.
  static constexpr auto null = constant(260, "null", T::noBank);
  static constexpr auto bankId = scalar(261, "bankId", &T::bankId_, &Watcher::onBankId);
  using Attributes = Rows<tcamBankAllocationStatus, count, null, bankId>;
};

template <>
struct Schema<AradTcamDbMgrSm> {
  using T = AradTcamDbMgrSm;
  static constexpr TypeInfo type{Category::stateMachine, "AradTcamDbMgrSm", managerScope};
  // Fills the gap in the numbering between handleTcamAllocation, 142, and doAllocateTcamBank, 144.
  // No row carries this id.
  static constexpr Kiv::AttributeId unusedId = 143;

  // Id 0 is shared with hasNotificationActiveIs and kivDoZombieReactors at the end of the list, so
  // an id alone does not identify a row of this type.
  static constexpr auto kivFwkActivity = accessor(0, "kivFwkActivity", Kind::activity, &T::kivFwkActivity);
  // The first of five parameters, and the only one described by its field. The next four are read
  // through member functions but carry Kind::parameter too. ParametersOf filters by kind alone, so
  // it yields all five, and their order here must stay that of the constructor.
  static constexpr auto tcamDb = parameter(130, "tcamDb", &T::tcamDb_);
  static constexpr auto appTcamRequest = accessor(131, "appTcamRequest", Kind::parameter, &T::appTcamRequest);
  static constexpr auto appTcamStatus = accessor(132, "appTcamStatus", Kind::parameter, &T::appTcamStatus);
  static constexpr auto aradTcamRequest = accessor(133, "aradTcamRequest", Kind::parameter, &T::aradTcamRequest);
  static constexpr auto tcamGrantStatus = accessor(134, "tcamGrantStatus", Kind::parameter, &T::tcamGrantStatus);
  static constexpr auto bankIdNull = constant(135, "bankIdNull", T::bankIdNull);
  // The scalars of the state machine name no callback, so their rows hold None where those of the
  // two entities above hold a watcher's member.
  static constexpr auto bankId = scalar(136, "bankId", &T::bankId_);
  static constexpr auto inuseTcamBankMap = scalar(137, "inuseTcamBankMap", &T::inuseTcamBankMap_);
  static constexpr auto bankReqPending = scalar(138, "bankReqPending", &T::bankReqPending_);
  static constexpr auto bankAllocationFailure = scalar(139, "bankAllocationFailure", &T::bankAllocationFailure_);
  static constexpr auto bankRequestId = scalar(140, "bankRequestId", &T::bankRequestId_);
  static constexpr auto handleAppTcamRequest = function(141, "handleAppTcamRequest", &T::handleAppTcamRequest);
  // The trailing string names the function's one argument and sets the row's arity to 1.
  // handleAppTcamRequest above passes no names and has arity 0.
  static constexpr auto handleTcamAllocation =
      function(142, "handleTcamAllocation", &T::handleTcamAllocation, "tcamReqKey");
  static constexpr auto doAllocateTcamBank = function(144, "doAllocateTcamBank", &T::doAllocateTcamBank);
  static constexpr auto doFreeTcamBank = function(145, "doFreeTcamBank", &T::doFreeTcamBank);
  static constexpr auto doMaybeAllocOrFreeTcamBank =
      function(146, "doMaybeAllocOrFreeTcamBank", &T::doMaybeAllocOrFreeTcamBank);
  static constexpr auto initialized = scalar(147, "initialized", &T::initialized_);
  static constexpr auto handleInitialized = function(148, "handleInitialized", &T::handleInitialized);
  // The last string is the name of the argument, which here is the same as that of the function.
  static constexpr auto hasNotificationActiveIs =
      function(0, "hasNotificationActiveIs", &T::hasNotificationActiveIs, "hasNotificationActiveIs");
  static constexpr auto kivDoZombieReactors = function(0, "kivDoZombieReactors", &T::kivDoZombieReactors, "on");
  using Attributes =
      Rows<kivFwkActivity, tcamDb, appTcamRequest, appTcamStatus, aradTcamRequest, tcamGrantStatus, bankIdNull, bankId,
           inuseTcamBankMap, bankReqPending, bankAllocationFailure, bankRequestId, handleAppTcamRequest,
           handleTcamAllocation, doAllocateTcamBank, doFreeTcamBank, doMaybeAllocOrFreeTcamBank, initialized,
           handleInitialized, hasNotificationActiveIs, kivDoZombieReactors>;
};

}  // namespace Hardware::Mirl::Model
