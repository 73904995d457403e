// The whole road of a bank request, in two processes joined by a socket pair: the TCAM owner publishes its
// entities, and a client mirrors them, gets a bank and gives it back.
#include <AradTcamDbMgrSm.h>

#include <Kiv/NboAttrLog/Link.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;
using Kiv::NboAttrLog::Link;

namespace {

// All the event loop that a link needs. False if the link closes or falls silent first.
bool pumpUntil(Link& link, auto done) {
  for (;;) {
    while (link.pump()) continue;
    if (done()) return true;
    pollfd wait{link.socket(), static_cast<short>(link.wantsWrite() ? POLLIN | POLLOUT : POLLIN), 0};
    if (!link.isOpen() || poll(&wait, 1, 10'000) <= 0) return false;
  }
}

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
    std::cout << "owner:  request " << request.requestId() << " wants " << request.numBanks() << " for " << key.db()
              << '\n';
    AradBankMap const banks(request.numBanks() > 0 ? 1 << 5 : 0);
    grants_->grantIs({key, request.requestId(), "example", allocSuccess, banks, {}, {}, {}});
  }

 private:
  Kiv::Ptr<GrantStatus> grants_;
};

bool runOwner(Link& link) {
  auto const requests = tcamRequestDirFactory("requests");
  auto const grants = grantStatusFactory("grants");
  Kiv::Ptr<Owner> const owner = new Owner(requests, grants);
  link.mountedOnlyIs(true);  // a client has nothing to publish
  link.publish(requests, Link::writable);
  link.publish(grants, Link::readOnly);
  return pumpUntil(link, [&] { return !link.isOpen(); }) && link.error().empty();
}

bool runClient(Link& link) {
  if (!pumpUntil(link, [&] { return link.entity("requests") && link.entity("grants"); })) return false;
  auto const requests = Kiv::dynamicCast<TcamRequestDir>(link.entity("requests"));
  auto const grants = Kiv::dynamicCast<GrantStatus>(link.entity("grants"));
  std::cout << "client: mirrors are in\n";

  auto const config = tcamBankRequestConfigFactory("config");
  auto const status = tcamBankRequestStatusFactory("status");
  auto const manager = aradTcamDbMgrSmFactory(dbIpPacl, config, status, requests, grants);

  config->reqCountIs(1);
  if (!pumpUntil(link, [&] { return status->tcamBankAllocationStatus() == tcamBankAllocated; })) return false;
  std::cout << "client: holds bank " << +status->bankId() << '\n';

  config->reqCountIs(0);
  if (!pumpUntil(link, [&] { return status->tcamBankAllocationStatus() == tcamBankNotAllocated; })) return false;
  std::cout << "client: released it\n";
  return true;
}

}  // namespace

int main() {
  std::cout << std::unitbuf;
  int sockets[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) return 1;
  pid_t const owner = fork();
  if (owner < 0) return 1;
  bool const isOwner = owner == 0;
  close(sockets[!isOwner]);

  Kiv::Ptr<Link> link = Link::open(sockets[isOwner]);
  bool const succeeded = isOwner ? runOwner(*link) : runClient(*link);
  if (!succeeded) std::cerr << (isOwner ? "owner" : "client") << " failed: " << link->error() << '\n';
  link = nullptr;

  int ownerStatus = 0;
  if (!isOwner) waitpid(owner, &ownerStatus, 0);
  return succeeded && ownerStatus == 0 ? 0 : 1;
}
