// Writes valid inputs for the fuzzers to start from: make-seeds LINK_DIRECTORY TEXT_DIRECTORY
#include <fstream>
#include <iostream>

#include "LinkTarget.h"
#include "TextTargets.h"
#include "attrlog/Rig.h"

namespace {

using namespace Support;

void save(std::string const& directory, std::string_view bytes) {
  static int count = 0;
  std::string const path = directory + "/seed-" + std::to_string(++count);
  if (!(std::ofstream(path, std::ios::binary) << bytes)) throw std::runtime_error("cannot write " + path);
}

void saveTraffic(std::string const& directory) {
  LinkTarget const target;
  for (U32 seed = 0; seed < 60; ++seed) {
    // A peer that writes back, and sometimes publishes as well.
    Random random(seed);
    Scene const mirror;
    Scene const own;
    TappedLink const peer;
    for (auto const& entity : mirror.entities()) peer->mount(entity);
    peer.feed(target.firstState);
    if (seed < own.entities().size()) peer->publish(own.entities()[seed], Link::writable);
    for (int i = 0; i < 20; ++i) (random.oneIn(4) ? own : mirror).change(random, LinkTarget::maxText);
    save(directory, peer.drain());
  }

  // What a link understands but does not send, or sends only in more bytes than an input has.
  Kiv::EntityId const dbs = Kiv::EntityId::own(2).mirrored();
  save(directory, frame(dbs, directoryMessage, U16{8}, U16{16}, 258, 0, dbMpls, Kiv::EntityId::own(1)));
  save(directory, frame(dbs, syncModeMessage, Sa::inSync));
  save(directory, frame(dbs, 260, 2, 0, 'a') + frame(dbs, 260, 2, 1, 'b'));
  save(directory, frame(dbs, transactionMessage, 258, U8{0}, 0) + frame(dbs, transactionMessage, 258, U8{2}, 0));

  // What a link sends only at its end, before it writes about a child, when it drops a change, or when it puts back an
  // entity of which the peer dropped one.
  save(directory, frame(controlEntityId, closeMessage, U64{target.firstState.size()}));
  save(directory, frame(controlEntityId, droppedMessage, dbs));
  save(directory, frame(controlEntityId, backMessage, dbs));
  save(directory, frame(controlEntityId, heardMessage, U64{target.firstState.size()}) +
                      frame(dbs, 258, dbMpls, Kiv::EntityId::own(9).mirrored()));
}

void saveTexts(std::string const& directory) {
  TextTargets const targets;
  for (std::size_t index = 0; index < targets.types.size(); ++index) {
    Kiv::KivType const* const type = targets.types[index];
    std::vector<Kiv::String8> texts{Kiv::String8::join({"Value('", type->fullName(), "', ** {})"})};
    if (type->isValue()) texts.push_back(type->genericIf(static_cast<void const*>(nullptr), false)->strRep());
    if (type->isEntity()) texts = targets.references;
    for (Kiv::String8 const& text : texts) save(directory, static_cast<char>(index) + std::string(text.view()));
  }
}

}  // namespace

int main(int count, char** arguments) try {
  if (count != 3) return 2;
  saveTraffic(arguments[1]);
  saveTexts(arguments[2]);
} catch (std::exception const& exception) {
  std::cerr << exception.what() << '\n';
  return 1;
}
