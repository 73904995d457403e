// One bank is requested, granted and released, with the TCAM owner in the same process.
#include <AradTcamDbMgrSm.h>

#include <iostream>

using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;

// The simplest TCAM owner: whoever asks gets bank 5.
class Owner : public TcamRequestDir::NotifieeConst {
 public:
  Owner(Kiv::Ptr<TcamRequestDir> const& requests, Kiv::Ptr<GrantStatus> grants) : grants_(std::move(grants)) {
    notifierIs(requests);
    isRegisteredNotifieeIs(true);
  }

  using NotifieeConst::onRequest;
  void onRequest(TcamReqKey const& key) override {
    TcamRequest const request = notifier()->request(key);
    AradBankMap const banks(request.numBanks() > 0 ? 1 << 5 : 0);
    grants_->grantIs({key, request.requestId(), "example", allocSuccess, banks, {}, {}, {}});
  }

 private:
  Kiv::Ptr<GrantStatus> grants_;
};

int main() {
  auto const requests = tcamRequestDirFactory("requests");
  auto const grants = grantStatusFactory("grants");
  Kiv::Ptr<Owner> const owner = new Owner(requests, grants);

  auto const config = tcamBankRequestConfigFactory("config");
  auto const status = tcamBankRequestStatusFactory("status");
  auto const manager = aradTcamDbMgrSmFactory(dbIpPacl, config, status, requests, grants);

  config->reqCountIs(1);
  std::cout << status->tcamBankAllocationStatus() << ", bank " << +status->bankId() << '\n';
  bool const granted = status->bankId() == 5;
  config->reqCountIs(0);
  std::cout << status->tcamBankAllocationStatus() << '\n';
  return granted && status->bankId() == status->null() ? 0 : 1;
}
