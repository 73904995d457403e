/*
 * Gives generic access to an object and to attributes built into it. An attribute operation enters
 * at the most derived class, whose switch answers the ids it knows and hands the rest to its base.
 * What is answered here can only be read: objToRead() checks the operation before it gives out the
 * object, and hasAttrLogInterface() makes checks of its own.
 */
#include <Kiv/GenericIf/Instance.h>
#include <Kiv/GenericIf/Value.h>
#include <Kiv/Reference.h>

namespace Kiv {

void const* GenericIfInstance::voidPtrIs(Ptr<KivType const> const& wanted) const {
  // PtrInterface passes even where derivesFrom() says no; KivType::instance() makes the same
  // exception.
  if (!type()->derivesFrom(wanted.get()) && wanted != typeOf<PtrInterface>()) throwWrongType();
  return obj();
}

String8 GenericIfInstance::strRep() const { return valueToStrepOfRawPtr(obj()); }

ValidPtr<PtrInterface> GenericIfInstance::objToRead(AttributeOp const& op, Ptr<GenericIf const> const& index) const {
  checkConst(op);
  if (index) throwBadIndexAttrException(attributeString(op.attributeId));
  if (op.opId != AttributeOp::read) throwOpNotSupportedException(attributeString(op.attributeId), op.opId);
  return Ptr<PtrInterface>(obj());
}

Ptr<GenericIf> GenericIfInstance::attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& index,
                                              Ptr<GenericIf> const& value) {
  switch (op.attributeId) {
    case hasNotificationActiveId:
      return reflect(objToRead(op, index)->hasNotificationActive(), isConst());
    case kivMarkedForDeletionId:
      return reflect(objToRead(op, index)->kivMarkedForDeletion(), isConst());
    default:
      return GenericIf::attributeOp(op, index, value);
  }
}

GenericIfEntity::GenericIfEntity(KivType const& type, PtrInterface* entity, bool isConst)
    : GenericIfInstance(type, isConst) {
  GenericIfEntity::notifierIs(entity);
}

void GenericIfEntity::notifierIs(Ptr<PtrInterface const> const& entity) {
  NotifieeConst::isRegisteredNotifieeIs(false);
  // instance() turns an object that is not of type() into null, so a mismatch leaves no notifier
  // instead of throwing here.
  NotifieeConst::notifierIs(type()->instance(entity.get()));
}

Ptr<GenericIf> GenericIfEntity::attributeOp(AttributeOp const& op, Ptr<GenericIf const> const& index,
                                            Ptr<GenericIf> const& value) {
  // A lambda, so that the checks run only for the ids answered with it. Run up front, they would
  // refuse writes and indexed operations meant for the base class. The cast relies on
  // KivType::genericIf_(), which picks this class only for types derived from Entity.
  auto const entity = [&] { return static_cast<Entity const*>(objToRead(op, index).get()); };
  switch (op.attributeId) {
    case Entity::nameId:
      return reflect(entity()->name(), isConst());
    case Entity::fullNameId:
      return reflect(entity()->fullName(), isConst());
    case Entity::parentId:
      return reflect(entity()->parent(), isConst());
    case Entity::kivHasAttrLogInterfaceId:
      return hasAttrLogInterface(op, index);
    default:
      return GenericIfInstance::attributeOp(op, index, value);
  }
}

Ptr<GenericIf> GenericIfEntity::hasAttrLogInterface(AttributeOp const& op, Ptr<GenericIf const> const& index) const {
  constexpr std::string_view function = "kivHasAttrLogInterface";
  checkConst(op);
  if (op.opId != AttributeOp::read) throwOpNotSupportedException(function, op.opId);
  // An index that holds an empty list passes, whereas objToRead() refuses an index of any kind.
  if (!List_::elementsOf(index.get()).empty()) throwUnknownArgException(function);
  ValidPtr<Entity> const entity = Ptr<Entity>(obj());
  return reflect(entity->kivHasAttrLogInterface(), isConst());
}

}  // namespace Kiv
