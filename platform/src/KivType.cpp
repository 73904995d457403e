/*
 * Registers types by full name and wraps their objects for generic access. typeNodeIs() fills a
 * process-wide tree that find() searches. The virtual makers here refuse by throwing, except the
 * one that reads an object from text. Wrapping ends in genericIf_(), which chooses the wrapper
 * class by the type's ancestry.
 */
#include <Kiv/GenericIf/Instance.h>
#include <Kiv/KivType.h>
#include <Kiv/Reference.h>

#include <map>
#include <string>

namespace Kiv {
namespace {

// Never destroyed, like the types in it: the destructor of some static may still look one up.
auto& typeTree() {
  static auto* const tree = new std::map<std::string, Ptr<KivType const>, std::less<>>;
  return *tree;
}

[[noreturn]] void refuse(KivType const& type, std::string_view way) {
  throwInternalException(String8::join({type.fullName(), " cannot be ", way}));
}

}  // namespace

KivType::KivType(Name shortName, KivType* enclosing, KivType* base, KivTypeFlags const& flags)
    : Entity(shortName), base_(base), flags_(flags), scope_(new KivTypeAttr(shortName, this)) {
  parentIs(enclosing);
}

KivType const* KivType::find(std::string_view fullName) {
  auto const it = typeTree().find(fullName);
  return it == typeTree().end() ? nullptr : it->second.get();
}

void KivType::typeNodeIs(KivType const* type, Name const& fullName) {
  if (KivType const* const holder = find(fullName); holder && holder != type) throwNameInUseException(fullName);
  // The same type may come again: its entry then stays as it is. Under another name it gains a
  // second entry, and fullName_ takes the newest.
  typeTree().emplace(fullName.view(), type);
  type->fullName_ = fullName;
}

String8 KivType::fullName() const { return fullName_.empty() ? name() : fullName_; }

Ptr<Entity> KivType::newEntity(Name const&, Dir*) const { refuse(*this, "created by name"); }

Ptr<Entity> KivType::newEntity(Ptr<NboAttrLog::In> const&, NotifieeConst::Kiv_BitSet, unsigned int,
                               PtrInterface*) const {
  refuse(*this, "created from an attribute log");
}

PtrInterface* KivType::instance(PtrInterface const* object) const {
  // An object of a derived type counts as an instance too, and null gives null.
  bool const isInstance = object && (object->fwkType()->derivesFrom(this) || this == typeOf<PtrInterface>());
  return isInstance ? const_cast<PtrInterface*>(object) : nullptr;
}

Ptr<GenericIf> KivType::genericIf(void const*, bool) const { refuse(*this, "reflected as a value"); }

Ptr<GenericIf> KivType::genericIf(GenericIf const*, bool) const { refuse(*this, "created from an argument list"); }

Ptr<GenericIf> KivType::genericIf(String8 const& text, bool isConst) const {
  String8::IteratorConst it = text.begin();
  Ptr<PtrInterface> const object = sequenceToValueOfPtr(it, text.end());
  // Null passes this test and is wrapped as a null object of this type, while the overload that
  // takes an object pointer returns null for it.
  if (object && !instance(object.get())) cannotConvert(it, fullName());
  needEnd(it);
  return genericIf_(object.get(), isConst);
}

Ptr<GenericIf> KivType::genericIf_(PtrInterface* object, bool isConst) const {
  // Has to come before the wider test below: an entity is a PtrInterface as well, and would
  // otherwise get the wrapper without name and parent.
  if (derivesFrom(typeOf<Entity>())) return new GenericIfEntity(*this, object, isConst);
  if (derivesFrom(typeOf<PtrInterface>())) return new GenericIfPtrInterface(*this, object, isConst);
  refuse(*this, "reflected as an object");
}

Ptr<GenericIf> KivType::genericIf(PtrInterface* object, bool isConst) {
  // The object's own type decides, not the static type of the pointer, so a derived object is
  // wrapped as what it is.
  return object ? object->fwkType()->genericIf_(object, isConst) : nullptr;
}

Ptr<GenericIf> KivType::genericIf(PtrInterface const* object) {
  // The constness that the cast removes lives on in the flag.
  return genericIf(const_cast<PtrInterface*>(object), true);
}

}  // namespace Kiv
