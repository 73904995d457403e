/*
 * Gives entities their path names, detaches their watchers at the end and supplies the replication
 * defaults: no adapter to find or delete, and an exception when one is to be made.
 */
#include <Kiv/Entity.h>
#include <Kiv/KivType.h>
#include <Kiv/NboAttrLog/StreamAdapter.h>

namespace Kiv {

// Attaching a watcher to null has to take it off attached_, as the loop asks for the first one
// until none is left.
Entity::~Entity() {
  while (PtrInterface::NotifieeConst* watcher = attached_.first()) watcher->attach(nullptr);
}

// Recurses to the root, so c under b under a gives a/b/c.
String8 Entity::fullName() const { return parent_ ? String8::join({parent_->fullName(), "/", name()}) : name(); }

String8 Entity::attributeString(AttributeId id) const {
  for (Ptr<KivAttr> const& attr : _fwkType()->attributeQ()) {
    if (attr->id() == id) return attr->name();
  }
  return format("AttributeId(%d)", id);
}

void Entity::parentIs(Ptr<Entity> const& parent) {
  // A child whose parent was clear already may have been announced again since, so it is taken off all the same.
  parent_ = parent.get();
  if (parent) return;
  // The adapters are collected first and released afterwards, because a release may change the
  // list being walked. The Ptrs keep each one alive until its turn.
  std::vector<Ptr<StreamAdapter>> adapters;
  for (auto* watcher = attached_.first(); watcher; watcher = attached_.next(*watcher)) {
    auto* const adapter = dynamic_cast<StreamAdapter*>(watcher);
    if (adapter && adapter->aux() == StreamAdapter::childAux) adapters.emplace_back(adapter);
  }
  for (Ptr<StreamAdapter> const& adapter : adapters) adapter->release();
}

Ptr<StreamAdapter> Entity::kivNboAttrLogSa(Ptr<NboAttrLog::Out const> const&) { return nullptr; }

Ptr<StreamAdapter const> Entity::kivNboAttrLogSa(Ptr<NboAttrLog::Out const> const& out) const {
  return const_cast<Entity*>(this)->kivNboAttrLogSa(out);
}

Ptr<StreamAdapter> Entity::kivNboAttrLogSaForMsgChannel(Ptr<StreamAdapter> const&) const { return nullptr; }

ValidPtr<StreamAdapter> Entity::kivNboAttrLogSaIs(PtrInterface::NotifieeConst::Kiv_BitSet, U32,
                                                  Ptr<NboAttrLog::Out> const&, PtrInterface*) {
  throwInternalException(String8::join({fullName(), " cannot be replicated"}));
}

Ptr<StreamAdapter> Entity::kivNboAttrLogSaDel(Ptr<NboAttrLog::Out const> const&) { return nullptr; }

}  // namespace Kiv
