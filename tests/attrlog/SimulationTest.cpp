// Random changes to all ten types, over links that stall, are cut and deliver their bytes in random slices. Now and
// then both ends of a link change one child at once:
//
//   other peer <- source -> relay -> far end
//
// MIRL_SEED replays one seed; MIRL_SEEDS runs that many from the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "support/Scene.h"
#include "support/Socket.h"

namespace {

using namespace Support;

// The two ends of one link, and the network between them.
class Connection : public Relay {
 public:
  // Without `mounted`, the link makes the mirrors.
  Connection(Scene const& published, Scene const* mounted) {
    for (auto const& entity : published.entities()) ends_[0]->publish(entity, Link::writable);
    if (!mounted) return;
    for (auto const& entity : mounted->entities()) ends_[1]->mount(entity);
  }

  Link& mirrorEnd() const { return end(1); }

  // Drops one end, and returns what the other makes of that.
  std::string close(std::size_t side) {
    ends_[side].link = nullptr;
    TappedLink const& other = ends_[1 - side];
    other.feed(ends_[side].read(smallestBuffer));
    return other->isOpen() ? "still open" : other->error().c_str();
  }

  bool isStalled = false;
};

class Simulation {
 public:
  explicit Simulation(U32 seed) : random_(seed) {
    // The mounted mirrors start out with a past of their own.
    for (Scene const* scene : {&source_, &relay_, &farEnd_}) burst(*scene, 1500);
    for (std::size_t i = 0; i < connections_.size(); ++i) connect(i);
  }

  // The far end takes over as the writer for a while, once everything has reached it.
  void run() {
    for (Scene const* writer : {&source_, &farEnd_, &source_}) {
      for (auto const& connection : connections_) connection->sent = {};
      hasCrossed_ = false;
      for (U32 turns = random_.below(120); turns > 0 && !testing::Test::HasFatalFailure(); --turns) turn(*writer);
      settle();
      if (testing::Test::HasFatalFailure()) return;
      std::size_t const towardsWriter = writer == &source_ ? 1 : 0;
      if (hasCrossed_) continue;  // the other end wrote too
      ASSERT_EQ(connections_[0]->sent[towardsWriter] + connections_[1]->sent[towardsWriter] + connections_[2]->sent[1],
                0U)
          << "changes were echoed";
    }
    for (auto const& connection : connections_) ASSERT_EQ(connection->close(random_.below(2)), "");
  }

 private:
  void burst(Scene const& scene, U32 bound) {
    for (U32 changes = random_.below(bound); changes > 0; --changes) scene.change(random_, 1 << 20);
  }

  void connect(std::size_t which) {
    std::array<Scene const*, 3> const mounted{&relay_, &farEnd_, nullptr};
    connections_[which] = std::make_unique<Connection>(which == 1 ? relay_ : source_, mounted[which]);
  }

  void turn(Scene const& writer) {
    std::size_t const which = random_.below(3);
    Connection& connection = *connections_[which];
    U32 const choice = random_.below(40);
    if (choice < 10) {
      burst(writer, choice == 0 ? 2000 : 40);
    } else if (choice < 14) {
      connection.isStalled = !connection.isStalled;
    } else if (choice == 14 && &writer == &source_) {  // a mirror that writes may not be cut off
      connect(which);
    } else if (choice == 15) {
      cross(which);
    } else if (!connection.isStalled) {
      for (U32 steps = random_.below(40); steps > 0; --steps) {
        std::size_t const side = random_.below(2);
        connection.step(side, 1 + random_.below(random_.oneIn(4) ? 40 : 8000));
      }
    }
  }

