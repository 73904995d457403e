#include <Kiv/KivType.h>

#include <map>
#include <string>

namespace Kiv {
namespace {

// Never destroyed, like the types in it: the destructor of some static may still look one up.
auto& typeTree() {
  static auto* const tree = new std::map<std::string, Ptr<KivType const>, std::less<>>;
  return *tree;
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
  typeTree().emplace(fullName.view(), type);
  type->fullName_ = fullName;
}

String8 KivType::fullName() const { return fullName_.empty() ? name() : fullName_; }

Ptr<Entity> KivType::newEntity(Name const&, Dir*) const {
  throwInternalException(String8::join({fullName(), " cannot be created by name"}));
}

Ptr<Entity> KivType::newEntity(Ptr<NboAttrLog::In> const&, NotifieeConst::Kiv_BitSet, unsigned int,
                               PtrInterface*) const {
  throwInternalException(String8::join({fullName(), " cannot be created from an attribute log"}));
}

}  // namespace Kiv
