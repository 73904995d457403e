#pragma once

#include "support/Scene.h"
#include "support/Socket.h"

// What the link fuzzer attacks: a link with all ten replicated types open for writing. It is the same every time,
// so that traffic recorded against one fits the next.
struct LinkTarget {
  LinkTarget() {
    Support::Random random(1);
    for (int i = 0; i < 40; ++i) scene.change(random, maxText);
    for (auto const& entity : scene.entities()) link->publish(entity, Support::Link::writable);
    // For the peer to fill, if it publishes under this name.
    link->mount(Support::tcamDbStatusDirFactory("dbs"));
    firstState = link.drain();
  }

  static constexpr U32 maxText = 20;
  Support::Scene scene;
  Support::TappedLink link;
  std::string firstState;
};
