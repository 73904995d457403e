// The type objects of the platform's own types.
#include <Chip/Types.h>
#include <Kiv/ActivityConfig.h>
#include <Kiv/Enumeration.h>
#include <Kiv/GenericIf/Value.h>
#include <Kiv/KivType.h>

#include <tuple>

namespace Kiv {
namespace {

using Flags = KivType::KivTypeFlags;
using AttrFlags = KivAttr::AttrFlags;

// Registers the type under its full name, then links it to its base and copies the base's
// attributes. The copy happens once, here, so a base needs all its attributes before a derived
// type is entered. Entity thus starts with the two of PtrInterface and adds its own three after
// them.
KivType* enter(KivType* type, std::string_view fullName, unsigned int size) {
  KivType::typeNodeIs(type, Name(fullName));
  type->sizeIs(size);
  if (KivType* const base = type->baseType()) {
    base->derivedTypeQEnq(type);
    for (Ptr<KivAttr> const& attr : base->attributeQ()) type->attributeQEnq(attr->copyFor(type));
  }
  return type;
}

template <class T>
KivType* objectType(std::string_view fullName, KivType* base, Flags flags) {
  return enter(new KivType(Name(unqualified(fullName)), nullptr, base, flags), fullName, sizeof(T));
}

// `moreFlags` is added to the common set, as `fixed` is for an entity's name and `pointer` for its
// parent.
void addReadOnly(KivType* owner, AttributeId id, Name name, KivType* type, U64 moreFlags = 0) {
  AttrFlags const flags{AttrFlags::readable | AttrFlags::reflected | AttrFlags::field | AttrFlags::visible | moreFlags};
  owner->attributeQEnq(owner->type_Attr()->attrIs(std::move(name), type, nullptr, nullptr, flags, id));
}

// The type object of a built-in or chip value type.
template <class T>
class ValueType final : public KivType {
 public:
  // Passes no base, so enter copies no attributes for a value type.
  explicit ValueType(std::string_view fullName)
      : KivType(Name(unqualified(fullName)), nullptr, nullptr, {Flags::value | Flags::genericIfSupport}) {
    isEnumTypeIs(std::is_enum_v<T>);
  }

