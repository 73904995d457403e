// The senders. A change is written at once if it can be; otherwise a mark in the flow state records it, and a later
// pass sends whatever the value is by then.
#pragma once

#include "attrlog/LogTable.h"

namespace Hardware::Mirl::Model {

void sendScalar(Adapter&, LoggedAttribute const&);
void sendMember(Adapter&, LoggedAttribute const&, void const* key, void const* member);

// Both return false if a later pass has to come back to the attribute.
bool sendText(Adapter&, LoggedAttribute const&);
bool sendCollection(Adapter&, LoggedAttribute const&);

// What the senders share.

enum class Gate {
  open,
  busy,      // not now
  shut,      // nothing is to be sent
  applying,  // the change is the peer's own
};

// Before a directory writes a marker or a removal of its children: the peer hears first what this end has heard,
// unless the directory does not tell crossings.
void noteChildrenMessage(Adapter& directory);

// Raises the read-only exception if the adapter would send but may not.
Gate gate(Adapter&, LoggedAttribute const&);

// The gate for one change. It uses up flagApplying, so that what other watchers change in response is sent.
Gate changeGate(Adapter&, LoggedAttribute const&);

// The adapter's flow state, made to start at this attribute if there was none. Null only without a demultiplexer.
Ptr<Flow> needFlow(Adapter&, LoggedAttribute const&);

}  // namespace Hardware::Mirl::Model
