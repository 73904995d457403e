/*
 * Tracks, for each thread, the id meant for a child that is being deserialized, and keeps the
 * entries of a directory. Anchors nest as a stack, so they must be destroyed in reverse order of
 * construction.
 */
#include <Kiv/NboAttrLog/Channel.h>

namespace Kiv {
namespace MsgChannel {
namespace {

thread_local DeserializingEidAnchor const* innermost = nullptr;

}  // namespace

DeserializingEidAnchor::DeserializingEidAnchor(EntityId id, Entity const& parent)
    : id_(id), parent_(parent), outer_(std::exchange(innermost, this)) {}

DeserializingEidAnchor::~DeserializingEidAnchor() { innermost = outer_; }

EntityId DeserializingEidAnchor::childOf(Entity const& parent) {
  // Only the innermost anchor counts: an outer one for the same parent stays hidden meanwhile.
  return innermost && &innermost->parent_ == &parent ? innermost->id_ : EntityId();
}

}  // namespace MsgChannel

Dir::~Dir() {
  for (auto const& named : entries_) named.second->entity()->parentIs(nullptr);
}

Ptr<Dir::Entry> Dir::entry(Name const& name) const {
  auto const it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second;
}

Ptr<Dir::Entry> Dir::entryIs(ValidPtr<Entity> const& entity) {
  auto const [it, isNew] = entries_.try_emplace(entity->name(), Ptr<Entry>(new Entry(entity)));
  // Thrown before the parent is set, so a refused entity keeps the parent it had.
  if (!isNew) throwNameInUseException(entity->name());
  Pin const pin(*this);
  entity->parentIs(this);
  return it->second;
}

}  // namespace Kiv
