// Both ends of a writable directory change one child, each before it has heard of the other's change. At rest the
// ends agree and later changes by one writer at a time arrive, or the link has closed and names the child.
#include <Kiv/NboAttrLog/In.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "attrlog/Rig.h"
#include "support/Scene.h"
#include "support/Socket.h"

namespace {

using namespace Support;
using Kiv::Ptr;

enum Step { is, notified, attached, fill, remove, remake };
char const* const stepNames[] = {"is", "notified", "attached", "fill", "remove", "remake"};

// What one end does, from the first step to the last.
using Steps = std::vector<Step>;
Steps const sequences[] = {
    {},
    {is},
    {notified},
    {attached},
    {fill},
    {remove},
    {remake},
    {is, fill},
    {remove, is},
    {notified, remove},
    {fill, remove},
    {remove, remake, fill},
    {attached, remove, notified},
};

// While the steps are taken.
enum Meanwhile { nothing, heldBack, textOwed, numbersAhead };
char const* const meanwhiles[] = {"", ", held back", ", text owed", ", numbers ahead"};

enum Delivery { plain, sliced, smallestBuffers };
char const* const deliveries[] = {"plain", "sliced", "smallest buffers"};

// Of the newest link that carries the entity.
Ptr<Kiv::NboAttrLog::Out> outputOf(Ptr<Kiv::Entity> const& entity) {
  auto const& watchers = Kiv::dynamicCast<Hardware::Mirl::Model::Entity>(entity)->notifieeList();
  auto const adapter =
      watchers.first() ? Kiv::dynamicCast<Kiv::StreamAdapter>(watchers.first()->kivReactor()) : nullptr;
  return adapter ? adapter->output() : nullptr;
}

std::string label(Steps const& steps) {
  std::string text;
  for (Step const step : steps) text += text.empty() ? stepNames[step] : std::string(" ") + stepNames[step];
  return text.empty() ? "nothing" : text;
}

void take(Ptr<Kiv::Entity> const& directory, Step step) {
  Kiv::Entity* const child = Crossed::child(*directory).get();
  switch (step) {
    case is:
    case notified:
    case attached:
      return Crossed::announce(directory, Crossed::Way(step), false, false, outputOf(directory));
    case fill:
      if (child) Crossed::change(*child, 0);
      return;
    case remove:
      return Crossed::remove(*directory);
    case remake:
      Crossed::remove(*directory);
      return Crossed::announce(directory, Crossed::is, false, true, nullptr);
  }
}

bool isSingleWriter(Steps const& source, Steps const& mirror) { return source.empty() || mirror.empty(); }

TEST(Crossing, LeavesTheEndsAgreedOrTheLinkClosedWithAReason) {
  std::size_t runs = 0;
  std::size_t closes = 0;
  for (char const* const directory : Crossed::directories) {
    for (bool const isPresent : {false, true}) {
      for (int const delivery : {plain, sliced, smallestBuffers}) {
        for (int const meanwhile : {nothing, heldBack, textOwed, numbersAhead}) {
          for (std::size_t const side : {0U, 1U}) {  // of the meanwhile
            for (Steps const& sourceSteps : sequences) {
              for (Steps const& mirrorSteps : sequences) {
                // Every third row of most, so that the table stays quick; single writers all.
                std::size_t const row = runs++;
                bool const isSingle = isSingleWriter(sourceSteps, mirrorSteps);
                if (!isSingle && row % 3 != 0 && !(delivery == plain && meanwhile == nothing)) continue;
                // A text is slow to slice, and only "dbs" has one.
                if (meanwhile == textOwed && (std::string_view(directory) != "dbs" || delivery == sliced)) continue;
                if (meanwhile == nothing && side == 1) continue;

                std::string const name =
                    Kiv::format("%s, %s, %s%s at the %s: %s against %s", directory, isPresent ? "present" : "absent",
                                deliveries[delivery], meanwhiles[meanwhile], side == 0 ? "source" : "mirror",
                                label(sourceSteps).c_str(), label(mirrorSteps).c_str())
                        .c_str();
                Random random(static_cast<U32>(row));
                auto const slice = [&] { return delivery == sliced ? 1 + random.below(7) : smallestBuffer; };
                Scene const scene;
                Relay relay(delivery == smallestBuffers);
                Ptr<Kiv::Entity> ends[2];
                for (auto const& entity : scene.entities()) {
                  if (entity->name().view() == directory) ends[0] = entity;
                }
                if (isPresent) take(ends[0], is);
                relay.end(0).publish(ends[0], Link::writable);
                relay.settle(slice);
                ends[1] = relay.end(1).entity(ends[0]->name());
                ASSERT_TRUE(ends[1]) << name;
                if (isPresent) take(ends[0], fill);
                if (meanwhile == numbersAhead) {
                  for (int i = 0; i < 3; ++i) {
                    take(ends[side], is);
                    relay.settle(slice);
                    take(ends[side], remove);
                    relay.settle(slice);
                  }
                  if (isPresent) take(ends[0], is);
                }
                relay.settle(slice);

                Ptr<Kiv::NboAttrLog::Out> const out = outputOf(ends[side]);
                ASSERT_TRUE(out) << name;
                if (meanwhile == heldBack) out->limitIs(0);
                if (meanwhile == textOwed) {
                  Kiv::dynamicCast<TcamDbStatusDir>(ends[side])->pmfProfileIs(Kiv::String8(std::string(40'000, 'p')));
                  relay.step(side, slice());
                }
                Steps const* const steps[] = {&sourceSteps, &mirrorSteps};
                for (std::size_t n = 0; n < 3; ++n) {
                  for (std::size_t const end : {0U, 1U}) {
                    if (n < steps[end]->size()) take(ends[end], (*steps[end])[n]);
                  }
                }
                out->limitIs(smallestBuffer);
                relay.settle(slice);

                if (!relay.end(0).isOpen() || !relay.end(1).isOpen()) {
                  ++closes;
                  EXPECT_FALSE(isSingle) << name << ": " << relay.errors();
                  EXPECT_NE(relay.errors().find(" was changed by both ends at once"), std::string::npos)
                      << name << ": " << relay.errors();
                  continue;
                }
                ASSERT_EQ(describe(ends[1]), describe(ends[0])) << name;
                // Later changes by one writer at a time, either end first.
                for (int const change : {1, 2}) {
                  std::size_t const writer = (static_cast<std::size_t>(change) + row) % 2;
                  Ptr<Kiv::Entity> const child = Crossed::child(*ends[writer]);
                  if (!child || !Crossed::change(*child, change)) break;
                  relay.settle(slice);
                  ASSERT_EQ(describe(ends[1]), describe(ends[0])) << name << ", change " << change;
                }
                take(ends[row % 2], remake);
                relay.settle(slice);
                EXPECT_EQ(describe(ends[1]), describe(ends[0])) << name << ", remade";
                EXPECT_EQ(relay.errors(), "") << name;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(closes, 0U);
}

// The peer may write to neither end's directory, so no change can cross: each end sends just what it would if the
// other published nothing, and never what it has heard.
TEST(Crossing, EndsThatTakeTurnsInReadOnlyDirectoriesSayNothingOfWhatTheyHaveHeard) {
  for (char const* const type : Crossed::directories) {
    for (int const delivery : {plain, sliced}) {
      // What each end sends while those that publish take turns: a child comes, changes and goes, twice.
      auto const exchange = [&](std::array<bool, 2> const publishes) {
        Scene const scenes[2];
        Ptr<Kiv::Entity> ends[2];
        Random random(7);
        auto const slice = [&] { return delivery == sliced ? 1 + random.below(7) : smallestBuffer; };
        Relay relay(false);
        relay.isRecording = true;
        for (std::size_t const side : {0U, 1U}) {
          for (auto const& entity : scenes[side].entities()) {
            if (publishes[side] && entity->name().view() == type) ends[side] = entity;
          }
          if (ends[side]) relay.end(side).publish(ends[side], Link::readOnly);
        }
        relay.settle(slice);
        for (int round = 0; round < 2; ++round) {
          for (int const step : {0, 1, 2}) {
            for (std::size_t const side : {0U, 1U}) {
              if (!ends[side]) continue;
              if (step == 0) Crossed::announce(ends[side], Crossed::is, true, false);
              if (step == 1) Crossed::change(*Crossed::child(*ends[side]), 1);
              if (step == 2) Crossed::remove(*ends[side]);
              relay.settle(slice);
            }
          }
        }
        for (std::size_t const side : {0U, 1U}) {
          if (!ends[side]) continue;
          EXPECT_EQ(describe(relay.end(1 - side).entity(type)), describe(ends[side])) << side;
        }
        EXPECT_EQ(relay.errors(), "");
        return relay.recorded;
      };

      auto const both = exchange({true, true});
      for (std::size_t const side : {0U, 1U}) {
        std::string const name = Kiv::format("%s, %s, end %zu", type, deliveries[delivery], side).c_str();
        EXPECT_EQ(std::ranges::count(controlMessages(both[side]), Kiv::NboAttrLog::heardMessage), 0) << name;
        std::array<bool, 2> publishes{};
        publishes[side] = true;
        std::string const alone = exchange(publishes)[side];
        EXPECT_TRUE(both[side] == alone) << name << ": " << both[side].size() << " bytes against " << alone.size();
      }
    }
  }
}

TEST(Crossing, BothEndsNameAChildWhoseNameIsLong) {
  Relay relay(false);
  auto const slice = [] { return smallestBuffer; };
  auto const qualifiers = tcamQualifierStatusDirFactory("qualifiers");
  Kiv::Name const name(std::string(1100, 'q'));
  qualifiers->qualifierStatusIs(name, 1, true, 8);
  relay.end(0).publish(qualifiers, Link::writable);
  relay.settle(slice);
  auto const copy = Kiv::dynamicCast<TcamQualifierStatusDir>(relay.end(1).entity("qualifiers"));
  ASSERT_TRUE(copy);
  qualifiers->qualifierStatus(name)->udfQualifierTypeIs(vlan_id);
  copy->qualifierStatusDel(name);
  relay.settle(slice);
  // The peer hears a reason cut short in its middle.
  EXPECT_NE(relay.errors().find("q...q"), std::string::npos);
  for (std::size_t const side : {0U, 1U}) {
    std::string_view const error = relay.end(side).error().view();
    EXPECT_TRUE(error.ends_with(" was changed by both ends at once")) << side << ": " << error;
  }
}

Ptr<Kiv::Entity> entityOf(Scene const& scene, std::string_view name) {
  for (auto const& entity : scene.entities()) {
    if (entity->name().view() == name) return entity;
  }
  return nullptr;
}

// Publishes the directory writable, with its child in place, and returns the mirror once it is in.
Ptr<Kiv::Entity> mirrorWithChild(Relay& relay, Ptr<Kiv::Entity> const& directory, auto&& slice) {
  take(directory, is);
  relay.end(0).publish(directory, Link::writable);
  relay.settle(slice);
  return relay.end(1).entity(directory->name());
}

// A directory of a scene of its own, with its child in place, mirrored over a relay that delivers as `delivery` says,
// in slices drawn from the row's name.
struct MirroredChild {
  MirroredChild(char const* directory, int delivery, std::string const& name)
      : random(static_cast<U32>(name.size())),
        slice([this, delivery] { return delivery == sliced ? 1 + random.below(7) : smallestBuffer; }),
        relay(delivery == smallestBuffers),
        ends{entityOf(scene, directory), mirrorWithChild(relay, ends[0], slice)} {}

  Random random;
  std::function<std::size_t()> const slice;
  Scene const scene;
  Relay relay;
  Ptr<Kiv::Entity> const ends[2];
};

// One end takes its copy of the child off the link while it stays in the directory, and either end may change it
// meanwhile. At rest the ends agree and no write is lost, or the link has closed and names the child. Where only the
// taker acts, the link stays open. The peer may also take its own copy off and put it back. A row that ends in
// `agreed` must leave the link open where the taker has kept its adapter: the peer has sent all that it has.
enum TakeOff { keptAdapter, droppedAdapter, orphaned };
char const* const takeOffs[] = {"adapter kept", "adapter dropped", "parent cleared"};

enum Act {
  takenOff,
  ownWrite,
  again,
  reattached,
  removed,
  remade,
  peerWrite,
  peerAgain,
  peerRemoves,
  peerOff,
  peerBack,
  peerBackByDirectory,
  settled,
  agreed
};
char const* const actNames[] = {"taken off",    "own write", "announced again", "reattached",
                                "removed",      "remade",    "peer write",      "peer announces",
                                "peer removes", "peer off",  "peer back",       "peer back by directory",
                                "settled",      "agreed"};

using Acts = std::vector<Act>;
Acts const actSequences[] = {
    {takenOff, peerWrite},
    {takenOff, peerWrite, again},
    {takenOff, again, peerWrite},
    {takenOff, ownWrite, again},
    {takenOff, peerWrite, reattached},
    {takenOff, reattached, peerWrite},
    {takenOff, ownWrite, reattached},
    {takenOff, peerRemoves},
    {takenOff, ownWrite, peerAgain, again},
    {peerWrite, takenOff, ownWrite, peerAgain, settled, again},
    {remade, takenOff, peerRemoves},
    {takenOff, again, removed},
    {takenOff, ownWrite, again, remade},
    {takenOff, peerWrite, peerOff, settled, peerBack, again},
    {takenOff, ownWrite, peerWrite, peerOff, settled, peerBack, again},
    {takenOff, peerWrite, peerOff, settled, again},
    {takenOff, peerWrite, peerOff, settled, peerAgain, agreed},
    {takenOff, peerWrite, peerOff, settled, peerAgain, peerOff, peerBack, agreed},
    {takenOff, peerWrite, peerOff, settled, peerBackByDirectory, agreed},
};

void announceAgain(Kiv::Entity& directory) {
  if (auto* const dbs = dynamic_cast<TcamDbStatusDir*>(&directory)) dbs->dbInfoNotify(dbMpls);
  if (auto* const qualifiers = dynamic_cast<TcamQualifierStatusDir*>(&directory))
    qualifiers->qualifierStatusNotify("x");
}

// Through the directory's adapter, which announces the child with the flags of the adapter that it had, and `more`.
void announceByDirectory(Kiv::Entity& directory, Kiv::StreamAdapter const& kept, U32 more = 0) {
  Ptr<Kiv::NboAttrLog::Out> const& out = kept.output();
  Ptr<Kiv::StreamAdapter> const adapter = directory.kivNboAttrLogSa(out);
  Ptr<Kiv::Entity> const child = Crossed::child(directory);
  U32 const flags = kept.kiv_bitSet().value() | more;
  if (auto const dbs = Kiv::dynamicCast<TcamDbStatusDir::KivNboAttrLogSa>(adapter)) {
    dbs->dbInfoNboAttrLogAdapterIs(flags, Kiv::dynamicCast<TcamDbInfo>(child), kept.aux(), out, nullptr);
  }
  if (auto const qualifiers = Kiv::dynamicCast<TcamQualifierStatusDir::KivNboAttrLogSa>(adapter)) {
    qualifiers->qualifierStatusNboAttrLogAdapterIs(flags, Kiv::dynamicCast<TcamQualifierStatus>(child), kept.aux(), out,
                                                   nullptr);
  }
}

// Has the directory's adapter give its children no announcement where it finds them again.
void muteChildren(Kiv::Entity& directory, Ptr<Kiv::NboAttrLog::Out> const& out) {
  Ptr<Kiv::StreamAdapter> const adapter = directory.kivNboAttrLogSa(out);
  directory.kivNboAttrLogSaIs(adapter->kiv_bitSet().value() | Kiv::StreamAdapter::flagNoChildMessage, adapter->aux(),
                              out, nullptr);
}

// Writing it again changes nothing where it is in place.
bool isInPlace(Kiv::Entity& directory, int write) {
  Ptr<Kiv::Entity> const child = Crossed::child(directory);
  U32 const count = child ? child->writeCount() : 0;
  return child && (Crossed::change(*child, write), child->writeCount() == count);
}

TEST(Crossing, AChildThatAnEndHasTakenOffLeavesTheEndsAgreedOrTheLinkClosedNamingIt) {
  std::size_t closes = 0;
  for (char const* const directory : {"dbs", "qualifiers"}) {
    for (int const delivery : {plain, sliced, smallestBuffers}) {
      for (bool const heldBack : {false, true}) {
        for (std::size_t const taker : {0U, 1U}) {
          for (int const way : {keptAdapter, droppedAdapter, orphaned}) {
            for (Acts const& acts : actSequences) {
              auto const has = [&](Act act) { return std::ranges::find(acts, act) != acts.end(); };
              if (has(reattached) && way != keptAdapter) continue;
              std::string name =
                  Kiv::format("%s, %s%s, at the %s with %s:", directory, deliveries[delivery],
                              heldBack ? ", held back" : "", taker == 0 ? "source" : "mirror", takeOffs[way])
                      .c_str();
              for (Act const act : acts) name += std::string(" ") + actNames[act];

              Random random(static_cast<U32>(name.size() + closes));
              auto const slice = [&] { return delivery == sliced ? 1 + random.below(7) : smallestBuffer; };
              Scene const scene;
              Relay relay(delivery == smallestBuffers);
              Ptr<Kiv::Entity> const ends[] = {entityOf(scene, directory), mirrorWithChild(relay, ends[0], slice)};
              ASSERT_TRUE(ends[1]) << name;
              Ptr<Kiv::Entity> const& peer = ends[1 - taker];

              Ptr<Kiv::NboAttrLog::Out> const out = outputOf(ends[taker]);
              if (heldBack) out->limitIs(0);
              Ptr<Kiv::Entity> child;
              Ptr<Kiv::StreamAdapter> kept, peerKept;
              for (Act const act : acts) {
                switch (act) {
                  case takenOff:
                    child = Crossed::child(*ends[taker]);
                    kept = child->kivNboAttrLogSa(out);
                    if (!kept) break;  // held back, it has yet to be announced
                    way == orphaned ? child->parentIs(nullptr) : void(child->kivNboAttrLogSaDel(out));
                    if (way != keptAdapter) kept = nullptr;
                    break;
                  case ownWrite:
                    Crossed::change(*child, 2);
                    break;
                  case again:
                    announceAgain(*ends[taker]);
                    break;
                  case reattached:
                    child->kivNboAttrLogSaIs(kept->kiv_bitSet(), kept->aux(), out, nullptr);
                    break;
                  case removed:
                    Crossed::remove(*ends[taker]);
                    break;
                  case remade:
                    take(ends[taker], remake);
                    break;
                  case peerWrite:
                    Crossed::change(*Crossed::child(*peer), 1);
                    break;
                  case peerAgain:
                    announceAgain(*peer);
                    break;
                  case peerRemoves:
                    Crossed::remove(*peer);
                    break;
                  case peerOff:
                    peerKept = Crossed::child(*peer)->kivNboAttrLogSaDel(outputOf(peer));
                    break;
                  case peerBackByDirectory:
                    announceByDirectory(*peer, *peerKept);
                    break;
                  case peerBack:
                    Crossed::child(*peer)->kivNboAttrLogSaIs(peerKept->kiv_bitSet(), peerKept->aux(), outputOf(peer),
                                                             nullptr);
                    break;
                  case settled:
                    out->limitIs(smallestBuffer);
                    relay.settle(slice);
                    if (heldBack) out->limitIs(0);
                    break;
                  case agreed:
                    break;
                }
                // What the peer does reaches the taker before the taker's next step, and the taker's nothing.
                for (int i = 0; i < 4; ++i) relay.step(1 - taker, slice());
              }
              out->limitIs(smallestBuffer);
              relay.settle(slice);

              bool const peerActs = has(peerWrite) || has(peerAgain) || has(peerRemoves);
              if (!relay.end(0).isOpen() || !relay.end(1).isOpen()) {
                ++closes;
                EXPECT_TRUE(peerActs && !(has(agreed) && way == keptAdapter)) << name << ": " << relay.errors();
                EXPECT_NE(relay.errors().find(std::string_view(directory) == "dbs" ? "dbs/'dbMpls'" : "qualifiers/x"),
                          std::string::npos)
                    << name << ": " << relay.errors();
                continue;
              }
              EXPECT_EQ(describe(ends[1]), describe(ends[0])) << name;
              if (!has(removed) && !has(remade) && !has(peerRemoves)) {
                if (has(ownWrite)) {
                  EXPECT_TRUE(isInPlace(*ends[taker], 2)) << name << ": the taker's write is lost";
                }
                if (has(peerWrite)) {
                  EXPECT_TRUE(isInPlace(*peer, 1)) << name << ": the peer's write is lost";
                }
                relay.settle(slice);
              }
              // A later change by either end arrives.
              for (std::size_t const writer : {taker, 1 - taker}) {
                Ptr<Kiv::Entity> const later = Crossed::child(*ends[writer]);
                if (!later) break;
                Crossed::change(*later, writer == taker ? 0 : 2);
                relay.settle(slice);
                EXPECT_EQ(describe(ends[1]), describe(ends[0])) << name << ", later write at " << writer;
              }
              EXPECT_EQ(relay.errors(), "") << name;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(closes, 0U);
}

// Both ends take the child off, keeping their adapters, and one writes it. The other drops the write and says so. The
// writer then puts its copy back in a way that counts as announcing it again, but may send no announcement; the other
// puts its own back after. At rest the writer's change stands at both ends, or the link has closed and names the
// child. Where the other end owed a change when it took the child off, its return sends its whole state, which
// overwrites the child at both ends: they need only agree.
TEST(Crossing, AChildPutBackAfterThePeerDroppedAChangeOfItLosesNoChange) {
  enum Back { announced, mutedDirectory, mutedAdapter, rejoined };
  char const* const backs[] = {"announced", "announced by a muted directory", "announced muted by the directory",
                               "rejoined as if announced"};
  for (char const* const directory : {"dbs", "qualifiers"}) {
    for (int const delivery : {plain, sliced, smallestBuffers}) {
      for (Back const back : {announced, mutedDirectory, mutedAdapter, rejoined}) {
        for (bool const otherOwes : {false, true}) {
          std::string const name = Kiv::format("%s, %s, %s%s", directory, deliveries[delivery], backs[back],
                                               otherOwes ? ", the other end owing" : "")
                                       .c_str();
          MirroredChild row(directory, delivery, name);
          auto& [random, slice, scene, relay, ends] = row;
          ASSERT_TRUE(ends[1]) << name;
          Ptr<Kiv::NboAttrLog::Out> const outs[] = {outputOf(ends[0]), outputOf(ends[1])};
          Ptr<Kiv::Entity> const children[] = {Crossed::child(*ends[0]), Crossed::child(*ends[1])};

          if (otherOwes) {
            outs[1]->limitIs(0);
            Crossed::change(*children[1], 2);
            outs[1]->limitIs(smallestBuffer);
          }
          Ptr<Kiv::StreamAdapter> const kept[] = {children[0]->kivNboAttrLogSaDel(outs[0]),
                                                  children[1]->kivNboAttrLogSaDel(outs[1])};
          Crossed::change(*children[0], 1);
          relay.settle(slice);
          ASSERT_TRUE(relay.end(0).isOpen() && relay.end(1).isOpen()) << name << ": " << relay.errors();

          switch (back) {
            case announced:
              announceAgain(*ends[0]);
              break;
            case mutedDirectory:
              muteChildren(*ends[0], outs[0]);
              // Only the link holds the directory's adapter now, and the announcement may close the link.
              announceAgain(*ends[0]);
              break;
            case mutedAdapter:
              announceByDirectory(*ends[0], *kept[0], Kiv::StreamAdapter::flagNoChildMessage);
              break;
            case rejoined:
              kept[0]->rejoin(true);
              break;
          }
          relay.settle(slice);
          children[1]->kivNboAttrLogSaIs(kept[1]->kiv_bitSet(), kept[1]->aux(), outs[1], nullptr);
          relay.settle(slice);

          if (!relay.end(0).isOpen() || !relay.end(1).isOpen()) {
            // The other end's change crosses the announcement.
            EXPECT_TRUE(back != announced || otherOwes) << name << ": " << relay.errors();
            EXPECT_NE(relay.errors().find(std::string_view(directory) == "dbs" ? "dbs/'dbMpls'" : "qualifiers/x"),
                      std::string::npos)
                << name << ": " << relay.errors();
            continue;
          }
          EXPECT_EQ(describe(ends[1]), describe(ends[0])) << name;
          if (!otherOwes) {
            EXPECT_TRUE(isInPlace(*ends[1], 1)) << name << ": the writer's change is lost";
          }
          // A later change by either end arrives.
          for (std::size_t const writer : {0U, 1U}) {
            Crossed::change(*Crossed::child(*ends[writer]), writer == 0 ? 0 : 2);
            relay.settle(slice);
            EXPECT_EQ(describe(ends[1]), describe(ends[0])) << name << ", later write at " << writer;
          }
          EXPECT_EQ(relay.errors(), "") << name;
        }
      }
    }
  }
}

// The peer's change is dropped where the child has gone, before this end has sent the removal. It must not count as
// heard when the removal arrives.
TEST(Crossing, AChangeThatMeetsARemovalStillOwedClosesTheLink) {
  for (char const* const directory : {"dbs", "qualifiers"}) {
    for (int const delivery : {plain, sliced, smallestBuffers}) {
      for (std::size_t const remover : {0U, 1U}) {
        for (Step const step : {Step::remove, Step::remake}) {
          std::string const name = Kiv::format("%s, %s, %s at the %s", directory, deliveries[delivery], stepNames[step],
                                               remover == 0 ? "source" : "mirror")
                                       .c_str();
          MirroredChild row(directory, delivery, name);
          auto& [random, slice, scene, relay, ends] = row;
          ASSERT_TRUE(ends[1]) << name;

          Ptr<Kiv::NboAttrLog::Out> const out = outputOf(ends[remover]);
          out->limitIs(0);
          take(ends[remover], step);
          Crossed::change(*Crossed::child(*ends[1 - remover]), 1);
          for (int i = 0; i < 4; ++i) relay.step(1 - remover, slice());
          out->limitIs(smallestBuffer);
          relay.settle(slice);
          EXPECT_FALSE(relay.end(0).isOpen() && relay.end(1).isOpen()) << name;
          EXPECT_NE(relay.errors().find(std::string_view(directory) == "dbs" ? "dbs/'dbMpls'" : "qualifiers/x"),
                    std::string::npos)
              << name << ": " << relay.errors();
        }
      }
    }
  }
}

// A read-only publication kept no marks, so when its adapters let the peer write, what they sent before counts as
// unheard: a write to a child whose state the peer has yet to hear whole crosses it, as where it was writable always.
TEST(Crossing, APublicationMadeWritableTellsCrossingsOfWhatItSentWhileReadOnly) {
  for (bool const startsReadOnly : {false, true}) {
    for (char const* const directory : {"dbs", "qualifiers"}) {
      std::string const name = std::string(directory) + (startsReadOnly ? ", read-only first" : "");
      Scene const scene;
      Relay relay(false);
      auto const slice = [] { return smallestBuffer; };
      Ptr<Kiv::Entity> const source = entityOf(scene, directory);
      relay.end(0).publish(source, startsReadOnly ? Link::readOnly : Link::writable);
      relay.settle(slice);
      Ptr<Kiv::Entity> const mirror = relay.end(1).entity(directory);
      ASSERT_TRUE(mirror) << name;
      Ptr<Kiv::NboAttrLog::Out> const out = outputOf(source);
      out->limitIs(0);
      Crossed::announce(source, Crossed::is, true, false);
      out->limitIs(smallestBuffer);
      relay.end(0).pump();  // the announcement and the child's state go out together
      for (Ptr<Kiv::Entity> const& entity : {source, Crossed::child(*source)}) {
        Ptr<Kiv::StreamAdapter> const adapter = entity->kivNboAttrLogSa(out);
        entity->kivNboAttrLogSaIs(adapter->kiv_bitSet().value() & ~U32{Kiv::StreamAdapter::flagReadOnlyProxy},
                                  adapter->aux(), out, nullptr);
      }
      // Frame by frame, until the mirror has the child but not the rest of its state.
      for (int i = 0; i < 100 && !Crossed::child(*mirror); ++i) {
        relay.stepFrame(0);
        relay.end(1).pump();
      }
      ASSERT_TRUE(Crossed::child(*mirror)) << name;
      Crossed::change(*Crossed::child(*mirror), 2);
      relay.settle(slice);
      EXPECT_NE(relay.errors().find(" was changed by both ends at once"), std::string::npos) << name;
    }
  }
}

}  // namespace
