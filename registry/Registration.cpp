#include "registry/Registration.h"

#include <algorithm>
#include <string>

#include "registry/Flags.h"

namespace Hardware::Mirl::Model {
namespace {

using Kiv::KivAttr;
using Kiv::KivType;
using Kiv::Name;

KivType* objectOf(TypeRef const& type) { return type.object ? type.object() : nullptr; }

// A model is registered before its types are in the type tree, so their objects do not know this name yet.
Name fullNameOf(TypeRef const& type) { return type.info ? type.info->fullName() : type.object()->fullName(); }

// The enumerations, and the records whose only field is called "value".
bool hasValueAttribute(TypeDescription const& type) {
  return type.info->category == Category::enumeration ||
         (type.info->isValue() && type.parameters.size() == 1 && type.parameters[0].name == "value");
}

// One run through a model.
class Registration {
 public:
  Registration(Kiv::IntrospectionReactor& registry, std::span<TypeDescription const> types)
      : registry_(registry), types_(types) {}

  void run() {
    fetchTypeObjects();
    announceIn(types_.front().info->scope);
  }

 private:
  // By name, which is then the order of each base's derived types.
  void fetchTypeObjects() const {
    std::vector<TypeDescription> sorted(types_.begin(), types_.end());
    std::ranges::sort(sorted, {}, [](TypeDescription const& type) { return type.info->name; });
    for (TypeDescription const& type : sorted) {
      type.object();
      if (type.forcePointerAccess) type.forcePointerAccess();
    }
    if (isBase(Kiv::Entity::_fwkType())) forcePointerAccess<Kiv::Entity>();
    if (isBase(Kiv::PtrInterface::_fwkType())) forcePointerAccess<Kiv::PtrInterface>();
  }

  bool isBase(KivType const* base) const {
    return std::ranges::any_of(types_, [&](TypeDescription const& type) { return type.object()->baseType() == base; });
  }

  // Opens the namespaces of `scope`, from the outermost, around the types.
  void announceIn(std::string_view scope) {
    constexpr std::string_view separator = "::";
    std::size_t const end = scope.find(separator);
    registry_.handleNameSpace(std::string(scope.substr(0, end)).c_str());
    if (end != std::string_view::npos) {
      announceIn(scope.substr(end + separator.size()));
    } else {
      for (TypeDescription const& type : types_) {
        if (!type.info->isNested()) announceType(type);
      }
    }
    registry_.handleScopeExit();
  }

  void announceType(TypeDescription const& type) {
    KivType* const object = type.object();
    registry_.handleType(object, object->baseType());

    object->sizeIs(type.size);
    if (type.info->isValue()) object->isValueIs(true);
    if (type.info->category == Category::enumeration) object->isEnumTypeIs(true);
    if (type.info->isEntity()) object->isEntityIs(true);
    object->hasGenericIfSupportIs(true);
    for (ParameterDescription const& parameter : type.parameters) {
      object->constructorArgNameQEnq(Name(parameter.name));
      object->constructorArgTypeQEnq(fullNameOf(parameter.type));
    }

    if (KivType const* const base = object->baseType()) {
      for (Kiv::Ptr<KivAttr> const& attr : base->attributeQ()) append(*object, attr->copyFor(object));
    }
    announceOwnAttributes(type);
    if (hasValueAttribute(type)) object->valAttrIs(object->type_Attr()->findAttr("value"));
    registry_.handleScopeExit();
  }

  void announceOwnAttributes(TypeDescription const& type) {
    KivType* const owner = type.object();
    for (Kiv::Enumerator const& value : type.enumerators) {
      registry_.defNoninstantiatingAttr(owner, Name(value.name), owner, nullptr, {Flags::ofEnumerator},
                                        KivAttr::asPlain, static_cast<Kiv::AttributeId>(value.number));
    }
    if (type.info->category == Category::replicatedEntity) {
      registry_.defNoninstantiatingAttr(owner, "kivHasAttrLogInterface", Kiv::typeOf<bool>(), nullptr,
                                        {Flags::ofLogHook}, KivAttr::asFunction, Kiv::Entity::kivHasAttrLogInterfaceId);
    }
    for (AttributeDescription const& attribute : type.attributes) {
      announceIfNested(*type.info, attribute.type);
      announceAttribute(*owner, attribute, {Flags::of(*type.info, attribute)});
    }
    if (KivType* const keyType = objectOf(type.keyType)) {
      registry_.defNoninstantiatingAttr(owner, "fwkKey", keyType, nullptr, {Flags::ofKey}, KivAttr::asPlain, 0);
    }
  }

  // A nested type comes just before the first attribute of its enclosing type that uses it.
  void announceIfNested(TypeInfo const& owner, TypeRef const& used) {
    if (!used.info || used.info->enclosingName() != owner.name || used.object()->hasGenericIfSupport()) return;
    announceType(*std::ranges::find(types_, used.info, &TypeRef::info));
  }

  void announceAttribute(KivType& owner, AttributeDescription const& attribute, KivAttr::AttrFlags flags) {
    Name const name(attribute.name);
    Name const keyName(attribute.keyName);
    if (keyName.empty() && attribute.parameters.empty()) {
      registry_.defNoninstantiatingAttr(&owner, name, attribute.type.object(), objectOf(attribute.keyType), flags,
                                        introspectionFlags(attribute), attribute.id);
      return;
    }

    bool const isKeyed = isCollection(attribute);
    KivAttr& scope = *owner.type_Attr();
    scope.attrDel(name);
    KivAttr* const keyAttr = isKeyed ? scope.findAttr(keyName) : nullptr;
    Kiv::Ptr<KivAttr> const attr = scope.attrIs(name, attribute.type.object(), keyAttr, nullptr, flags, attribute.id);
    if (isKeyed) attr->keyTypeIs(attribute.keyType.object());
    for (ParameterDescription const& parameter : attribute.parameters) {
      attr->argNameQEnq(Name(parameter.name));
      attr->argTypeQEnq(fullNameOf(parameter.type));
    }
    if (isKeyed) attr->keyNameIs(keyName);
    if (flags.has(Flags::instantiating)) attr->keyPositionIs(0);
    attr->introspectionFlagsIs(introspectionFlags(attribute));
    append(owner, attr);
  }

  void append(KivType& owner, Kiv::Ptr<KivAttr> const& attr) {
    owner.attributeQEnq(attr);
    registry_.handleAttr(attr);
    registry_.handleAttrContextExit();
  }

  Kiv::IntrospectionReactor& registry_;
  std::span<TypeDescription const> types_;
};

}  // namespace

void registerModel(ModelDescription& model) {
  if (model.isRegistered) return;
  Kiv::Ptr<Kiv::IntrospectionReactor> const registry = Kiv::IntrospectionReactor::global();
  if (!registry->hasEnabledClient()) return;
  model.isRegistered = true;
  Registration(*registry, model.types).run();
}

KivType* buildTypeObject(ModelDescription& model, KivType*& slot, KivType* (*make)()) {
  registerModel(model);
  if (slot) return slot;
  slot = make();
  slot->referencesLeak();
  if (KivType* const base = slot->baseType()) base->derivedTypeQEnq(slot);
  return slot;
}

void loadModel(ModelDescription& model) {
  for (std::size_t const index : model.entryOrder) {
    TypeDescription const& type = model.types[index];
    KivType::typeNodeIs(type.object(), type.info->fullName());
    for (AttributeDescription const& attribute : type.attributes) {
      if (attribute.handle) *attribute.handle = type.object()->type_Attr()->findAttr(attribute.name);
    }
  }
  registerModel(model);
}

}  // namespace Hardware::Mirl::Model
