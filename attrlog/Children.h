// A child entity travels on its directory's log, through an adapter of its own. The directory announces it with
// what the peer needs to make it, and the entity id under which the rest will come.
#pragma once

#include "attrlog/LogTable.h"

namespace Hardware::Mirl::Model {

// The child's adapter on the directory's output; null if it has none of its own class.
Ptr<Adapter> childAdapter(Adapter const& directory, Kiv::Entity& child);

// Finds or makes the child's adapter and writes the child-added message. Null if the directory has no output.
Ptr<Adapter> announceChild(Adapter& directory, LoggedAttribute const&, Watcher::Kiv_BitSet flags, Kiv::Entity& child,
                           U32 aux, Kiv::PtrInterface* owner);

// Announces the child and sets its adapter going.
void sendChild(Adapter& directory, LoggedAttribute const&, void const* key, Kiv::Entity& child);

// While a child-added message is applied: gives the child an adapter, with the entity id that comes next.
void adoptChild(Adapter& directory, Kiv::Entity& child);

// Before a change of the child's key is sent or marked. If the key is owed already, that may be for the removal of
// another child, which the peer will now never hear of.
void noteReplacement(Adapter const& directory, LoggedAttribute const&, void const* key, Kiv::Entity& child);

// Crossings: both ends have changed one child, each before it heard of the other's change. Then which of the two the
// ends keep is not known, so these raise a NameInUseException that names the child, and the link closes.

// Before a message of the peer's that makes, removes or remakes the child under the key is applied: this end has
// changed that child, or the key, in a way that the peer had not heard of, or has the child off the link.
void checkUncrossed(Adapter const& directory, LoggedAttribute const&, void const* key);
// Before a change of the child is applied: this end has announced the child, or sent its whole state, and the peer
// had not heard all of it.
void checkUncrossed(Adapter const& child);

// Returns the adapter that was remounted, if any. `child` may be null.
Ptr<Adapter> remountChild(Adapter const& directory, Kiv::Entity* child);

// Announces a child on its parent's log and sets its adapter going. Returns false if `attr` is not the collection of
// children of that type.
bool attachToParentLog(LogTable const& parentType, Ptr<Kiv::KivAttr const> const& attr,
                       Ptr<Kiv::PtrInterface> const& child, Ptr<Out> const&);

}  // namespace Hardware::Mirl::Model
