// What the library's common operations cost, through its public interface.
#include <AradTcamDbMgrSm.h>

#include <Kiv/GenericIf.h>
#include <Kiv/NboAttrLog/Link.h>

#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

std::size_t allocations = 0;

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* const memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using namespace Hardware::Mirl::AradTcam;
using namespace Hardware::Mirl::AradTcamDbMgr;
using benchmark::State;
using Kiv::Ptr;
using Kiv::NboAttrLog::Link;

// Times `run`, which does `batch` operations, and reports the allocations for each.
void measure(State& state, U32 batch, auto run) {
  std::size_t const before = allocations;
  while (state.KeepRunningBatch(batch)) run();
  state.counters["allocations"] = {static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations};
}

void require(State& state, bool holds) {
  if (!holds) state.SkipWithError("the workload did not have its effect");
}

// The n-th change, to one of `keys` requests.
TcamRequest change(U32 n, U32 keys) {
  U32 const key = n % keys;
  return {{Hardware::Mirl::FapId(key / 64), Database{1 + key % 64}}, n, 0x30, 1, {}, 0, {}, 0, {}};
}

struct Connection {
  Connection() {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) std::abort();
    source = Link::open(sockets[0]);
    mirror = Link::open(sockets[1]);
  }

  template <class T>
  Ptr<T> mirrored(Ptr<T> const& entity, Link::Access access) const {
    source->publish(entity, access);
    while (source->pump() + mirror->pump() != 0) continue;
    return Kiv::dynamicCast<T>(mirror->entity(entity->name()));
  }

  Ptr<Link> source, mirror;
};

template <class T>
struct WatcherOf : T::NotifieeConst {
  explicit WatcherOf(Ptr<T> const& entity) {
    this->notifierIs(entity);
    this->isRegisteredNotifieeIs(true);
  }
};

// A new value for a scalar that has one watcher.
void notify(State& state) {
  struct Counter : WatcherOf<TcamBankRequestConfig> {
    using WatcherOf::WatcherOf;
    void onReqCount() override { ++heard; }
    U32 heard = 0;
  };
  auto const config = tcamBankRequestConfigFactory("config");
  Ptr<Counter> const counter = new Counter(config);
  U32 value = 0;
  measure(state, 1, [&] { config->reqCountIs(++value); });
  require(state, counter->heard == value);
}

// An attribute found by its name, read, and taken as a number.
void reflect(State& state) {
  auto const config = tcamBankRequestConfigFactory("config");
  config->reqCountIs(7);
  Ptr<Kiv::GenericIf> const reflection = Kiv::KivType::genericIf(config.get(), false);
  Kiv::String8 const name = "reqCount";
  U32 value = 0;
  measure(state, 1, [&] {
    value = reflection->attributeOp({reflection->attributeId(name), Kiv::GenericIf::AttributeOp::read})->as<U32>();
  });
  require(state, value == 7);
}

// A request to text and back.
void text(State& state) {
  TcamRequest const request = change(12345, 4096);
  TcamRequest parsed;
  measure(state, 1, [&] { parsed = Kiv::strepToValue<TcamRequest>(valueToStrep(request)); });
  require(state, parsed == request);
}

// A new value for one of 4,096 requests, applied at the mirror. Both links are pumped every 256 changes.
void replicate(State& state) {
  constexpr U32 keys = 4096;
  constexpr U32 batch = 256;
  auto const requests = tcamRequestDirFactory("requests");
  Connection const connection;
  auto const copy = connection.mirrored(requests, Link::readOnly);
  U32 n = 0;
  auto const run = [&] {
    for (U32 i = 0; i < batch; ++i) requests->requestIs(change(n++, keys));
    connection.source->pump();
    connection.mirror->pump();
  };
  while (n < keys) run();
  measure(state, batch, run);
  require(state, copy->writeCount() == n);
}

// From a new reqCount until the status shows the owner's answer, with both ends in this thread.
void roundtrip(State& state) {
  struct Owner : WatcherOf<TcamRequestDir> {
    using WatcherOf::onRequest;
    using WatcherOf::WatcherOf;
    void onRequest(TcamReqKey const& key) override {
      TcamRequest const request = notifier()->request(key);
      grants->grantIs({key, request.requestId(), name, allocSuccess, static_cast<U16>(request.numBanks()), {}, {}, {}});
    }
    Kiv::String8 const name = "owner";
    Ptr<GrantStatus> const grants = grantStatusFactory("grants");
  };
  auto const requests = tcamRequestDirFactory("requests");
  Ptr<Owner> const owner = new Owner(requests);
  Connection const connection;
  auto const config = tcamBankRequestConfigFactory("config");
  auto const status = tcamBankRequestStatusFactory("status");
  auto const manager = aradTcamDbMgrSmFactory(dbIpPacl, config, status, connection.mirrored(requests, Link::writable),
                                              connection.mirrored(owner->grants, Link::readOnly));
  U32 asked = 0;
  measure(state, 1, [&] {
    config->reqCountIs(++asked % 2);
    connection.mirror->pump();
    connection.source->pump();
    connection.mirror->pump();
  });
  require(state, status->count() == asked);
}

// What one member costs in the first full state of a directory, from opening the link.
void firstSync(State& state) {
  auto const members = static_cast<U32>(state.range(0));
  auto const requests = tcamRequestDirFactory("requests");
  for (U32 n = 0; n < members; ++n) requests->requestIs(change(n, members));
  std::size_t arrived = 0;
  measure(state, members, [&] {
    std::optional<Connection> connection(std::in_place);
    arrived = connection->mirrored(requests, Link::readOnly)->requestMap().size();
    state.PauseTiming();
    connection.reset();
    state.ResumeTiming();
  });
  require(state, arrived == members);
}

// What one of many publications costs, from opening the link until the mirrors are in.
void publications(State& state) {
  auto const count = static_cast<U32>(state.range(0));
  std::vector<Ptr<TcamRequestDir>> entities;
  for (U32 n = 0; n < count; ++n) entities.push_back(tcamRequestDirFactory(Kiv::valueToStrep(n)));
  bool arrived = false;
  measure(state, count, [&] {
    auto connection = std::make_unique<Connection>();
    for (U32 n = 1; n < count; ++n) connection->source->publish(entities[n], Link::readOnly);
    arrived = static_cast<bool>(connection->mirrored(entities[0], Link::readOnly));
    state.PauseTiming();
    connection.reset();
    state.ResumeTiming();
  });
  require(state, arrived);
}

BENCHMARK(notify);
BENCHMARK(reflect);
BENCHMARK(text);
BENCHMARK(replicate);
BENCHMARK(roundtrip);
BENCHMARK(firstSync)->Arg(1'000)->Arg(100'000);
BENCHMARK(publications)->Arg(2'000)->Arg(32'000);

}  // namespace