  // Both ends of a connection change one child at once. The ends then agree, or the link closes and says why; it is
  // made anew then.
  void cross(std::size_t which) {
    char const* const name = Crossed::directories[random_.below(3)];
    // Now and then from where things stand, if the mirror may be written already.
    bool const mayWrite = std::ranges::all_of(
        connections_, [&](auto const& c) { return static_cast<bool>(c->mirrorEnd().entity(name)); });
    bool const isSettled = !random_.oneIn(3) || !mayWrite;
    if (isSettled) settle();
    if (testing::Test::HasFatalFailure()) return;
    std::array<Scene const*, 3> const publishers{&source_, &relay_, &source_};
    std::array<Scene const*, 3> const mounted{&relay_, &farEnd_, nullptr};
    auto const find = [name](Scene const& scene) {
      Kiv::Ptr<Kiv::Entity> found;
      for (auto const& entity : scene.entities()) found = entity->name().view() == name ? entity : found;
      return found;
    };
    Kiv::Ptr<Kiv::Entity> const ends[] = {
        find(*publishers[which]),
        mounted[which] ? find(*mounted[which]) : connections_[which]->mirrorEnd().entity(name)};
    if (!ends[1]) return;
    if (random_.oneIn(2)) {
      Crossed::remove(*ends[0]);
      settle();
      if (testing::Test::HasFatalFailure()) return;
    }
    // Sometimes with a text that is still owed. Unsettled, it could cross a text under way, which is no child's.
    if (auto const dbs = Kiv::dynamicCast<TcamDbStatusDir>(ends[random_.below(2)]);
        dbs && random_.oneIn(3) && isSettled) {
      dbs->pmfProfileIs(Kiv::String8(std::string(40'000 + random_.below(1000), 't')));
    }
    // Each end takes up to three steps on the child: announces, fills, removes or remakes it.
    for (U32 side = 0; side < 2; ++side) {
      for (U32 steps = 1 + random_.below(3); steps > 0; --steps) {
        Kiv::Ptr<Kiv::Entity> const child = Crossed::child(*ends[side]);
        switch (random_.below(4)) {
          case 0:
            // A child that is there already is replaced silently, then announced.
            Crossed::announce(ends[side], child ? Crossed::notified : Crossed::Way(random_.below(2)), random_.oneIn(3),
                              random_.oneIn(4));
            break;
          case 1:
            if (child) Crossed::change(*child, 0);
            break;
          case 2:
            Crossed::remove(*ends[side]);
            break;
          default:
            Crossed::remove(*ends[side]);
            Crossed::announce(ends[side], Crossed::is, false, random_.oneIn(2));
        }
      }
    }
    hasCrossed_ = crossed_[which] = true;
    for (U32 steps = random_.below(40); steps > 0; --steps) {
      connections_[which]->step(random_.below(2), 1 + random_.below(8));
    }
    settle();
  }

  void settle() {
    for (bool moved = true; std::exchange(moved, false);) {
      for (auto const& connection : connections_) {
        for (std::size_t side : {0U, 1U}) moved |= connection->step(side, 8192);
      }
    }
    for (std::size_t which = 0; which < connections_.size(); ++which) {
      std::string const errors = connections_[which]->errors();
      // A change that crossed a removal which was still owed is dropped, and that closes the link too.
      bool const namesCrossing = errors.find(" was changed by both ends at once") != errors.npos ||
                                 errors.find("the peer has dropped a change of ") != errors.npos;
      if (std::exchange(crossed_[which], false) && namesCrossing) {
        connect(which);
        return settle();
      }
      ASSERT_EQ(errors, "");
    }
    for (auto const& entity : source_.entities()) {
      std::string const expected = describe(entity);
      for (auto const& connection : connections_) {
        ASSERT_TRUE(describe(connection->mirrorEnd().entity(entity->name())) == expected)
            << entity->name() << " differs on connection " << &connection - connections_.data();
      }
    }
  }

  Random random_;
  Scene source_, relay_, farEnd_;
  std::array<std::unique_ptr<Connection>, 3> connections_;
  std::array<bool, 3> crossed_{};  // since the last settle()
  bool hasCrossed_ = false;        // in this writer's turn
};

U32 setting(char const* name, U32 otherwise) {
  char const* const text = std::getenv(name);
  return text ? Kiv::strepToValue<U32>(text) : otherwise;
}

TEST(Simulation, MirrorsEqualTheSourceAtRest) {
  U32 const first = setting("MIRL_SEED", 1);
  U32 const count = setting("MIRL_SEEDS", std::getenv("MIRL_SEED") ? 1 : 12);
  for (U32 seed = first; seed < first + count && !HasFailure(); ++seed) {
    SCOPED_TRACE("MIRL_SEED=" + std::to_string(seed));
    Simulation(seed).run();
  }
}

}  // namespace
