// Reflection objects that hold a copy of a value, and the argument list.
#pragma once

#include <Kiv/GenericIf/Base.h>
#include <Kiv/Text.h>

#include <vector>

namespace Kiv {

// A reflection object of a copy of any value that has a type object.
template <class T>
Ptr<GenericIf> reflect(T const& value, bool isConst = false) {
  return typeOf<T>()->genericIf(static_cast<void const*>(&value), isConst);
}

// The object's own reflection object, or null for null. That of a const object is const.
template <class T>
Ptr<GenericIf> reflect(Ptr<T> const& object, bool isConst = false) {
  PtrInterface const* const base = object.get();
  return KivType::genericIf(const_cast<PtrInterface*>(base), isConst || std::is_const_v<T>);
}

// The arguments of a function or constructor, in order.
struct KIV_EXPORT GenericIf::List : std::vector<Ptr<GenericIf>> {
  using vector::vector;
  static KivType* _fwkType();
};

class KIV_EXPORT GenericIf::List_ final : public GenericIf {
 public:
  explicit List_(List elements = {}) : GenericIf(*List::_fwkType(), true), elements_(std::move(elements)) {}

  // Raises a TypeException unless given a List_.
  static List const& elementsOf(GenericIf const*);

  void const* voidPtrIs(Ptr<KivType const> const&) const override;
  String8 strRep() const override;
  using GenericIf::clone;
  Ptr<GenericIf> clone() override { return new List_(elements_); }

 private:
  List const elements_;
};

template <class T>
class GenericIfValue : public GenericIf {
 public:
  using Value = T;

  GenericIfValue(KivType const& type, T value, bool isConst) : GenericIf(type, isConst), value_(std::move(value)) {}

  // Replaces the copy, const or not, and tells nobody.
  void valIs(T value) { value_ = std::move(value); }

  void const* voidPtrIs(Ptr<KivType const> const& wanted) const final {
    if (wanted != type()) throwWrongType();
    return &value_;
  }
  String8 strRep() const final { return valueToStrep(value_); }

 protected:
  T value_;
};

// Its one attribute, "value", answers every request with a copy that is not const, and stores nothing.
template <class E>
class GenericIfEnumeration final : public GenericIfValue<E> {
 public:
  using GenericIfValue<E>::GenericIfValue;

  AttributeId attributeId(std::string_view name) const override {
    if (name != valueName) GenericIf::throwUnknownAttrException(name);
    return valueId;
  }
  String8 attributeString(AttributeId id) const override {
    return id == valueId ? valueName : format("AttributeId(%d)", id);
  }
  Ptr<GenericIf> attributeOp(GenericIf::AttributeOp const& op, Ptr<GenericIf const> const&,
                             Ptr<GenericIf> const&) override {
    if (op.attributeId != valueId) GenericIf::throwUnknownAttrException(this->type()->name());
    return new GenericIfEnumeration(*this->type(), this->value_, false);
  }

 private:
  static constexpr AttributeId valueId = 1;
  static constexpr char const* valueName = "value";
};

// For a type object's own use: the class for a value without attributes of its own, and the two ways to make a class.
template <class T>
using GenericIfOf = std::conditional_t<std::is_enum_v<T>, GenericIfEnumeration<T>, GenericIfValue<T>>;

template <class Reflection>
Ptr<GenericIf> reflectAddress(KivType const& type, void const* address, bool isConst) {
  using T = typename Reflection::Value;
  return new Reflection(type, address ? *static_cast<T const*>(address) : T(), isConst);
}

template <class Reflection>
Ptr<GenericIf> reflectText(KivType const& type, String8 const& text, bool isConst) {
  auto value = strepToValue<typename Reflection::Value>(text);
  return new Reflection(type, std::move(value), isConst);
}

}  // namespace Kiv