  using KivType::genericIf;
  // This form reflects a value at an address, the next one a value given as text. Both go through
  // GenericIfOf<T>, which is why T has to be known here.
  Ptr<GenericIf> genericIf(void const* value, bool isConst) const override {
    return reflectAddress<GenericIfOf<T>>(*this, value, isConst);
  }
  Ptr<GenericIf> genericIf(String8 const& text, bool isConst) const override {
    return reflectText<GenericIfOf<T>>(*this, text, isConst);
  }
};

// Stands for the result of a function that has none, so it has no values.
template <>
class ValueType<void*> final : public KivType {
 public:
  // Leaves out genericIfSupport and both overrides, unlike the general template.
  explicit ValueType(std::string_view name) : KivType(Name(name), nullptr, nullptr, {Flags::value}) {}
};

// Carries a type as its template argument, so that a tuple of these can be searched by type.
template <class T>
struct Named {
  std::string_view fullName;
};

// Each type may appear only once, since std::get by type does not compile for a repeated or absent
// one. char, U8 and S8 are distinct types and so have an entry each. A new type needs an entry
// here and an explicit instantiation below.
constexpr std::tuple valueTypes{
    Named<bool>{"bool"},
    Named<char>{"char"},
    Named<U8>{"U8"},
    Named<S8>{"S8"},
    Named<U16>{"U16"},
    Named<S16>{"S16"},
    Named<U32>{"U32"},
    Named<void*>{"void*"},
    Named<String8>{"Kiv::String"},
    Named<Name>{"Kiv::Name"},
    Named<U4>{"U4"},
    Named<Hardware::Mirl::FapId>{"Hardware::Mirl::FapId"},
    Named<Hardware::Mirl::TcamCounterFeature>{"Hardware::Mirl::TcamCounterFeature"},
    Named<Hardware::Kbp::TcamBank>{"Hardware::Kbp::TcamBank"},
    Named<Hardware::Kbp::UdaBank>{"Hardware::Kbp::UdaBank"},
    Named<Hardware::Kbp::TcamBankMap>{"Hardware::Kbp::TcamBankMap"},
    Named<Hardware::Kbp::LsnBankMap>{"Hardware::Kbp::LsnBankMap"},
    Named<Hardware::Kbp::Kpu>{"Hardware::Kbp::Kpu"},
    Named<VaqTcam::TcamKeyVersion>{"VaqTcam::TcamKeyVersion"},
    Named<Fennic::Fapmask>{"Fennic::Fapmask"},
};

}  // namespace

template <class T>
KivType* Builtin<T>::_fwkType() {
  constexpr std::string_view fullName = std::get<Named<T>>(valueTypes).fullName;
  // Made on the first call and shared by later ones, so each type is entered once.
  static KivType* const type = enter(new ValueType<T>(fullName), fullName, sizeof(T));
  return type;
}

// The body of _fwkType is defined in this source file, so other translation units can link only to
// the instantiations listed here.
template struct Builtin<bool>;
template struct Builtin<char>;
template struct Builtin<U8>;
template struct Builtin<S8>;
template struct Builtin<U16>;
template struct Builtin<S16>;
template struct Builtin<U32>;
template struct Builtin<void*>;
template struct Builtin<String8>;
template struct Builtin<Name>;
template struct Builtin<U4>;
template struct Builtin<Hardware::Mirl::FapId>;
template struct Builtin<Hardware::Mirl::TcamCounterFeature>;
template struct Builtin<Hardware::Kbp::TcamBank>;
template struct Builtin<Hardware::Kbp::UdaBank>;
template struct Builtin<Hardware::Kbp::TcamBankMap>;
template struct Builtin<Hardware::Kbp::LsnBankMap>;
template struct Builtin<Hardware::Kbp::Kpu>;
template struct Builtin<VaqTcam::TcamKeyVersion>;
template struct Builtin<Fennic::Fapmask>;

KivType* PtrInterface::_fwkType() {
  // The lambda adds the attributes before the static is set, so a derived type that asks for this
  // one as its base copies a complete list.
  static KivType* const type = [] {
    KivType* const made = objectType<PtrInterface>("Kiv::PtrInterface", nullptr, {Flags::genericIfSupport});
    addReadOnly(made, hasNotificationActiveId, "hasNotificationActive", typeOf<bool>());
    addReadOnly(made, kivMarkedForDeletionId, "kivMarkedForDeletion", typeOf<bool>());
    return made;
  }();
  return type;
}

KivType* Entity::_fwkType() {
  static KivType* const type = [] {
    KivType* const made =
        objectType<Entity>("Kiv::Entity", typeOf<PtrInterface>(), {Flags::entity | Flags::genericIfSupport});
    addReadOnly(made, nameId, "name", typeOf<Name>(), AttrFlags::fixed);
    addReadOnly(made, fullNameId, "fullName", typeOf<String8>());
    // Uses `made` for the parent's type, because asking for Entity's type object here would enter
    // the initialization of the same static again.
    addReadOnly(made, parentId, "parent", made, AttrFlags::pointer);
    return made;
  }();
  return type;
}

KivType* ActivityConfig::_fwkType() {
  // Adds no attributes of its own, but enter still copies those of PtrInterface.
  static KivType* const type = objectType<ActivityConfig>("Kiv::ActivityConfig", typeOf<PtrInterface>(), {});
  return type;
}

KivType* GenericIf::List::_fwkType() {
  static KivType* const type = objectType<List>("Kiv::GenericIf::List", nullptr, {Flags::value});
  return type;
}

namespace {

// So that the type tree knows them before anyone has asked for them.
[[gnu::constructor]] void enterPlatformTypes() {
  // The comma fold makes the types in the order of the tuple. PtrInterface needs no call of its
  // own, since Entity asks for it as its base.
  std::apply([]<class... T>(Named<T>...) { (Builtin<T>::_fwkType(), ...); }, valueTypes);
  Entity::_fwkType();
  ActivityConfig::_fwkType();
  GenericIf::List::_fwkType();
}

}  // namespace
}  // namespace Kiv
