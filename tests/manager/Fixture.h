#pragma once

#include <AradTcamDbMgrSm.h>

#include <gtest/gtest.h>

#include <sstream>

#include "support/Listener.h"

namespace ManagerTest {

using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;
using Hardware::Mirl::FapId;
using Kiv::Ptr;

constexpr U16 bank(int number) { return static_cast<U16>(1 << number); }

// The four entities around a manager. The test plays both the client and the TCAM owner.
class Fixture : public testing::Test {
 protected:
  void start() { manager = aradTcamDbMgrSmFactory(dbIpPacl, config, status, requests, grants); }

  // Leaves nothing of an earlier manager to take over.
  void startAfresh() {
    manager = nullptr;
    requests->newRequest(request(0, 0));
    grants->grantDelAll();
    start();
  }

  // Starts a manager and has request 1 answered with bank 5.
  void startHolding() {
    config->reqCountIs(1);
    startAfresh();
    answer(1, bank(5));
    events();
  }

  static TcamRequest request(U32 id, U32 numBanks, U16 inUse = 0, TcamReqKey const& to = key) {
    return {to, id, inUse, numBanks, {}, 0, {}, 0, VaqTcam::TcamKeyVersion(0)};
  }

  void answer(U32 id, U16 banks, TcamAllocationResult result = allocSuccess, TcamReqKey const& to = key) {
    grants->grantIs({to, id, "owner", result, banks, {}, {}, {}});
  }

  // What has been asked and reported since the last call.
  std::string events() { return std::exchange(log_, {}).str(); }

  static inline TcamReqKey const key{FapId(2046), dbIpPacl};
  Ptr<TcamBankRequestConfig> config = tcamBankRequestConfigFactory("config");
  Ptr<TcamBankRequestStatus> const status = tcamBankRequestStatusFactory("status");
  Ptr<TcamRequestDir> const requests = tcamRequestDirFactory("requests");
  Ptr<GrantStatus> const grants = grantStatusFactory("grants");
  Ptr<AradTcamDbMgrSm> manager;

 private:
  std::ostringstream log_;
  Ptr<Kiv::PtrInterface> const requestLog_ = Support::listen(requests, [this](auto...) {
    TcamRequest const sent = requests->request(key);
    log_ << (sent.numBanks() != 0 ? "ask " : "release ") << sent.requestId() << "; ";
  });
  Ptr<Kiv::PtrInterface> const statusLog_ = Support::listen(status, [this](Kiv::AttributeId id, void const*) {
    if (status->attributeString(id) != "count") return;
    log_ << status->tcamBankAllocationStatus() << ' ' << +status->bankId() << "; ";
  });
};

}  // namespace ManagerTest
