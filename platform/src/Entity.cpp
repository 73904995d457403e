#include <Kiv/Entity.h>
#include <Kiv/KivType.h>

namespace Kiv {

Entity::~Entity() {
  while (PtrInterface::NotifieeConst* watcher = attached_.first()) watcher->attach(nullptr);
}

String8 Entity::fullName() const { return parent_ ? String8::join({parent_->fullName(), "/", name()}) : name(); }

String8 Entity::attributeString(AttributeId id) const {
  for (Ptr<KivAttr> const& attr : _fwkType()->attributeQ()) {
    if (attr->id() == id) return attr->name();
  }
  return format("AttributeId(%d)", id);
}

void Entity::parentIs(Ptr<Entity> const& parent) { parent_ = parent.get(); }

}  // namespace Kiv
